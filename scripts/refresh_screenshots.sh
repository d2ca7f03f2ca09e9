#!/usr/bin/env bash
# Takes every screenshot the README shows afresh, from the tests that take them, and copies them
# into docs/screenshots/. Run it whenever the window changes, and commit what it changed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh
shots=build/screenshots
rm -rf "$shots"
ctest --test-dir build --output-on-failure \
  -R '^Gui\.(DriveTheWindowAsANewUser|list_screenshot|property_pages|color_picker)$'

missing=0
for committed in docs/screenshots/*.png; do
  fresh="$shots/$(basename "$committed")"
  if [ -f "$fresh" ]; then
    cp "$fresh" "$committed"
  else
    echo "refresh_screenshots: no test took $(basename "$committed")" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] && echo "refresh_screenshots: docs/screenshots/ is up to date; see git status"
exit "$missing"
