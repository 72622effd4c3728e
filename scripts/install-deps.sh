#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the main job need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # Qt 6
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  # video, pictures, fonts, network, crypto
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg libyuv-dev
  libturbojpeg0-dev libpng-dev libfreetype-dev libfontconfig-dev libcurl4-openssl-dev libsodium-dev
  fonts-dejavu-core fonts-opendin fonts-roadgeek fonts-paratype opencv-doc
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth locales
  # video-intake test servers, and the demo channel's RTSP server (scripts/demo.sh)
  python3-gi gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-ugly
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
