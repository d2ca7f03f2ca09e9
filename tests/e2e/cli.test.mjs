// lumiframe-cli as a user runs it: help, version, exit codes and one-line errors, and the
// progress it prints when standard error is not a terminal. Skipped until it is built.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, describe, test } from 'node:test';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/cli');
// The pictures the CLI keeps between runs go here, never into the user's cache.
const kCacheHome = path.join(kOutDir, 'cache');
const skip = existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;

// Runs the CLI; resolves to {code, stdout, stderr} whatever the exit code.
function run(...args) {
  return new Promise((resolve) => {
    const env = { ...process.env, XDG_CACHE_HOME: kCacheHome };
    execFile(kCli, args, { timeout: 60000, env }, (error, stdout, stderr) => {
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
    const empty = path.join(kOutDir, 'empty.lmf');
    await writeFile(empty, '<Movie AppName="LMF"><Slides/></Movie>');
    const gone = path.join(kOutDir, 'gone.lmf');
    await writeFile(gone, `<Movie AppName="LMF"><Slides><Slide><Image FileName="${path.join(kOutDir, 'gone.jpg')}"/></Slide></Slides></Movie>`);
    const photo = path.join(kOutDir, 'own.jpg');
    await writeFile(photo, solidJpeg(16, 16, 0x336699));
    const own = path.join(kOutDir, 'own.lmf');
    await writeFile(own, `<Movie AppName="LMF"><Slides><Slide><Image FileName="${photo}"/></Slide></Slides></Movie>`);
    const cases = [
      { name: 'missing description', args: ['build', path.join(kOutDir, 'none.xml'), 'x.swf'], code: 3, error: /cannot read .*none\.xml/ },
      { name: 'malformed description', args: ['build', malformed, 'x.swf'], code: 4, error: /malformed\.xml/ },
      { name: 'unwritable output', args: ['build', '-q', description, path.join(kOutDir, 'no/such/dir.swf')], code: 1, error: /cannot write/ },
      { name: 'missing output argument', args: ['build', description], code: 2, error: /^usage: / },
      { name: 'unknown command', args: ['frobnicate'], code: 2, error: /unknown command 'frobnicate'/ },
      { name: 'missing project', args: ['publish', path.join(kOutDir, 'none.lmf'), 'x.swf'], code: 3, error: /cannot read the project .*none\.lmf/ },
      { name: 'not a project', args: ['publish', '-q', description, 'x.swf'], code: 4, error: /Invalid Lumiframe project file!/ },
      { name: 'export of no project', args: ['export', '-q', malformed, 'x.xml'], code: 4, error: /Invalid Lumiframe project file!/ },
      { name: 'no photo loads', args: ['new', '-q', malformed, '-o', path.join(kOutDir, 'none.lmf')], code: 1, error: /no photo could be loaded/ },
      { name: 'new without output', args: ['new', 'a.jpg'], code: 2, error: /^usage: lumiframe-cli new/ },
      { name: 'publish of no slide', args: ['publish', '-q', empty, path.join(kOutDir, 'empty.swf')], code: 1, error: /empty\.lmf has no slide whose photo can be found/ },
      { name: 'publish of gone photos', args: ['publish', '-q', gone, path.join(kOutDir, 'gone.swf')], code: 1, error: /none of the slides' photos could be prepared; nothing was written/ },
      { name: 'publish over its own page', args: ['publish', '-q', own, path.join(kOutDir, 'own.html')], code: 1, error: /would overwrite the movie with its own page/ },
      { name: 'publish over a photo', args: ['publish', '-q', own, photo], code: 1, error: /would overwrite "[^"]*own\.jpg"/ },
      { name: 'publish option unknown', args: ['publish', '--html', 'a.lmf', 'b.swf'], code: 2, error: /unknown option --html/ },
      { name: 'video size not a size', args: ['video', '--size', '1280x', own, path.join(kOutDir, 'own.mp4')], code: 2, error: /--size takes WIDTHxHEIGHT/ },
      { name: 'video quality not a quality', args: ['video', '--quality', 'great', own, path.join(kOutDir, 'own.mp4')], code: 2, error: /--quality takes fast, good or best/ },
      { name: 'video not a video name', args: ['video', own, path.join(kOutDir, 'own.swf')], code: 2, error: /must end in \.mp4 or \.webm/ },
      { name: 'video size out of range', args: ['video', '-q', '--size', '1x720', own, path.join(kOutDir, 'own.mp4')], code: 1, error: /2 to 8192 pixels/ },
    ];
    for (const c of cases) {
      const { code, stderr } = await run(...c.args);
      assert.equal(code, c.code, c.name);
      const lines = stderr.trimEnd().split('\n');
      assert.match(lines.at(-1), c.error, c.name);
    }
    for (const name of ['empty.swf', 'gone.swf', 'own.html', 'own.mp4', 'own.swf']) {
      assert.ok(!existsSync(path.join(kOutDir, name)), `${name} was not written`);
    }
    assert.deepEqual(await readFile(photo), solidJpeg(16, 16, 0x336699), 'the photo is untouched');
  });

  test('export of no slide writes the description without a pictures folder', async () => {
    const empty = path.join(kOutDir, 'nothing.lmf');
    await writeFile(empty, '<Movie AppName="LMF"><Slides/></Movie>');
    const folder = path.join(kOutDir, 'nothing');
    await mkdir(folder);
    const { code } = await run('export', '-q', empty, path.join(folder, 'nothing.xml'));
    assert.equal(code, 0);
    assert.deepEqual(await readdir(folder), ['nothing.xml']);
  });

  test('new, export and build make the movie publish makes, and skipped photos are named', async () => {
    const photo = path.join(kOutDir, 'photo.jpg');
    await writeFile(photo, solidJpeg(32, 24, 0x336699));
    const project = path.join(kOutDir, 'album.lmf');
    const made = await run('new', '-q', photo, path.join(kOutDir, 'gone.jpg'), photo, '-o', project);
    assert.equal(made.code, 0);
    assert.match(made.stderr, /^lumiframe-cli new: warning: skipped gone\.jpg: /);

    const exported = path.join(kOutDir, 'album.xml');
    assert.equal((await run('export', '-q', project, exported)).code, 0);
    const built = path.join(kOutDir, 'built.swf');
    assert.equal((await run('build', '-q', exported, built)).code, 0);
    const published = path.join(kOutDir, 'published.swf');
    const publish = await run('publish', '-q', '--no-html', project, published);
    assert.deepEqual(publish, { code: 0, stdout: '', stderr: '' });
    // The same slides, so the same movie, byte for byte but for the pictures' names.
    assert.equal((await readFile(built)).length, (await readFile(published)).length);
    assert.ok(!existsSync(path.join(kOutDir, 'published.html')), '--no-html writes no page');
  });

  test('publish leaves out the slide of a photo moved away and names it', async () => {
    const photo = path.join(kOutDir, 'kept.jpg');
    const gone = path.join(kOutDir, 'moved away.jpg');
    await writeFile(photo, solidJpeg(32, 24, 0x336699));
    await writeFile(gone, solidJpeg(32, 24, 0x993366));
    const project = path.join(kOutDir, 'moved.lmf');
    assert.equal((await run('new', '-q', photo, gone, '-o', project)).code, 0);
    await rm(gone);
    const published = await run('publish', '-q', '--no-html', project, path.join(kOutDir, 'moved.swf'));
    assert.equal(published.code, 0, published.stderr);
    assert.equal(published.stderr,
      `lumiframe-cli publish: warning: slide 2 left out: cannot open the photo "${gone}"\n`);
  });

  test('publish keeps its pictures for the next run unless told not to; clear-cache removes them', async () => {
    const photo = path.join(kOutDir, 'cached.jpg');
    await writeFile(photo, solidJpeg(32, 24, 0x669933));
    const project = path.join(kOutDir, 'cached.lmf');
    assert.equal((await run('new', '-q', photo, '-o', project)).code, 0);
    const pictures = path.join(kCacheHome, 'lumiframe', 'pictures');
    await rm(pictures, { recursive: true, force: true });  // kept by the tests before
    const publish = async (...options) => {
      const movie = path.join(kOutDir, 'cached.swf');
      const published = await run('publish', '-q', '--no-html', ...options, project, movie);
      assert.equal(published.code, 0, published.stderr);
      return readFile(movie);
    };
    const uncached = await publish('--no-cache');
    assert.ok(!existsSync(pictures), '--no-cache keeps nothing');
    assert.deepEqual(await publish(), uncached);
    assert.equal((await readdir(pictures)).length, 1);
    assert.deepEqual(await publish(), uncached, 'the kept picture makes the same movie');
    const cleared = await run('clear-cache');
    assert.equal(cleared.code, 0);
    assert.match(cleared.stderr, /^lumiframe-cli clear-cache: removed 1 prepared picture from /);
    assert.deepEqual(await readdir(pictures), []);
  });

  test('video writes an H.264 video of the asked size', async () => {
    const photo = path.join(kOutDir, 'video.jpg');
    await writeFile(photo, solidJpeg(32, 24, 0x336699));
    const project = path.join(kOutDir, 'video.lmf');
    assert.equal((await run('new', '-q', photo, photo, '-o', project)).code, 0);
    const output = path.join(kOutDir, 'video.mp4');
    const { code, stderr } = await run('video', '--size', '320x180', project, output);
    assert.equal(code, 0, stderr);
    assert.match(stderr, /lumiframe-cli video: wrote .*video\.mp4\n$/);
    const probe = await new Promise((resolve, reject) => {
      execFile('ffprobe', ['-v', 'error', '-select_streams', 'v:0', '-show_entries',
        'stream=codec_name,width,height', '-of', 'csv=p=0', output],
      (error, stdout) => (error ? reject(error) : resolve(stdout)));
    });
    assert.equal(probe, 'h264,320,180\n');
  });
});
