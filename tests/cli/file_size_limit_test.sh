#!/usr/bin/env bash
# A file-size limit (ulimit -f) used to end the programs by SIGXFSZ: status 153, not a
# word, and a half-written temporary file left beside a PDF target. A write past the
# limit is now told like a full disk: one line on standard error, status 1, and a PDF
# target as it was, with nothing left beside it. The same for all five programs'
# standard output and for the calculators' text and PDF targets.
#   bash file_size_limit_test.sh BUILD/bin
set -u
bin=${1:?usage: file_size_limit_test.sh BIN_DIR}
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export DAYCHECK_TODAY=2027-01-15

# check NAME KIB EXPECTED_STDERR PROGRAM ARGS...: the program, its files limited to KIB
# KiB and its standard output going to a file, ends with status 1 and that one line.
check() {
  local name=$1 kib=$2 want_err=$3
  shift 3
  local status err
  # Standard error is a pipe, which the limit does not touch. The program starts with
  # SIGXFSZ at its default even if whatever runs the tests ignores it, as a shell cannot
  # undo that.
  err=$(
    ulimit -f "$kib"
    exec perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or die "$ARGV[0]: $!\n"' \
      "$bin/$1" "${@:2}" 2>&1 >"$dir/out"
  )
  status=$?
  if [[ $status != 1 || $err != "$want_err" ]]; then
    echo "FAIL $1 $name: status $status, stderr:"
    cat -A <<<"$err"
    echo "  wanted status 1 and: $want_err"
    failures=$((failures + 1))
  fi
  rm -f "$dir/out"
}

too_large() { echo "$1: cannot write standard output: File too large"; }

# No room at all: even the help is refused, by every program.
for program in nestcalc debtcalc nestcomp debtcomp calcmenu; do
  check help 0 "$(too_large $program)" $program --help
done

terms="--principal 250000 --rate 5.25 --years 25"
for program in nestcalc debtcalc; do
  period=""
  [[ $program == nestcalc ]] && period="--period M"
  report="$terms $period --report --start 01/15/2027"
  # shellcheck disable=SC2086
  {
    # Some room: the report stops part way.
    check report 4 "$(too_large $program)" $program $report
    check text-target 4 \
      "$program: Report not printed: cannot write to printer \"$dir/report.txt\": File too large" \
      $program $report --printer "$dir/report.txt"
    echo "an earlier good report" >"$dir/report.pdf"
    check pdf-target 4 \
      "$program: Report not printed: cannot write PDF \"$dir/report.pdf\": File too large" \
      $program $report --printer "$dir/report.pdf"
  }
  if [[ $(<"$dir/report.pdf") != "an earlier good report" ]]; then
    echo "FAIL $program: the earlier PDF was changed"
    failures=$((failures + 1))
  fi
  left=$(ls -A "$dir")
  if [[ $left != $'report.pdf\nreport.txt' ]]; then
    echo "FAIL $program: files left beside the targets:"
    echo "$left"
    failures=$((failures + 1))
  fi
  rm -f "$dir/report.txt" "$dir/report.pdf"
done

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all limits checked"
