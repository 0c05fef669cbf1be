#!/usr/bin/env bash
# Editing inside a field on a real terminal: Backspace and Delete close the
# gap and Enter takes the number shown; Ctrl-U empties a field; the report
# heading takes accented letters typed on the keyboard and prints them as
# typed.
source "$(dirname "$0")/tmux_lib.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
report="$dir/report.txt"

start_program 80 25 "CALC_PRINTER=$report $1/nestcalc"
wait_for "CANADIAN MORTGAGE CALCULATION"

# "12345", Left, Backspace shows 1235 and is taken as 1,235.00.
keys 12345 Left BSpace
wait_at 3 62 "1235"
[[ $(line 3) == *" 1235" ]] || fail "the principal shows more than 1235: $(line 3)"
keys Enter
wait_at 3 62 "000123500"
# The rate: Delete takes out the digit under the cursor; Ctrl-U starts again.
keys 7 C-u 6.25 Left Left DC
wait_at 5 66 "06500"
keys Enter 2 Enter M Enter Enter
wait_at 14 9 "Calculate Balance after how many payments?"
# "120", Left, Left, Backspace is 20 payments.
keys 120 Left Left BSpace Enter
wait_at 14 23 "  20"

keys Enter P Enter
wait_at 18 9 "Mortgage Starting Date (MM/DD/YYYY)"
keys 02 Enter 15 Enter 2027 Enter
wait_at 19 9 "Number of Payments to Print  ...................."
keys Enter
heading="Prêt hypothécaire — Québec"
keys "${heading}x" BSpace
wait_at 20 42 "$heading"
keys Enter
wait_at 22 9 "Press (S)tart printing or (C)ancel printing  ...."
keys S Enter
wait_at 25 1 "Report printed to $report"

# Columns counted in characters: the heading at 25-54, the page at 72-79.
[[ $(sed -n 1p "$report") == "Jan. 31, 2027$(printf '%11s' '')$heading$(printf '%21s' '')PAGE   1" ]] ||
  fail "report line 1: $(sed -n 1p "$report")"
[[ $(sed -n 2p "$report") == "Principal: \$    1,235.00  Rate:  6.500  Amortization:  2  Payment: MONTHLY" ]] ||
  fail "report line 2: $(sed -n 2p "$report")"

keys Escape
wait_for "[exit 0]"
