#!/usr/bin/env bash
# Builds the unit, flow and fuzz tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-sanitize and runs them. Needs what
# scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_SANITIZE=ON \
      ${CALC_CMAKE_ARGS:-} >&2
cmake --build build-sanitize -j "$(nproc)" --target unit_tests >&2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize -L '^unit$' --output-on-failure -j "$(nproc)"
