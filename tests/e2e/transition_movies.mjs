// Movies of one transition between two solid slides, red going out and green coming in, built
// by lumiframe-cli and stopped at a chosen frame of the transition, for the player tests and the
// contact sheet.

import { execFile } from 'node:child_process';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

export const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/transitions');

export const kWidth = 160;
export const kHeight = 120;
export const kRate = 20;
const kSlideFrames = 2; // 0.1 s at 20 fps
export const kTransitionFrames = 8; // 0.4 s
// The transition frames sheets and comparisons show: a quarter, half and three quarters of the way.
export const kTransitionSteps = [kTransitionFrames / 4, kTransitionFrames / 2, (kTransitionFrames * 3) / 4];
export const kOutgoing = 0xff0000;
export const kIncoming = 0x00ff00;

// What the stop action inserted by stopAtFrame traces, so a test knows the movie got there.
export const kStoppedTrace = 'lumiframe-stopped';

// Inserts a stop action into frame `frame` (1-based) of an uncompressed SWF; it also traces
// kStoppedTrace.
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
      const text = Buffer.from(`${kStoppedTrace}\0`, 'latin1');
      const push = Buffer.concat([Buffer.from([0x96, text.length + 1, 0x00, 0x00]), text]);
      const actions = Buffer.concat([push, Buffer.from([0x26, 0x07, 0x00])]); // Trace, Stop, End
      const doAction = Buffer.concat([Buffer.from([(12 << 6) | 0x3f, 0x03]), Buffer.alloc(4)]);
      doAction.writeUInt16LE((12 << 6) | 0x3f, 0);
      doAction.writeUInt32LE(actions.length, 2);
      const out = Buffer.concat([bytes.subarray(0, offset), doAction, actions, bytes.subarray(offset)]);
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

