#!/usr/bin/env bash
# `cmake --install` puts the six programs in bin and their manual pages in
# share/man/man1, where `man` finds each by name and renders it without a
# warning.
set -euo pipefail
build=${1:?usage: check_install.sh BUILD_DIRECTORY}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
export LC_ALL=C.UTF-8 MANWIDTH=80
status=0
for program in calcmenu nestcalc debtcalc nestcomp debtcomp nestplan; do
  [[ -x "$prefix/bin/$program" ]] || { echo "FAIL: $program not installed in bin" >&2; status=1; }
  [[ -f "$prefix/share/man/man1/$program.1.gz" ]] ||
    { echo "FAIL: $program.1.gz not installed in share/man/man1" >&2; status=1; continue; }
  warnings=$(man --warnings -M "$prefix/share/man" 1 "$program" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "FAIL: man $program: $warnings" >&2; status=1; }
  first=$(man -M "$prefix/share/man" 1 "$program" 2>/dev/null | head -1)
  [[ "$first" == "$program(1)"* ]] || { echo "FAIL: man $program shows '$first'" >&2; status=1; }
done
exit $status
