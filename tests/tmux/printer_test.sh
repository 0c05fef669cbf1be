#!/usr/bin/env bash
# A printer command that never reads its input, on a real terminal: F1 stops the
# report at once and says so on line 25, Ctrl-C quits at once, and neither the end of
# the report nor the end of the program leaves the command running. The screen used to
# freeze until the command ended on its own.
source "$(dirname "$0")/tmux_lib.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
pidfile="$dir/sleeper.pid"

# start_printing: the mortgage calculator with the never-reading command as its
# printer, printing a weekly schedule of 1,300 payments, far more than a pipe holds.
start_printing() {
  rm -f "$pidfile"
  start_program 80 25 "$1/nestcalc --printer '|echo \$\$ > $pidfile; exec sleep 30'"
  wait_for "CANADIAN MORTGAGE CALCULATION"
  keys 100000 Enter 6 Enter 25 Enter W Enter Enter Enter
  wait_at 17 9 "(P)rint or (D)isplay Amortization"
  keys P Enter 01 Enter 06 Enter 2027 Enter
  wait_at 19 9 "Number of Payments to Print"
  expect_at 19 68 "1300"
  keys Enter Enter
  wait_at 22 9 "Press (S)tart printing or (C)ancel printing"
  keys S Enter
  wait_at 24 6 "Please Wait...Report Is Being Printed..."
  local tries=0
  until [[ -s "$pidfile" ]]; do
    tries=$((tries + 1))
    ((tries < 400)) || fail "the printer command never started"
    sleep 0.05
  done
  sleeper=$(<"$pidfile")
}

# expect_ended PID: the process is gone within a bounded wait.
expect_ended() {
  local tries=0
  while kill -0 "$1" 2>/dev/null; do
    tries=$((tries + 1))
    ((tries < 400)) || fail "the printer command $1 is still running"
    sleep 0.05
  done
}

# F1 while the command does not read: a blank form at once, the outcome at the foot
# of the screen (wrapped over lines 24 and 25, the reason at its end).
start_printing "$1"
keys F1
wait_at 24 1 "Report not printed: the printer command"
wait_at 25 1 "/tmp/"
expect_at 3 9 "Principal Amount of Mortgage  ..................."
expect_ended "$sleeper"
# The program goes on as usual.
keys Escape
wait_for "[exit 0]"
stop_program

# Ctrl-C while the command does not read: the program ends at once with 130.
start_printing "$1"
keys C-c
wait_for "[exit 130]"
expect_ended "$sleeper"
stop_program

# The terminal closes while the report waits: the command is ended with the program.
start_printing "$1"
stop_program
expect_ended "$sleeper"
