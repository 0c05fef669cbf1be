#!/usr/bin/env bash
# Sets everything up, then starts the main menu in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/bin/calcmenu "$@"
