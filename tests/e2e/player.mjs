// The real-player harness: plays a movie in Ruffle in headless Chromium and reads the screen.
//
//   const movie = await openMovie('out/scene.swf');       // one browser for one movie
//   await movie.waitForPixel(10, 10, rgb(0x336699));      // robust: polls until true or timeout
//   await movie.click(230, 180);                          // stage pixels
//   await movie.waitForTrace('slide 2');                  // the movie's trace() output
//   const { r, g, b } = await movie.pixel(90, 55);
//   assert.deepEqual(movie.consoleErrors(), []);
//   await movie.close();
//
// For many movies, share one browser: `const player = await launchPlayer();` then
// `player.openMovie(...)` for each and `player.close()` at the end.
//
// A page of our own with its movie beside it (a published NAME.html with its ruffle/ folder) is
// opened as it is, from its folder served over loopback: `player.openPage(htmlPath, stage)`; one
// that another server on loopback serves, from its address: `player.openUrl(url, stage)`.
//
// Ruffle facts this relies on:
// - Ruffle fetches the movie and its own .wasm over HTTP and refuses file:// pages, so a loopback
//   server serves the page, Ruffle's files and the movie. Served as anything but
//   application/wasm, the .wasm still loads, but through a slower path with a console warning.
// - Compiling Ruffle's 14 MB .wasm takes seconds on this 2-core machine, once per page; the next
//   movie in the same page loads in a fraction of a second. So a Player keeps its pages and
//   reuses them (Ruffle destroys an instance whose element is removed).
// - Ruffle's trace() output is an info record; getURL calls window.open (the current window too,
//   with allowScriptAccess) and navigates the page only for an empty target.
// - Ruffle's `loadeddata` event comes when the movie is parsed; the first frame is drawn on a
//   later animation frame, so openMovie waits for that event, a few animation frames, and until
//   the stage's corner no longer shows the page behind it.
// - Ruffle runs the timeline on its own clock at the movie's frame rate; nothing exposes the
//   current frame number, so waitFrames is a timed wait and waitForPixel is the robust form.
// - Ruffle logs through styled console.log calls, errors included; page.js turns its errors and
//   warnings into console.error and console.warn.
// - Ruffle's wgpu renderer sees a CPU adapter here and shows a "hardware acceleration" notice on
//   the first mouse-over; page.js hides it. Its WebGL renderer is used: same pixels, faster start.

import { createServer } from 'node:http';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { constants as zlibConstants, inflateSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const kRepoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kRuffleDir = path.join(kRepoRoot, 'node_modules/@ruffle-rs/ruffle');
const kPageScript = fileURLToPath(new URL('page.js', import.meta.url));
const kChromium = process.env.LUMIFRAME_CHROMIUM || '/usr/bin/chromium';

// The machine has no network: without the background-networking switches Chromium's own
// connections are refused and slow everything down. Playwright adds --headless and a fresh empty
// --user-data-dir of its own, which it removes on close.
const kChromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Ruffle settings that make the page show exactly the stage: no splash, play button, unmute
// overlay, context menu or letterbox, and the movie drawn at 1:1 from the top-left corner.
const kRuffleConfig = Object.freeze({
  autoplay: 'on',
  unmuteOverlay: 'hidden',
  splashScreen: false,
  letterbox: 'off',
  contextMenu: 'off',
  menu: false,
  scale: 'noScale',
  forceScale: true,
  salign: 'TL',
  forceAlign: true,
  showSwfDownload: false,
  warnOnUnsupportedContent: false,
  // Links are recorded instead of followed (page.js, stayOnPage); script access lets Ruffle open
  // them in the current window too.
  openUrlMode: 'allow',
  allowScriptAccess: true,
  // Ruffle logs the movie's trace() output at 'info'.
  logLevel: 'info',
  preferredRenderer: 'webgl',
});

const kLoadTimeoutMs = 60000; // the first movie of a page waits for Ruffle to compile
const kDefaultWaitTimeoutMs = 5000;
const kPollIntervalMs = 50;
const kFirstFrameAnimationFrames = 3;
const kFirstFrameTimeoutMs = 2000;

const kMimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.swf': 'application/x-shockwave-flash',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.map': 'application/json',
};

// Why the player cannot run here, or false when it can.
export function playerMissing() {
  return existsSync(kChromium) ? false : `no Chromium at ${kChromium}: set LUMIFRAME_CHROMIUM`;
}

// An `{r, g, b}` from 0xRRGGBB.
export function rgb(hex) {
  return { r: (hex >> 16) & 0xff, g: (hex >> 8) & 0xff, b: hex & 0xff };
}

// True when two colours differ by at most `tolerance` in every channel.
export function sameColor(a, b, tolerance = 0) {
  return ['r', 'g', 'b'].every((c) => Math.abs(a[c] - b[c]) <= tolerance);
}

export function formatColor({ r, g, b }) {
  return '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
}

// Stage size in pixels and frame rate from an SWF header (FWS, or zlib-compressed CWS).
export function readSwfHeader(bytes) {
  const signature = bytes.subarray(0, 3).toString('latin1');
  if (signature !== 'FWS' && signature !== 'CWS') throw new Error(`not an SWF file (${signature})`);
  const body =
    signature === 'CWS'
      ? inflateSync(bytes.subarray(8), { finishFlush: zlibConstants.Z_SYNC_FLUSH })
      : bytes.subarray(8);
  // The stage RECT: a 5-bit field width, then four signed fields of that width (twips).
  const fieldBits = body.length ? body[0] >> 3 : 0;
  const rateAt = Math.ceil((5 + 4 * fieldBits) / 8);
  if (body.length < rateAt + 4) throw new Error('SWF header cut short');
  let bit = 5;
  const field = () => {
    let value = 0;
    for (const end = bit + fieldBits; bit < end; ++bit) {
      value = value * 2 + ((body[bit >> 3] >> (7 - (bit & 7))) & 1);
    }
    return value >= 2 ** (fieldBits - 1) ? value - 2 ** fieldBits : value;
  };
  const [xMin, xMax, yMin, yMax] = [field(), field(), field(), field()];
  return {
    version: bytes[3],
    width: Math.round((xMax - xMin) / 20),
    height: Math.round((yMax - yMin) / 20),
    frameRate: body[rateAt + 1] + body[rateAt] / 256,
    frameCount: body.readUInt16LE(rateAt + 2),
  };
}

export function decodePng(bytes) {
  const png = PNG.sync.read(bytes);
  return {
    width: png.width,
    height: png.height,
    pixel: (x, y) => {
      const i = (y * png.width + x) * 4;
      return { r: png.data[i], g: png.data[i + 1], b: png.data[i + 2] };
    },
  };
}

// Magenta behind the player, so a stage Ruffle has not drawn (or drawn smaller) does not pass
// for a black one.
const kPageColor = rgb(0xff00ff);
const kPageHtml = `<!doctype html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; padding: 0; overflow: hidden; background: #f0f; }</style>
<script src="/harness/page.js"></script>
<script src="/ruffle/ruffle.js"></script>
</head><body></body></html>`;

// Serves the harness page, Ruffle's files, each opened movie (/movie/N.swf) and each opened
// page's folder (/folder/N/...) on loopback.
class MovieServer {
  #server = createServer((request, response) => this.#handle(request, response));
  #movies = new Map();
  #folders = new Map();
  #nextId = 1;
  origin = '';

  async start() {
    await new Promise((resolve) => this.#server.listen(0, '127.0.0.1', resolve));
    this.origin = `http://127.0.0.1:${this.#server.address().port}`;
  }

  // Serves the bytes until remove(url); returns their address.
  add(swf) {
    const name = `${this.#nextId++}.swf`;
    this.#movies.set(name, swf);
    return `${this.origin}/movie/${name}`;
  }

  remove(url) {
    this.#movies.delete(path.basename(new URL(url).pathname));
  }

  // Serves the files in `dir` and its sub-folders until removeFolder(url); returns the folder's
  // address, ending in a slash.
  addFolder(dir) {
    const id = String(this.#nextId++);
    this.#folders.set(id, path.resolve(dir));
    return `${this.origin}/folder/${id}/`;
  }

  removeFolder(url) {
    this.#folders.delete(new URL(url).pathname.split('/')[2]);
  }

  async stop() {
    this.#server.closeAllConnections();
    await new Promise((resolve) => this.#server.close(resolve));
  }

  async #handle(request, response) {
    const [, folder, name, ...more] = new URL(request.url, this.origin).pathname.split('/');
    const reply = (status, type, body) => {
      response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    };
    if (folder === 'harness' && name === undefined) {
      return reply(200, 'text/html; charset=utf-8', kPageHtml);
    }
    if (folder === 'harness' && name === 'page.js' && !more.length) {
      return reply(200, 'text/javascript', await readFile(kPageScript));
    }
    if (folder === 'movie' && this.#movies.has(name) && !more.length) {
      return reply(200, 'application/x-shockwave-flash', this.#movies.get(name));
    }
    if (folder === 'folder' && this.#folders.has(name)) {
      const file = this.#fileInFolder(this.#folders.get(name), more);
      const bytes = file && (await readFile(file).catch(() => null));
      if (!bytes) return reply(404, 'text/plain', 'not found');
      return reply(200, kMimeTypes[path.extname(file)] ?? 'application/octet-stream', bytes);
    }
    if (folder === 'favicon.ico') return reply(204, 'image/x-icon', '');
    // Only plain file names from Ruffle's folder; no sub-paths.
    if (folder === 'ruffle' && /^[\w-]+(\.[\w-]+)+$/.test(name ?? '') && !more.length) {
      try {
        const bytes = await readFile(path.join(kRuffleDir, name));
        return reply(200, kMimeTypes[path.extname(name)] ?? 'application/octet-stream', bytes);
      } catch {
        // Falls through to 404.
      }
    }
    reply(404, 'text/plain', 'not found');
  }

  // The file a URL's path segments name inside `dir`, or null for a path that would leave it.
  #fileInFolder(dir, segments) {
    let names;
    try {
      names = segments.map(decodeURIComponent);
    } catch {
      return null;
    }
    const plainName = (n) => n !== '' && n !== '.' && n !== '..' && !/[/\\]/.test(n);
    return names.length && names.every(plainName) ? path.join(dir, ...names) : null;
  }
}

// Ruffle sometimes gives up a fetch of one of its own files (its wasm) when it starts a second,
// and Chromium reports the first as aborted. That says nothing of the movie; a player file that
// really cannot load leaves the movie unopened, which openMovie reports. Ruffle's files are in a
// folder named ruffle, the harness's or one beside an opened page.
function isAbortedPlayerFile(request) {
  return (
    /\/ruffle\/[^/]+$/.test(new URL(request.url()).pathname) &&
    request.failure()?.errorText === 'net::ERR_ABORTED'
  );
}

// One movie playing in a page sized to its stage.
class Movie {
  #page;
  #release;
  #errors = [];
  #messages = [];
  #listeners;

  constructor(page, stage, release) {
    this.#page = page;
    this.#release = release;
    this.stage = stage;
    this.#listeners = {
      console: (message) => this.#onConsole(message),
      pageerror: (error) => this.#errors.push(`page error: ${error.message}`),
      requestfailed: (request) => {
        if (kKeptOnPage.has(request) || isAbortedPlayerFile(request)) return;
        this.#errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
      },
    };
    for (const [event, listener] of Object.entries(this.#listeners)) page.on(event, listener);
  }

  // Console errors, Ruffle's logged errors and warnings (a warning such as "SWF length doesn't
  // match header" is a fault of the movie), uncaught page errors and failed requests, in order.
  consoleErrors() {
    return [...this.#errors];
  }

  // Every console message as {type, text}.
  consoleMessages() {
    return [...this.#messages];
  }

  // The movie's trace() output so far, in order.
  traces() {
    return this.#infoAfter('Ruffle trace: ');
  }

  // The links the movie opened (getURL), in order, as {url, target}; they are not followed.
  openedUrls() {
    return this.#infoAfter('Ruffle opened: ').map((json) => JSON.parse(json));
  }

  wait(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  // A timed wait of n frames at the movie's frame rate. Ruffle's clock is not exact; prefer
  // waitForPixel when a condition can be seen.
  waitFrames(n) {
    return this.wait((n * 1000) / this.stage.frameRate);
  }

  // The whole stage as PNG bytes.
  async screenshot() {
    const { width, height } = this.stage;
    return this.#page.screenshot({ clip: { x: 0, y: 0, width, height }, animations: 'allow' });
  }

  // The stage once the movie has stopped on its frame: two screenshots in a row that agree,
  // after the trace that says it stopped, when given one.
  async stoppedScreenshot(stoppedTrace) {
    if (stoppedTrace) await this.waitForTrace(stoppedTrace, { timeoutMs: 120000 });
    await this.wait(300);
    let last = await this.screenshot();
    for (;;) {
      await this.wait(100);
      const next = await this.screenshot();
      if (next.equals(last)) return next;
      last = next;
    }
  }

  // The stage decoded: {width, height, pixel(x, y) -> {r, g, b}}.
  async image() {
    return decodePng(await this.screenshot());
  }

  // One stage pixel as {r, g, b}.
  async pixel(x, y) {
    this.#checkPoint(x, y);
    const clip = { x, y, width: 1, height: 1 };
    return decodePng(await this.#page.screenshot({ clip, animations: 'allow' })).pixel(0, 0);
  }

  // Polls the pixel until `expected` (a colour, or a predicate on one) holds; returns the pixel.
  // On timeout it throws with the last colour seen.
  async waitForPixel(x, y, expected, { timeoutMs = kDefaultWaitTimeoutMs, tolerance = 0 } = {}) {
    const matches =
      typeof expected === 'function' ? expected : (c) => sameColor(c, expected, tolerance);
    let seen;
    const want = typeof expected === 'function' ? 'the condition' : formatColor(expected);
    await this.waitUntil(async () => matches((seen = await this.pixel(x, y))), {
      timeoutMs,
      failure: () =>
        `pixel (${x}, ${y}) is ${formatColor(seen)} after ${timeoutMs} ms, expected ${want}`,
    });
    return seen;
  }

  // Waits until the movie has traced `text` (a whole trace() line).
  async waitForTrace(text, { timeoutMs = kDefaultWaitTimeoutMs } = {}) {
    await this.waitUntil(() => this.traces().includes(text), {
      timeoutMs,
      failure: () =>
        `no trace ${JSON.stringify(text)} after ${timeoutMs} ms; traced: ` +
        JSON.stringify(this.traces()),
    });
  }

  // Checks until `done()` (sync or async) is true; after `timeoutMs` throws with `failure()`
  // as the message.
  async waitUntil(done, { timeoutMs = kDefaultWaitTimeoutMs, failure = () => 'timed out' } = {}) {
    const deadline = Date.now() + timeoutMs;
    while (!(await done())) {
      if (Date.now() >= deadline) throw new Error(failure());
      await this.wait(kPollIntervalMs);
    }
  }

  // Moves the mouse onto a stage point, then presses and releases it there.
  async click(x, y) {
    await this.mouseMove(x, y);
    await this.#page.mouse.down();
    await this.#page.mouse.up();
  }

  async mouseMove(x, y) {
    this.#checkPoint(x, y);
    await this.#page.mouse.move(x, y);
  }

  // Stops the movie; its page goes back to the player for the next movie.
  async close() {
    for (const [event, listener] of Object.entries(this.#listeners)) {
      this.#page.off(event, listener);
    }
    await this.#release();
  }

  // The texts of page.js's console.info reports that start with `prefix`, prefix removed.
  #infoAfter(prefix) {
    return this.#messages
      .filter(({ type, text }) => type === 'info' && text.startsWith(prefix))
      .map(({ text }) => text.slice(prefix.length));
  }

  #onConsole(message) {
    // The page's address tells which request a "Failed to load resource" was about.
    const source = message.location()?.url;
    const isRuffleLog = message.text().startsWith('Ruffle ');
    const text = source && !isRuffleLog ? `${message.text()} (${source})` : message.text();
    this.#messages.push({ type: message.type(), text });
    const isRuffleWarning = message.type() === 'warning' && isRuffleLog;
    if (message.type() === 'error' || isRuffleWarning) this.#errors.push(text);
  }

  #checkPoint(x, y) {
    const { width, height } = this.stage;
    if (!(Number.isInteger(x) && Number.isInteger(y) && x >= 0 && y >= 0)) {
      throw new RangeError(`(${x}, ${y}) is not a stage pixel`);
    }
    if (x >= width || y >= height) {
      throw new RangeError(`(${x}, ${y}) is outside the ${width}x${height} stage`);
    }
  }
}

// One headless browser and one loopback server, for any number of movies. Each open movie has
// a page of its own; a closed movie's page is kept for the next one.
class Player {
  #browser;
  #context;
  #server;
  #idlePages = [];
  #open = new Set();

  constructor(browser, context, server) {
    this.#browser = browser;
    this.#context = context;
    this.#server = server;
  }

  // Opens a movie (a file path or SWF bytes) and returns once its first frame is drawn.
  // Options: width/height (default: the stage size in the header), ruffleConfig (merged over
  // the harness's settings), timeoutMs for loading.
  async openMovie(swf, options = {}) {
    const bytes = Buffer.isBuffer(swf) ? swf : await readFile(swf);
    const header = readSwfHeader(bytes);
    const stage = {
      width: options.width ?? header.width,
      height: options.height ?? header.height,
      frameRate: header.frameRate,
    };
    const page = this.#idlePages.pop() ?? (await this.#newPage());
    const url = this.#server.add(bytes);
    let healthy = true;
    const movie = new Movie(page, stage, async () => {
      this.#open.delete(movie);
      this.#server.remove(url);
      await this.#putBack(page, healthy);
    });
    this.#open.add(movie);
    try {
      await page.setViewportSize({ width: stage.width, height: stage.height });
      const config = { ...kRuffleConfig, ...options.ruffleConfig };
      await page.evaluate(([u, s, c]) => window.lumiframe.open(u, s, c), [url, stage, config]);
      await waitUntilLoaded(page, options.timeoutMs ?? kLoadTimeoutMs, movie);
      await waitUntilDrawn(movie);
    } catch (error) {
      healthy = false;
      await movie.close();
      throw error;
    }
    return movie;
  }

  // Opens a page of our own (an HTML file; the files it loads lie beside it) in a viewport of
  // exactly the stage's size, and returns it as a Movie whose stage is that viewport. `stage` is
  // {width, height, frameRate}, as readSwfHeader gives it. It returns once the page has loaded:
  // Ruffle then still compiles, so wait for the movie with waitForPixel. page.js runs first, so
  // Ruffle's errors and the movie's traces and links are reported as for openMovie. The page is
  // closed with the movie, not reused.
  async openPage(htmlFile, stage) {
    const folderUrl = this.#server.addFolder(path.dirname(htmlFile));
    const url = folderUrl + encodeURIComponent(path.basename(htmlFile));
    return this.#openAt(url, stage, () => this.#server.removeFolder(folderUrl));
  }

  // Opens a page that a server of its own serves on loopback (such as lumiframe-cli watch), as
  // openPage does; the page may load what that server serves too.
  async openUrl(url, stage) {
    return this.#openAt(url, stage, () => {}, new URL(url).origin);
  }

  async #openAt(url, stage, release, pageOrigin = this.#server.origin) {
    const page = await this.#context.newPage();
    const movie = new Movie(page, stage, async () => {
      this.#open.delete(movie);
      release();
      await page.close();
    });
    this.#open.add(movie);
    try {
      await this.#keepOnLoopback(page, pageOrigin);
      await page.addInitScript({ path: kPageScript });
      await page.setViewportSize({ width: stage.width, height: stage.height });
      await page.goto(url);
    } catch (error) {
      await movie.close();
      throw error;
    }
    return movie;
  }

  async close() {
    for (const movie of [...this.#open]) await movie.close();
    await this.#browser.close();
    await this.#server.stop();
  }

  async #keepOnLoopback(page, pageOrigin = this.#server.origin) {
    const allowed = new Set([this.#server.origin, pageOrigin]);
    await page.route((url) => !allowed.has(url.origin), (route, request) =>
      stayOnPage(page, route, request),
    );
  }

  // A page with Ruffle's script loaded; anything that goes wrong on the way is an error.
  async #newPage() {
    const page = await this.#context.newPage();
    await this.#keepOnLoopback(page);
    const errors = [];
    const onConsole = (message) => message.type() === 'error' && errors.push(message.text());
    const onPageError = (error) => errors.push(error.message);
    page.on('console', onConsole);
    page.on('pageerror', onPageError);
    await page.goto(`${this.#server.origin}/harness`);
    page.off('console', onConsole);
    page.off('pageerror', onPageError);
    if (errors.length) {
      await page.close();
      throw new Error(`the player page failed to load:\n${errors.join('\n')}`);
    }
    return page;
  }

  async #putBack(page, healthy) {
    try {
      if (healthy) {
        await page.evaluate(() => window.lumiframe.close());
        this.#idlePages.push(page);
        return;
      }
    } catch {
      // A page that cannot stop its movie is not reused.
    }
    await page.close();
  }
}

// Requests that leave the loopback server. A navigation of the page itself (getURL with no
// target) is recorded as an opened link and answered with 204 No Content, which keeps the page
// and its movie; anything else fails and so shows among the movie's errors.
const kKeptOnPage = new WeakSet();

async function stayOnPage(page, route, request) {
  if (!request.isNavigationRequest() || request.frame() !== page.mainFrame()) {
    await route.abort();
    return;
  }
  kKeptOnPage.add(request); // Chromium reports the 204 navigation as aborted
  await route.fulfill({ status: 204 });
  const opened = JSON.stringify({ url: request.url(), target: '' });
  await page.evaluate((text) => console.info(text), `Ruffle opened: ${opened}`);
}

// Ruffle has parsed the movie and a few animation frames have passed.
async function waitUntilLoaded(page, timeoutMs, movie) {
  try {
    await page.waitForFunction(() => window.lumiframe.loaded, null, { timeout: timeoutMs });
  } catch (error) {
    const errors = movie.consoleErrors();
    throw new Error(`Ruffle did not load the movie: ${error.message}\n${errors.join('\n')}`);
  }
  await page.evaluate(async (frames) => {
    for (let i = 0; i < frames; ++i) await new Promise((resolve) => requestAnimationFrame(resolve));
  }, kFirstFrameAnimationFrames);
}

// The first frame is normally drawn by now; on a busy machine it can come a little later, so the
// top-left pixel is watched until it is no longer the page's colour. A movie whose corner really
// is that colour only waits a little longer.
async function waitUntilDrawn(movie) {
  const drawn = async () => !sameColor(await movie.pixel(0, 0), kPageColor);
  await movie.waitUntil(drawn, { timeoutMs: kFirstFrameTimeoutMs }).catch(() => {});
}

// Starts the loopback server and headless Chromium.
export async function launchPlayer() {
  const server = new MovieServer();
  await server.start();
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: kChromium,
      headless: true,
      chromiumSandbox: false,
      args: kChromiumArgs,
    });
    const context = await browser.newContext({ deviceScaleFactor: 1 });
    return new Player(browser, context, server);
  } catch (error) {
    await browser?.close();
    await server.stop();
    throw error;
  }
}

// One movie in a browser of its own; closing the movie closes the browser.
export async function openMovie(swf, options = {}) {
  const player = await launchPlayer();
  try {
    const movie = await player.openMovie(swf, options);
    const closeMovie = movie.close.bind(movie);
    movie.close = async () => {
      await closeMovie();
      await player.close();
    };
    return movie;
  } catch (error) {
    await player.close();
    throw error;
  }
}
