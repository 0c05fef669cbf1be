#!/usr/bin/env bash
# Helpers for driving a real binary in a detached tmux pane of exactly 80 x 25.
# Each test gets its own tmux server socket, so tests can run in parallel and
# never touch a user's tmux.
set -euo pipefail
# Bash counts characters (not bytes) in substrings only in a UTF-8 locale.
export LC_ALL=C.UTF-8

TMUX_SOCKET="calc-test-$$-${RANDOM}"
PANE="t"
t() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

cleanup() {
  t kill-server >/dev/null 2>&1 || true
  rm -f "$(socket_file)"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  t capture-pane -p -t "$PANE" >&2 2>/dev/null || true
  exit 1
}

# start_program WIDTH HEIGHT COMMAND...: the command runs in a UTF-8 locale
# with today's date pinned, so screens are reproducible.
start_program() {
  local width=$1 height=$2
  shift 2
  t new-session -d -s "$PANE" -x "$width" -y "$height" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 DAYCHECK_TODAY=${DAYCHECK_TODAY:-2027-01-31} $*; echo \"[exit \$?]\"; sleep 30"
  t set -g status off
  t resize-window -t "$PANE" -x "$width" -y "$height" >/dev/null 2>&1 || true
}

screen() { t capture-pane -p -t "$PANE"; }

# line N: the text of screen line N (1-based), as a person reads it.
line() { screen | sed -n "${1}p"; }

# wait_for TEXT: poll the screen (bounded) until TEXT appears.
wait_for() {
  local tries=0
  until screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    ((tries < 400)) || fail "timed out waiting for: $1"
    sleep 0.05
  done
}

# expect_at LINE COLUMN TEXT: TEXT stands at that 1-based line and column.
# The screen a program draws reaches the pane in pieces, so a line below the
# one just waited for may still be on its way: the check polls (bounded)
# before it fails.
expect_at() { wait_at "$@"; }

# text_at_is LINE COLUMN TEXT: the check itself, once, failing at once.
text_at_is() {
  local text got
  text=$(line "$1")
  got=${text:$(($2 - 1)):${#3}}
  [[ "$got" == "$3" ]] || fail "line $1 column $2: expected '$3', got '$got'"
}

keys() { t send-keys -t "$PANE" "$@"; }

# socket_file: where the current tmux server's socket lives.
socket_file() { echo "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"; }

# stop_program: ends the pane's program with its server (tmux sends the
# program SIGHUP). The next start_program gets a new server on a new socket:
# a server that is still shutting down would refuse it.
stop_program() {
  t kill-server >/dev/null 2>&1 || true
  rm -f "$(socket_file)"
  TMUX_SOCKET="calc-test-$$-${RANDOM}"
}

# wait_at LINE COLUMN TEXT: poll (bounded) until TEXT stands at that line and
# column, then the same check as text_at_is.
wait_at() {
  local tries=0 text
  while :; do
    text=$(line "$1")
    [[ "${text:$(($2 - 1)):${#3}}" == "$3" ]] && return 0
    tries=$((tries + 1))
    ((tries < 400)) || text_at_is "$@"
    sleep 0.05
  done
}

# wait_gone TEXT: poll (bounded) until TEXT is no longer on the screen.
wait_gone() {
  local tries=0
  while screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    ((tries < 400)) || fail "still on the screen: $1"
    sleep 0.05
  done
}

# cursor: where the cursor is, as "LINE COLUMN" (1-based).
cursor() {
  local xy
  xy=$(t display-message -p -t "$PANE" '#{cursor_y} #{cursor_x}')
  echo "$((${xy% *} + 1)) $((${xy#* } + 1))"
}

# expect_cursor LINE COLUMN: the cursor stands there.
expect_cursor() {
  local got
  got=$(cursor)
  [[ "$got" == "$1 $2" ]] || fail "cursor: expected line $1 column $2, got '$got'"
}

# pane_flag NAME: a tmux pane flag such as alternate_on or cursor_flag (0 or 1).
pane_flag() { t display-message -p -t "$PANE" "#{$1}"; }

# resize WIDTH HEIGHT: the pane takes that size, as when a user drags the window.
resize() { t resize-window -t "$PANE" -x "$1" -y "$2" >/dev/null; }
