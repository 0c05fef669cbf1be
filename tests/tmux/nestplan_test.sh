#!/usr/bin/env bash
# The mortgage planner on a real terminal, started from the menu with key 5:
# the questions of a plan with a yearly lump sum and two renewals, F2 at a
# question, a refused answer, the result to the cent, its chart, Up back to the
# questions, Esc back to the menu and the menu's own end. Then the same plan
# given on nestplan's command line: it opens at the result, Up reaches the
# filled-in questions, PgUp a blank plan, and Esc ends it with status 0.
source "$(dirname "$0")/tmux_lib.sh"

BIN=${1:?usage: nestplan_test.sh BIN_DIRECTORY}
trap 'cleanup; rm -f "$(socket_file)"' EXIT

# wait_cursor LINE COLUMN: poll (bounded) until the cursor stands there.
wait_cursor() {
  local tries=0
  until [[ "$(cursor)" == "$1 $2" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || expect_cursor "$1" "$2"
    sleep 0.05
  done
}

start_program 80 25 "$BIN/calcmenu"
wait_for "CANADIAN MORTGAGE AND LOAN CALCULATORS"
expect_at 14 6 "5  Mortgage Plan"
keys 5
wait_at 1 30 "CANADIAN MORTGAGE PLAN"
expect_at 1 1 "Jan. 31, 2027"
expect_at 1 70 "Sunday"
expect_at 4 9 "Annual Interest Rate (1% - 30%)"
wait_cursor 3 62

# A rate below 1 % is refused with the reason; the calendar shows on F2 and
# goes again.
keys 600000 Enter 0.5 Enter
wait_at 25 1 "1.000 % to 30.000 %"
wait_cursor 4 66
keys F2
wait_for "January 2027"
keys Escape
wait_gone "January 2027"
wait_cursor 4 66

keys 4.39 Enter 25 Enter B Enter
wait_at 8 60 "    1,642.13"
wait_cursor 9 62
keys Enter Enter 10000 Enter Enter 5 Enter 5.25 Enter 10 Enter 4.75 Enter Enter
wait_at 3 60 "    1,642.13"
expect_at 6 9 "            5   5.250 %    452,634.61       1,517.89"
expect_at 7 9 "           10   4.750 %    305,881.02       1,185.97"
expect_at 12 60 "         505"
expect_at 21 60 "   89,849.67"
expect_at 22 41 "Chart: C"

# C: the balance chart over the whole screen; any key gives the result back.
keys C
wait_at 1 27 "BALANCE OWED OVER THE YEARS"
expect_at 3 1 "   \$600,000 ┤█"
expect_at 21 1 "         \$0 └┬"
expect_at 21 27 "▲"
expect_at 22 79 "25"
keys x
wait_at 21 60 "   89,849.67"
expect_at 1 30 "CANADIAN MORTGAGE PLAN"

# Up: the questions again, at the renewals' blank entry.
keys Up
wait_for "One-off lump sums"
wait_cursor 17 50
expect_at 16 50 "10"
keys Enter
wait_at 21 60 "   89,849.67"

# Esc leaves the planner for the menu, which says nothing of a good end.
keys Escape
wait_at 1 22 "CANADIAN MORTGAGE AND LOAN CALCULATORS"
expect_at 14 4 "► 5  Mortgage Plan"
[[ -z "$(line 25)" ]] || fail "a message after a program that ended well: $(line 25)"
keys Escape
wait_for "[exit 0]"
stop_program

start_program 80 25 "$BIN/nestplan" --principal 600000 --rate 4.39 --years 25 --period B \
  --yearly-lump 10000 --renew 5:5.25 --renew 10:4.75
wait_at 21 60 "   89,849.67"
expect_at 1 30 "CANADIAN MORTGAGE PLAN"
expect_at 3 60 "    1,642.13"
expect_at 6 9 "            5   5.250 %    452,634.61       1,517.89"
expect_at 12 60 "         505"
keys Up
wait_for "One-off lump sums"
wait_cursor 17 50
expect_at 3 62 "060000000"
keys PageUp
wait_at 1 30 "CANADIAN MORTGAGE PLAN"
wait_cursor 3 62
[[ "$(line 16)" != *"10"* ]] || fail "a blank plan still shows a renewal: $(line 16)"
keys Escape
wait_for "[exit 0]"
stop_program
