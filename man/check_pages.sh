#!/usr/bin/env bash
# Every manual page is there, man renders it without a warning, it has the
# sections a reader looks for, its description tells the command line with
# an example, it points to every other page, and it describes every option
# the program's --help lists (so a new option cannot go undocumented).
set -euo pipefail
pages=${1:?usage: check_pages.sh PAGE_DIRECTORY BIN_DIRECTORY}
bin=${2:?usage: check_pages.sh PAGE_DIRECTORY BIN_DIRECTORY}
export LC_ALL=C.UTF-8 MANWIDTH=80
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
# The lines of one section of a rendered page, up to the next heading.
section() {
  awk -v name="$1" '$0 == name {inside = 1; next} /^[A-Z][A-Z ]+$/ {inside = 0} inside'
}
# The same as one line of words, so a phrase is found across a line break
# or a hyphenated word.
words() {
  perl -CS -0pe 's/\x{2010}\n\s*//g; s/\s+/ /g'
}
programs=(calcmenu nestcalc debtcalc nestcomp debtcomp nestplan)
for program in "${programs[@]}"; do
  page="$pages/$program.1"
  [[ -s "$page" ]] || { fail "no page $page"; continue; }
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$program.1 renders with warnings: $warnings"
  text=$(man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS" FILES EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "$program.1 has no $section section"
  done
  # A reader of the description learns that the command line exists, what
  # planning is (the menu's and the calculators' pages), and sees a command.
  description=$(section DESCRIPTION <<<"$text")
  grep -q "command line" <<<"$(words <<<"$description")" || fail "$program.1: DESCRIPTION never mentions the command line"
  grep -qE "^ +(nestcalc|debtcalc|nestcomp|debtcomp|nestplan) --" <<<"$description" ||
    fail "$program.1: DESCRIPTION has no example command"
  if [[ $program != *comp ]]; then
    grep -qE "[Pp]lan" <<<"$description" || fail "$program.1: DESCRIPTION never mentions planning"
  fi
  see_also=$(section "SEE ALSO" <<<"$text")
  for other in "${programs[@]}"; do
    [[ $other == "$program" ]] && continue
    grep -qF "$other(1)" <<<"$see_also" || fail "$program.1: SEE ALSO does not name $other(1)"
  done
  # The screens say on the message line why an answer was refused; a page
  # that says the bell is all there is would send the reader looking.
  if [[ $program != calcmenu ]]; then
    keys=$(section KEYS <<<"$text")
    grep -q "message line says why" <<<"$(words <<<"$keys")" || fail "$program.1: KEYS does not tell the message line"
    grep -qi "no other error" <<<"$text" && fail "$program.1 still says no other error is shown"
    grep -qx "MESSAGE LINE" <<<"$text" || fail "$program.1 has no MESSAGE LINE section"
  fi
  help=$("$bin/$program" --help) || { fail "$program --help failed"; continue; }
  # Options as --help lists them, at the start of their lines, before the
  # examples (whose commands may be another program's).
  options=$(sed '/^Examples:/,$d' <<<"$help" | grep -oE '^ +(-[a-z],)?--[a-z0-9-]+' |
    grep -oE -- '--[a-z0-9-]+')
  [[ -n "$options" ]] || fail "no options found in $program --help"
  for option in $options; do
    # An option is described where it starts a line of the OPTIONS section.
    grep -qE -- "^ +(-[a-z], )?$option( |,|\$)" <<<"$text" ||
      fail "$program --help lists $option, but man/$program.1.scd does not describe it"
  done
done
exit $status
