// lumiframe-cli stopped by a signal while it works: Ctrl-C, kill and a closed terminal each end
// publish and export the way a cancel does, with no temporary file left behind, and the program
// ends by that signal. Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, describe, test } from 'node:test';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/interrupt');
const skip = existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;
// Enough large photos that the work is still under way when the first progress line comes.
const kSlides = 120;
// The video's frames take the last two thirds of its bar: a video of these is still being drawn
// and encoded at 40%.
const kVideoSlides = 12;
const kDrawingPercent = 40;

// Runs the CLI with its own temporary folder, sends `signal` once standard error shows progress
// of `percent` or more, and resolves to how it ended.
function interruptAt(percent, signal, temporaryDir, ...args) {
  return new Promise((resolve, reject) => {
    const child = spawn(kCli, args, { env: { ...process.env, TMPDIR: temporaryDir } });
    let stderr = '';
    let sent = false;
    child.stderr.on('data', (chunk) => {
      stderr += chunk;
      const shown = [...stderr.matchAll(/(\d+)%/g)].map((match) => Number(match[1]));
      if (!sent && shown.some((value) => value >= percent)) {
        sent = true;
        child.kill(signal);
      }
    });
    child.on('error', reject);
    child.on('close', (code, endedBy) => resolve({ code, signal: endedBy, sent, stderr }));
  });
}

function interrupt(signal, temporaryDir, ...args) {
  return interruptAt(0, signal, temporaryDir, ...args);
}

describe('lumiframe-cli interrupted', { skip }, () => {
  let project;
  let videoProject;
  before(async () => {
    await rm(kOutDir, { recursive: true, force: true });
    await mkdir(kOutDir, { recursive: true });
    const photo = path.join(kOutDir, 'photo.jpg');
    await writeFile(photo, solidJpeg(1600, 1200, 0x336699));
    project = path.join(kOutDir, 'album.lmf');
    await new Promise((resolve, reject) => {
      execFile(kCli, ['new', '-q', ...Array(kSlides).fill(photo), '-o', project], (error) =>
        error ? reject(error) : resolve());
    });
    videoProject = path.join(kOutDir, 'video.lmf');
    await new Promise((resolve, reject) => {
      execFile(kCli, ['new', '-q', ...Array(kVideoSlides).fill(photo), '-o', videoProject],
        (error) => (error ? reject(error) : resolve()));
    });
  });

  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    test(`${signal} during publish and export leaves no temporary file`, async () => {
      const cases = [
        { command: 'publish', output: path.join(kOutDir, `${signal}.swf`) },
        { command: 'export', output: path.join(kOutDir, `${signal}.xml`) },
      ];
      for (const c of cases) {
        const temporaryDir = path.join(kOutDir, `tmp-${c.command}-${signal}`);
        await mkdir(temporaryDir);
        const ended = await interrupt(signal, temporaryDir, c.command, project, c.output);
        assert.ok(ended.sent, `${c.command} finished before the signal: ${ended.stderr}`);
        assert.equal(ended.signal, signal, `${c.command} ended by its signal: ${ended.stderr}`);
        assert.deepEqual(await readdir(temporaryDir), [], `${c.command}'s temporary folder`);
        const beside = (await readdir(kOutDir)).filter((name) => name.startsWith(`${signal}`));
        assert.deepEqual(beside, [], `${c.command} left nothing beside its output`);
      }
    });
  }

  test('SIGINT while a video is drawn leaves neither the video nor a partial one', async () => {
    const temporaryDir = path.join(kOutDir, 'tmp-video');
    await mkdir(temporaryDir);
    const output = path.join(kOutDir, 'interrupted.mp4');
    const ended = await interruptAt(kDrawingPercent, 'SIGINT', temporaryDir, 'video', videoProject,
      output);
    assert.ok(ended.sent, `video finished before the signal: ${ended.stderr}`);
    assert.equal(ended.signal, 'SIGINT', `video ended by its signal: ${ended.stderr}`);
    assert.deepEqual(await readdir(temporaryDir), [], "video's temporary folder");
    const beside = (await readdir(kOutDir)).filter((name) => name.includes('interrupted.mp4'));
    assert.deepEqual(beside, [], 'video left nothing beside its output');
  });
});
