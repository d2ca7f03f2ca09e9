// lumiframe-cli watch as a user runs it: on a movie published from photos it prints the page's
// address, hands it to xdg-open (a stub here, first on PATH, that records what it was given), and
// serves the page, the player and the movie until Ctrl-C, after which it exits with 0 and the
// port is closed. The page plays in the real player from that address. A browser that cannot be
// opened is named and the serving goes on; what cannot be watched gets one line and its exit code.
// Skipped until lumiframe-cli has the watch command; the player test also when Chromium is missing.

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chmod, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { connect } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { once } from 'node:events';
import { before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { launchPlayer, playerMissing, readSwfHeader, rgb } from './player.mjs';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/watch');
const kFirstSlide = 0x00ff00;
const kTolerance = 12; // JPEG's colour conversion rounds a little
const kWaitMs = 20000;

function whySkip() {
  if (!existsSync(kCli)) return `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;
  return new Promise((resolve) => {
    execFile(kCli, ['--help'], (error, stdout) => {
      resolve(/^\s*watch\b/m.test(stdout) ? false : 'lumiframe-cli has no watch command yet');
    });
  });
}

// Folders each holding an xdg-open of their own, to put alone on PATH: one that records its
// arguments in $WATCH_OPENED and succeeds, one that fails, and one with none at all.
async function makeOpeners() {
  const openers = {};
  const scripts = {
    recording: '#!/bin/sh\nprintf "%s\\n" "$*" > "$WATCH_OPENED"\n',
    failing: '#!/bin/sh\nexit 3\n',
    missing: null,
  };
  for (const [name, script] of Object.entries(scripts)) {
    openers[name] = path.join(kOutDir, 'openers', name);
    await mkdir(openers[name], { recursive: true });
    if (!script) continue;
    const file = path.join(openers[name], 'xdg-open');
    await writeFile(file, script);
    await chmod(file, 0o755);
  }
  return openers;
}

async function until(done, what) {
  const deadline = Date.now() + kWaitMs;
  while (!(await done())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Runs `lumiframe-cli watch target` with only `openerDir` on PATH. Resolves once it has printed
// the page's address, to {address, port, stderr(), stop(signal)}; stop resolves to the exit.
async function startWatch(target, openerDir, opened) {
  const env = { ...process.env, PATH: openerDir, WATCH_OPENED: opened ?? '' };
  const child = spawn(kCli, ['watch', target], { env });
  const exited = once(child, 'exit');
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (data) => (stdout += data));
  child.stderr.on('data', (data) => (stderr += data));
  const stop = async (signal) => {
    if (child.exitCode === null && child.signalCode === null) child.kill(signal);
    const [code, signalCode] = await exited;
    return { code, signal: signalCode };
  };
  try {
    await until(() => stdout.includes('\n') || child.exitCode !== null, 'the address');
    const address = stdout.trimEnd();
    const match = /^http:\/\/127\.0\.0\.1:(\d+)\/[^\s/]+\.html$/.exec(address);
    assert.ok(match, `printed ${JSON.stringify(stdout)}, stderr ${JSON.stringify(stderr)}`);
    return { address, port: Number(match[1]), stderr: () => stderr, stop };
  } catch (error) {
    await stop('SIGKILL');
    throw error;
  }
}

// True when something accepts connections on the loopback port.
function listening(port) {
  return new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    socket.on('connect', () => {
      socket.destroy();
      resolve(true);
    });
    socket.on('error', () => resolve(false));
  });
}

describe('lumiframe-cli watch', { skip: await whySkip(), timeout: 240000 }, () => {
  let swf;
  let openers;
  before(async () => {
    await rm(kOutDir, { recursive: true, force: true });
    await mkdir(kOutDir, { recursive: true });
    const photos = [];
    for (const colour of [kFirstSlide, 0x0000ff]) {
      photos.push(path.join(kOutDir, `${photos.length}.jpg`));
      await writeFile(photos.at(-1), solidJpeg(320, 240, colour));
    }
    const run = promisify(execFile);
    const project = path.join(kOutDir, 'album.lmf');
    await run(kCli, ['new', '--quiet', ...photos, '-o', project], { timeout: 60000 });
    // A space in the name: the printed address must still find the page.
    swf = path.join(kOutDir, 'published/slide show.swf');
    await mkdir(path.dirname(swf));
    await run(kCli, ['publish', '--quiet', project, swf], { timeout: 120000 });
    openers = await makeOpeners();
  });

  test('serves the published page to the player until Ctrl-C', { skip: playerMissing() }, async () => {
    const opened = path.join(kOutDir, 'opened.txt');
    const watch = await startWatch(swf, openers.recording, opened);
    assert.match(watch.address, /\/slide%20show\.html$/);
    const given = () => readFile(opened, 'utf8').catch(() => '');
    await until(async () => (await given()).endsWith('\n'), 'xdg-open');
    assert.equal(await given(), `${watch.address}\n`, 'xdg-open is given the address alone');

    const stage = readSwfHeader(await readFile(swf));
    const player = await launchPlayer();
    try {
      const movie = await player.openUrl(watch.address, stage);
      const centre = [Math.floor(stage.width / 2), Math.floor(stage.height / 2)];
      // Ruffle compiles first, so the first slide may take a while.
      await movie.waitForPixel(...centre, rgb(kFirstSlide), { timeoutMs: 90000, tolerance: kTolerance });
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await player.close();
    }
    assert.deepEqual(await watch.stop('SIGINT'), { code: 0, signal: null });
    assert.equal(await listening(watch.port), false, 'the port is closed');
  });

  test('names a browser that cannot be opened and goes on serving', async () => {
    // The page itself may be named instead of the movie.
    const page = swf.replace(/\.swf$/, '.html');
    const cases = [
      { opener: 'missing', target: swf, said: /cannot run xdg-open: No such file or directory; open http\S+ yourself/ },
      { opener: 'failing', target: page, said: /could not be opened \(xdg-open: exit status 3\); open http\S+ yourself/ },
    ];
    for (const c of cases) {
      const watch = await startWatch(c.target, openers[c.opener]);
      try {
        await until(() => c.said.test(watch.stderr()), `the message for ${c.opener}`);
        const served = await fetch(watch.address);
        assert.equal(served.status, 200, c.opener);
        assert.equal(served.headers.get('content-type'), 'text/html; charset=utf-8', c.opener);
      } finally {
        assert.deepEqual(await watch.stop('SIGTERM'), { code: 0, signal: null }, c.opener);
      }
    }
  });

  test('what cannot be watched gives one line and its exit code', async () => {
    const lonely = path.join(kOutDir, 'lonely.swf');
    await writeFile(lonely, 'FWS');
    const cases = [
      { args: [path.join(kOutDir, 'none.swf')], code: 3, error: /cannot read .*none\.swf.*: no such file/ },
      { args: [lonely], code: 3, error: /no page .*lonely\.html.* lumiframe-cli publish PROJECT\.lmf .*lonely\.swf/ },
      { args: [path.join(kOutDir, 'album.lmf')], code: 2, error: /neither a movie \(\.swf\) nor its page/ },
      { args: [], code: 2, error: /^usage: lumiframe-cli watch MOVIE\.swf\|PAGE\.html$/ },
    ];
    for (const c of cases) {
      const { code, stdout, stderr } = await new Promise((resolve) => {
        execFile(kCli, ['watch', ...c.args], { timeout: 10000 }, (error, out, err) => {
          resolve({ code: error ? error.code : 0, stdout: out, stderr: err });
        });
      });
      const what = c.args.join(' ') || 'no arguments';
      assert.equal(code, c.code, what);
      assert.equal(stdout, '', what);
      assert.match(stderr.trimEnd(), c.error, what);
      assert.equal(stderr.trimEnd().split('\n').length, 1, what);
    }
  });
});
