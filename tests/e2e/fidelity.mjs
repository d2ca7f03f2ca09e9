// Our own renderer's frames beside the real player's, for the same movie: the renderer draws a
// described movie's frame with lumiframe_render_frames, Ruffle plays the built movie stopped at
// that frame, and the difference is the mean absolute error per channel.

import { execFile } from 'node:child_process';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';
import { builtFile } from './scenes.mjs';
import {
  buildTransitionMovie,
  kCli,
  kStoppedTrace,
  stopAtFrame,
} from './transition_movies.mjs';

const run = promisify(execFile);
const kRepoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kOutDir = path.join(kRepoRoot, 'tests/e2e/out/fidelity');
export const kRenderFrames = builtFile('lumiframe_render_frames');

// The largest mean absolute error per channel (0-255) our frame may show against Ruffle's.
export const kMaxMeanError = 3;
const kSlideFrames = 2; // the still frames of the outgoing slide before its transition

// Frame `frame` (1-based) of the movie the description makes, as our renderer draws it (PNG).
export async function renderedFrame(descriptionPath, frame) {
  const prefix = path.join(path.dirname(descriptionPath), 'rendered-');
  await run(kRenderFrames, [descriptionPath, prefix, String(frame)], { timeout: 60000 });
  return readFile(`${prefix}${frame}.png`);
}

// {r, g, b}: the mean absolute difference of each channel over two pictures of the same size.
export function meanAbsoluteError(pngA, pngB) {
  const a = PNG.sync.read(pngA);
  const b = PNG.sync.read(pngB);
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const sums = [0, 0, 0];
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sums[c] += Math.abs(a.data[i + c] - b.data[i + c]);
  }
  const pixels = a.width * a.height;
  return { r: sums[0] / pixels, g: sums[1] / pixels, b: sums[2] / pixels };
}

export function worstChannel(error) {
  return Math.max(error.r, error.g, error.b);
}

// Ruffle's frame of the built movie and ours of its description: {ruffle, ours, error}.
async function compare(player, swfBytes, descriptionPath, frame) {
  const stopped = path.join(path.dirname(descriptionPath), `stopped-${frame}.swf`);
  await writeFile(stopped, stopAtFrame(swfBytes, frame));
  const movie = await player.openMovie(stopped);
  let ruffle;
  try {
    ruffle = await movie.stoppedScreenshot(kStoppedTrace);
  } finally {
    await movie.close();
  }
  const ours = await renderedFrame(descriptionPath, frame);
  return { ruffle, ours, error: meanAbsoluteError(ruffle, ours) };
}

// A transition between two solid slides at transition frame `step`.
export async function compareTransitionFrame(player, row, step) {
  const swf = await buildTransitionMovie(row, step);
  const dir = path.dirname(swf);
  return compare(player, await readFile(path.join(dir, 'built.swf')), path.join(dir, 'movie.xml'),
    kSlideFrames + step);
}

// The demo album drawn by scripts/make_demo.sh, exported and built: {description, swf}.
export async function buildDemoMovie() {
  const dir = path.join(kOutDir, 'demo');
  await rm(dir, { recursive: true, force: true });
  await mkdir(dir, { recursive: true });
  await run('bash', [path.join(kRepoRoot, 'scripts/make_demo.sh'), dir], { timeout: 120000 });
  const description = path.join(dir, 'movie.xml');
  await run(kCli, ['export', '--quiet', path.join(dir, 'demo.lmf'), description], { timeout: 120000 });
  const swf = path.join(dir, 'built.swf');
  await run(kCli, ['build', '--quiet', description, swf], { timeout: 120000 });
  return { description, swf: await readFile(swf) };
}

export function compareDemoFrame(player, demo, frame) {
  return compare(player, demo.swf, demo.description, frame);
}
