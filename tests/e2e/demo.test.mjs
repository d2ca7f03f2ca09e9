// The demo album as the README's run command makes it: scripts/make_demo.sh draws it into a
// temporary folder, lumiframe-cli publishes it, and the real player shows its first slide under
// the navigation panel and opens its link, without an error. Skipped until lumiframe-cli has the
// publish command.

import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { launchPlayer, rgb } from './player.mjs';
import { builtFile } from './scenes.mjs';

const kRepoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kCli = builtFile('lumiframe-cli');
const kTolerance = 12; // JPEG's colour conversion rounds a little

// The meadow's flat green ground band (demo/pictures/meadow.svg), clear of every caption.
const kMeadow = { x: 60, y: 440, color: rgb(0x2e7d32) };
// The panel below the 640 by 480 picture area, in the colour the template gives it, and the dark
// grey face of its first button, above that button's glyph.
const kPanel = { x: 10, y: 496, color: rgb(0x2b2b3a) };
const kButtonFace = { x: 520, y: 486, color: rgb(0x404040) };

function whySkip() {
  if (!existsSync(kCli)) return `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;
  const help = execFileSync(kCli, ['--help'], { encoding: 'utf8' });
  return /\bpublish\b/.test(help) ? false : 'lumiframe-cli has no publish command yet';
}

test('the demo album publishes and plays', { skip: whySkip() }, async () => {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'lumiframe-demo-'));
  const player = await launchPlayer();
  try {
    const run = promisify(execFile);
    await run('bash', [path.join(kRepoRoot, 'scripts/make_demo.sh'), dir], { timeout: 120000 });
    const swf = path.join(dir, 'movie/demo.swf');
    await mkdir(path.dirname(swf));
    await run(kCli, ['publish', '--quiet', path.join(dir, 'demo.lmf'), swf], { timeout: 180000 });
    assert.ok(existsSync(path.join(dir, 'movie/demo.html')), 'the page is written beside it');

    const movie = await player.openMovie(swf);
    try {
      assert.deepEqual([movie.stage.width, movie.stage.height], [640, 512]);
      for (const { x, y, color } of [kMeadow, kPanel, kButtonFace]) {
        await movie.waitForPixel(x, y, color, { tolerance: kTolerance, timeoutMs: 15000 });
      }
      // The picture area is the album's link.
      await movie.click(320, 240);
      await movie.waitUntil(() => movie.openedUrls().length > 0);
      assert.deepEqual(movie.openedUrls(), [{ url: 'https://www.debian.org/', target: '_blank' }]);
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  } finally {
    await player.close();
    await rm(dir, { recursive: true, force: true });
  }
});
