#!/usr/bin/env bash
# Sets everything up, then runs every test (unit, screen, fuzz and
# real-terminal), then the unit, flow and fuzz tests again built with the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/sanitize.sh
