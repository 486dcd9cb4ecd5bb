#!/usr/bin/env bash
# Builds the headless client and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vek_client
exec ./build/default/vek_client "$@"
