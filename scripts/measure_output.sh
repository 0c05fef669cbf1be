#!/usr/bin/env bash
# Whole-process CPU time of the calculators' largest outputs: the median of
# several runs of each, as perf stat's task-clock (user and system CPU of the
# process, start-up included), so a busy machine's waiting is left out.
#
#   bash scripts/measure_output.sh [BIN_DIR] [RUNS]     (default build/bin, 21)
#
# Needs perf (Debian's linux-perf), which is not a project dependency: install
# it by hand for measuring.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
runs=${2:-21}
command -v perf >/dev/null || { echo "measure_output: needs perf (apt-get install linux-perf)" >&2; exit 1; }

export DAYCHECK_TODAY=2027-01-01
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# 100,000 at 5 % over 99 years weekly: 5,145 rows, the largest schedule.
terms=(--principal 100000 --rate 5 --years 99 --period W --payment calculated --start 01/01/2027)
# The largest principal with an extra payment and a renewal: 5,010 rows.
plan=(--principal 9999999.99 --rate 5 --years 99 --period W --payment calculated
      --extra 10 --renew 5:5.5 --start 01/01/2027)

# Median task-clock in ms of `runs` runs of the command, its output to
# $scratch/out (truncated each run).
median() {
  for ((i = 0; i < runs; i++)); do
    perf stat -x, -e task-clock -o "$scratch/stat" "$@" > "$scratch/out"
    grep task-clock "$scratch/stat" | cut -d, -f1
  done | sort -g | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)]}'
}

row() {
  local name=$1
  shift
  local ms
  ms=$(median "$@")
  printf '| %-32s | %9s | %6s ms |\n' "$name" "$(wc -c < "$scratch/out") B" "$ms"
}

pdf_row() {
  local ms
  ms=$(median "$bin/nestcalc" "${terms[@]}" --report --printer "$scratch/report.pdf")
  printf '| %-32s | %9s | %6s ms |\n' "--report --printer x.pdf" "$(wc -c < "$scratch/report.pdf") B" "$ms"
}

echo "| output                           |     bytes | CPU, median of $runs |"
echo "|----------------------------------|-----------|-----------|"
row "--schedule --json" "$bin/nestcalc" "${terms[@]}" --schedule --json
row "--schedule --csv" "$bin/nestcalc" "${terms[@]}" --schedule --csv
row "--report" "$bin/nestcalc" "${terms[@]}" --report
row "plan --schedule --json" "$bin/nestcalc" "${plan[@]}" --schedule --json
row "plan --schedule --csv" "$bin/nestcalc" "${plan[@]}" --schedule --csv
row "plan --report" "$bin/nestcalc" "${plan[@]}" --report
row "--version" "$bin/nestcalc" --version
pdf_row
