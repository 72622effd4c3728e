#!/usr/bin/env bash
# Measures the live window on the demo channel as an operator meets it: the program runs under its own
# Xvfb with a demo folder of its own (scripts/demo.sh, "UseOpenGL" 0 unless --opengl) for the given
# time (12 minutes by default, so the history reaches its 100 cars), then prints, over the last minutes:
# - the processor time of the whole process, of its GUI thread (the main thread) and of recognition
#   (the "Th0002_*" threads), each in % of one core, from /proc/<pid>/stat and /proc/<pid>/task/*/stat,
#   with the software OpenGL driver's threads ("llvmpipe*") apart and the busiest threads listed;
# - the resident memory (VmRSS);
# - how long a click on a tab takes to show it: the pointer clicks (xdotool) alternately on two tabs
#   (by default "Car number plates database" and the history's "Results") once the screen has been still
#   for 0.3 s, and the time runs from just before the click until Xvfb's frame buffer (-fbdir, read as a
#   memory map every millisecond) first differs. It includes starting xdotool (a few ms) and is the
#   time until the new tab is on the screen, not only until the program has handled the click.
# Usage: demo-measure.sh BUILD_DIR [--minutes N] [--last M] [--opengl] [--display :NN] [--tabs X,Y:X,Y]
#   --last M: the minutes at the end over which processor time is counted (default 3);
#   --display: the X display to start (default the first free one from :57);
#   --tabs: the two tabs' positions on the 1600x1000 screen (defaults fit the English form).
# Needs a build with the program and its demo video (targets Marquell_v2 and demo_video).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 BUILD_DIR [--minutes N] [--last M] [--opengl] [--display :NN] [--tabs X,Y:X,Y]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
build=$(realpath "$1")
shift
minutes=12
last=3
opengl=0
display=""
tabs="219,18:86,18"
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --last) last=$2; shift 2 ;;
    --opengl) opengl=1; shift ;;
    --display) display=$2; shift 2 ;;
    --tabs) tabs=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ "$last" -lt "$minutes" ] || { echo "$0: --last must be shorter than --minutes" >&2; exit 2; }
# The first display from :57 on that no X server holds.
if [ -z "$display" ]; then
  number=57
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  display=":$number"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/marquell-measure.XXXXXX")
folder="$work/folder"
xvfb=""
demo=""
program=""
cleanup() {
  [ -n "$program" ] && kill -TERM "$program" 2>/dev/null || true
  [ -n "$demo" ] && wait "$demo" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The demo folder of this run, with OpenGL as chosen (demo-folder.sh keeps the keys it does not own).
./scripts/demo-folder.sh "$folder" rtsp://127.0.0.1:1/unused > /dev/null
echo "UseOpenGL $opengl" >> "$folder/data/Kesto/Marquell/Marquell.ini"

Xvfb "$display" -screen 0 1600x1000x24 -fbdir "$work" -nolisten tcp > "$work/xvfb.out" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/Xvfb_screen0" ] && break
  sleep 0.1
done
[ -s "$work/Xvfb_screen0" ] || { echo "$0: Xvfb did not start on $display" >&2; exit 1; }

DISPLAY=$display MARQUELL_DEMO_FOLDER=$folder ./scripts/demo.sh "$build" > "$work/demo.out" 2>&1 &
demo=$!
for _ in $(seq 300); do
  program=$(pgrep -P "$demo" -x Marquell_v2 || true)
  [ -n "$program" ] && break
  sleep 0.1
done
[ -n "$program" ] || { echo "$0: the program did not start:" >&2; cat "$work/demo.out" >&2; exit 1; }
echo "Marquell_v2 (pid $program) on $display for $minutes minutes, UseOpenGL $opengl; counting the last $last"

# One line per thread: "tid name ticks" (user + system time).
thread_ticks() {
  for task in /proc/"$program"/task/*; do
    local tid=${task##*/}
    local stat
    stat=$(cat "$task/stat" 2>/dev/null) || continue
    # The name may hold blanks and brackets: the fields follow the last ") ".
    set -- ${stat##*) }
    echo "$tid $(tr ' ' '_' < "$task/comm") $((${12} + ${13}))"
  done
}
process_ticks() {
  local stat
  stat=$(cat /proc/"$program"/stat)
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}

sleep $(((minutes - last) * 60))
before_threads=$(thread_ticks)
before_process=$(process_ticks)
start=$(date +%s.%N)
sleep $((last * 60))
after_threads=$(thread_ticks)
after_process=$(process_ticks)
seconds=$(echo "$(date +%s.%N) - $start" | bc)
hertz=$(getconf CLK_TCK)

echo "Processor time over the last $last minutes, % of one core:"
share() { awk -v s="$seconds" -v hz="$hertz" "$@"; }
# One line per thread still running: "tid share name".
shares=$(join <(sort <<< "$before_threads") <(sort <<< "$after_threads") |
  share '{ printf "%s %.1f %s\n", $1, ($5 - $3) * 100 / (s * hz), $2 }')
echo "$before_process $after_process" | share '{ printf "  whole process    %6.1f\n", ($2 - $1) * 100 / (s * hz) }'
awk -v main="$program" '$1 == main { printf "  GUI thread       %6.1f\n", $2 }' <<< "$shares"
awk '$3 ~ /^Th0002_/ { t += $2 } END { printf "  recognition      %6.1f\n", t }' <<< "$shares"
awk '$3 ~ /^llvmpipe/ { t += $2; n++ } END { if (n) printf "  llvmpipe (%d)     %6.1f\n", n, t }' <<< "$shares"
echo "  busiest threads:"
sort -k2,2 -nr <<< "$shares" | head -n 6 | awk '{ printf "    %-16s %6.1f\n", $3, $2 }'
echo "Resident memory: $(awk '/^VmRSS/ { printf "%.1f MB", $2 / 1024 }' /proc/"$program"/status)"

# The tab clicks: a still screen first, then the click, then the first change of the frame buffer.
DISPLAY=$display /usr/bin/python3 - "$work/Xvfb_screen0" "$tabs" <<'PYTHON'
import mmap, statistics, subprocess, sys, time

frame_file, tabs = sys.argv[1], sys.argv[2]
positions = [tuple(int(v) for v in tab.split(",")) for tab in tabs.split(":")]
with open(frame_file, "rb") as handle:
    screen = mmap.mmap(handle.fileno(), 0, access=mmap.ACCESS_READ)

def wait_still(seconds=0.3, limit=15.0):
    begin = time.monotonic()
    seen, since = screen[:], time.monotonic()
    while time.monotonic() - since < seconds and time.monotonic() - begin < limit:
        time.sleep(0.005)
        now = screen[:]
        if now != seen:
            seen, since = now, time.monotonic()
    return seen

def click_ms(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    before = wait_still()
    start = time.perf_counter()
    subprocess.Popen(["xdotool", "click", "1"])
    while time.perf_counter() - start < 10:
        if screen[:] != before:
            return (time.perf_counter() - start) * 1000
        time.sleep(0.001)
    return None

times = [click_ms(*positions[i % 2]) for i in range(10)]
shown = [t for t in times if t is not None]
print("Tab shown after a click (10 clicks): " +
      (f"median {statistics.median(shown):.0f} ms, max {max(shown):.0f} ms" if shown else "never") +
      (f", {len(times) - len(shown)} clicks changed nothing within 10 s" if len(shown) < len(times) else ""))
PYTHON
