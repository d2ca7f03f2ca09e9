#!/usr/bin/env bash
# Checks that an installed Lumiframe works away from its build tree: installs BUILD into a
# temporary prefix (mode "prefix") or builds the Debian package and unpacks it (mode "deb"), then
# checks the layout and publishes a one-photo project with the installed lumiframe-cli, which must
# find its player beside itself.
# Usage: scripts/check_install.sh BUILD_DIR [prefix|deb|all]
set -euo pipefail

build=$(realpath "${1:?usage: check_install.sh BUILD_DIR [prefix|deb|all]}")
mode=${2:-all}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

# Whether BUILD has the desktop program, which brings the desktop entry, icon and file type.
gui=OFF
grep -q '^LUMIFRAME_GUI:BOOL=ON$' "$build/CMakeCache.txt" && gui=ON

expect_file() {
  [ -f "$1" ] || fail "missing $1"
}

# bin/NAME must be a relative link to lib/lumiframe/NAME, so the tree can move as a whole.
expect_program_link() {
  local root=$1 name=$2
  [ -L "$root/bin/$name" ] || fail "$root/bin/$name is not a symlink"
  [ "$(readlink "$root/bin/$name")" = "../lib/lumiframe/$name" ] ||
    fail "$root/bin/$name points to $(readlink "$root/bin/$name")"
  [ -x "$root/lib/lumiframe/$name" ] || fail "$root/lib/lumiframe/$name is not a program"
}

check_layout() {
  local root=$1
  expect_program_link "$root" lumiframe-cli
  expect_file "$root/lib/lumiframe/__black_.swf"
  expect_file "$root/lib/lumiframe/lumiframe.html"
  expect_file "$root/lib/lumiframe/ruffle/ruffle.js"
  if [ "$gui" = ON ]; then
    expect_program_link "$root" lumiframe
    expect_file "$root/share/icons/hicolor/scalable/apps/lumiframe.svg"
    local desktop=$root/share/applications/lumiframe.desktop
    expect_file "$desktop"
    grep -qx 'Exec=lumiframe %f' "$desktop" || fail "$desktop does not start lumiframe"
    grep -qx 'MimeType=application/x-lumiframe-project;' "$desktop" ||
      fail "$desktop does not open projects"
    desktop-file-validate "$desktop" || fail "$desktop is not a valid desktop entry"
    check_file_type "$root/share/mime"
    # --version is answered after the start-up check of the player, which would otherwise stop
    # the program at a question no one answers.
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config timeout 30 "$root/bin/lumiframe" \
      --version | grep -q '^Lumiframe ' || fail "$root/bin/lumiframe did not start"
  fi
}

# The file type must compile into the MIME database with the project glob and content match.
check_file_type() {
  local mime=$work/share/mime
  rm -rf "$mime" && mkdir -p "$mime" && cp -r "$1/packages" "$mime/"
  XDG_DATA_DIRS=$work/share update-mime-database "$mime" 2>&1 | (! grep .) ||
    fail "update-mime-database complained"
  grep -qx 'application/x-lumiframe-project:\*\.lmf' "$mime/globs" ||
    fail "*.lmf is not a Lumiframe project in the MIME database"
  grep -qa '<Movie AppName="LMF"' "$mime/magic" || fail "project files have no content match"
}

# Publishes a one-photo project with ROOT/bin/lumiframe-cli and checks the movie, its page and
# the player's folder beside it.
check_publish() {
  local cli=$1/bin/lumiframe-cli out=$work/out-$2
  mkdir -p "$out/site"
  "$cli" --version | grep -q '^lumiframe-cli ' || fail "$cli --version printed nothing"
  vips black "$out/photo.jpg" 64 48 --bands 3
  "$cli" new --quiet "$out/photo.jpg" -o "$out/show.lmf"
  "$cli" publish --quiet "$out/show.lmf" "$out/site/show.swf" 2>"$out/warnings.txt"
  [ ! -s "$out/warnings.txt" ] || fail "publish warned: $(cat "$out/warnings.txt")"
  expect_file "$out/site/show.swf"
  [ "$(head -c 3 "$out/site/show.swf")" = FWS ] || fail "show.swf is not an SWF movie"
  expect_file "$out/site/show.html"
  grep -q 'ruffle/ruffle.js' "$out/site/show.html" || fail "show.html does not load the player"
  expect_file "$out/site/ruffle/ruffle.js"
}

check_prefix() {
  local prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" >/dev/null
  check_layout "$prefix"
  check_publish "$prefix" prefix
  echo "check_install: install into a prefix works"
}

check_deb() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  local debs=("$work"/package/lumiframe_*.deb)
  [ -f "${debs[0]}" ] || fail "cpack wrote no lumiframe_*.deb"
  local deb=${debs[0]}
  [ "$(dpkg-deb -f "$deb" Package)" = lumiframe ] || fail "the package is not named lumiframe"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  # A linked library (from dpkg-shlibdeps) and a package named by hand.
  for needed in libvips42 fonts-dejavu-core; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
  done
  if [ "$gui" = ON ]; then
    [[ "$depends" == *libqt6svg6* ]] || fail "Depends lacks libqt6svg6: $depends"
  fi
  dpkg -x "$deb" "$work/root"
  check_layout "$work/root/usr"
  check_publish "$work/root/usr" deb
  echo "check_install: $(basename "$deb") unpacks and works; Depends: $depends"
}

cmake --build "$build" --target lumiframe_payload >"$work/build.log" 2>&1 ||
  fail "building what the install copies failed: $(tail -n 40 "$work/build.log")"
case $mode in
  prefix) check_prefix ;;
  deb) check_deb ;;
  all) check_prefix && check_deb ;;
  *) fail "unknown mode $mode" ;;
esac
