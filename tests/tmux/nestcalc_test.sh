#!/usr/bin/env bash
# The mortgage calculator on a real terminal: the form, a refused answer, the
# payment and balance lines, the calendar on F2 putting the screen back, Up and
# PgUp, Esc ending the program with the terminal restored, and the failure
# screen when today's date cannot be had.
source "$(dirname "$0")/tmux_lib.sh"

start_program 80 25 "$1/nestcalc"
wait_for "CANADIAN MORTGAGE CALCULATION"
expect_at 1 1 "Jan. 31, 2027"
expect_at 1 25 "CANADIAN MORTGAGE CALCULATION"
expect_at 1 70 "Sunday"
expect_at 3 9 "Principal Amount of Mortgage  ..................."
expect_at 9 9 "Payment Period - (W)eekly     (M)onthly  ........"
expect_at 23 1 "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry <F2>Calendar"
expect_at 24 1 "<↓↑>Correct Entries <PgUp>Restart Calculation"
expect_cursor 3 62

# A rate below 5 % is refused and stays for correction.
keys 100000 Enter 4.999 Enter
wait_at 5 66 "04999"
expect_cursor 5 66
keys C-End 6 Enter 25 Enter w Enter
wait_at 11 60 "      147.37"
expect_at 11 9 "Calculated Payments  ............................"
expect_at 12 62 "000015995"
expect_at 13 31 "Suggested Payments"
expect_cursor 12 62

# Down is refused at the payment; Enter keeps the suggested payment.
keys Down
expect_cursor 12 62
keys Enter 260 Enter
wait_at 14 9 "Balance after  260 payments  ...................."
expect_at 14 60 "   86,032.73"
expect_at 15 9 "[Prin=   13,967.27 Int=   27,619.73 Yr=21 Mon=  ]"
expect_at 16 9 "[Total Paid=  174,730.54  Total Int=   74,730.54]"
wait_at 17 9 "(P)rint or (D)isplay Amortization"
expect_cursor 17 71

# The calendar draws over the screen and puts it back as it was.
keys F2
wait_for "January 2027"
keys Escape
wait_gone "January 2027"
expect_at 14 9 "Balance after  260 payments  ...................."
expect_at 12 9 "Enter your payment or press ENTER to use  ......."
expect_cursor 17 71

# Up at the prompt asks the balance question again.
keys Up
wait_at 14 9 "Calculate Balance after how many payments?  ....."
expect_cursor 14 68
# Up at the balance count goes back to the period letter; another letter recalculates.
keys Up
wait_gone "Calculated Payments"
expect_cursor 9 71
keys C-End M Enter
wait_at 11 60 "      639.81"
expect_at 12 62 "000063981"

# PgUp: a blank form, today's texts still on line 1.
keys PPage
wait_gone "Calculated Payments"
expect_at 1 1 "Jan. 31, 2027"
[[ "$(line 3)" == "        Principal Amount of Mortgage  ..................." ]] ||
  fail "the principal is not blank after PgUp"
expect_cursor 3 62

keys Escape
wait_for "[exit 0]"
expect_at 1 1 "[exit 0]"

# Today's date cannot be had: the failure screen, any key, a failure status.
stop_program
DAYCHECK_TODAY=2027-02-30 start_program 80 25 "$1/nestcalc"
wait_for "Error In DATE Routine."
expect_at 12 15 "Error In DATE Routine."
expect_at 12 38 "Press Any Key To Continue."
keys x
wait_for "[exit 1]"
