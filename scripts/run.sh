#!/usr/bin/env bash
# The first command to run: sets up, builds, makes the demo album (build/demo) and publishes it
# as a movie and its web page, says where they are and how to watch them, and opens the album in
# Lumiframe when the program is built and a display is there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh lumiframe-cli
# The desktop program joins the build once the project defines it. (grep reads all the list, so
# cmake never writes into a closed pipe.)
if cmake --build build --target help | grep '^lumiframe:' >/dev/null; then
  bash scripts/build.sh lumiframe
fi

echo "run: making the demo album"
project=$(bash scripts/make_demo.sh build/demo)
movie_dir=$PWD/build/demo/movie
mkdir -p "$movie_dir"
echo "run: publishing it"
build/bin/lumiframe-cli publish "$project" "$movie_dir/demo.swf"

cat <<EOF

The demo album: $project
The movie:      $movie_dir/demo.swf
Its web page:   $movie_dir/demo.html

The page plays the movie in Ruffle, which runs only from a web server, not from a file. To watch
it, serve it to this computer's browser (Ctrl-C stops):
  build/bin/lumiframe-cli watch $movie_dir/demo.swf
EOF

gui=build/bin/lumiframe
if [ -x "$gui" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run: opening the album in Lumiframe"
  exec "$gui" "$project"
fi
