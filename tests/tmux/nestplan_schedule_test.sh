#!/usr/bin/env bash
# The mortgage planner started with --printer NAME.pdf on a real terminal: the
# worked example's schedule displayed from the result (D), turned forward and
# back with PgDn and PgUp, Esc back to the result with its payoff date, then the
# plan's report printed (P) as a PDF, told on line 25.
source "$(dirname "$0")/tmux_lib.sh"

BIN=${1:?usage: nestplan_schedule_test.sh BIN_DIRECTORY}
dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
pdf="$dir/plan.pdf"

start_program 80 25 "$BIN/nestplan --printer $pdf"
wait_at 1 30 "CANADIAN MORTGAGE PLAN"
keys 600000 Enter 4.39 Enter 25 Enter B Enter
wait_at 8 60 "    1,642.13"
keys Enter Enter 10000 Enter Enter 5 Enter 5.25 Enter 10 Enter 4.75 Enter Enter
wait_at 21 60 "   89,849.67"
expect_at 22 51 "Schedule: (D)isplay (P)rint"

# D: the starting date, then the first page of 12 rows.
keys D
wait_at 18 9 "Mortgage Starting Date (MM/DD/YYYY)"
keys 03 Enter 01 Enter 2026 Enter
wait_at 7 1 "Page 1 of 43"
expect_at 3 34 "Paid Off: Jun. 25, 2045"
expect_at 8 1 "Mar.  1, 2026    1   4.390     1,642.13          .00     1,002.96   599,360.83"
expect_at 24 4 "<Esc>Back To Plan  <PgUp>Previous Page"

# Forward and back: the same first page again.
keys NPage
wait_at 7 1 "Page 2 of 43"
expect_at 8 15 "  13"
keys PPage
wait_at 7 1 "Page 1 of 43"
expect_at 8 1 "Mar.  1, 2026    1"

# Esc: the result again, with the payoff date.
keys Escape
wait_at 17 9 "Paid off on"
expect_at 17 59 "Jun. 25, 2045"
expect_at 21 60 "   89,849.67"

# P: the date offered again (Down takes it), the plan's count, then the report.
keys P
wait_at 18 62 "03/01/2026"
keys Down
wait_at 19 9 "Number of Payments to Print  ...................."
expect_at 19 68 "0505"
keys Enter Enter
wait_at 22 9 "Press (S)tart printing or (C)ancel printing  ...."
keys S Enter
wait_at 25 1 "Report printed to $pdf"
expect_at 21 60 "   89,849.67"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
((pages > 0)) || fail "the PDF has no pages: $(pdfinfo "$pdf" 2>&1)"
first_page=$(pdftotext -layout -f 1 -l 1 "$pdf" -)
[[ $first_page == *"CANADIAN MORTGAGE PLAN"* ]] || fail "page 1: $first_page"

keys Escape
wait_for "[exit 0]"
