// A labelled sheet of screenshots saved as one PNG, for the contact and comparison sheets.

import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

function sheetHtml(cells, columns) {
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
    `grid-template-columns:repeat(${columns},auto);gap:10px 18px;width:max-content}` +
    'figure{margin:0}figcaption{margin:0 0 3px}img{margin-right:4px;border:1px solid #888}' +
    `</style><body>${items}</body>`
  );
}

// Writes the cells ({label, shots: [PNG bytes]}) in `columns` columns to `sheet`.
export async function writeSheet(cells, sheet, columns) {
  const browser = await chromium.launch({
    executablePath: process.env.LUMIFRAME_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: false,
  });
  try {
    const page = await browser.newPage({ deviceScaleFactor: 1 });
    await page.setContent(sheetHtml(cells, columns));
    await mkdir(path.dirname(sheet), { recursive: true });
    await page.screenshot({ path: sheet, fullPage: true });
  } finally {
    await browser.close();
  }
}
