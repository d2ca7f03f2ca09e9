// Scene movies written by our SWF writer, and the checks that come with them.
//
// The scene program (kScenesProgram in LUMIFRAME_BIN_DIR, default build/bin) is run as
// `lumiframe_swf_scenes OUT_DIR` and writes, for each scene, OUT_DIR/NAME.swf and optionally
// OUT_DIR/NAME.json with the steps that check it in the player:
//
//   { "steps": [
//       { "expect": { "x": 5, "y": 5, "color": "#336699", "tolerance": 0, "timeoutMs": 5000 } },
//       { "click": { "x": 230, "y": 180 } },
//       { "mouseMove": { "x": 10, "y": 10 } },
//       { "waitFrames": 2 },
//       { "wait": 100 },
//       { "expectTrace": "slide 2" } ] }
//
// "expect" polls the stage pixel until it has the colour (each channel within the tolerance) or
// the time runs out; "expectTrace" waits for a trace() line. Every scene must also play without
// errors or warnings from Ruffle.

import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { rgb } from './player.mjs';

const kRepoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kScenesProgram = 'lumiframe_swf_scenes';
const kOutDir = path.join(kRepoRoot, 'tests/e2e/out');
const kProgramTimeoutMs = 60000;

// A file among the built programs: LUMIFRAME_BIN_DIR, default build/bin.
export function builtFile(name, binDir = process.env.LUMIFRAME_BIN_DIR) {
  return path.resolve(kRepoRoot, binDir || 'build/bin', name);
}

// Where the scene program is expected, whether or not it has been built.
export function scenesProgramPath(binDir) {
  return builtFile(kScenesProgram, binDir);
}

export function haveScenesProgram(binDir) {
  return existsSync(scenesProgramPath(binDir));
}

// Runs the scene program into a fresh folder; returns [{name, swf, steps}] sorted by name.
export async function buildScenes({ binDir, outDir = path.join(kOutDir, 'scenes') } = {}) {
  await rm(outDir, { recursive: true, force: true });
  await mkdir(outDir, { recursive: true });
  const program = scenesProgramPath(binDir);
  try {
    await promisify(execFile)(program, [outDir], { timeout: kProgramTimeoutMs });
  } catch (error) {
    throw new Error(`${program} failed: ${error.message}`);
  }
  const names = (await readdir(outDir))
    .filter((file) => file.endsWith('.swf'))
    .map((file) => file.slice(0, -'.swf'.length))
    .sort();
  return Promise.all(
    names.map(async (name) => ({
      name,
      swf: path.join(outDir, `${name}.swf`),
      steps: await readSteps(path.join(outDir, `${name}.json`)),
    })),
  );
}

async function readSteps(file) {
  if (!existsSync(file)) return [];
  const { steps } = JSON.parse(await readFile(file, 'utf8'));
  if (!Array.isArray(steps)) throw new Error(`${file}: "steps" must be a list`);
  steps.forEach((step, i) => checkStep(step, `${file} step ${i + 1}`));
  return steps;
}

function checkStep(step, where) {
  const kinds = Object.keys(step);
  if (kinds.length !== 1 || !(kinds[0] in kStepRunners)) {
    throw new Error(`${where}: expected one of ${Object.keys(kStepRunners).join(', ')}`);
  }
  const point = step.expect ?? step.click ?? step.mouseMove;
  if (point && !(Number.isInteger(point.x) && Number.isInteger(point.y))) {
    throw new Error(`${where}: x and y must be whole stage pixels`);
  }
  if (step.expect && !/^#[0-9a-fA-F]{6}$/.test(step.expect.color)) {
    throw new Error(`${where}: color must be "#rrggbb"`);
  }
  const duration = step.wait ?? step.waitFrames;
  if (kinds[0].startsWith('wait') && !(typeof duration === 'number' && duration >= 0)) {
    throw new Error(`${where}: ${kinds[0]} takes a number`);
  }
  if ('expectTrace' in step && typeof step.expectTrace !== 'string') {
    throw new Error(`${where}: expectTrace takes a text`);
  }
}

const kStepRunners = {
  expect: (movie, { x, y, color, tolerance = 0, timeoutMs }) =>
    movie.waitForPixel(x, y, rgb(parseInt(color.slice(1), 16)), { tolerance, timeoutMs }),
  click: (movie, { x, y }) => movie.click(x, y),
  mouseMove: (movie, { x, y }) => movie.mouseMove(x, y),
  waitFrames: (movie, n) => movie.waitFrames(n),
  wait: (movie, ms) => movie.wait(ms),
  expectTrace: (movie, text) => movie.waitForTrace(text),
};

// Plays one scene and runs its steps in order; a failing step throws with its number, and the
// stage at that moment is saved beside the movie as NAME.failed.png.
export async function playScene(player, scene) {
  const movie = await player.openMovie(scene.swf);
  try {
    for (const [i, step] of scene.steps.entries()) {
      const [kind, argument] = Object.entries(step)[0];
      try {
        await kStepRunners[kind](movie, argument);
      } catch (error) {
        const shot = scene.swf.replace(/\.swf$/, '.failed.png');
        await writeFile(shot, await movie.screenshot());
        throw new Error(`${scene.name} step ${i + 1} (${kind}): ${error.message}; stage: ${shot}`);
      }
    }
    return { errors: movie.consoleErrors() };
  } finally {
    await movie.close();
  }
}
