#!/usr/bin/env bash
# Builds the Debian package with cpack into a folder of its own and reads it
# back: the five programs in /usr/bin, their manual pages in
# /usr/share/man/man1, dependencies on runtime libraries only, and programs
# that run from the unpacked tree.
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
# Nothing of the build (tests, libraries, headers) is packaged.
unexpected=$(grep -vE '^\./usr/(|bin/|share/|share/man/|share/man/man1/)$|^\./$' <<<"$contents" |
  grep -vE '^\./usr/bin/(calcmenu|nestcalc|debtcalc|nestcomp|debtcomp|nestplan)$' |
  grep -vE '^\./usr/share/man/man1/(calcmenu|nestcalc|debtcalc|nestcomp|debtcomp|nestplan)\.1\.gz$' || true)
[[ -z "$unexpected" ]] || fail "unexpected files in the package: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF {print $1}')
for library in libc6 libstdc++6 libncursesw6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
grep -q -- '-dev$' <<<"$names" && fail "Depends names a development package: $depends"
[[ "$(dpkg-deb -f "$deb" Package)" == canadian-calculators ]] || fail "package name"
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "no Maintainer"

# The unpacked programs run, and the menu's pages render.
dpkg-deb -x "$deb" "$out/root"
version=$("$out/root/usr/bin/calcmenu" --version) || fail "the packaged calcmenu does not run"
[[ "$version" == "CALCMENU "* ]] || fail "calcmenu --version printed '$version'"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man1/calcmenu.1.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the packaged calcmenu page renders with warnings: $warnings"
echo "PASS: $(basename "$deb")"
