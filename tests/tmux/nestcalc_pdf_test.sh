#!/usr/bin/env bash
# The mortgage calculator started with --printer NAME.pdf on a real terminal: P
# prints the report as a PDF (its pages, then the chart), told on line 25, and a
# second report of the same run adds its pages and chart to the same file.
source "$(dirname "$0")/tmux_lib.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
pdf="$dir/report.pdf"

pages() { pdfinfo "$pdf" | sed -n 's/^Pages: *//p'; }
page_text() { pdftotext -layout -f "$1" -l "$1" "$pdf" -; }
# wait_pages N: until the PDF has N pages, at most 10 seconds. The line that tells where
# the report went reads the same after a second report, so the file itself is watched.
wait_pages() {
  local tries=0
  until [[ $(pages 2>/dev/null) == "$1" ]]; do
    ((++tries < 400)) || fail "the PDF has $(pages) pages, not $1"
    sleep 0.1
  done
}

start_program 80 25 "$1/nestcalc --printer $pdf"
wait_for "CANADIAN MORTGAGE CALCULATION"

# 250,000.00 at 5.250 % over 25 years, monthly: 300 payments, 7 report pages.
keys 250000 Enter 5.25 Enter 25 Enter M Enter Enter Enter
wait_at 17 9 "(P)rint or (D)isplay Amortization  .............."
keys P Enter 01 Enter 01 Enter 2027 Enter
wait_at 19 9 "Number of Payments to Print  ...................."
expect_at 19 68 "0300"
keys Enter Enter
wait_at 22 9 "Press (S)tart printing or (C)ancel printing  ...."
keys S Enter
wait_at 25 1 "Report printed to $pdf"

[[ $(pages) == 8 ]] || fail "the PDF has $(pages) pages, not 7 and the chart"
page_text 1 | grep -q "Cumulative Total        71,510.40" || fail "page 1: $(page_text 1)"
page_text 8 | grep -q "Total interest of 300 payments \$196,936.82" || fail "chart: $(page_text 8)"
page_text 8 | grep -q "Cumulative interest" || fail "no legend: $(page_text 8)"
[[ -z $(find "$dir" -name '*.tmp') ]] || fail "a temporary file was left: $(ls -a "$dir")"

# A second report of the run: ten payments, one page and its chart, added.
keys 250000 Enter 5.25 Enter 25 Enter M Enter Enter Enter P Enter
wait_at 18 62 "01/01/2027"
keys Down
wait_at 19 9 "Number of Payments to Print  ...................."
keys 10 Enter "SECOND REPORT" Enter S Enter
wait_pages 10
wait_at 25 1 "Report printed to $pdf"
page_text 9 | grep -q "SECOND REPORT" || fail "page 9: $(page_text 9)"
page_text 10 | grep -q "Total interest of 10 payments" || fail "second chart: $(page_text 10)"

keys Escape
wait_for "[exit 0]"
