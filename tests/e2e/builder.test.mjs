// Movies built by lumiframe-cli from movie descriptions, played in the real player: slides in
// order and how the movie ends, the pan-zoom motion, and a link whose URL holds a quotation mark.
// Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { attributes, buildDescribedMovie, cliMissing } from './described_movie.mjs';
import { launchPlayer, rgb, sameColor } from './player.mjs';

const skip = cliMissing();

const kRed = 0xff0000;
const kGreen = 0x00ff00;
const kBlue = 0x0000ff;
// JPEG's colour conversion rounds a little.
const kTolerance = 12;

// A description with a black background at 10 frames a second unless `movie` says otherwise.
function buildMovie(name, { movie = {}, extra = '', ...rest }) {
  return buildDescribedMovie(name, {
    movie: { FrameRate: 10, BGColor: '#000000', ...movie },
    rootExtra: extra,
    ...rest,
  });
}

// A slide of `seconds` that shows the whole picture area in one colour.
function still(color, seconds = 1) {
  return { color, seconds };
}

// The bounding box of the stage's red pixels.
function redBox(image) {
  let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      if (!sameColor(image.pixel(x, y), rgb(kRed), kTolerance)) continue;
      [left, top] = [Math.min(left, x), Math.min(top, y)];
      [right, bottom] = [Math.max(right, x), Math.max(bottom, y)];
    }
  }
  return { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('movies built from descriptions', { skip }, () => {
  // Opening a movie can take seconds on a busy machine while the movie already plays, so the
  // first slide of the stopping movie lasts long enough to be seen, and the looping movie is
  // simply watched until it has come round.
  test('three slides play in order and stop on the last', async () => {
    const swf = await buildMovie('three-slides-stop', {
      slides: [still(kRed, 15), still(kGreen, 2), still(kBlue, 2)],
    });
    const movie = await player.openMovie(swf);
    try {
      const options = { tolerance: kTolerance, timeoutMs: 15000 };
      await movie.waitForPixel(50, 40, rgb(kRed), options);
      await movie.waitForPixel(50, 40, rgb(kGreen), options);
      await movie.waitForPixel(50, 40, rgb(kBlue), options);
      await movie.waitFrames(30); // longer than a slide: a movie that went on would show it
      assert.ok(sameColor(await movie.pixel(50, 40), rgb(kBlue), kTolerance), 'blue stays');
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });

  test('three slides play in order and come back to the first when looping', async () => {
    const swf = await buildMovie('three-slides-loop', {
      movie: { Loop: 'True' },
      slides: [still(kRed), still(kGreen), still(kBlue)],
    });
    const movie = await player.openMovie(swf);
    try {
      const options = { tolerance: kTolerance };
      for (const color of [kRed, kGreen, kBlue, kRed, kGreen]) {
        await movie.waitForPixel(50, 40, rgb(color), options);
      }
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });

  test('a looping movie whose last slide fades into the first shows the first again', async () => {
    // The fade back leaves its clips where the first picture goes; a player that kept them would
    // show blue on the second round instead of red.
    const fade = `<Transition${attributes({ Name: '平滑淡入淡出', Duration: 50 })}/>`;
    const swf = await buildMovie('three-slides-fade-loop', {
      movie: { Loop: 'True' },
      slides: [kRed, kGreen, kBlue].map((color) => ({ ...still(color), extra: fade })),
    });
    const movie = await player.openMovie(swf);
    try {
      const options = { tolerance: kTolerance };
      for (const color of [kRed, kGreen, kBlue, kRed]) {
        await movie.waitForPixel(50, 40, rgb(color), options);
      }
      // From red on the second round until green, the stage never turns blue again.
      let sawBlue = false;
      await movie.waitUntil(
        async () => {
          const pixel = await movie.pixel(50, 40);
          sawBlue ||= sameColor(pixel, rgb(kBlue), kTolerance);
          return sameColor(pixel, rgb(kGreen), kTolerance);
        },
        { timeoutMs: 15000, failure: () => 'green never came' },
      );
      assert.equal(sawBlue, false, 'the first slide showed the last one');
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });

  test('a slide whose key points differ shows its picture elsewhere and smaller at its end', async () => {
    // A 40x40 red picture glides from (0, 0) at full size to (60, 40) at half size over 30
    // frames; the movie loops, so both ends come round again and again.
    const swf = await buildMovie('pan-zoom', {
      movie: { Loop: 'True' },
      slides: [
        {
          color: kRed,
          width: 40,
          height: 40,
          first: { Time: 0, XPos: 0, YPos: 0, XScale: 100, YScale: 100, Alpha: 100 },
          second: { Time: 300, XPos: 60, YPos: 40, XScale: 50, YScale: 50, Alpha: 100 },
        },
      ],
    });
    const movie = await player.openMovie(swf);
    try {
      // Within a frame or so of each end: x moves about 2 pixels and the size 0.7 a frame.
      const near = (box, want) => ['x', 'y', 'width', 'height'].every((k) => Math.abs(box[k] - want[k]) <= 3);
      const start = { x: 0, y: 0, width: 40, height: 40 };
      const end = { x: 60, y: 40, width: 20, height: 20 };
      let sawStart = false;
      let sawEnd = false;
      await movie.waitUntil(
        async () => {
          const box = redBox(await movie.image());
          sawStart ||= near(box, start);
          sawEnd ||= near(box, end);
          return sawStart && sawEnd;
        },
        { timeoutMs: 30000, failure: () => `saw the start: ${sawStart}, saw the end: ${sawEnd}` },
      );
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });

  test('a link whose URL holds a quotation mark and a backslash opens exactly that URL', async () => {
    const url = `https://example.com/it's "here"\\now`;
    const swf = await buildMovie('link', {
      slides: [still(kGreen, 3)],
      extra: `<Link${attributes({ URL: url, Target: '_blank' })}/>`,
    });
    const movie = await player.openMovie(swf);
    try {
      await movie.waitForPixel(50, 40, rgb(kGreen), { tolerance: kTolerance });
      await movie.click(50, 40);
      await movie.waitUntil(async () => movie.openedUrls().length > 0);
      // The player hands the URL to the browser, which normalises it as any URL.
      assert.deepEqual(movie.openedUrls(), [{ url: new URL(url).href, target: '_blank' }]);
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });
});
