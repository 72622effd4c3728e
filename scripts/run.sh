#!/usr/bin/env bash
# Installs what is needed, builds the release build and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARQUELL_TESTS=OFF
cmake --build build -j "$(nproc)"

# Until the program itself exists, the main job is the configuration store's benchmark.
exec build/settings/bench/settora_bench "$@"
