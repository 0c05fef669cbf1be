#!/usr/bin/env bash
# nestcalc --report with plan options, as a shell runs it: the plan's report on standard
# output (rates, renewals, the payoff against the same mortgage without the prepayments),
# and as a PDF whose chart page states the payoff date and the interest saved.
#   bash plan_report_test.sh BUILD/bin
set -u
bin=${1:?usage: plan_report_test.sh BIN_DIR}
failures=0
export DAYCHECK_TODAY=2027-01-15
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
plan=(--principal 600000 --rate 4.39 --years 25 --period B --yearly-lump 10000
  --renew 5:5.25 --renew 10:4.75 --start 01/15/2027 --report)

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# has FILE LINE: the file holds the line exactly.
has() {
  grep -qxF -- "$2" "$1" || fail "no line '$2' in $1"
}

"$bin/nestcalc" "${plan[@]}" >"$dir/report.txt" 2>"$dir/err.txt"
status=$?
[[ $status == 0 && ! -s $dir/err.txt ]] || fail "report: status $status, $(cat "$dir/err.txt")"
lines=$(wc -l <"$dir/report.txt")
((lines == 720)) || fail "report: $lines lines, not 12 pages of 60"
has "$dir/report.txt" "Payment    Payment  Annual       Amount     Of Which     Interest      Balance"
has "$dir/report.txt" "Jan. 15, 2027    1   4.390     1,642.13          .00     1,002.96   599,360.83"
has "$dir/report.txt" "Renewal after  130   5.250     1,517.89  5 years: new rate and payment"
has "$dir/report.txt" "Rate Factor: 0.0019951709  Regular Payment: \$    1,517.89"
has "$dir/report.txt" "This plan               505  May. 11, 2046  19 years 5 months       290,723.50"
has "$dir/report.txt" "Without prepayments     608  Apr. 22, 2050  23 years 5 months       380,573.17"
has "$dir/report.txt" "Saved                   103                 4 years                  89,849.67"
if awk 'length($0) > 79 { found = 1 } END { exit !found }' "$dir/report.txt"; then
  fail "report: a line longer than 79 columns"
fi

"$bin/nestcalc" "${plan[@]}" --printer "$dir/plan.pdf" 2>"$dir/err.txt"
status=$?
[[ $status == 0 && ! -s $dir/err.txt ]] || fail "pdf: status $status, $(cat "$dir/err.txt")"
pages=$(pdfinfo "$dir/plan.pdf" | awk '/^Pages:/ { print $2 }')
[[ $pages == 12 ]] || fail "pdf: $pages pages, not the 11 of the report and the chart"
chart=$(pdftotext -layout -f 12 -l 12 "$dir/plan.pdf" -)
for expected in "Balance with and without the prepayments" \
  "Paid off with payment 505 on May. 11, 2046, after 19 years 5 months" \
  "Interest saved \$89,849.67, payments saved 103, time saved 4 years"; do
  [[ $chart == *"$expected"* ]] || fail "pdf: no '$expected' on the chart page"
done

# Through a printer command: the whole report reaches it, larger than a pipe holds, and a
# command that fails is told, not taken for success.
large=(--principal 9999999.99 --rate 5 --years 99 --period W --payment calculated --extra 10
  --renew 5:5.5 --start 01/01/2027 --report)
"$bin/nestcalc" "${large[@]}" >"$dir/large.txt" || fail "large report: status $?"
"$bin/nestcalc" "${large[@]}" --printer "|cat >'$dir/piped.txt'" 2>"$dir/err.txt" ||
  fail "piped report: status $?, $(cat "$dir/err.txt")"
cmp -s "$dir/large.txt" "$dir/piped.txt" || fail "piped report: not the whole report"
err=$("$bin/nestcalc" "${plan[@]}" --printer '|cat >/dev/null; exit 3' 2>&1 >/dev/null)
status=$?
[[ $status == 1 && $err == 'nestcalc: Report not printed: the printer command `cat >/dev/null; exit 3` ended with status 3' ]] ||
  fail "failing command: status $status, $err"

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "the plan's report checked"
