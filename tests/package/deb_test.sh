#!/usr/bin/env bash
# Builds the Debian package with cpack into a folder of its own and reads it
# back: the six programs in /usr/bin, their manual pages in
# /usr/share/man/man1, the copyright file and changelog in
# /usr/share/doc/canadian-calculators, dependencies on runtime libraries only,
# programs that run from the unpacked tree, and lintian with nothing to say
# beyond information (scripts/setup.sh installs it).
set -euo pipefail
build=${1:?usage: deb_test.sh BUILD_DIRECTORY}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$out"/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "expected one .deb in $out, got: ${debs[*]}"
deb=${debs[0]}
[[ "$(basename "$deb")" == canadian-calculators_*_*.deb ]] || fail "package file named $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for program in calcmenu nestcalc debtcalc nestcomp debtcomp nestplan; do
  grep -qx "./usr/bin/$program" <<<"$contents" || fail "no /usr/bin/$program in the package"
  grep -qx "./usr/share/man/man1/$program.1.gz" <<<"$contents" ||
    fail "no /usr/share/man/man1/$program.1.gz in the package"
done
doc=./usr/share/doc/canadian-calculators
for file in copyright changelog.gz; do
  grep -qx "$doc/$file" <<<"$contents" || fail "no ${doc#.}/$file in the package"
done
# Nothing of the build (tests, libraries, headers) is packaged.
unexpected=$(grep -vE '^\./usr/(|bin/|share/|share/man/|share/man/man1/|share/doc/|share/doc/canadian-calculators/)$|^\./$' <<<"$contents" |
  grep -vE '^\./usr/bin/(calcmenu|nestcalc|debtcalc|nestcomp|debtcomp|nestplan)$' |
  grep -vE '^\./usr/share/man/man1/(calcmenu|nestcalc|debtcalc|nestcomp|debtcomp|nestplan)\.1\.gz$' |
  grep -vxE "$doc/(copyright|changelog\.gz)" || true)
[[ -z "$unexpected" ]] || fail "unexpected files in the package: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF {print $1}')
for library in libc6 libstdc++6 libncursesw6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
grep -q -- '-dev$' <<<"$names" && fail "Depends names a development package: $depends"
[[ "$(dpkg-deb -f "$deb" Package)" == canadian-calculators ]] || fail "package name"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[^@\>]+\>$ ]] || fail "Maintainer '$maintainer' is not Name <address>"
# A reader of `apt show` learns what the package does beyond the screens.
description=$(dpkg-deb -f "$deb" Description)
for word in "command line" JSON CSV PDF plan; do
  grep -qiF "$word" <<<"$description" || fail "the description does not mention $word: $description"
done

# The unpacked programs run, and the menu's pages render.
dpkg-deb -x "$deb" "$out/root"
version=$("$out/root/usr/bin/calcmenu" --version) || fail "the packaged calcmenu does not run"
[[ "$version" == "CALCMENU "* ]] || fail "calcmenu --version printed '$version'"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man1/calcmenu.1.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the packaged calcmenu page renders with warnings: $warnings"
# Built as Debian builds its programs: stripped, position independent,
# relocations read-only and bound at start, the stack protector in, and the
# C library's checked calls where a size is known (calcmenu has no such
# call, so the fortified build shows in the calculators).
fortified=0
for program in calcmenu nestcalc debtcalc nestcomp debtcomp nestplan; do
  binary=$out/root/usr/bin/$program
  description=$(file -b "$binary")
  [[ "$description" == *"pie executable"*", stripped" ]] ||
    fail "/usr/bin/$program is not a stripped position-independent executable: $description"
  readelf -d "$binary" | grep -q "BIND_NOW" || fail "/usr/bin/$program is not linked with -z now"
  readelf -lW "$binary" | grep -q "GNU_RELRO" || fail "/usr/bin/$program is not linked with -z relro"
  symbols=$(nm -D "$binary")
  grep -q " U __stack_chk_fail" <<<"$symbols" || fail "/usr/bin/$program has no stack protector"
  grep -E " U __[a-z_]+_chk" <<<"$symbols" | grep -qv "__stack_chk_fail" && fortified=1
done
((fortified)) || fail "no program calls a checked (_FORTIFY_SOURCE) C library function"
zcat "$out/root/usr/share/doc/canadian-calculators/changelog.gz" | head -1 |
  grep -qE "^canadian-calculators \($(dpkg-deb -f "$deb" Version | sed 's/\./\\./g')\) " ||
  fail "the changelog's latest entry is not version $(dpkg-deb -f "$deb" Version)"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$out/root/usr/share/doc/canadian-calculators/copyright" || fail "the copyright file is not DEP-5"

# lintian: no error and no warning; of its informational notes, none on
# hardening or stripping (but for fortify, whose note on a program without a
# call to check is a known false alarm, and which is checked above).
command -v lintian >/dev/null || fail "lintian is not installed (bash scripts/setup.sh installs it)"
# --fail-on error,warning makes its exit status 2 on either, and 1 only when
# it could not check the package at all.
status=0
lintian --display-info --fail-on error,warning "$deb" >"$out/lintian.log" 2>"$out/lintian.err" ||
  status=$?
[[ $status == 0 || $status == 2 ]] || { cat "$out/lintian.err" >&2; fail "lintian did not run (status $status)"; }
[[ $status == 0 ]] || { cat "$out/lintian.log" >&2; fail "lintian reports errors or warnings"; }
grep -q "^[EW]: " "$out/lintian.log" && { cat "$out/lintian.log" >&2; fail "lintian reports errors or warnings"; }
grep -E "^I: [^ ]+ (hardening-|binary-has-unneeded-section|unstripped-)" "$out/lintian.log" |
  grep -qv "hardening-no-fortify-functions" &&
  { cat "$out/lintian.log" >&2; fail "lintian finds the programs unhardened or unstripped"; }
echo "PASS: $(basename "$deb")"
