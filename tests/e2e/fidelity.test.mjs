// Our renderer (what video export draws) against the real player, frame by frame: for a set of
// transitions and frames of the demo album, captions and masks included, the mean absolute error
// per channel stays within kMaxMeanError. The full comparison is the sheet tool's
// (fidelity_sheet.mjs). Skipped until lumiframe-cli and lumiframe_render_frames are built.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import {
  buildDemoMovie,
  compareDemoFrame,
  compareTransitionFrame,
  kMaxMeanError,
  kRenderFrames,
  worstChannel,
} from './fidelity.mjs';
import { launchPlayer } from './player.mjs';
import { kTransitions } from './transition_regions.mjs';
import { kCli, kTransitionSteps } from './transition_movies.mjs';

const skip = [kCli, kRenderFrames].find((file) => !existsSync(file));
const whySkip = skip ? `no ${skip}: build it, or set LUMIFRAME_BIN_DIR` : false;

// One transition of each kind of drawing: masks drawn anew each frame, moving masks, moving
// clips, an alpha blend and a rotation.
const kSampled = ['Blinds Vertical', 'Checkerboard Down', 'Circle', 'Box In', 'Strips Left Up',
  'Push Left', 'Fade Smoothly', 'Newsflash'];
// Demo frames: the first slide with its captions over the sky, the middle of the fade into the
// second slide, the second slide zooming in, and the push into the third.
const kDemoFrames = [30, 88, 130, 200];

function assertClose(error, what) {
  assert.ok(
    worstChannel(error) <= kMaxMeanError,
    `${what}: mean error r ${error.r.toFixed(2)} g ${error.g.toFixed(2)} b ${error.b.toFixed(2)}`,
  );
}

describe('our frames match the real player', { skip: whySkip }, () => {
  let player;
  before(async () => {
    player = await launchPlayer();
  });
  after(async () => {
    await player?.close();
  });

  for (const label of kSampled) {
    test(label, async () => {
      const row = kTransitions.find((r) => r.label === label);
      for (const step of kTransitionSteps) {
        assertClose((await compareTransitionFrame(player, row, step)).error, `step ${step}`);
      }
    });
  }

  test('the demo album', { timeout: 300000 }, async () => {
    const demo = await buildDemoMovie();
    for (const frame of kDemoFrames) {
      assertClose((await compareDemoFrame(player, demo, frame)).error, `frame ${frame}`);
    }
  });
});
