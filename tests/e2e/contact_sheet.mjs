// Contact sheet of every transition: for each of the 43, the frames at a quarter, half and three
// quarters of the transition as Ruffle draws them, red slide going out and green coming in, in one
// labelled PNG.
//
//   node tests/e2e/contact_sheet.mjs [sheet.png]    (default tests/e2e/out/transitions/sheet.png)
//
// Needs lumiframe-cli (build/bin, or LUMIFRAME_BIN_DIR) and the setup of the player tests.

import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPlayer } from './player.mjs';
import { writeSheet } from './sheet_page.mjs';
import { kTransitions } from './transition_regions.mjs';
import {
  buildTransitionMovie,
  kCli,
  kStoppedTrace,
  kTransitionSteps,
} from './transition_movies.mjs';

const kDefaultSheet = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  'out/transitions/sheet.png',
);

async function main() {
  const sheet = path.resolve(process.argv[2] ?? kDefaultSheet);
  if (!existsSync(kCli)) throw new Error(`no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`);
  const player = await launchPlayer();
  const cells = [];
  try {
    for (const row of kTransitions) {
      const shots = [];
      for (const step of kTransitionSteps) {
        const movie = await player.openMovie(await buildTransitionMovie(row, step));
        try {
          shots.push(await movie.stoppedScreenshot(kStoppedTrace));
        } finally {
          await movie.close();
        }
      }
      cells.push({ label: row.label, shots });
      process.stdout.write(`${row.label}\n`);
    }
  } finally {
    await player.close();
  }
  await writeSheet(cells, sheet, 3);
  process.stdout.write(`wrote ${sheet}\n`);
}

await main();
