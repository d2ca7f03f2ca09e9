// A looping movie whose transition back to the first slide lasts no whole number of frames,
// played in the real player: it comes back to the first slide by its jump, not by running off its
// end into the opening frames. Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { attributes, buildDescribedMovie, cliMissing } from './described_movie.mjs';
import { launchPlayer, rgb, sameColor } from './player.mjs';

const skip = cliMissing();

const kRed = 0xff0000;
const kGreen = 0x00ff00;
// JPEG's colour conversion rounds a little.
const kTolerance = 12;
const kCoverLeft = '向左覆盖';

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('a looping movie', { skip }, () => {
  test('with a transition back of 22.5 frames comes back to the first slide', async () => {
    // Cover Left over 1.5 s at 15 fps. The opening frames (context menu, preloader) show only
    // the blue background and the blue bar; the slides and transitions cover the whole picture
    // area, so blue after the first slide means the movie played its opening frames again.
    const cover = `<Transition${attributes({ Name: kCoverLeft, Duration: 150 })}/>`;
    const swf = await buildDescribedMovie('loop-fractional-transition', {
      movie: { FrameRate: 15, BGColor: '#0000FF', Loop: 'True', DisablePrint: 'True' },
      rootExtra: '<Preloader Color="#0000FF"/>',
      slides: [
        { color: kRed, seconds: 2, extra: cover },
        { color: kGreen, seconds: 2, extra: cover },
      ],
    });
    const movie = await player.openMovie(swf);
    try {
      await movie.waitForPixel(50, 40, rgb(kRed), { tolerance: kTolerance, timeoutMs: 15000 });
      let sawOpening = false;
      // Green, red again after the transition back, and green on the second round.
      for (const color of [kGreen, kRed, kGreen]) {
        await movie.waitUntil(
          async () => {
            const pixel = await movie.pixel(50, 40);
            sawOpening ||= pixel.b > 128;
            return sameColor(pixel, rgb(color), kTolerance);
          },
          { timeoutMs: 15000, failure: () => `no ${color.toString(16)} at (50, 40)` },
        );
      }
      assert.equal(sawOpening, false, 'the movie played its opening frames again');
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });
});
