#!/usr/bin/env bash
# The long run of the random tests: random keys against every full-screen
# program, random argument lists against every command line, and (when clang
# is installed) the coverage-guided key fuzzer, for MINUTES minutes in all
# (default 10): half for the keys, shared out over the programs, a quarter for
# the argument lists and a quarter for the coverage-guided keys; building the
# coverage-guided fuzzer comes on top. Needs what scripts/setup.sh installs
# and builds.
#   bash scripts/fuzz.sh 30
# A failure prints its seed and a shrunk key script or argument list; see the
# README ("Random tests") for how to replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
bash scripts/setup.sh
status=0

key_seconds=$((minutes * 30))
argument_minutes=$(((minutes + 3) / 4))  # whole minutes, at least one
libfuzzer_seconds=$((minutes * 15))

echo "== random keys, $key_seconds s shared by the programs" >&2
build/bin/key_fuzz --total-minutes "$(awk "BEGIN { print $key_seconds / 60 }")" \
    --seed "${FUZZ_SEED:-$RANDOM}" || status=1

echo "== random argument lists, $argument_minutes min" >&2
build/bin/argument_fuzz --minutes "$argument_minutes" --seed "${FUZZ_SEED:-$RANDOM}" || status=1

if command -v clang++ >/dev/null && [[ -e /usr/lib/llvm-14/lib/clang ]]; then
  echo "== coverage-guided keys (libFuzzer), $libfuzzer_seconds s" >&2
  CXX=clang++ cmake -S . -B build-libfuzzer -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCALC_SANITIZE=ON -DCALC_LIBFUZZER=ON -DCALC_BUILD_TESTS=OFF ${CALC_CMAKE_ARGS:-} >&2
  cmake --build build-libfuzzer -j "$(nproc)" --target key_libfuzzer >&2
  mkdir -p build-libfuzzer/corpus
  build-libfuzzer/bin/key_libfuzzer -max_total_time="$libfuzzer_seconds" -max_len=2000 \
      -print_final_stats=1 build-libfuzzer/corpus || status=1
else
  echo "== clang++ is not installed: no coverage-guided run" >&2
fi
exit $status
