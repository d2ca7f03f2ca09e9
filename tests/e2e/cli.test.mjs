// lumiframe-cli as a user runs it: help, version, exit codes and one-line errors, and the
// progress it prints when standard error is not a terminal. Skipped until it is built.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, describe, test } from 'node:test';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/cli');
const skip = existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;

// Runs the CLI; resolves to {code, stdout, stderr} whatever the exit code.
function run(...args) {
  return new Promise((resolve) => {
    execFile(kCli, args, { timeout: 60000 }, (error, stdout, stderr) => {
      resolve({ code: error ? error.code : 0, stdout, stderr });
    });
  });
}

describe('lumiframe-cli', { skip }, () => {
  let description;
  before(async () => {
    await rm(kOutDir, { recursive: true, force: true });
    await mkdir(kOutDir, { recursive: true });
    const picture = path.join(kOutDir, 'slide.jpg');
    await writeFile(picture, solidJpeg(16, 16, 0x336699));
    const slide = `<Slide><Image FileName="${picture}"/><PanZooms><PanZoom/><PanZoom/></PanZooms></Slide>`;
    description = path.join(kOutDir, 'movie.xml');
    await writeFile(description, `<Movie><Slides>${slide}${slide}</Slides></Movie>`);
  });

  test('--help and --version answer on standard output', async () => {
    const help = await run('--help');
    assert.equal(help.code, 0);
    assert.match(help.stdout, /build \[--quiet\] DESCRIPTION\.xml OUTPUT\.swf/);
    const version = await run('--version');
    assert.equal(version.code, 0);
    assert.match(version.stdout, /^lumiframe-cli \d+\.\d+\.\d+\n$/);
  });

  test('build prints one percentage a line and writes the movie', async () => {
    const output = path.join(kOutDir, 'movie.swf');
    const { code, stderr } = await run('build', description, output);
    assert.equal(code, 0);
    // Two slides: four progress steps.
    assert.equal(stderr, 'building 25%\nbuilding 50%\nbuilding 75%\nbuilding 100%\n');
    assert.ok(existsSync(output));
  });

  test('--quiet prints nothing', async () => {
    const { code, stdout, stderr } = await run('build', '--quiet', description, path.join(kOutDir, 'quiet.swf'));
    assert.deepEqual({ code, stdout, stderr }, { code: 0, stdout: '', stderr: '' });
  });

  test('failures give one line and their own exit code', async () => {
    const malformed = path.join(kOutDir, 'malformed.xml');
    await writeFile(malformed, '<Movie><Slides></Movie>');
    const cases = [
      { name: 'missing description', args: ['build', path.join(kOutDir, 'none.xml'), 'x.swf'], code: 3, error: /cannot read .*none\.xml/ },
      { name: 'malformed description', args: ['build', malformed, 'x.swf'], code: 4, error: /malformed\.xml/ },
      { name: 'unwritable output', args: ['build', '-q', description, path.join(kOutDir, 'no/such/dir.swf')], code: 1, error: /cannot write/ },
      { name: 'missing output argument', args: ['build', description], code: 2, error: /^usage: / },
      { name: 'unknown command', args: ['frobnicate'], code: 2, error: /unknown command 'frobnicate'/ },
    ];
    for (const c of cases) {
      const { code, stderr } = await run(...c.args);
      assert.equal(code, c.code, c.name);
      const lines = stderr.trimEnd().split('\n');
      assert.match(lines.at(-1), c.error, c.name);
    }
  });
});
