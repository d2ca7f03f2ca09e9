// From photos to the published page, as a user does it: lumiframe-cli new makes a project of
// photos in every format of today's phones and the web besides JPEG, captions are added to it by
// hand, lumiframe-cli publish writes the movie, its page and the player beside them, and the page
// as written plays in the real player: the slides in order with their captions, a cut-out PNG
// showing the movie's black background where it is transparent (though its transparent pixels
// hold white), and a photo turned by its EXIF orientation standing upright.
// Skipped until lumiframe-cli has the publish command, or when Chromium is missing.

import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { launchPlayer, playerMissing, readSwfHeader, rgb, sameColor } from './player.mjs';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/publish');
const kTolerance = 12; // JPEG's colour conversion rounds a little

// The portrait photo is stored 320 wide and 240 high, red above blue, with EXIF orientation 6
// (turn a quarter clockwise to view): upright it is 240 by 320 with blue on the left and red on
// the right. Fitted to the 640 by 480 frame it is drawn 1.5 times as large, 360 by 480 from
// x = 140, so blue spans x 140 to 320 and red 320 to 500, with the black background either side.
const kPortrait = { width: 320, height: 240, top: 0xff0000, bottom: 0x0000ff };
const kUpright = [
  { x: 200, y: 60, color: 0x0000ff },
  { x: 200, y: 420, color: 0x0000ff },
  { x: 440, y: 60, color: 0xff0000 },
  { x: 440, y: 420, color: 0xff0000 },
  { x: 70, y: 240, color: 0x000000 },
  { x: 570, y: 240, color: 0x000000 },
];

// Where each slide is recognised by its colours there: clear of the captions, and inside the
// portrait photo however it is turned.
const kProbe = { x: 440, y: 400 };

// Bold yellow captions, each with the box its letters fall in.
const kTopLeft = { text: 'ONE', x: 30, y: 30, box: { left: 20, top: 20, right: 220, bottom: 100 } };
const kLowRight = {
  text: 'THREE',
  x: 300,
  y: 300,
  box: { left: 290, top: 290, right: 630, bottom: 370 },
};
const kCaptionBoxes = [kTopLeft.box, kLowRight.box];

// The cut-out is 320 by 240, its left half transparent white and its right half opaque blue;
// fitted to the frame, its left half covers x 0 to 320.
const kCutOutColor = 0x4080ff;
const kThroughCutOut = { x: 160, y: 240, color: 0x000000 };

// Seconds each slide lasts; the first a little longer, as the player may still be starting. The
// photos other than JPEG are encoded from a JPEG (or, for the cut-out, drawn) by Debian's tools.
const kSlides = [
  { name: 'green.jpg', probes: [0x00ff00], seconds: 3, captions: [kTopLeft] },
  { name: 'magenta.heic', probes: [0xff00ff], seconds: 2, captions: [] },
  { name: 'cyan.webp', probes: [0x00ffff], seconds: 2, captions: [kLowRight] },
  { name: 'orange.avif', probes: [0xff8000], seconds: 2, captions: [] },
  { name: 'purple.jxl', probes: [0x8000ff], seconds: 2, captions: [] },
  { name: 'cut-out.png', probes: [kCutOutColor], seconds: 2, captions: [] },
  { name: 'portrait.jpg', probes: [kPortrait.top, kPortrait.bottom], seconds: 2, captions: [] },
];

function whySkip() {
  if (!existsSync(kCli)) return `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;
  const help = execFileSync(kCli, ['--help'], { encoding: 'utf8' });
  if (!/^\s*publish\b/m.test(help)) return 'lumiframe-cli has no publish command yet';
  return playerMissing();
}

function segment(marker, payload) {
  const length = Buffer.alloc(2);
  length.writeUInt16BE(payload.length + 2);
  return Buffer.concat([Buffer.from([0xff, marker]), length, payload]);
}

// A JPEG as its segments up to the start of scan, the start-of-scan segment and the coded data.
function jpegParts(jpeg) {
  let at = 2;
  while (jpeg[at + 1] !== 0xda) at += 2 + jpeg.readUInt16BE(at + 2);
  const data = at + 2 + jpeg.readUInt16BE(at + 2);
  return {
    head: jpeg.subarray(0, at),
    scanHeader: jpeg.subarray(at, data),
    scan: jpeg.subarray(data, -2), // up to the end-of-image marker
  };
}

// An APP1 Exif segment holding one big-endian TIFF directory with the Orientation tag (0x0112,
// one SHORT).
function exifOrientation(value) {
  const tiff = Buffer.alloc(26);
  tiff.write('MM\x00\x2a', 0, 'latin1');
  tiff.writeUInt32BE(8, 4); // the directory follows the header
  tiff.writeUInt16BE(1, 8); // one entry
  tiff.writeUInt16BE(0x0112, 10);
  tiff.writeUInt16BE(3, 12);
  tiff.writeUInt32BE(1, 14);
  tiff.writeUInt16BE(value, 18); // no next directory: the last four bytes stay 0
  return segment(0xe1, Buffer.concat([Buffer.from('Exif\x00\x00', 'latin1'), tiff]));
}

// A JPEG whose top half is one colour and bottom half another, with an EXIF orientation. Each
// half is the coded data of a solid picture of that colour: a restart marker between them resets
// the DC prediction, so the halves join without re-coding. The half height is a multiple of 8.
function twoColourJpeg({ width, height, top, bottom }, orientation) {
  const whole = jpegParts(solidJpeg(width, height, top));
  const half = (hex) => jpegParts(solidJpeg(width, height / 2, hex)).scan;
  const restartInterval = Buffer.alloc(2);
  restartInterval.writeUInt16BE(Math.ceil(width / 8) * (height / 16)); // blocks in one half
  return Buffer.concat([
    whole.head.subarray(0, 2), // start of image
    exifOrientation(orientation),
    whole.head.subarray(2),
    segment(0xdd, restartInterval),
    whole.scanHeader,
    half(top),
    Buffer.from([0xff, 0xd0]),
    half(bottom),
    Buffer.from([0xff, 0xd9]),
  ]);
}

// Writes the photo of slide `name`: a solid JPEG of its colour, encoded into its format.
function writePhoto(file, color) {
  const jpeg = file.replace(/\.\w+$/, '.source.jpg');
  writeFileSync(jpeg, solidJpeg(320, 240, color));
  const encoders = {
    '.jpg': () => execFileSync('cp', [jpeg, file]),
    '.heic': () => execFileSync('heif-enc', ['-q', '95', jpeg, '-o', file]),
    '.avif': () => execFileSync('heif-enc', ['-q', '95', jpeg, '-o', file]),
    '.webp': () => execFileSync('cwebp', ['-quiet', '-q', '95', jpeg, '-o', file]),
    '.jxl': () => execFileSync('cjxl', [jpeg, file], { stdio: 'ignore' }),
  };
  encoders[path.extname(file)]();
}

// The cut-out PNG, drawn by ImageMagick, which keeps the white of the transparent pixels.
function writeCutOut(file) {
  const blue = `#${kCutOutColor.toString(16).padStart(6, '0')}`;
  execFileSync('convert', ['-size', '320x240', 'xc:rgba(255,255,255,0)', '-fill', blue, '-draw',
    'rectangle 160,0 319,239', `PNG32:${file}`]);
}

function xmlText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
}

function textElement({ text, x, y }) {
  const values = {
    Content: text,
    FontName: 'DejaVu Sans',
    Color: '#FFFF00',
    Size: 40,
    XPos: x,
    YPos: y,
    Bold: 'True',
    Italic: 'False',
    Shadow: 'False',
    ShadowColor: '#000000',
  };
  const attributes = Object.entries(values).map(([name, value]) => ` ${name}="${xmlText(value)}"`);
  return `<Text${attributes.join('')}/>`;
}

// The project as new wrote it, made predictable: no loop, so the slides are seen once in order;
// no transitions (new picks them at random), so each slide cuts to the next; each slide's
// duration; and the captions, whose Texts element follows PanZooms.
function editProject(xml) {
  let index = 0;
  return xml
    .replace(/\sLoop="True"/, '')
    .replace(/\s*<Transition\b[^>]*\/>/g, '')
    .replace(/<Slide>[\s\S]*?<\/Slide>/g, (slide) => {
      const { seconds, captions } = kSlides[index++];
      let key = 0; // the second key's time is the duration
      const duration = `Time="${seconds * 100}"`;
      const timed = slide.replace(/\bTime="\d+"/g, (time) => (key++ === 1 ? duration : time));
      if (!captions.length) return timed;
      const texts = `<Texts>${captions.map(textElement).join('')}</Texts>`;
      return timed.replace('</PanZooms>', `</PanZooms>${texts}`);
    });
}

function yellowPixels(image, { left, top, right, bottom }) {
  let count = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      const { r, g, b } = image.pixel(x, y);
      if (r > 200 && g > 200 && b < 80) ++count;
    }
  }
  return count;
}

// Watches the stage until the last slide shows; returns the slides recognised, in the order they
// came (repeats of one slide counted once), and the first screen seen of each.
async function watchSlides(movie, timeoutMs) {
  const order = [];
  const firstScreen = new Map();
  await movie.waitUntil(
    async () => {
      const image = await movie.image();
      const probed = image.pixel(kProbe.x, kProbe.y);
      const seen = kSlides.findIndex(({ probes }) =>
        probes.some((probe) => sameColor(probed, rgb(probe), kTolerance)),
      );
      if (seen >= 0 && order.at(-1) !== seen) order.push(seen);
      if (seen >= 0 && !firstScreen.has(seen)) firstScreen.set(seen, image);
      return seen === kSlides.length - 1;
    },
    { timeoutMs, failure: () => `slides seen in the order ${JSON.stringify(order)}` },
  );
  return { order, firstScreen };
}

const kTestOptions = { skip: whySkip(), timeout: 240000 };

test('photos made into a project and published play in their page', kTestOptions, async () => {
  await rm(kOutDir, { recursive: true, force: true });
  await mkdir(kOutDir, { recursive: true });
  const photos = kSlides.map(({ name }) => path.join(kOutDir, name));
  for (const [i, { name, probes }] of kSlides.slice(0, -1).entries()) {
    if (name === 'cut-out.png') writeCutOut(photos[i]);
    else writePhoto(photos[i], probes[0]);
  }
  await writeFile(photos.at(-1), twoColourJpeg(kPortrait, 6));

  const run = promisify(execFile);
  const project = path.join(kOutDir, 'album.lmf');
  await run(kCli, ['new', '--quiet', ...photos, '-o', project], { timeout: 60000 });
  const written = await readFile(project, 'latin1');
  const paths = [...written.matchAll(/<Image FileName="([^"]*)"/g)].map((m) => m[1]);
  assert.deepEqual(paths, photos, 'one slide per photo, in order, by absolute path');
  await writeFile(project, editProject(written), 'latin1');

  // A space in the name: the page must still find its movie.
  const swf = path.join(kOutDir, 'slide show.swf');
  await run(kCli, ['publish', '--quiet', project, swf], { timeout: 120000 });
  const page = path.join(kOutDir, 'slide show.html');
  for (const file of [swf, page, path.join(kOutDir, 'ruffle/ruffle.js')]) {
    assert.ok(existsSync(file), `${file} is written`);
  }
  const stage = readSwfHeader(await readFile(swf));
  assert.deepEqual([stage.width, stage.height], [640, 480]);

  const player = await launchPlayer();
  try {
    const movie = await player.openPage(page, stage);
    // The first slide waits for the player to compile, the others a slide's length.
    const { order, firstScreen } = await watchSlides(movie, 90000);
    assert.deepEqual(order, kSlides.map((_, i) => i), 'each slide once, in album order');
    for (const [i, { name, captions }] of kSlides.entries()) {
      for (const box of kCaptionBoxes) {
        const count = yellowPixels(firstScreen.get(i), box);
        const where = `${name}, caption box at (${box.left}, ${box.top})`;
        if (captions.some((caption) => caption.box === box)) {
          assert.ok(count > 200, `${where}: ${count} yellow pixels, expected a caption`);
        } else {
          assert.equal(count, 0, `${where}: yellow pixels where there is no caption`);
        }
      }
    }
    const cutOut = firstScreen.get(kSlides.findIndex(({ name }) => name === 'cut-out.png'));
    const behind = cutOut.pixel(kThroughCutOut.x, kThroughCutOut.y);
    assert.ok(
      sameColor(behind, rgb(kThroughCutOut.color), kTolerance),
      `through the cut-out the background shows, not ${JSON.stringify(behind)}`,
    );
    const portrait = firstScreen.get(kSlides.length - 1);
    for (const { x, y, color } of kUpright) {
      const seen = portrait.pixel(x, y);
      const message = `portrait at (${x}, ${y}) is ${JSON.stringify(seen)}`;
      assert.ok(sameColor(seen, rgb(color), kTolerance), message);
    }
    assert.deepEqual(movie.consoleErrors(), []);
  } finally {
    await player.close(); // and the page with it
  }
});
