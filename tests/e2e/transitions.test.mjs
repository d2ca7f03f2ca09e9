// Every transition of the catalogue played in the real player, stopped at its middle frame: the
// outgoing slide (red) and the incoming one (green) must each show where the family puts them.
// Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { launchPlayer, rgb, sameColor, formatColor } from './player.mjs';
import { kTransitions, regionAt } from './transition_regions.mjs';
import {
  buildTransitionMovie,
  kCli,
  kHeight,
  kIncoming,
  kOutgoing,
  kTransitionFrames,
  kWidth,
} from './transition_movies.mjs';

const skip = existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;

const kTolerance = 16;
const kEdge = 3; // pixels near an edge of a region, where smoothing blends the two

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

// The stage at transition frame `step` shows each slide where regionAt says.
async function checkRegions(row, step) {
  const movie = await player.openMovie(await buildTransitionMovie(row, step));
  try {
    const wanted = expectations(row, step);
    assert.ok(wanted.some((p) => p.region === 'A') || row.family === 'fade', 'A shows');
    assert.ok(wanted.some((p) => p.region === 'B') || row.family === 'fade', 'B shows');
    let wrong = [];
    await movie.waitUntil(
      async () => {
        const image = await movie.image();
        wrong = wanted
          .filter((p) => !sameColor(image.pixel(p.x, p.y), colourOf(p.region), kTolerance))
          .map((p) => `(${p.x}, ${p.y}) ${formatColor(image.pixel(p.x, p.y))} not ${p.region}`);
        return wrong.length === 0;
      },
      {
        timeoutMs: 15000,
        failure: () => `${wrong.length} points: ${wrong.slice(0, 6).join('; ')}`,
      },
    );
    assert.deepEqual(movie.consoleErrors(), []);
  } finally {
    await movie.close();
  }
}

describe('every transition at its middle frame', { skip }, () => {
  for (const row of kTransitions) {
    test(row.label, () => checkRegions(row, kTransitionFrames / 2));
  }
});

// A half turn looks the same either way; a quarter turn the wrong way would move the clip off the
// centre, since its origin is placed for a counter-clockwise turn.
describe('Newsflash turns about the centre', { skip }, () => {
  const newsflash = kTransitions.find((row) => row.family === 'newsflash');
  for (const step of [kTransitionFrames / 4, (kTransitionFrames * 3) / 4]) {
    test(`frame ${step} of ${kTransitionFrames}`, () => checkRegions(newsflash, step));
  }
});
