#!/usr/bin/env bash
# The main menu on a real terminal: it starts the five programs in the same
# terminal and comes back to itself exactly as it was; how a program ended is
# told on line 25; the terminal is handed over without the shell's screen
# showing, and every way out leaves the terminal as it was.
source "$(dirname "$0")/tmux_lib.sh"

BIN=${1:?usage: calcmenu_test.sh BIN_DIRECTORY}
MENU="$BIN/calcmenu"
[[ -x "$MENU" ]] || { echo "FAIL: no program at $MENU" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'cleanup; rm -f "$(socket_file)"; rm -rf "$WORK"' EXIT

# Runs the program, then reports the terminal modes the shell got back.
cat >"$WORK/then_tty.sh" <<'EOF_TTY'
"$@"
status=$?
echo "[tty $(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig|icrnl|opost)' | tr '\n' ' ')]"
exit $status
EOF_TTY
RESTORED="[tty icrnl opost isig icanon echo ]"

TITLE="CANADIAN MORTGAGE AND LOAN CALCULATORS"
MENU_HELP="<↓↑>Choose Program <Enter>Start Program"

# wait_cursor LINE COLUMN: poll (bounded) until the cursor stands there.
wait_cursor() {
  local tries=0
  until [[ "$(cursor)" == "$1 $2" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || expect_cursor "$@"
    sleep 0.05
  done
}

# styled: the screen with its colours and attributes, so a role that comes
# back wrong shows too.
styled() { t capture-pane -e -p -t "$PANE"; }

# wait_styled SCREEN WHAT: poll (bounded) until the styled screen reads SCREEN.
wait_styled() {
  local tries=0
  until [[ "$(styled)" == "$1" ]]; do
    tries=$((tries + 1))
    if ((tries >= 100)); then
      diff <(echo "$1") <(styled) >&2 || true
      fail "$2"
    fi
    sleep 0.05
  done
}

# expect_restored STATUS: the menu ended with STATUS, left the alternate
# screen, showed the cursor again and gave back the terminal modes.
expect_restored() {
  wait_for "[exit $1]"
  wait_gone "$TITLE"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
  local shown
  shown=$(screen)
  grep -qF -- "$RESTORED" <<<"$shown" || fail "terminal modes not restored (want $RESTORED)"
}

echo "== the menu starts"
start_program 80 25 "bash $WORK/then_tty.sh $MENU"
wait_at 24 1 "$MENU_HELP"
expect_at 1 1 "Jan. 31, 2027"
expect_at 1 22 "$TITLE"
expect_at 1 70 "Sunday"
expect_at 3 36 "MAIN MENU"
expect_at 6 4 "► 1  Mortgage Calculation         payment, balance and schedule    nestcalc"
expect_at 8 4 "  2  Loan Calculation"
expect_at 10 4 "  3  Mortgage Payment Comparison"
expect_at 12 4 "  4  Loan Payment Comparison      the same grid for a loan         debtcomp"
expect_at 23 1 "<Esc>Exit <1-5>Start Program"
[[ "$(pane_flag alternate_on)" == 1 ]] || fail "the menu did not use the alternate screen"
[[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows on the menu"
menu_screen=$(styled)

echo "== 1 opens the mortgage calculator; Esc there comes back to the menu exactly as it was"
keys 1
wait_at 1 25 "CANADIAN MORTGAGE CALCULATION"
wait_cursor 3 62
keys 100000 Enter
wait_at 3 62 "010000000"
keys Escape
wait_styled "$menu_screen" "the menu after the calculator differs from the menu before it"
[[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows on the menu after the calculator"

echo "== Down moves the highlight; 3 opens the mortgage comparison; Esc back"
keys Down
wait_at 8 4 "► 2"
expect_at 6 4 "  1"
keys 3
wait_at 1 22 "CANADIAN MORTGAGE PAYMENT COMPARISON"
keys Escape
wait_at 24 1 "$MENU_HELP"
expect_at 10 4 "► 3  Mortgage Payment Comparison"
expect_at 8 4 "  2"
[[ -z "$(line 25)" ]] || fail "a message after a program that ended well: $(line 25)"

echo "== Esc leaves the menu with status 0 and the terminal restored"
keys Escape
expect_restored 0
stop_program

echo "== a resize while a program runs: the menu comes back at the new size"
start_program 80 25 "$MENU"
wait_at 24 1 "$MENU_HELP"
keys 4
wait_at 1 24 "CANADIAN LOAN PAYMENT COMPARISON"
resize 90 26
wait_at 1 24 "CANADIAN LOAN PAYMENT COMPARISON"
keys Escape
wait_at 24 1 "$MENU_HELP"
expect_at 12 4 "► 4  Loan Payment Comparison"
expect_at 1 22 "$TITLE"
stop_program

echo "== a program started from the menu keeps the alternate screen when it ends"
start_program 80 25 "CALC_FROM_MENU=1 $BIN/nestcalc"
wait_at 1 25 "CANADIAN MORTGAGE CALCULATION"
keys Escape
wait_for "[exit 0]"
[[ "$(pane_flag alternate_on)" == 1 ]] || fail "the program went back to the shell's screen"
stop_program

# A menu of its own, with stand-ins beside it: a mortgage calculator whose
# date fails, a loan calculator that shows what it got, a comparison that a
# signal ends, and no loan comparison at all.
FAKE="$WORK/bin"
mkdir "$FAKE"
cp "$MENU" "$FAKE/calcmenu"
cat >"$FAKE/nestcalc" <<EOF_NEST
#!/bin/sh
DAYCHECK_TODAY=invalid exec "$BIN/nestcalc" "\$@"
EOF_NEST
cat >"$FAKE/debtcalc" <<'EOF_DEBT'
#!/bin/bash
{ printf '%s\n' "$@"; echo "CALC_FROM_MENU=$CALC_FROM_MENU"; } >"$(dirname "$0")/debtcalc.seen"
echo "STAND-IN LOAN CALCULATOR: type a word and Enter"
read -r word
echo "got $word"
sleep 0.3
EOF_DEBT
cat >"$FAKE/nestcomp" <<'EOF_COMP'
#!/bin/sh
kill -TERM $$
EOF_COMP
chmod +x "$FAKE/nestcalc" "$FAKE/debtcalc" "$FAKE/nestcomp"

echo "== a program that ends with status 1 (its date failure) is told on the message line"
start_program 80 25 "bash $WORK/then_tty.sh $FAKE/calcmenu --printer report.txt"
wait_at 24 1 "$MENU_HELP"
plain_menu=$(screen)
keys 1
wait_at 12 15 "Error In DATE Routine."
keys x
wait_at 25 1 "nestcalc ended with exit status 1"
# Only the message line differs from the menu before.
[[ "$(screen | head -24)" == "$(head -24 <<<"$plain_menu")" ]] || fail "the menu came back changed"

echo "== the hand-over: the shell's modes, the same alternate screen, --printer passed on"
keys 2
wait_for "STAND-IN LOAN CALCULATOR"
[[ "$(pane_flag alternate_on)" == 1 ]] || fail "the shell's screen showed while a program ran"
grep -qF "nestcalc ended" <<<"$(screen)" && fail "the program started on the menu's screen"
keys hello Enter
wait_for "got hello"
wait_at 24 1 "$MENU_HELP"
expect_at 8 4 "► 2"
[[ -z "$(line 25)" ]] || fail "the message stayed after the next program: $(line 25)"
[[ "$(cat "$FAKE/debtcalc.seen")" == $'--printer=report.txt\nCALC_FROM_MENU=1' ]] ||
  fail "the loan calculator got: $(cat "$FAKE/debtcalc.seen")"

echo "== a program ended by a signal, and one that is missing"
keys 3
wait_at 25 1 "nestcomp ended by signal 15 (Terminated)"
keys 4
wait_at 25 1 "debtcomp not found in $FAKE"
expect_at 12 4 "► 4"
keys Escape
expect_restored 0
stop_program

echo "== a terminate signal while a program runs ends both, terminal restored"
start_program 80 25 "bash $WORK/then_tty.sh $FAKE/calcmenu"
wait_at 24 1 "$MENU_HELP"
keys 2
wait_for "STAND-IN LOAN CALCULATOR"
shell_pid=$(pane_flag pane_pid)
bash_pid=$(pgrep -P "$shell_pid" -x bash) || fail "wrapper process not found"
menu_pid=$(pgrep -P "$bash_pid" -x calcmenu) || fail "menu process not found"
kill -TERM "$menu_pid"
expect_restored 143
pgrep -P "$menu_pid" >/dev/null && fail "the program outlived the menu"
stop_program

echo "== a terminal too small asks to be enlarged, then the menu comes"
start_program 79 24 "$MENU"
wait_for "Please enlarge the terminal to at least 80 x 24"
resize 80 24
wait_at 24 1 "$MENU_HELP"
expect_at 1 22 "$TITLE"
stop_program

echo "== standard input not a terminal: one line and status 2"
status=0
timeout 10 "$MENU" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
[[ $status == 2 ]] || fail "status $status, expected 2"
[[ "$(cat "$WORK/err.txt")" == "calcmenu: standard input is not a terminal" ]] ||
  fail "message '$(cat "$WORK/err.txt")'"
[[ ! -s "$WORK/out.txt" ]] || fail "something written to stdout"

echo "PASS"
