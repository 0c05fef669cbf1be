#!/usr/bin/env bash
# The loan comparison on a real terminal: no period question, the lines
# three higher, a real monthly-compounded grid, Esc on the grid only leaving
# it, and Esc ending the program.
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

start_program 80 25 "$1/debtcomp"
wait_for "CANADIAN LOAN PAYMENT COMPARISON"
expect_at 1 24 "CANADIAN LOAN PAYMENT COMPARISON"
expect_at 3 9 "Principal Amount of Loan  ......................."
expect_at 5 9 "Annual Interest Rate (5% -30%)  ................."

keys 10000 Enter 10 Enter 5 Enter
wait_at 9 60 "      212.47"
wait_cursor 11 68

# One more than the 60 payments is refused; 12 is the balance after a year.
keys 61 Enter 12 Enter
wait_at 11 9 "Balance after   12 payments"
expect_at 11 60 "    8,377.32"

keys 1000 Enter 0.5 Enter
wait_at 17 9 "Press <D>isplay or <R>estart Comparison"
wait_cursor 17 71
keys d
wait_at 24 27 "Press Any Key To Continue"
expect_at 1 24 "CANADIAN LOAN PAYMENT COMPARISON"
expect_at 2 24 "PAYMENT: Monthly"
expect_at 3 10 "    7000      8000      9000     10000     11000     12000     13000"
expect_at 13 40 "  212.47"
expect_at 14 40 "    8377"

keys Escape
wait_for "Principal Amount of Loan"
[[ -z "$(line 9)" ]] || fail "the payment line of the last cycle is still there"
wait_cursor 3 65
keys Escape
wait_for "[exit 0]"
expect_at 1 1 "[exit 0]"
