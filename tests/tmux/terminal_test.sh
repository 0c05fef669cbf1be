#!/usr/bin/env bash
# The ncurses console on a real terminal, through the mortgage calculator: where
# the form is drawn, the calendar over it and the screen put back, a terminal
# too small and then resized, and every way out leaving the terminal as it was.
source "$(dirname "$0")/tmux_lib.sh"

BIN=${1:?usage: terminal_test.sh BIN_DIRECTORY}
PROG="$BIN/nestcalc"
[[ -x "$PROG" ]] || { echo "FAIL: no program at $PROG" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'cleanup; rm -f "$(socket_file)"; rm -rf "$WORK"' EXIT

# Runs the program, then reports the terminal modes the shell got back, so a
# test can see that raw mode and no-echo did not outlive the program.
cat >"$WORK/then_tty.sh" <<'EOF'
"$@"
status=$?
echo "[tty $(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig|icrnl|opost)' | tr '\n' ' ')]"
exit $status
EOF
RESTORED="[tty icrnl opost isig icanon echo ]"

FORM_HELP="<↓↑>Correct Entries <PgUp>Restart Calculation"

# The blank form at its places: today's texts, the title, the labels, the help
# lines, and the cursor in the principal field.
expect_blank_form() {
  expect_at 1 1 "Jan. 31, 2027"
  expect_at 1 25 "CANADIAN MORTGAGE CALCULATION"
  expect_at 1 70 "Sunday"
  expect_at 3 9 "Principal Amount of Mortgage  ..................."
  expect_at 5 9 "Annual Interest Rate (5% - 30%)  ................"
  expect_at 7 9 "Amortization Period in Years  ..................."
  expect_at 9 9 "Payment Period - (W)eekly     (M)onthly  ........"
  expect_at 10 26 "(B)i-weekly  (S)emi-monthly"
  expect_at 23 1 "<Esc>Exit To MAIN MENU <CtrlEnd>Erase Entry"
  expect_at 23 45 "<F2>Calendar"
  expect_at 24 1 "$FORM_HELP"
  expect_cursor 3 62
}

# wait_cursor LINE COLUMN: poll (bounded) until the cursor stands there.
wait_cursor() {
  local tries=0
  until [[ "$(cursor)" == "$1 $2" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || expect_cursor "$@"
    sleep 0.05
  done
}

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

# expect_restored STATUS: the program ended with STATUS, left the alternate
# screen, showed the cursor again and gave back the terminal modes.
expect_restored() {
  wait_for "[exit $1]"
  wait_gone "CANADIAN MORTGAGE CALCULATION"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
  # Captured first: grep -q may stop reading early, which pipefail would count as a failure.
  local shown
  shown=$(screen)
  grep -qF -- "$RESTORED" <<<"$shown" || fail "terminal modes not restored (want $RESTORED)"
}

echo "== the form in an 80 x 25 pane"
start_program 80 25 "$PROG"
wait_at 24 1 "$FORM_HELP"
expect_blank_form
# Keys reach the field where the cursor is; Enter moves on to the rate.
keys 100000 Enter
wait_at 3 62 "010000000"
wait_cursor 5 66
stop_program

echo "== the form in an 80 x 24 pane (line 25 carries nothing)"
start_program 80 24 "$PROG"
wait_at 24 1 "$FORM_HELP"
expect_blank_form
stop_program

echo "== F2 opens the calendar; Esc closes it and puts the screen back"
start_program 80 25 "$PROG"
wait_at 24 1 "$FORM_HELP"
keys 1234 F2
wait_at 7 29 "│     January 2027     │"
expect_at 6 29 "┌──────────────────────┐"
expect_at 14 29 "│>31                   │"
expect_at 18 29 "└──────────────────────┘"
# The calendar moves by month while the form stays underneath.
keys PageDown
wait_at 7 29 "│    February 2027     │"
keys Escape
wait_gone "February 2027"
before=$(screen)
before_cursor=$(cursor)
# Again with Alt-2, the stand-in for F2 when the emulator keeps F2; Enter closes.
keys M-2
wait_for "January 2027"
keys Enter
wait_screen "$before" "the screen after the calendar differs from the screen before it"
expect_cursor ${before_cursor}
# The interrupted entry goes on with what it held: Enter accepts 1,234.00.
expect_at 3 62 "000123400"
keys Enter
wait_cursor 5 66
expect_at 3 62 "000123400"
stop_program

echo "== Ctrl-End empties the field (a terminal type that knows the key)"
start_program 80 25 "TERM=tmux-256color $PROG"
wait_at 24 1 "$FORM_HELP"
keys 1234
wait_at 3 62 "1234"
keys C-End
# The screen drops trailing blanks: an empty field leaves the label alone on its line.
tries=0
until [[ "$(line 3)" == "        Principal Amount of Mortgage  ..................." ]]; do
  tries=$((tries + 1))
  ((tries < 400)) || fail "Ctrl-End left the field showing '$(line 3)'"
  sleep 0.05
done
expect_cursor 3 62
# The field holds zero now: Enter is refused and the principal is asked again.
keys Enter 7 Enter
wait_at 3 62 "000000700"
wait_cursor 5 66
stop_program

echo "== a terminal smaller than 80 x 24 asks to be enlarged, then the form comes back"
start_program 79 24 "$PROG"
wait_for "Please enlarge the terminal to at least 80 x 24"
grep -qF "CANADIAN MORTGAGE CALCULATION" <<<"$(screen)" && fail "form drawn on a terminal too small"
resize 80 25
wait_at 24 1 "$FORM_HELP"
expect_blank_form
# Shrinking in the middle of an entry and growing back loses nothing.
keys 1234
wait_at 3 62 "1234"
before=$(screen)
resize 80 23
wait_for "Please enlarge the terminal to at least 80 x 24"
# A key typed while the message shows answers nothing: the screen comes back
# exactly as it was, the entry where it was.
keys 5
resize 80 25
wait_screen "$before" "the screen after growing back differs from the screen before"
wait_cursor 3 66
keys 6 Enter
wait_at 3 62 "001234600"
wait_cursor 5 66
stop_program

echo "== colours, and none with NO_COLOR (the title stays bold)"
# A foreground colour is SGR 30-37 or 38;...; 39 only resets to the default.
COLOUR_SGR=$'\e\\[(3[0-7]|38;)[0-9;]*m'
start_program 80 25 "$PROG"
wait_at 24 1 "$FORM_HELP"
grep -qE "$COLOUR_SGR" <<<"$(t capture-pane -e -p -t "$PANE")" || fail "no colour without NO_COLOR"
stop_program
start_program 80 25 "NO_COLOR=1 $PROG"
wait_at 24 1 "$FORM_HELP"
styled=$(t capture-pane -e -p -t "$PANE")
grep -qE "$COLOUR_SGR" <<<"$styled" && fail "colour shown although NO_COLOR is set"
[[ "${styled%%$'\n'*}" == *$'\e[1mCANADIAN MORTGAGE CALCULATION'* ]] ||
  fail "title not bold with NO_COLOR"
stop_program

echo "== a pinned date that is not a date: the failure screen, any key, status 1"
DAYCHECK_TODAY=2027-02-30 start_program 80 25 "bash $WORK/then_tty.sh $PROG"
wait_at 12 15 "Error In DATE Routine."
expect_at 12 38 "Press Any Key To Continue."
keys x
expect_restored 1
stop_program

echo "== Ctrl-C ends the program with the terminal restored"
start_program 80 25 "bash $WORK/then_tty.sh $PROG"
wait_at 24 1 "$FORM_HELP"
[[ "$(pane_flag alternate_on)" == 1 ]] || fail "the program did not use the alternate screen"
keys 1234 C-c
expect_restored 130
stop_program

echo "== Esc ends the program with status 0"
start_program 80 25 "bash $WORK/then_tty.sh $PROG"
wait_at 24 1 "$FORM_HELP"
keys Escape
expect_restored 0
stop_program

echo "== a hangup (the window closed) ends the program"
start_program 80 25 "$PROG"
wait_at 24 1 "$FORM_HELP"
shell_pid=$(pane_flag pane_pid)
program_pid=$(pgrep -P "$shell_pid" -x nestcalc) || fail "program process not found"
stop_program
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
  tries=$((tries + 1))
  ((tries < 400)) || fail "the program is still running after the hangup"
  sleep 0.05
done

echo "== standard output not a terminal: one line and status 2"
start_program 80 25 "$PROG >$WORK/out.txt"
wait_for "[exit 2]"
expect_at 1 1 "nestcalc: standard output is not a terminal"
[[ ! -s "$WORK/out.txt" ]] || fail "bytes written to the redirected output"
stop_program

echo "== standard input not a terminal: one line and status 2"
for input in pipe null; do
  status=0
  if [[ $input == pipe ]]; then
    echo | timeout 10 "$PROG" >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
  else
    timeout 10 "$PROG" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
  fi
  [[ $status == 2 ]] || fail "stdin from $input: status $status, expected 2"
  [[ $(wc -l <"$WORK/err.txt") == 1 ]] || fail "stdin from $input: stderr is not one line: $(cat "$WORK/err.txt")"
  [[ "$(cat "$WORK/err.txt")" == "nestcalc: standard input is not a terminal" ]] ||
    fail "stdin from $input: message '$(cat "$WORK/err.txt")'"
  [[ ! -s "$WORK/out.txt" ]] || fail "stdin from $input: something written to stdout"
done

echo "PASS"
