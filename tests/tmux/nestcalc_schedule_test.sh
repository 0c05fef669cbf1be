#!/usr/bin/env bash
# The mortgage calculator's amortization output on a real terminal: the
# schedule shown page by page with the balance carried over, the calendar over
# a page, the starting date offered again in the next calculation, and the
# report printed to a file named by CALC_PRINTER, told on line 25.
source "$(dirname "$0")/tmux_lib.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
report="$dir/report.txt"

start_program 80 25 "CALC_PRINTER=$report $1/nestcalc"
wait_for "CANADIAN MORTGAGE CALCULATION"

# 10,000.00 at 6 % over two years, monthly: 24 payments of 442.87.
keys 10000 Enter 6 Enter 2 Enter M Enter Enter Enter
wait_at 17 9 "(P)rint or (D)isplay Amortization  .............."
expect_cursor 17 71
keys D Enter
wait_at 18 9 "Mortgage Starting Date (MM/DD/YYYY) ............."
expect_at 18 62 "  /  /"  # blank parts: the capture drops trailing blanks
expect_cursor 18 62
keys 02 Enter 15 Enter 2027 Enter
wait_at 20 9 "Press <Esc>To Cancel or <◄╝>To Continue  ........"
expect_at 18 62 "02/15/2027"
expect_cursor 20 71

keys Enter
wait_at 2 1 "Principal: \$   10,000.00  Rate:  6.000  Amortization:  2  Payment: MONTHLY"
expect_at 1 25 "CANADIAN MORTGAGE CALCULATION"
expect_at 3 1 "Rate Factor: 0.0049386220  Calculated Payment: \$      442.87"
expect_at 4 1 "Payment       Payment    Regular      Interest      Principal      Balance"
expect_at 7 65 "   10,000.00"
expect_at 8 1 "Feb. 15, 2027     1         442.87         49.39        393.48      9,606.52"
expect_at 19 1 "Jan. 15, 2028    12         442.87         27.47        415.40      5,147.81"
expect_at 21 1 "Total                     5,314.44        462.25      4,852.19      5,147.81"
expect_at 22 1 "Cumulative Total          5,314.44        462.25      4,852.19      5,147.81"
expect_at 24 4 "<Esc>Exit To MAIN MENU <PgUp>Restart Calculation <F2>Calendar <◄╝>Continue"
[[ $(pane_flag cursor_flag) == 0 ]] || fail "the cursor shows on a schedule page"

# The calendar draws over the page and puts it back.
keys F2
wait_for "January 2027"
keys Escape
wait_gone "January 2027"
expect_at 19 1 "Jan. 15, 2028    12"

# The second page starts from the balance carried over.
keys Enter
wait_at 8 1 "Feb. 15, 2028    13"
expect_at 7 65 "    5,147.81"
expect_at 19 1 "Jan. 15, 2029    24         442.99          2.18        440.81           .00"
expect_at 22 1 "Cumulative Total         10,629.00        629.00     10,000.00           .00"

# Enter after the last page: a blank form.
keys Enter
wait_at 3 9 "Principal Amount of Mortgage  ..................."
[[ $(line 3) == "        Principal Amount of Mortgage  ..................." ]] ||
  fail "the principal of the new form is not blank"

# The next calculation offers the date again; Down at the month takes it whole.
keys 10000 Enter 6 Enter 1 Enter M Enter Enter Enter P Enter
wait_at 18 62 "02/15/2027"
keys Down
wait_at 19 9 "Number of Payments to Print  ...................."
expect_at 19 68 "0012"
expect_at 20 9 "Enter Heading to Print  ......."
keys Enter "MAPLE STREET" Enter
wait_at 22 9 "Press (S)tart printing or (C)ancel printing  ...."
expect_at 21 9 "Mount and align form and turn PRINTER ON."
keys S Enter
wait_at 25 1 "Report printed to $report"
expect_at 3 9 "Principal Amount of Mortgage  ..................."

[[ $(wc -l <"$report") -eq 120 ]] || fail "the report has $(wc -l <"$report") lines, not 120"
[[ $(sed -n 1p "$report") == "Jan. 31, 2027           MAPLE STREET                                   PAGE   1" ]] ||
  fail "report line 1: $(sed -n 1p "$report")"
[[ $(sed -n 19p "$report") == "Jan. 15, 2028    12         860.28          4.23        856.05           .00" ]] ||
  fail "report line 19: $(sed -n 19p "$report")"
[[ $(sed -n 58p "$report") == "Cumulative Total         10,323.91        323.91     10,000.00           .00" ]] ||
  fail "report line 58: $(sed -n 58p "$report")"

# Esc on the new form ends the program and restores the terminal.
keys Escape
wait_for "[exit 0]"
