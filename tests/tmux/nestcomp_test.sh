#!/usr/bin/env bash
# The mortgage comparison on a real terminal: the questions, the calendar on
# F2, a real grid, Esc on the grid only leaving it, Esc ending the program
# with the terminal restored, and the failure screen when today's date cannot
# be had.
source "$(dirname "$0")/tmux_lib.sh"

# wait_cursor LINE COLUMN: poll (bounded) until the cursor stands there; a
# key that only moves the cursor changes nothing else to wait for.
wait_cursor() {
  local tries=0
  until [[ "$(cursor)" == "$1 $2" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || expect_cursor "$1" "$2"
    sleep 0.05
  done
}

start_program 80 25 "$1/nestcomp"
wait_for "CANADIAN MORTGAGE PAYMENT COMPARISON"
expect_at 1 1 "Jan. 31, 2027"
expect_at 1 22 "CANADIAN MORTGAGE PAYMENT COMPARISON"
expect_at 1 70 "Sunday"
expect_at 3 9 "Principal Amount of Mortgage  ..................."
expect_at 24 1 "<↓↑>Correct Entries <PgUp>Restart Calculation"
wait_cursor 3 65

# A refused rate sounds the bell and stays for correction; Up goes back to
# the principal, which keeps its answer.
keys 100000 Enter 4.5 Enter
wait_at 5 66 "04500"
wait_cursor 5 66
keys Up
wait_cursor 3 65
expect_at 3 65 "0100000"
keys 100000 Enter 10 Enter 25 Enter M Enter
wait_at 12 60 "      894.49"
expect_at 12 9 "Calculated Payments  ............................"

keys 300 Enter
wait_at 14 9 "Balance after  300 payments"
expect_at 14 60 "        3.70"
wait_cursor 16 67

# F2 shows the calendar over the screen and puts the screen back.
keys F2
wait_for "January 2027"
keys Escape
wait_gone "January 2027"
expect_at 14 9 "Balance after  300 payments"
expect_at 16 9 "Dollar Difference for Comparison"

keys 5000 Enter 0.25 Enter
wait_at 20 9 "Press <D>isplay or <R>estart Comparison"
wait_cursor 20 71
keys D
wait_at 24 27 "Press Any Key To Continue"
[[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows on the grid"
expect_at 2 5 "AMORTIZATION: 25   PAYMENT: Monthly        CALCULATED TO  300 PAYMENTS"
expect_at 3 10 "   85000     90000     95000    100000    105000    110000    115000"
expect_at 5 1 " 9.000%    703.78"
expect_at 13 1 "10.000%"
expect_at 13 40 "  894.49"
expect_at 14 40 "       3"

# Esc on the grid only leaves it: a blank input screen comes back.
keys Escape
wait_for "Principal Amount of Mortgage"
[[ -z "$(line 12)" ]] || fail "the payment line of the last cycle is still there"
[[ -z "$(line 20)" ]] || fail "the prompt of the last cycle is still there"
wait_cursor 3 65
# PgUp at the prompt starts again on a blank form.
keys 1000 Enter 6 Enter 25 Enter s Enter 0 Enter 500 Enter 0.5 Enter
wait_at 20 9 "Press <D>isplay or <R>estart Comparison"
expect_at 14 9 "Calculate Balance after how many payments?  ....."
keys PPage
wait_gone "Press <D>isplay"
wait_cursor 3 65
# Esc on the input screen ends the program and gives the terminal back.
keys Escape
wait_for "[exit 0]"
expect_at 1 1 "[exit 0]"

# Today's date cannot be had: the failure screen, any key, a failure status.
stop_program
# A server of its own: the last one ends with its session and a client that
# reaches it while it goes away fails ("server exited unexpectedly").
TMUX_SOCKET="$TMUX_SOCKET-date"
DAYCHECK_TODAY=2027-02-30 start_program 80 25 "$1/nestcomp"
wait_for "Error In DATE Routine."
expect_at 12 15 "Error In DATE Routine."
expect_at 12 38 "Press Any Key To Continue."
keys x
wait_for "[exit 1]"
