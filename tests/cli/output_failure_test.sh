#!/usr/bin/env bash
# Every kind of output of the four command lines, written to a full disk
# (/dev/full) or to a closed standard output, must end with status 1 and one
# line on standard error saying what could not be written and why; a script
# must never record success for an empty or cut file. Output to a working
# file still succeeds silently.
#   bash output_failure_test.sh BUILD/bin
set -u
bin=${1:?usage: output_failure_test.sh BIN_DIR}
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
export DAYCHECK_TODAY=2027-01-15

terms="--principal 250000 --rate 5.25 --years 25"
grid="--dollar-step 10000 --rate-step 0.25"

# check NAME EXPECTED_STATUS EXPECTED_STDERR REDIRECT PROGRAM ARGS...
check() {
  local name=$1 want_status=$2 want_err=$3 redirect=$4 program=$5
  shift 5
  local status
  case $redirect in
    full) "$bin/$program" "$@" >/dev/full 2>"$errors"; status=$? ;;
    closed) "$bin/$program" "$@" >&- 2>"$errors"; status=$? ;;
    file) "$bin/$program" "$@" >"$errors.out" 2>"$errors"; status=$? ;;
  esac
  local got_err
  got_err=$(cat "$errors")
  if [[ $status != "$want_status" || $got_err != "$want_err" ]]; then
    echo "FAIL $program $name ($redirect): status $status, stderr:"
    cat -A "$errors"
    echo "  wanted status $want_status and: $want_err"
    failures=$((failures + 1))
  fi
  if [[ $redirect == file && $want_status == 0 && ! -s $errors.out ]]; then
    echo "FAIL $program $name: nothing written to the file"
    failures=$((failures + 1))
  fi
  rm -f "$errors.out"
}

full() { echo "$1: cannot write standard output: No space left on device"; }

for program in nestcalc debtcalc; do
  period=""
  [[ $program == nestcalc ]] && period="--period M"
  for target in full file; do
    want_status=1 want_err=$(full $program)
    [[ $target == file ]] && want_status=0 want_err=""
    # shellcheck disable=SC2086
    {
      check json "$want_status" "$want_err" $target $program $terms $period --json
      check text "$want_status" "$want_err" $target $program $terms $period --balance-after 60
      check csv "$want_status" "$want_err" $target $program $terms $period \
        --schedule --csv --start 01/15/2027
      check schedule-json "$want_status" "$want_err" $target $program $terms $period \
        --schedule --json --start 01/15/2027 --count 3
      check report "$want_status" "$want_err" $target $program $terms $period \
        --report --start 01/15/2027
      check help "$want_status" "$want_err" $target $program --help
      check version "$want_status" "$want_err" $target $program --version
    }
  done
done

for program in nestcomp debtcomp; do
  period=""
  [[ $program == nestcomp ]] && period="--period M"
  for target in full file; do
    want_status=1 want_err=$(full $program)
    [[ $target == file ]] && want_status=0 want_err=""
    # shellcheck disable=SC2086
    {
      check table "$want_status" "$want_err" $target $program $terms $period $grid
      check json "$want_status" "$want_err" $target $program $terms $period $grid --json
      check help "$want_status" "$want_err" $target $program --help
      check version "$want_status" "$want_err" $target $program --version
    }
  done
done

# A closed standard output is told the same way; a refusal, which writes
# nothing there, is told only as the refusal.
check closed 1 "nestcalc: cannot write standard output: Bad file descriptor" closed \
  nestcalc --help
check closed-refusal 2 \
  "nestcomp: --rate: '99' is not accepted: a rate from 1.000 to 30.000 with at most 3 decimals (4.39 or 4.39%)" \
  closed nestcomp --rate 99

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all outputs checked"
