#!/usr/bin/env bash
# The plate-width sweep on synthetic held-out frames: one plategen set per width bin, equally many
# frames each, merged into one folder and read by lpreval in one run, so its table shows every bin
# side by side. Plates lie at random (continuous) places and widths, so every offset against the
# finder's grid and every size between two of its window scales comes up alike.
#
#   tools/sweep-synthetic.sh [--out DIR] [--count N] [--seed S] [--bins W,W,...] [--build DIR] [-- LPREVAL-OPTIONS]
#
# Only frames whose plates are all one-row are scored. Sets already in DIR are reused.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

out=""
count=200
seed=950001
bins="130,160,200,250,320,400,600"
build="$root/build"
usage="usage: $0 [--out DIR] [--count N] [--seed S] [--bins W,W,...] [--build DIR] [-- LPREVAL-OPTIONS]"
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --count) count="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --bins) bins="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out="$(mktemp -d)"
IFS=, read -ra edges <<<"$bins"
[ "${#edges[@]}" -ge 2 ] || { echo "$usage" >&2; exit 2; }
mkdir -p "$out"

# Frames of full-HD size hold the widest bins' plates with the car around them.
: >"$out/labels.tsv"
for ((i = 0; i + 1 < ${#edges[@]}; i++)); do
  low="${edges[i]}"
  high="${edges[i + 1]}"
  set="w$low-$high"
  if [ ! -s "$out/$set/labels.tsv" ]; then
    "$build/tools/plategen" --out "$out/$set" --count "$count" --seed "$((seed + i))" --width 1920 --height 1080 \
      --min-plate-width "$low" --max-plate-width "$high" >/dev/null
  fi
  # A two-row plate is at most three times as wide as high; its frame is left out.
  awk -F'\t' -v set="$set" '
    { lines[$1] = lines[$1] set "/" $0 "\n"; if ($4 <= 3 * $5) twoRows[$1] = 1 }
    END { for (file in lines) if (!(file in twoRows)) printf "%s", lines[file] }' "$out/$set/labels.tsv" |
    sort >>"$out/labels.tsv"
done

exec "$build/tools/lpreval" --images "$out" --min-plate-width "${edges[0]}" --max-plate-width "${edges[-1]}" \
  --width-bins "$bins" "$@"
