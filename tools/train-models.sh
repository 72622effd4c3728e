#!/usr/bin/env bash
# Trains the built-in filters from synthetic plates, model by model, with fixed seeds.
#
#   tools/train-models.sh [--quick] [--out DIR] [--threads N] [--rcftrain PATH] [--only NAME,...]
#
# Full mode writes into razovu/models/ and skips every model whose stamp (NAME.inputs beside it)
# shows it was trained from the same settings and the same tool sources, so an interrupted run
# (or one run in the background with nohup) continues where it stopped. The 46 country fonts
# (".tmf") are rendered first from the plate typefaces and the 72 symbol filters (train-symbols.sh)
# trained last, unless --only is given, so one full run regenerates every built-in model. --quick trains tiny
# versions of the same models into a fresh folder to prove the pipeline works; it never touches
# razovu/models.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

quick=0
out=""
threads="$(nproc)"
rcftrain="$root/build/tools/rcftrain"
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1; shift ;;
    --out) out="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --rcftrain) rcftrain="$2"; shift 2 ;;
    --only) only=",$2,"; shift 2 ;;
    *) echo "usage: $0 [--quick] [--out DIR] [--threads N] [--rcftrain PATH] [--only NAME,...]" >&2; exit 2 ;;
  esac
done

fontmaker="$(dirname "$rcftrain")/fontmaker"
if [ ! -x "$rcftrain" ] || [ ! -x "$fontmaker" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARQUELL_TESTS=OFF >/dev/null
  cmake --build "$root/build" -j "$threads" --target rcftrain fontmaker
fi
if [ -z "$out" ]; then
  if [ "$quick" = 1 ]; then out="$(mktemp -d)"; else out="$root/razovu/models"; fi
fi
mkdir -p "$out"

# name  window-width window-height rows features positives negatives validation pool seed contrast roi view hit jitter previous
# contrast: mean,deviation the filter's user brings its windows to (0,0: none); roi: 1 when the
# samples include the windows of the library's region-of-interest finder (the detector's cascades
# see only those); view: "window" when the filter's user scores the window as cut from the frame
# (the cascades), "plate" when it scores the plate picture the library's preparator makes of it
# (the frame processor's plate-shape check); hit: the validation hit rate the stage threshold
# keeps; jitter: "step" when the positive windows are scaled and shifted anywhere within one step
# of the finder's scan (the one-row cascades, which must take a plate lying between two of its
# window scales or grid positions), "few" when by a few per cent; previous: the earlier cascade
# stages, comma-separated ("-" for none), through which the samples are mined.
# Values and sort orders of pool x samples are kept in memory: 8000 x 12000 takes about 0.8 GB.
full_models=(
  "cas0n.rcf              48 18 1   88 5000 5000 2000 6000 110 127,64 1 window 0.9995 step -"
  "cas1n.rcf              48 18 1  264 5000 5000 2000 6000 111 127,64 1 window 0.9995 step cas0n.rcf"
  "cas2n.rcf              48 18 1  502 5000 5000 2000 6000 112 127,64 1 window 0.9995 step cas0n.rcf,cas1n.rcf"
  "cas3n.rcf              48 18 1  712 5000 5000 2000 6000 113 127,64 1 window 0.9995 step cas0n.rcf,cas1n.rcf,cas2n.rcf"
  "cas4n.rcf              48 18 1  893 5000 5000 2000 6000 114 127,64 1 window 0.9995 step cas0n.rcf,cas1n.rcf,cas2n.rcf,cas3n.rcf"
  "cas5n.rcf              48 18 1 1079 5000 5000 2000 6000 115 127,64 1 window 0.9995 step cas0n.rcf,cas1n.rcf,cas2n.rcf,cas3n.rcf,cas4n.rcf"
  "cas2ln0.rcf            48 24 2  147 5000 5000 2000 6000 120 127,64 1 window 0.999 few -"
  "cas2ln1.rcf            48 24 2  314 5000 5000 2000 6000 121 127,64 1 window 0.999 few cas2ln0.rcf"
  "cas2ln2.rcf            48 24 2  380 5000 5000 2000 6000 122 127,64 1 window 0.999 few cas2ln0.rcf,cas2ln1.rcf"
  "filterNORMRect250.rcf 100 22 1  250 6000 6000 2000 8000 101 0,0    1 plate  0.9995 few -"
  "f2l200_n.rcf           64 24 1  200 6000 6000 2000 8000 102 0,0    0 window 0.995 few -"
)
quick_models=(
  "filterNORMRect250.rcf 100 22 1    6 80 80 60 400 101 0,0    1 plate  0.995 few -"
  "cas0n.rcf              48 18 1    6 80 80 60 400 110 127,64 1 window 0.998 step -"
  "cas1n.rcf              48 18 1    6 80 80 60 400 111 127,64 1 window 0.998 step cas0n.rcf"
)
if [ "$quick" = 1 ]; then models=("${quick_models[@]}"); else models=("${full_models[@]}"); fi

# What a model depends on besides its own settings: the sources of the generator and the trainer.
sources_hash="$(cd "$root" && cat tools/synth/*.h tools/synth/*.cpp tools/trainer/*.h tools/trainer/*.cpp \
  tools/rcftrain/main.cpp tools/lpreval/*.cpp | sha256sum | cut -d' ' -f1)"

# The country fonts take seconds: always made afresh.
if [ -z "$only" ]; then
  "$fontmaker" --out "$out"
  [ "$(ls "$out"/font_*.tmf | wc -l)" -eq 46 ] || { echo "fontmaker left fewer than 46 fonts" >&2; exit 1; }
fi

for entry in "${models[@]}"; do
  read -r name width height rows features positives negatives validation pool seed contrast roi view hit jitter previous <<<"$entry"
  if [ -n "$only" ] && [[ "$only" != *",$name,"* ]]; then
    continue
  fi
  args=(--out "$out/$name" --window-width "$width" --window-height "$height" --rows "$rows"
        --features "$features" --positives "$positives" --negatives "$negatives"
        --validation "$validation" --pool "$pool" --seed "$seed" --validation-seed "$((seed + 1000000))"
        --contrast-mean "${contrast%,*}" --contrast-deviation "${contrast#*,}" --roi-candidates "$roi"
        --prepared-plates "$([ "$view" = plate ] && echo 1 || echo 0)" --hit-rate "$hit" --threads "$threads")
  if [ "$jitter" = step ]; then
    args+=(--finder-step-jitter 1)
  fi
  # A stage depends on the exact earlier stages it was mined through.
  previous_hash="-"
  if [ "$previous" != "-" ]; then
    previous_paths="$(echo "$previous" | tr ',' '\n' | sed "s|^|$out/|" | paste -sd, -)"
    args+=(--previous "$previous_paths")
    previous_hash="$(echo "$previous_paths" | tr ',' '\n' | xargs cat | sha256sum | cut -d' ' -f1)"
  fi
  # The thread count does not change what is trained, so it stays out of the stamp.
  stamp="${args[*]:2} sources=$sources_hash previous=$previous_hash"
  stamp="${stamp/ --threads $threads/}"
  # Earlier stages by name, not path: a checkout elsewhere holds the same models.
  stamp="${stamp//$out\//}"
  if [ "$quick" = 0 ] && [ -f "$out/$name" ] && [ "$(cat "$out/$name.inputs" 2>/dev/null)" = "$stamp" ]; then
    echo "model=$name already trained from the same inputs"
    continue
  fi
  started=$(date +%s)
  "$rcftrain" "${args[@]}"
  expected=$((20 + 56 * features))
  size=$(stat -c %s "$out/$name")
  if [ "$size" -ne "$expected" ]; then
    echo "model=$name has $size bytes, expected $expected" >&2
    exit 1
  fi
  [ "$quick" = 1 ] || echo "$stamp" > "$out/$name.inputs"
  echo "model=$name done in $(( $(date +%s) - started )) s"
done
if [ -z "$only" ] && [ "$quick" = 0 ]; then
  "$root/tools/train-symbols.sh" --out "$out" --threads "$threads" --rcftrain "$rcftrain"
fi
echo "models in $out"
