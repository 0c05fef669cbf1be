#!/usr/bin/env bash
# Every manual page is there, man renders it without a warning, it has the
# sections a reader looks for, and it describes every option the program's
# --help lists (so a new option cannot go undocumented).
set -euo pipefail
pages=${1:?usage: check_pages.sh PAGE_DIRECTORY BIN_DIRECTORY}
bin=${2:?usage: check_pages.sh PAGE_DIRECTORY BIN_DIRECTORY}
export LC_ALL=C.UTF-8 MANWIDTH=80
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
for program in calcmenu nestcalc debtcalc nestcomp debtcomp nestplan; do
  page="$pages/$program.1"
  [[ -s "$page" ]] || { fail "no page $page"; continue; }
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$program.1 renders with warnings: $warnings"
  text=$(man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS" FILES EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "$program.1 has no $section section"
  done
  # Options as --help lists them, at the start of their lines.
  help=$("$bin/$program" --help) || { fail "$program --help failed"; continue; }
  options=$(grep -oE '^ +(-[a-z],)?--[a-z0-9-]+' <<<"$help" | grep -oE -- '--[a-z0-9-]+')
  [[ -n "$options" ]] || fail "no options found in $program --help"
  for option in $options; do
    # An option is described where it starts a line of the OPTIONS section.
    grep -qE -- "^ +(-[a-z], )?$option( |,|\$)" <<<"$text" ||
      fail "$program --help lists $option, but man/$program.1.scd does not describe it"
  done
done
exit $status
