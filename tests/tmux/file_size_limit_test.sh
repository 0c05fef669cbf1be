#!/usr/bin/env bash
# The mortgage calculator on a real terminal with a file-size limit (ulimit -f) smaller
# than its report. Printing used to end the program by SIGXFSZ, leaving the terminal on
# the alternate screen with the cursor hidden and a half PDF beside the target. Now the
# message line says why the report was not printed, the program goes on, and Esc leaves
# the terminal as it was; a PDF target keeps its earlier file and nothing is left beside it.
source "$(dirname "$0")/tmux_lib.sh"

BIN=$1
dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT

# foot: the message at the foot of the screen, on line 25 or wrapped over 24 and 25.
foot() {
  local last
  last=$(line 25 | sed 's/ *$//')
  if [[ $last == "Report not printed:"* ]]; then
    echo "$last"
  else
    echo "$(line 24 | sed 's/ *$//') $last"
  fi
}

# print_limited TARGET MESSAGE: prints 300 payments to TARGET with files limited to 2 KiB
# and waits (bounded) for MESSAGE at the foot of the screen.
print_limited() {
  start_program 80 25 "sh -c 'ulimit -f 4; exec \"\$0\" --printer \"\$1\"' $BIN/nestcalc $1"
  wait_for "CANADIAN MORTGAGE CALCULATION"
  keys 250000 Enter 5.25 Enter 25 Enter M Enter Enter Enter
  wait_at 17 9 "(P)rint or (D)isplay Amortization"
  keys P Enter 01 Enter 01 Enter 2027 Enter
  wait_at 19 9 "Number of Payments to Print"
  keys Enter Enter
  wait_at 22 9 "Press (S)tart printing or (C)ancel printing"
  keys S Enter
  local tries=0
  until [[ $(foot) == "$2" ]]; do
    ((++tries < 400)) || fail "the foot of the screen is '$(foot)', not '$2'"
    sleep 0.05
  done
  # The program goes on: a blank form, and Esc leaves with the terminal restored.
  expect_at 3 9 "Principal Amount of Mortgage"
  keys Escape
  wait_for "[exit 0]"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "cursor left hidden"
  stop_program
}

echo "an earlier good report" >"$dir/report.pdf"
print_limited "$dir/report.pdf" "Report not printed: cannot write PDF \"$dir/report.pdf\": File too large"
[[ $(<"$dir/report.pdf") == "an earlier good report" ]] || fail "the earlier PDF was changed"
[[ $(ls -A "$dir") == report.pdf ]] || fail "files left beside the PDF: $(ls -A "$dir")"

print_limited "$dir/report.txt" \
  "Report not printed: cannot write to printer \"$dir/report.txt\": File too large"
