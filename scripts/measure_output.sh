#!/usr/bin/env bash
# Whole-process CPU time of the calculators' largest outputs: the median of
# several runs of each, as perf stat's task-clock (user and system CPU of the
# process, start-up included), so time spent waiting on a busy machine is left
# out. With a second folder of programs (an earlier build), both are run turn
# about, so that the two columns see the same load.
#
#   bash scripts/measure_output.sh [BIN_DIR [RUNS [BASELINE_BIN_DIR]]]
#   (default build/bin, 21 runs, no baseline)
#
# Needs perf (Debian's linux-perf), which is not a project dependency: install
# it by hand for measuring.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
runs=${2:-21}
baseline=${3:-}
command -v perf >/dev/null || {
  echo "measure_output: needs perf (apt-get install linux-perf)" >&2
  exit 1
}

export DAYCHECK_TODAY=2027-01-01
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# 100,000 at 5 % over 99 years weekly: 5,145 rows, the largest schedule.
terms=(--principal 100000 --rate 5 --years 99 --period W --payment calculated --start 01/01/2027)
# The largest principal with an extra payment and a renewal: 5,010 rows.
plan=(--principal 9999999.99 --rate 5 --years 99 --period W --payment calculated
  --extra 10 --renew 5:5.5 --start 01/01/2027)

# The task-clock in ms of one run of nestcalc from folder $1 with the rest as
# its arguments; its output goes to $scratch/out, or to the PDF it names.
cpu() {
  local folder=$1
  shift
  perf stat -x, -e task-clock -o "$scratch/stat" "$folder/nestcalc" "$@" >"$scratch/out"
  grep task-clock "$scratch/stat" | cut -d, -f1
}

median() { sort -g | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)]}'; }

row() {
  local name=$1
  shift
  : >"$scratch/new"
  : >"$scratch/old"
  local bytes
  for ((i = 0; i < runs; i++)); do
    cpu "$bin" "$@" >>"$scratch/new"
    if ((i == 0)); then  # the size of this build's output
      local made="$scratch/out"
      [[ -f $scratch/report.pdf ]] && made="$scratch/report.pdf"
      bytes=$(wc -c <"$made")
    fi
    [[ -n $baseline ]] && cpu "$baseline" "$@" >>"$scratch/old"
  done
  rm -f "$scratch/report.pdf"
  printf '| %-26s | %9s | %7s ms |' "$name" "$bytes" "$(median <"$scratch/new")"
  [[ -n $baseline ]] && printf ' %7s ms |' "$(median <"$scratch/old")"
  printf '\n'
}

printf '| %-26s | %9s | %10s |' output bytes "CPU ($runs)"
[[ -n $baseline ]] && printf ' %10s |' baseline
printf '\n|%s|%s|%s|' ---------------------------- ----------- ------------
[[ -n $baseline ]] && printf '%s|' ------------
printf '\n'
row "--schedule --json" "${terms[@]}" --schedule --json
row "--schedule --csv" "${terms[@]}" --schedule --csv
row "--report" "${terms[@]}" --report
row "plan --schedule --json" "${plan[@]}" --schedule --json
row "plan --schedule --csv" "${plan[@]}" --schedule --csv
row "plan --report" "${plan[@]}" --report
row "--version" --version
row "--report --printer x.pdf" "${terms[@]}" --report --printer "$scratch/report.pdf"
