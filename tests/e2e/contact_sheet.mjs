// Contact sheet of every transition: for each of the 43, the frames at a quarter, half and three
// quarters of the transition as Ruffle draws them, red slide going out and green coming in, in one
// labelled PNG.
//
//   node tests/e2e/contact_sheet.mjs [sheet.png]    (default tests/e2e/out/transitions/sheet.png)
//
// Needs lumiframe-cli (build/bin, or LUMIFRAME_BIN_DIR) and the setup of the player tests.

import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { launchPlayer } from './player.mjs';
import { kTransitions } from './transition_regions.mjs';
import { buildTransitionMovie, kCli, kTransitionFrames } from './transition_movies.mjs';

const kDefaultSheet = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  'out/transitions/sheet.png',
);
const kSteps = [kTransitionFrames / 4, kTransitionFrames / 2, (kTransitionFrames * 3) / 4];

// The stage once the movie has stopped on its frame: two screenshots in a row that agree.
async function stoppedScreenshot(movie) {
  await movie.wait(300);
  let last = await movie.screenshot();
  for (;;) {
    await movie.wait(100);
    const next = await movie.screenshot();
    if (next.equals(last)) return next;
    last = next;
  }
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

function sheetHtml(cells) {
  const items = cells
    .map(
      ({ label, shots }) =>
        `<figure><figcaption>${escapeHtml(label)}</figcaption>` +
        shots.map((png) => `<img src="data:image/png;base64,${png.toString('base64')}">`).join('') +
        '</figure>',
    )
    .join('');
  return (
    '<!doctype html><meta charset="utf-8"><style>' +
    'body{margin:12px;background:#fff;font:14px sans-serif;display:grid;' +
    'grid-template-columns:repeat(3,auto);gap:10px 18px;width:max-content}' +
    'figure{margin:0}figcaption{margin:0 0 3px}img{margin-right:4px;border:1px solid #888}' +
    `</style><body>${items}</body>`
  );
}

async function main() {
  const sheet = path.resolve(process.argv[2] ?? kDefaultSheet);
  if (!existsSync(kCli)) throw new Error(`no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`);
  const player = await launchPlayer();
  const cells = [];
  try {
    for (const row of kTransitions) {
      const shots = [];
      for (const step of kSteps) {
        const movie = await player.openMovie(await buildTransitionMovie(row, step));
        try {
          shots.push(await stoppedScreenshot(movie));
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
  const browser = await chromium.launch({
    executablePath: process.env.LUMIFRAME_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: false,
  });
  try {
    const page = await browser.newPage({ deviceScaleFactor: 1 });
    await page.setContent(sheetHtml(cells));
    await mkdir(path.dirname(sheet), { recursive: true });
    await page.screenshot({ path: sheet, fullPage: true });
  } finally {
    await browser.close();
  }
  process.stdout.write(`wrote ${sheet}\n`);
}

await main();
