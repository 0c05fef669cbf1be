#!/usr/bin/env bash
# Keys held with Alt on a real terminal reach the programs as Esc with a
# character behind it. Only a lone Esc leaves: Alt with a letter, punctuation
# or Enter is one key outside the table at a question, at a prompt and in the
# calendar (the bell), and one key on the grid. They used to end the program
# at once (Esc), or act as Esc followed by the letter.
source "$(dirname "$0")/tmux_lib.sh"

# wait_cursor LINE COLUMN: poll (bounded) until the cursor stands there.
wait_cursor() {
  local tries=0
  until [[ "$(cursor)" == "$1 $2" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || expect_cursor "$@"
    sleep 0.05
  done
}

# still_running: the program has not ended.
still_running() {
  grep -qF "[exit" <<<"$(screen)" && fail "the program ended on an Alt key"
  return 0
}

echo "== a question: the entry goes on around the Alt keys"
start_program 80 25 "$1/nestcalc"
wait_at 24 1 "<↓↑>Correct Entries"
keys 1234 M-x M-, M-Enter 5 Enter
wait_at 3 62 "001234500"
wait_cursor 5 66
still_running
keys 6 Enter 25 Enter
wait_cursor 9 71

echo "== the calendar stays open"
keys F2
wait_for "January 2027"
keys M-x M-Enter PageDown
wait_for "February 2027"
keys Escape
wait_gone "February 2027"
expect_cursor 9 71

echo "== the letter of an Alt key is never typed"
# Alt-W leaves the period blank (Enter refuses it); had it typed W, the
# weekly payment would show and M would go to the payment.
keys M-w Enter M Enter
wait_at 11 60 "       78.98"
still_running
keys Escape
wait_for "[exit 0]"
stop_program

echo "== the comparison prompt and the grid"
start_program 80 25 "$1/nestcomp"
wait_at 24 1 "<↓↑>Correct Entries"
keys 100000 Enter 10 Enter 25 Enter M Enter 300 Enter 5000 Enter 0.25 Enter
wait_at 20 9 "Press <D>isplay or <R>estart Comparison"
wait_cursor 20 71
# Alt-D is not D, and Alt-R not R: the calendar then opens over the prompt
# (on a grid or a blank form the prompt would be gone).
keys M-d M-r F2
wait_for "January 2027"
expect_at 20 9 "Press <D>isplay or <R>estart Comparison"
keys Escape
wait_gone "January 2027"
wait_cursor 20 71
keys D
wait_at 24 27 "Press Any Key To Continue"
# Any key leaves the grid: an Alt key is one key, and nothing of it is left
# over for the blank form.
keys M-x
wait_gone "Press Any Key To Continue"
wait_cursor 3 65
[[ "$(line 3)" == "        Principal Amount of Mortgage  ..................." ]] ||
  fail "the blank form got something from the Alt key: $(line 3)"
still_running
keys Escape
wait_for "[exit 0]"

echo "PASS"
