#!/usr/bin/env bash
# An entry with more whole digits than the field holds, then a key that
# leaves the question, on a real terminal: a rate typed as 525 and then Up
# used to end every program with "internal error" (status 70). Now the field
# keeps what it held, the program goes on, and Esc still leaves with 0. A
# letter in a number field is told on the message line.
source "$(dirname "$0")/tmux_lib.sh"
trap cleanup EXIT

# Each program with where its principal of 100,000 stands, and why its
# principal refuses a letter (the comparison takes whole dollars).
for case in "nestcalc 62 010000000 Digits and one point only" "nestcomp 65 0100000 Digits only"; do
  read -r program column principal refusal <<<"$case"
  start_program 80 25 "$1/$program"
  wait_for "Principal Amount of"
  keys 100000 Enter 525 Up
  # Back at the principal, which kept its answer; the rate kept nothing.
  wait_at 3 "$column" "$principal"
  [[ $(line 5) != *525* ]] || fail "$program: the rate shows the refused entry: $(line 5)"
  keys 6k
  wait_at 25 1 "$refusal"
  keys 525 F2
  wait_for "January 2027"
  keys Escape
  wait_gone "January 2027"
  keys Escape
  wait_for "[exit 0]"
  stop_program
done
