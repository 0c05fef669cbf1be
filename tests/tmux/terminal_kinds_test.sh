#!/usr/bin/env bash
# Terminals of every kind: one that cannot move the cursor is refused; a
# locale that is not UTF-8 gets ASCII for the arrows and the calendar's box;
# the looks keep to the terminal's own theme and NO_COLOR means bold and
# normal only; Ctrl-L paints the screen again; a terminal too small says so
# at any width and Esc leaves from there.
source "$(dirname "$0")/tmux_lib.sh"

BIN=${1:?usage: terminal_kinds_test.sh BIN_DIRECTORY}
PROG="$BIN/nestcalc"

# wait_screen SCREEN WHAT: poll (bounded) until the whole screen reads SCREEN.
wait_screen() {
  local tries=0
  until [[ "$(screen)" == "$1" ]]; do
    tries=$((tries + 1))
    if ((tries >= 100)); then
      diff <(echo "$1") <(screen) >&2 || true
      fail "$2"
    fi
    sleep 0.05
  done
}

echo "== TERM=dumb: one line and status 2, nothing drawn"
start_program 80 25 "TERM=dumb $PROG"
wait_for "[exit 2]"
expect_at 1 1 "nestcalc: cannot use the terminal type 'dumb': it cannot move the cursor"
expect_at 2 1 "[exit 2]"
stop_program

echo "== LANG=C: ASCII for the arrows, the Enter sign and the calendar's box"
start_program 80 25 "LANG=C LC_ALL=C $PROG"
wait_at 24 1 "<Down/Up>Correct Entries <PgUp>Restart Calculation"
keys F2
wait_at 6 29 "+----------------------+"
expect_at 7 29 "|     January 2027     |"
expect_at 15 29 "| PgUp PgDn Lt/Rt Month|"
expect_at 18 29 "+----------------------+"
keys Escape
wait_gone "January 2027"
keys 10000 Enter 6 Enter 2 Enter M Enter Enter Enter D Enter 02 Enter 15 Enter 2027 Enter
wait_at 20 9 "Press <Esc>To Cancel or <Enter>To Continue"
stop_program

echo "== the looks: no fixed colour on the theme's background; NO_COLOR bold and normal"
start_program 80 25 "$PROG"
wait_at 24 1 "<↓↑>Correct"
keys 100000 Enter 6 Enter 25 Enter w Enter
wait_at 11 60 "      147.37"
styled=$(t capture-pane -e -p -t "$PANE")
# Every foreground colour comes with its background (results used to be
# bold white on the theme's background, unreadable on a light one).
while read -r sgr; do
  [[ "$sgr" == *$'\e['4[0-7]m* ]] || fail "a colour without its background: $(cat -v <<<"$sgr")"
done < <(grep -oE $'\e\\[3[0-7]m(\e\\[4[0-7]m)?' <<<"$styled")
grep -qF $'\e[1m      147.37' <<<"$styled" || fail "the payment is not bold"
stop_program
start_program 80 25 "NO_COLOR=1 $PROG"
wait_at 24 1 "<↓↑>Correct"
styled=$(t capture-pane -e -p -t "$PANE")
# SGR 2 is dim, 4 underline: neither is bold or normal.
grep -qE $'\e\\[([0-9;]*;)?[24](;[0-9;]*)?m' <<<"$styled" && fail "dim or underlined text with NO_COLOR"
stop_program

echo "== Ctrl-L paints the whole screen again"
start_program 80 25 "$PROG"
wait_at 24 1 "<↓↑>Correct"
keys 1234
wait_at 3 62 "1234"
before=$(screen)
# Another program scribbles over the terminal.
printf '\e[2J\e[5;5Hgarbage over the form' >"$(t display-message -p -t "$PANE" '#{pane_tty}')"
wait_for "garbage over the form"
keys C-l
wait_screen "$before" "Ctrl-L did not put the screen back"
expect_cursor 3 66
keys 5 Enter
wait_at 3 62 "001234500"
stop_program

echo "== too small: the request wraps to the width, and Esc leaves"
for width in 40 45; do
  start_program "$width" 24 "$PROG"
  wait_for "80 x 24"
  wait_for "Please enlarge the terminal to at least"
  wait_for "Esc leaves the program."
  keys Escape
  wait_for "[exit 0]"
  stop_program
done

echo "PASS"
