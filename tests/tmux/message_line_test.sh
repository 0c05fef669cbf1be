#!/usr/bin/env bash
# The message line on a real terminal of 80 x 24, which has no line 25: a
# refused answer's reason stands on line 24 over the key note until the next
# key, and the note comes back then.
source "$(dirname "$0")/tmux_lib.sh"

start_program 80 24 "$1/nestcalc"
wait_for "CANADIAN MORTGAGE CALCULATION"
expect_at 24 1 "<↓↑>Correct Entries <PgUp>Restart Calculation"

keys 100000 Enter 4.999 Enter
wait_at 24 1 "5.000 % to 30.000 %"
expect_cursor 5 66
# The next key puts the note back.
keys C-End
wait_at 24 1 "<↓↑>Correct Entries <PgUp>Restart Calculation"
keys Escape
wait_for "[exit 0]"
stop_program
