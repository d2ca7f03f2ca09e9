// Captions of a built movie in the real player: faces and styles, colours, a shadow one pixel
// right and down under its caption, accented Latin and Chinese, each where its entry puts it.
// Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { attributes, buildDescribedMovie, cliMissing } from './described_movie.mjs';
import { launchPlayer, rgb, sameColor } from './player.mjs';

const skip = cliMissing();

const kWidth = 320;
const kHeight = 240;
// Edges of anti-aliased glyphs blend with the black picture; the cores keep their colour.
const kTolerance = 60;

function caption(Content, FontName, Color, Size, XPos, YPos, styles = {}) {
  return { Content, FontName, Color, Size, XPos, YPos, ...styles };
}

// Each caption in a colour of its own, so its pixels can be told apart on the black picture.
const kBoldItalic = { Bold: 'True', Italic: 'True' };
const kCaptions = {
  sans: caption('Sans', 'DejaVu Sans', '#FF0000', 24, 10, 10),
  serif: caption('Serif', 'DejaVu Serif', '#00FF00', 24, 10, 50, kBoldItalic),
  // The shadow comes first, one pixel right and down, as the exporter writes it.
  shadow: caption('Shade', 'DejaVu Sans', '#0000FF', 32, 11, 91, { Bold: 'True' }),
  shaded: caption('Shade', 'DejaVu Sans', '#FFFF00', 32, 10, 90, { Bold: 'True' }),
  accented: caption('éüñ', 'Liberation Sans', '#FF00FF', 24, 10, 140),
  plain: caption('eun', 'Liberation Sans', '#00FFFF', 24, 150, 140),
  chinese: caption('中文', 'WenQuanYi Micro Hei', '#FFFFFF', 32, 10, 185),
};

// One black slide of a minute with every caption.
function buildCaptionMovie() {
  const texts = Object.values(kCaptions).map((caption) => `<Text${attributes(caption)}/>`);
  return buildDescribedMovie('captions', {
    movie: { FrameRate: 10, BGColor: '#000000' },
    width: kWidth,
    height: kHeight,
    slides: [{ color: 0x000000, seconds: 60, extra: `<Texts>${texts.join('')}</Texts>` }],
  });
}

// The pixels near the colour: how many, and their bounding box.
function colourBox(image, hex) {
  const box = { count: 0, left: Infinity, top: Infinity, right: -1, bottom: -1 };
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      if (!sameColor(image.pixel(x, y), rgb(hex), kTolerance)) continue;
      box.count += 1;
      [box.left, box.top] = [Math.min(box.left, x), Math.min(box.top, y)];
      [box.right, box.bottom] = [Math.max(box.right, x), Math.max(box.bottom, y)];
    }
  }
  return box;
}

// The caption's top lies near YPos and its baseline at YPos + Size, so its pixels stay within
// the line from YPos to a little below the baseline, starting at XPos.
function assertWhereItsEntrySays(box, caption, name) {
  const { XPos: x, YPos: y, Size: size } = caption;
  assert.ok(box.count > 20, `${name} is visible (${box.count} pixels)`);
  assert.ok(box.left >= x && box.left <= x + size / 2, `${name} left ${box.left}, entry ${x}`);
  assert.ok(box.top >= y - 2 && box.top <= y + size / 2, `${name} top ${box.top}, entry ${y}`);
  assert.ok(box.bottom <= y + size * 1.3, `${name} bottom ${box.bottom}, baseline ${y + size}`);
}

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('captions in a built movie', { skip }, () => {
  test('each caption shows in its face, colour and place, a shadow under its caption', async () => {
    const movie = await player.openMovie(await buildCaptionMovie());
    try {
      await movie.waitForPixel(0, 0, rgb(0x000000), { tolerance: 12 });
      const image = await movie.image();
      const boxes = {};
      for (const [name, { Color }] of Object.entries(kCaptions)) {
        boxes[name] = colourBox(image, parseInt(Color.slice(1), 16));
      }
      for (const name of ['sans', 'serif', 'shaded', 'accented', 'plain', 'chinese']) {
        assertWhereItsEntrySays(boxes[name], kCaptions[name], name);
      }
      // The shadow shows only along the right and lower edges of the glyphs above it, one pixel
      // further out than the caption.
      const { shadow, shaded } = boxes;
      assert.ok(shadow.count > 20, `the shadow shows (${shadow.count} pixels)`);
      const covered = `${shaded.count} caption pixels over ${shadow.count} of the shadow`;
      assert.ok(shadow.count < shaded.count, `the caption covers its shadow: ${covered}`);
      assert.equal(shadow.right - shaded.right, 1, 'the shadow reaches one pixel further right');
      assert.equal(shadow.bottom - shaded.bottom, 1, 'and one pixel further down');
      // Accents rise above the plain letters of the same face and size.
      const { accented, plain } = boxes;
      const tops = `${accented.top} against ${plain.top}`;
      assert.ok(accented.top <= plain.top - 3, `accents rise above the plain letters: ${tops}`);
      // Two square ideographs side by side, not two empty boxes: wide, tall and well filled.
      const { chinese } = boxes;
      const [wide, tall] = [chinese.right - chinese.left, chinese.bottom - chinese.top];
      assert.ok(wide >= 50 && tall >= 24, `the Chinese caption is ${wide} by ${tall}`);
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });
});
