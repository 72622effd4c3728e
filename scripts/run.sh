#!/usr/bin/env bash
# Installs what is needed, builds the release build and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARQUELL_TESTS=OFF
cmake --build build -j "$(nproc)"

# With a display the main job is the live window on the demo channel (cars with plates on a looped
# video, through recognition, history and live panel).
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./scripts/demo.sh build "$@"
fi

# Without one it is the program's offline test run over the shipped sample frames, then its report.
report_dir="$(mktemp -d)"
trap 'rm -rf "$report_dir"' EXIT
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/app/program/Marquell_v2 --test=LPR --directory="$PWD/samples" \
  --output="$report_dir/report.csv" --exit "$@"
cat "$report_dir/report.csv"
