#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Idempotent: apt-get runs
# only when something is missing, and `apt-get update` at most once.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  # photo decoding, reduction and JPEG writing
  libvips-dev
  # the photo tests' fixtures in today's formats: libheif (HEIF orientation), heif-enc, cwebp and
  # img2webp, cjxl, and an Adobe RGB colour profile
  libheif-dev libheif-examples webp libjxl-tools icc-profiles-free
  # SHA-256, which names and checks the prepared pictures kept between runs
  nettle-dev
  # the HTTP server of lumiframe-cli watch
  libcpp-httplib-dev
  # the browser the real-player tests run Ruffle in
  chromium
  # the font engine, and fonts for the tests and the demo: DejaVu and Liberation (which fontconfig
  # offers for Arial, Times New Roman and Verdana), a CJK font for Chinese captions and a CFF
  # (cubic outline) font
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei
  fonts-cantarell
  # the demo album's narration and music, and the benchmark's reference reducer (vipsthumbnail)
  espeak-ng sox lame libvips-tools
  # the MP3 test fixtures' second encoder, cover-art tags and frame counts (ffprobe)
  ffmpeg
  # the desktop program: Qt 6 Widgets (and Qt Test), its SVG icons; the virtual display, window
  # driver and screen grabber its end-to-end test and screenshots run under
  qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev
  # video export: vector drawing of the movie's frames, and the FFmpeg libraries that decode its
  # MP3s and encode H.264/AAC and VP9/Opus
  libcairo2-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  # the preview pane's player: Ruffle in a Qt web view
  qt6-webengine-dev
  xvfb xauth xdotool imagemagick python3-xlib
  # the Debian package's library dependencies (dpkg-shlibdeps), and the install check's MIME
  # database compiler and desktop entry validator
  dpkg-dev shared-mime-info desktop-file-utils
)
# Node.js and npm drive the real-player tests; Debian's only where none is installed already.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The real-player tests' npm packages, exactly as package-lock.json pins them. npm ci leaves
# node_modules/.package-lock.json behind, so a newer lock file means the install is stale.
(
  cd "$(dirname "$0")/.."
  installed=node_modules/.package-lock.json
  if [ ! -f "$installed" ] || [ package-lock.json -nt "$installed" ]; then
    echo "setup: installing npm packages"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  fi
)
