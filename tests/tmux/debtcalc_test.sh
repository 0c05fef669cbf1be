#!/usr/bin/env bash
# The loan calculator on a real terminal: no period question, the payment
# lines two lines higher with the payment entry starting blank, Up from the
# payment and from the balance count, and Esc ending the program.
source "$(dirname "$0")/tmux_lib.sh"

start_program 80 25 "$1/debtcalc"
wait_for "CANADIAN LOAN CALCULATION"
expect_at 1 1 "Jan. 31, 2027"
expect_at 1 27 "CANADIAN LOAN CALCULATION"
expect_at 3 9 "Principal Amount of Loan  ......................."
expect_at 5 9 "Annual Interest Rate (5% -30%)  ................."
expect_at 24 1 "<↓↑>Correct Entries <PgUp>Restart Calculation"

# The calculation runs as soon as the years are accepted.
keys 1200 Enter 10 Enter 1 Enter
wait_at 9 60 "      105.50"
expect_at 9 9 "Calculated Payments  ............................"
expect_at 10 9 "Enter your payment or press ENTER to use  ......."
[[ "$(line 10)" == "        Enter your payment or press ENTER to use  ......." ]] ||
  fail "the payment entry does not start blank"
expect_at 11 31 "Calculated Payments"
expect_cursor 10 62

# Up at the payment blanks the payment lines and returns to the years.
keys Up
wait_gone "Calculated Payments"
expect_cursor 7 70
keys Enter
wait_at 9 60 "      105.50"

# Enter keeps the calculated payment; the balance after all twelve payments.
keys Enter 12 Enter
wait_at 13 9 "Balance after   12 payments  ...................."
expect_at 13 60 "         .00"
expect_at 14 9 "[Prin=    1,200.00 Int=       65.97 Yr= 1 Mon=  ]"
expect_at 15 9 "[Total Paid=    1,265.97  Total Int=       65.97]"
wait_at 17 9 "(P)rint or (D)isplay Amortization"

# Up at the prompt: the answer lines go and the balance question is asked again.
keys Up
wait_at 13 9 "Calculate Balance after how many payments?  ....."
wait_gone "Total Paid="
expect_cursor 13 68
# Up at the balance count: the calculation again and the payment entered anew.
keys Up
wait_gone "Calculate Balance"
expect_at 9 60 "      105.50"
expect_cursor 10 62

keys Escape
wait_for "[exit 0]"
