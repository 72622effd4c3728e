#!/usr/bin/env bash
# Starts the live window on the demo channel: the build's demo video is served over RTSP on the
# loopback address as a camera would serve it, and the program runs on the demo folder beside the
# video (scripts/demo-folder.sh), so it neither reads nor writes the user's own settings or documents.
# Usage: demo.sh BUILD_DIR [program arguments...]; the program's exit code is the script's.
# MARQUELL_DEMO_FOLDER names another demo folder (default BUILD_DIR/demo/folder).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [program arguments...]" >&2
  exit 2
fi
build=$(realpath "$1")
shift
demo="$build/demo"
folder=${MARQUELL_DEMO_FOLDER:-$demo/folder}
[ -f "$demo/demo.mp4" ] || { echo "$0: no demo video in $demo: build the target demo_video" >&2; exit 1; }

served="$demo/server.out"
# The system interpreter: the first python3 on PATH may lack the GStreamer bindings.
/usr/bin/python3 tools/demovideo/serve_demo.py "$demo/demo.mp4" > "$served" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^ready //p' "$served")
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$url" ] || { echo "$0: the demo video server did not start" >&2; exit 1; }

mapfile -t environment < <(./scripts/demo-folder.sh "$folder" "$url")
echo "Demo channel 1: $url, plates $(paste -sd' ' "$demo/demo-plates.txt")"
echo "Settings, log and screenshots: $folder"
status=0
env "${environment[@]}" "$build/app/program/Marquell_v2" "$@" || status=$?
exit "$status"
