// The preloader's loading bar in the real player, held on its first frame: a translucent bar
// outlined by a hairline inside its opaque frame. Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { buildDescribedMovie, cliMissing } from './described_movie.mjs';
import { launchPlayer } from './player.mjs';
import { stopAtFrame } from './transition_movies.mjs';

const skip = cliMissing();

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('the preloader', { skip }, () => {
  test('draws its bar with a hairline outline', async () => {
    // A 302 x 100 picture area puts the clips at (50, 50): the frame's 1-pixel outline runs
    // through (51, 51) to (252, 57) and the bar fills (52, 52) to (251, 56), red at alpha 120
    // over black.
    const built = await buildDescribedMovie('preloader-outline', {
      movie: { FrameRate: 10, BGColor: '#000000' },
      rootExtra: '<Preloader Color="#FF0000"/>',
      width: 302,
      height: 100,
      slides: [{ color: 0x000000 }],
    });
    const swf = built.replace(/\.swf$/, '-loading.swf');
    await writeFile(swf, stopAtFrame(await readFile(built), 1));
    const movie = await player.openMovie(swf);
    try {
      const image = await movie.image();
      const red = (x, y) => image.pixel(x, y).r;
      const inside = red(150, 54);
      assert.ok(Math.abs(inside - 120) <= 4, `the bar's inside is red ${inside}, alpha 120`);
      // Each edge of the bar is redder than its inside: the hairline, as translucent as the bar,
      // straddles the edge on top of the fill.
      const edges = {
        top: red(150, 52),
        bottom: red(150, 55),
        left: red(52, 54),
        right: red(250, 54),
      };
      for (const [edge, value] of Object.entries(edges)) {
        assert.ok(value >= inside + 16, `the ${edge} edge is red ${value}, the inside ${inside}`);
      }
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });
});
