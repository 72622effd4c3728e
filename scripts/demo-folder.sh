#!/usr/bin/env bash
# Makes or refreshes the demo folder of the live window: channel 1 plays the demo video from the
# given RTSP address as a looped file source, with one zone over the road, and the program's data,
# documents (screenshots) and caches stay inside the folder, never in the user's own ones.
# Usage: demo-folder.sh FOLDER RTSP_URL
# Prints the environment to start the program with, one VAR=value a line.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 FOLDER RTSP_URL" >&2
  exit 2
fi
folder=$(realpath -m "$1")
url=$2
case "$url" in
  rtsp://*) ;;
  *) echo "$0: not an RTSP address: $url" >&2; exit 2 ;;
esac

data="$folder/data/Kesto/Marquell"
mkdir -p "$folder/data" "$folder/config" "$folder/cache" "$folder/documents"
# The program makes its data folder private; made here, it is made the same way.
for private in "$folder/data/Kesto" "$data"; do
  [ -d "$private" ] || mkdir -m 700 "$private"
done

# Qt takes the documents folder from the XDG user directories of the configuration home.
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$folder/documents" > "$folder/config/user-dirs.dirs"

# Channel 1's source is written anew (the address changes from run to run); the rest of the
# settings, zones included, stay as the program or the operator left them.
ini="$data/Marquell.ini"
touch "$ini"
grep -v -E '^(Channel1(VSrcItem|VCUType|RTSPurl|UseSDP|RTSPffmpeg))([[:space:]]|$)' "$ini" > "$ini.new" || true
has_zone=0
grep -q -E '^TarnZone11([[:space:]]|$)' "$ini" && has_zone=1
{
  echo "Channel1VSrcItem 1"
  echo "Channel1VCUType 14"
  echo "Channel1RTSPurl $url"
  echo "Channel1UseSDP 1"
  # Played through FFmpeg as a file source that loops.
  echo "Channel1RTSPffmpeg 1"
  # Zone 1 over the road, for plates 130 to 300 pixels wide, as the demo's cars show them.
  [ "$has_zone" = 1 ] || echo "TarnZone11 1/0.15;0.05;0.7;0.9/130;300/70;0.7/5"
} >> "$ini.new"
mv "$ini.new" "$ini"

echo "XDG_DATA_HOME=$folder/data"
echo "XDG_CONFIG_HOME=$folder/config"
echo "XDG_CACHE_HOME=$folder/cache"
