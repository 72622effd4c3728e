#!/usr/bin/env bash
# Installs what is needed, builds the release build and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARQUELL_TESTS=OFF
cmake --build build -j "$(nproc)"

# Until the program itself exists, the main job measures the recognition on the shipped sample frames.
exec build/tools/lpreval --images samples "$@"
