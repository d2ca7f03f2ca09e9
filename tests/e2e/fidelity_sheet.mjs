// The full comparison of our renderer with the real player: every transition at a quarter, half
// and three quarters of its run, and frames of the demo album, each as Ruffle's frame beside ours
// and labelled with the mean absolute error per channel, in one PNG. Prints each error too.
//
//   node tests/e2e/fidelity_sheet.mjs [sheet.png]    (default tests/e2e/out/fidelity/sheet.png)
//
// Needs lumiframe-cli and lumiframe_render_frames (build/bin, or LUMIFRAME_BIN_DIR) and the setup
// of the player tests.

import path from 'node:path';
import {
  buildDemoMovie,
  compareDemoFrame,
  compareTransitionFrame,
  kMaxMeanError,
  kOutDir,
  worstChannel,
} from './fidelity.mjs';
import { launchPlayer } from './player.mjs';
import { writeSheet } from './sheet_page.mjs';
import { kTransitions } from './transition_regions.mjs';
import { kTransitionSteps } from './transition_movies.mjs';

const kDemoFrames = [1, 30, 88, 130, 200, 300, 400, 500, 600];

function cell(label, comparisons) {
  const errors = comparisons.map(({ error }) => worstChannel(error).toFixed(2));
  const text = `${label}: ${errors.join(' ')}`;
  process.stdout.write(`${text}\n`);
  return { label: text, shots: comparisons.flatMap(({ ruffle, ours }) => [ruffle, ours]) };
}

async function main() {
  const sheet = path.resolve(process.argv[2] ?? path.join(kOutDir, 'sheet.png'));
  const player = await launchPlayer();
  const cells = [];
  let worst = 0;
  try {
    for (const row of kTransitions) {
      const comparisons = [];
      for (const step of kTransitionSteps) {
        comparisons.push(await compareTransitionFrame(player, row, step));
      }
      cells.push(cell(row.label, comparisons));
      worst = Math.max(worst, ...comparisons.map(({ error }) => worstChannel(error)));
    }
    const demo = await buildDemoMovie();
    for (const frame of kDemoFrames) {
      const comparison = await compareDemoFrame(player, demo, frame);
      cells.push(cell(`Demo frame ${frame}`, [comparison]));
      worst = Math.max(worst, worstChannel(comparison.error));
    }
  } finally {
    await player.close();
  }
  await writeSheet(cells, sheet, 1);
  process.stdout.write(`worst mean error ${worst.toFixed(2)} (limit ${kMaxMeanError}); wrote ${sheet}\n`);
}

await main();
