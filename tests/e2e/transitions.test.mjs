// Every transition of the catalogue played in the real player, stopped at its middle frame: the
// outgoing slide (red) and the incoming one (green) must each show where the family puts them.
// Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { launchPlayer, rgb, sameColor, formatColor } from './player.mjs';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';
import { kTransitions, regionAt } from './transition_regions.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/transitions');
const skip = existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;

export const kWidth = 160;
export const kHeight = 120;
const kRate = 20;
const kSlideFrames = 2; // 0.1 s at 20 fps
const kTransitionFrames = 8; // 0.4 s
const kOutgoing = 0xff0000;
const kIncoming = 0x00ff00;
const kTolerance = 16;
const kEdge = 3; // pixels near an edge of a region, where smoothing blends the two

// Inserts a stop action into frame `frame` (1-based) of an uncompressed SWF.
export function stopAtFrame(bytes, frame) {
  const rectBits = 5 + 4 * (bytes[8] >> 3);
  let offset = 8 + Math.ceil(rectBits / 8) + 4;
  let shown = 0;
  while (offset < bytes.length) {
    const header = bytes.readUInt16LE(offset);
    const code = header >> 6;
    let length = header & 0x3f;
    let size = 2;
    if (length === 0x3f) {
      length = bytes.readUInt32LE(offset + 2);
      size = 6;
    }
    if (code === 1 && ++shown === frame) {
      const stop = Buffer.from([0x02, 0x03, 0x07, 0x00]); // DoAction { Stop, End }
      const out = Buffer.concat([bytes.subarray(0, offset), stop, bytes.subarray(offset)]);
      out.writeUInt32LE(out.length, 4);
      return out;
    }
    offset += size + length;
  }
  throw new Error(`the movie has no frame ${frame}`);
}

// A movie of two still slides, red then green, with the transition between them, stopped at the
// transition's frame `step`.
export async function buildTransitionMovie(row, step, outDir = kOutDir) {
  const dir = path.join(outDir, String(row.id));
  await rm(dir, { recursive: true, force: true });
  await mkdir(dir, { recursive: true });
  const key = 'XPos="0" YPos="0" XScale="100" YScale="100" Alpha="100"';
  const slide = (file, color, transition) =>
    `<Slide><Image FileName="${file}"/><PanZooms><PanZoom Time="0" ${key}/>` +
    `<PanZoom Time="10" ${key}/></PanZooms>${transition}</Slide>`;
  const pictures = [path.join(dir, 'a.jpg'), path.join(dir, 'b.jpg')];
  await writeFile(pictures[0], solidJpeg(kWidth, kHeight, kOutgoing));
  await writeFile(pictures[1], solidJpeg(kWidth, kHeight, kIncoming));
  const duration = (kTransitionFrames * 100) / kRate;
  const description =
    `<Movie FrameRate="${kRate}" BGColor="#000000"><Slides Width="${kWidth}" Height="${kHeight}">` +
    slide(pictures[0], kOutgoing, `<Transition Name="${row.name}" Duration="${duration}"/>`) +
    slide(pictures[1], kIncoming, '') +
    '</Slides></Movie>';
  const descriptionPath = path.join(dir, 'movie.xml');
  const built = path.join(dir, 'built.swf');
  await writeFile(descriptionPath, description);
  await promisify(execFile)(kCli, ['build', '--quiet', descriptionPath, built], { timeout: 60000 });
  const swf = path.join(dir, `step${step}.swf`);
  await writeFile(swf, stopAtFrame(await readFile(built), kSlideFrames + step));
  return swf;
}

// The sample points whose region is clear, with the colour each should show.
function expectations(row, step) {
  const out = [];
  const geometry = { width: kWidth, height: kHeight, frames: kTransitionFrames, step };
  for (let y = 4; y < kHeight; y += 8) {
    for (let x = 4; x < kWidth; x += 8) {
      const around = [
        [x, y],
        [x - kEdge, y],
        [x + kEdge, y],
        [x, y - kEdge],
        [x, y + kEdge],
      ].map(([px, py]) => regionAt(row, geometry, px + 0.5, py + 0.5));
      if (around.some((r) => r !== around[0])) continue;
      out.push({ x, y, region: around[0] });
    }
  }
  return out;
}

function colourOf(region) {
  if (region === 'A') return rgb(kOutgoing);
  if (region === 'B') return rgb(kIncoming);
  return region; // a blend, given as {r, g, b}
}

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('every transition at its middle frame', { skip }, () => {
  for (const row of kTransitions) {
    test(row.label, async () => {
      const step = kTransitionFrames / 2;
      const movie = await player.openMovie(await buildTransitionMovie(row, step));
      try {
        const wanted = expectations(row, step);
        assert.ok(wanted.some((p) => p.region === 'A') || row.family === 'fade', 'A shows');
        assert.ok(wanted.some((p) => p.region === 'B') || row.family === 'fade', 'B shows');
        let wrong = [];
        await movie.waitUntil(
          async () => {
            const image = await movie.image();
            wrong = wanted.filter(
              (p) => !sameColor(image.pixel(p.x, p.y), colourOf(p.region), kTolerance),
            );
            wrong = wrong.map((p) => `(${p.x}, ${p.y}) ${formatColor(image.pixel(p.x, p.y))} not ${p.region}`);
            return wrong.length === 0;
          },
          { timeoutMs: 15000, failure: () => `${wrong.length} points: ${wrong.slice(0, 6).join('; ')}` },
        );
        assert.deepEqual(movie.consoleErrors(), []);
      } finally {
        await movie.close();
      }
    });
  }
});
