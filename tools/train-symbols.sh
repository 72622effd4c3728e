#!/usr/bin/env bash
# Trains the 72 symbol filters ("eu" and "sng" sets) and their confidence tables from rendered
# symbols and the segmenter's candidates of painted plates, model by model, with fixed seeds.
#
#   tools/train-symbols.sh [--quick] [--set eu|sng|all] [--out DIR] [--threads N] [--rcftrain PATH]
#
# Full mode writes into razovu/models/ and skips every model whose stamp (NAME.inputs beside it)
# shows it was trained from the same settings and the same sources, so an interrupted run (or one
# run in the background with nohup) continues where it stopped. The two sets are independent and
# may run at the same time. --quick trains tiny versions of three filters into a fresh folder to
# prove the pipeline works; it never touches razovu/models.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

quick=0
out=""
threads="$(nproc)"
rcftrain="$root/build/tools/rcftrain"
sets="eu sng"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1; shift ;;
    --set) if [ "$2" = all ]; then sets="eu sng"; else sets="$2"; fi; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --rcftrain) rcftrain="$2"; shift 2 ;;
    *) echo "usage: $0 [--quick] [--set eu|sng|all] [--out DIR] [--threads N] [--rcftrain PATH]" >&2; exit 2 ;;
  esac
done
for set in $sets; do
  case "$set" in eu|sng) ;; *) echo "unknown symbol set $set" >&2; exit 2 ;; esac
done

if [ ! -x "$rcftrain" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARQUELL_TESTS=OFF >/dev/null
  cmake --build "$root/build" -j "$threads" --target rcftrain
fi
if [ -z "$out" ]; then
  if [ "$quick" = 1 ]; then out="$(mktemp -d)"; else out="$root/razovu/models"; fi
fi
mkdir -p "$out"

symbols="0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"
# Per set: features, positives, negatives, validation positives, held-out positives, pool, first seed,
# acceptance margin (share of the best validation score the stage threshold is raised by).
# Negatives of validation and held-out sets are three times their positives. Every filter has at
# least as many features as the reader's early reject votes before its test (64 at most for "eu",
# 62 for "sng").
declare -A settings=(
  [eu]="300 4000 12000 600 500 4000 300 0.25"
  [sng]="216 3000 9000 600 500 4000 400 0.1"
)
if [ "$quick" = 1 ]; then
  settings=([eu]="16 60 120 40 40 300 300 0.1" [sng]="16 60 120 40 40 300 400 0")
  declare -A quick_symbols=([eu]="E N" [sng]="W")
fi

# What a model depends on besides its own settings: the renderer, the trainer and the library's
# candidate preparation, filter and early-reject table.
sources_hash="$(cd "$root" && cat tools/synth/*.h tools/synth/*.cpp tools/trainer/*.h tools/trainer/*.cpp \
  tools/rcftrain/main.cpp razovu/read/symbolpicture.* razovu/read/symbolearlyreject.h razovu/core/rcffilter.* \
  razovu/image/imagetoolbox.* | sha256sum | cut -d' ' -f1)"

for set in $sets; do
  read -r features positives negatives validation heldout pool first_seed margin <<<"${settings[$set]}"
  set_symbols="$symbols"
  [ "$quick" = 0 ] || set_symbols="${quick_symbols[$set]}"
  index=0
  for symbol in $symbols; do
    index=$((index + 1))
    [[ " $set_symbols " == *" $symbol "* ]] || continue
    name="${symbol}filter_${set}.rcf"
    seed=$((first_seed * 100 + index))
    args=(--out "$out/$name" --symbol "$symbol" --symbol-set "$set" --features "$features"
          --positives "$positives" --negatives "$negatives" --validation "$validation" --held-out "$heldout"
          --pool "$pool" --seed "$seed" --validation-seed "$((seed + 1000000))"
          --held-out-seed "$((seed + 2000000))" --acceptance-margin "$margin" --threads "$threads")
    stamp="${args[*]:2} sources=$sources_hash"
    stamp="${stamp/--threads $threads/}"
    if [ "$quick" = 0 ] && [ -f "$out/$name" ] && [ -f "$out/${name}f2810.confidence" ] &&
       [ "$(head -n 1 "$out/$name.inputs" 2>/dev/null)" = "$stamp" ]; then
      echo "model=$name already trained from the same inputs"
      continue
    fi
    started=$(date +%s)
    # Appending: a plain tee would truncate a log file that stderr is redirected to.
    log="$("$rcftrain" "${args[@]}" | tee -a /dev/stderr)"
    expected=$((20 + 56 * features))
    if [ "$(stat -c %s "$out/$name")" -ne "$expected" ] ||
       [ "$(stat -c %s "$out/${name}f2810.confidence")" -ne $((20 + 8 * 20)) ]; then
      echo "model=$name or its confidence table has the wrong size" >&2
      exit 1
    fi
    # The stamp keeps the held-out figures on its second line for the summary below.
    printf '%s\n%s\n' "$stamp" "$(grep ' heldout=' <<<"$log")" > "$out/$name.inputs"
    echo "model=$name done in $(( $(date +%s) - started )) s"
  done
  # How often early reject turns an accept decision around on held-out symbols, over the set.
  cat "$out"/*filter_"$set".rcf.inputs 2>/dev/null | grep ' heldout=' |
    sed 's/.* heldout=\([0-9]*\) changed=\([0-9]*\) stopped_early=\([0-9]*\).*/\1 \2 \3/' |
    awk -v set="$set" '{n += $1; c += $2; s += $3}
      END {if (n > 0) printf "set=%s heldout=%d changed=%d (%.3f %%) stopped_early=%.1f %%\n", set, n, c, 100 * c / n, 100 * s / n}'
done
[ "$quick" = 1 ] && rm -f "$out"/*.inputs
echo "symbol filters in $out"
