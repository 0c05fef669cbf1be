#!/usr/bin/env bash
# A printer target's path or command in a failure is shown escaped once, whatever the
# kind of target: "nodir\e[2J" used to come out as "nodir\\e[2J" for text files and
# printer commands and as "nodir\e[2J" for PDFs.
#   bash printer_messages_test.sh BUILD/bin
set -u
bin=${1:?usage: printer_messages_test.sh BIN_DIR}
failures=0
export DAYCHECK_TODAY=2027-01-15
report="--principal 1200 --rate 10 --years 1 --report --start 01/31/2027"

# check TARGET EXPECTED_STDERR
check() {
  local err status
  # shellcheck disable=SC2086
  err=$("$bin/debtcalc" $report --printer "$1" 2>&1 >/dev/null)
  status=$?
  if [[ $status != 1 || $err != "$2" ]]; then
    echo "FAIL $(printf %q "$1"): status $status, stderr:"
    cat -A <<<"$err"
    echo "  wanted status 1 and: $2"
    failures=$((failures + 1))
  fi
}

check $'nodir\e[2J/x.txt' \
  'debtcalc: Report not printed: cannot open printer "nodir\e[2J/x.txt": No such file or directory'
check $'nodir\e[2J/x.pdf' \
  'debtcalc: Report not printed: cannot write PDF "nodir\e[2J/x.pdf": No such file or directory'
check $'|cat >/dev/null; exit 3 \e[2J' \
  'debtcalc: Report not printed: the printer command `cat >/dev/null; exit 3 \e[2J` ended with status 3'

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all messages checked"
