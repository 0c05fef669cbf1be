#!/usr/bin/env bash
# The loan calculator's amortization output on a real terminal: the one page of
# a twelve-payment loan paid on the last day of every month, then the report
# printed to the target named by --printer, once whole and once stopped by F1
# typed while it prints.
source "$(dirname "$0")/tmux_lib.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
report="$dir/loan report.txt"

start_program 80 25 "$1/debtcalc --printer '$report'"
wait_for "CANADIAN LOAN CALCULATION"

# 1,200.00 at 10 % over one year: twelve payments of 105.50, the last 105.47.
keys 1200 Enter 10 Enter 1 Enter Enter Enter
wait_at 17 9 "(P)rint or (D)isplay Amortization  .............."
keys d Enter
wait_at 18 9 "Loan Starting Date (MM/DD/YYYY)  ................"
keys 01 Enter 31 Enter 2027 Enter
wait_at 20 9 "Press <Esc>To Cancel or <◄╝>To Continue  ........"

# A key that means nothing here only rings; Esc cancels back to the date.
keys x
expect_cursor 20 71
keys Escape
wait_gone "Press <Esc>To Cancel"
expect_cursor 18 62
keys Enter Enter Enter
wait_at 20 9 "Press <Esc>To Cancel"
keys Enter
wait_at 1 27 "CANADIAN LOAN CALCULATION"
expect_at 7 65 "    1,200.00"
expect_at 8 1 "Jan. 31, 2027     1         105.50         10.00         95.50      1,104.50"
expect_at 9 1 "Feb. 28, 2027     2         105.50          9.20         96.30      1,008.20"
expect_at 19 1 "Dec. 31, 2027    12         105.47           .87        104.60           .00"
expect_at 21 1 "Total                     1,265.97         65.97      1,200.00           .00"
expect_at 22 1 "Cumulative Total          1,265.97         65.97      1,200.00           .00"

# Enter on the only page: a blank form.
keys Enter
wait_at 3 9 "Principal Amount of Loan  ......................."

# Print the whole schedule with the default heading.
keys 1200 Enter 10 Enter 1 Enter Enter Enter P Enter Down
wait_at 19 68 "0012"
keys Enter Enter
wait_at 22 9 "Press (S)tart printing or (C)ancel printing  ...."
keys S Enter
wait_at 25 1 "Report printed to $report"
[[ $(wc -l <"$report") -eq 120 ]] || fail "the report has $(wc -l <"$report") lines, not 120"
[[ $(sed -n 1p "$report") == "Jan. 31, 2027           CANADIAN LOAN CALCULATION                      PAGE   1" ]] ||
  fail "report line 1: $(sed -n 1p "$report")"
[[ $(sed -n 19p "$report") == "Dec. 31, 2027    12         105.47           .87        104.60           .00" ]] ||
  fail "report line 19: $(sed -n 19p "$report")"
[[ $(sed -n 58p "$report") == "Cumulative Total          1,265.97         65.97      1,200.00           .00" ]] ||
  fail "report line 58: $(sed -n 58p "$report")"

# F1 typed with the answer is waiting when the first line has been written:
# the report stops after that line, with its footing and the closing page. It
# lands after the first report in the same file (lines 121 to 240).
keys 1200 Enter 10 Enter 1 Enter Enter Enter P Enter Down
wait_at 19 68 "0012"
keys Enter Enter
wait_at 22 9 "Press (S)tart printing"
keys S Enter F1
# Line 25 already says the same after the first report: wait for the file.
tries=0
until [[ $(wc -l <"$report") -ge 240 ]]; do
  tries=$((tries + 1))
  ((tries < 400)) || fail "the two reports have $(wc -l <"$report") lines"
  sleep 0.05
done
wait_at 25 1 "Report printed to $report"
[[ $(wc -l <"$report") -eq 240 ]] || fail "the two reports have $(wc -l <"$report") lines"
[[ $(sed -n 128p "$report") == "Jan. 31, 2027     1         105.50         10.00         95.50      1,104.50" ]] ||
  fail "report line 128: $(sed -n 128p "$report")"
[[ -z $(sed -n 129p "$report") ]] || fail "a second row was printed after F1: $(sed -n 129p "$report")"
[[ $(sed -n 178p "$report") == "Cumulative Total            105.50         10.00         95.50      1,104.50" ]] ||
  fail "report line 178: $(sed -n 178p "$report")"

keys Escape
wait_for "[exit 0]"
