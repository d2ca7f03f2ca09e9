// Proves the player harness with movies written byte by byte: what Ruffle draws and where, what
// a click does, and what the movie traces, opens or gets wrong.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { launchPlayer, readSwfHeader, rgb } from './player.mjs';
import {
  buttonMovie,
  kButton,
  kRectangle,
  kSecondColor,
  kStage,
  linkMovie,
  rectangleMovie,
  traceMovie,
  twoFrameMovie,
} from './tiny_swf.mjs';

const toColor = ([r, g, b]) => ({ r, g, b });
const background = toColor(kStage.background);
const first = toColor(kRectangle.color);
const second = toColor(kSecondColor);
const inRectangle = { x: kRectangle.x + 50, y: kRectangle.y + 25 };
const onButton = { x: kButton.x + 30, y: kButton.y + 30 };

let player;
before(async () => {
  player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

test('reads the stage size and frame rate from the header', () => {
  assert.deepEqual(readSwfHeader(twoFrameMovie()), {
    version: 5,
    width: kStage.width,
    height: kStage.height,
    frameRate: kStage.frameRate,
    frameCount: 2,
  });
  assert.throws(() => readSwfHeader(Buffer.from('GIF89a')), /not an SWF file/);
  assert.throws(() => readSwfHeader(twoFrameMovie().subarray(0, 12)), /cut short/);
});

describe('a one-frame movie', () => {
  let movie;
  before(async () => {
    movie = await player.openMovie(rectangleMovie());
  });
  after(async () => {
    await movie?.close();
  });

  // The rectangle covers x 40..139 and y 30..79: its corner pixels are inside and the
  // neighbours outside, so an offset or scaled stage fails here.
  const cases = [
    { name: 'background', x: 5, y: 5, color: background },
    { name: 'last stage pixel', x: kStage.width - 1, y: kStage.height - 1, color: background },
    { name: 'inside the rectangle', ...inRectangle, color: first },
    { name: 'rectangle top-left pixel', x: 40, y: 30, color: first },
    { name: 'rectangle bottom-right pixel', x: 139, y: 79, color: first },
    { name: 'left of the rectangle', x: 39, y: 55, color: background },
    { name: 'above the rectangle', x: 90, y: 29, color: background },
    { name: 'right of the rectangle', x: 140, y: 55, color: background },
    { name: 'below the rectangle', x: 90, y: 80, color: background },
  ];
  for (const { name, x, y, color } of cases) {
    test(`${name} (${x}, ${y})`, async () => {
      assert.deepEqual(await movie.waitForPixel(x, y, color), color);
    });
  }

  test('the screenshot is the stage at 1:1', async () => {
    const png = PNG.sync.read(await movie.screenshot());
    assert.deepEqual([png.width, png.height], [kStage.width, kStage.height]);
  });

  test('pixel() reads the same colour as a decoded screenshot', async () => {
    const image = await movie.image();
    assert.deepEqual(await movie.pixel(inRectangle.x, inRectangle.y), image.pixel(90, 55));
  });

  test('points outside the stage are refused', async () => {
    await assert.rejects(movie.pixel(kStage.width, 0), RangeError);
    await assert.rejects(movie.click(-1, 10), RangeError);
  });

  test('a pixel that never changes times out with the colour it has', async () => {
    await assert.rejects(
      movie.waitForPixel(5, 5, rgb(0x000000), { timeoutMs: 200 }),
      /pixel \(5, 5\) is #336699 after 200 ms, expected #000000/,
    );
  });

  test('Ruffle reports nothing wrong', () => {
    assert.deepEqual(movie.consoleErrors(), []);
  });
});

test('a two-frame movie plays on to its second frame and stops there', async () => {
  const movie = await player.openMovie(twoFrameMovie());
  try {
    await movie.waitForPixel(inRectangle.x, inRectangle.y, second);
    await movie.waitFrames(3);
    assert.deepEqual(await movie.pixel(inRectangle.x, inRectangle.y), second);
    assert.deepEqual(await movie.pixel(5, 5), background);
    assert.deepEqual(movie.consoleErrors(), []);
  } finally {
    await movie.close();
  }
});

describe('a button that goes to frame 2 when pressed', () => {
  let movie;
  before(async () => {
    movie = await player.openMovie(buttonMovie());
  });
  after(async () => {
    await movie?.close();
  });

  test('the movie holds frame 1 with the button drawn', async () => {
    await movie.waitForPixel(onButton.x, onButton.y, toColor(kButton.color));
    await movie.waitFrames(3);
    assert.deepEqual(await movie.pixel(inRectangle.x, inRectangle.y), first);
  });

  test('a click beside the button changes nothing', async () => {
    await movie.click(kButton.x - 5, onButton.y);
    await movie.waitFrames(2);
    assert.deepEqual(await movie.pixel(inRectangle.x, inRectangle.y), first);
  });

  test('a click on the button shows frame 2', async () => {
    await movie.click(onButton.x, onButton.y);
    await movie.waitForPixel(inRectangle.x, inRectangle.y, second);
  });

  test('nothing covers the stage after the mouse moved over it', async () => {
    assert.deepEqual(await movie.pixel(5, 5), background);
  });

  test('Ruffle reports nothing wrong', () => {
    assert.deepEqual(movie.consoleErrors(), []);
  });
});

test("the movie's trace() output reaches the test", async () => {
  const movie = await player.openMovie(traceMovie('hello from frame 1'));
  try {
    await movie.waitForTrace('hello from frame 1');
    assert.deepEqual(movie.traces(), ['hello from frame 1']);
    await assert.rejects(movie.waitForTrace('never', { timeoutMs: 100 }), /no trace "never"/);
    assert.deepEqual(movie.consoleErrors(), []);
  } finally {
    await movie.close();
  }
});

describe('links the movie opens are recorded, not followed', () => {
  for (const target of ['_blank', '_self', '']) {
    test(`target "${target}"`, async () => {
      const url = 'http://example.com/a?b=1';
      const movie = await player.openMovie(linkMovie(url, target));
      try {
        await movie.click(onButton.x, onButton.y);
        await movie.waitUntil(() => movie.openedUrls().length > 0);
        await movie.waitFrames(2);
        assert.deepEqual(movie.openedUrls(), [{ url, target }]);
        assert.deepEqual(await movie.pixel(onButton.x, onButton.y), toColor(kButton.color));
        assert.deepEqual(movie.consoleErrors(), []);
      } finally {
        await movie.close();
      }
    });
  }
});

describe('faults in a movie are reported', () => {
  test('a file cut short', async () => {
    const movie = await player.openMovie(rectangleMovie().subarray(0, 40));
    try {
      const reported = () => movie.consoleErrors().some((e) => /length doesn't match/.test(e));
      await movie.waitUntil(reported, { failure: () => movie.consoleErrors().join('\n') });
    } finally {
      await movie.close();
    }
  });

  test('bytes that are not a movie', async () => {
    await assert.rejects(player.openMovie(Buffer.from('not a movie')), /not an SWF file/);
  });
});
