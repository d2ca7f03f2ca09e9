// Movies with the navigation panel, background music and narration, built by lumiframe-cli and
// played in the real player: the harness clicks the panel's buttons and reads which slide shows.
// Skipped until lumiframe-cli is built.

import assert from 'node:assert/strict';
import { mkdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { attributes, buildDescribedMovie, cliMissing } from './described_movie.mjs';
import { launchPlayer, rgb, sameColor } from './player.mjs';

// The sounds' own folder, apart from the movies' folders that the build helper makes anew.
const kSoundDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/navigation');
const skip = cliMissing();

const kColors = [0xff0000, 0x00ff00, 0x0000ff];
const kTolerance = 12;
// A 200 by 100 picture area over a 32-pixel panel: the strip starts at x = 200 - 136 and its
// buttons are 26 pixels apart, centred 16 pixels below the picture area.
const [kWidth, kHeight] = [200, 100];
const kButtonY = kHeight + 16;
const kButtons = { first: 80, previous: 106, playPause: 132, next: 158, last: 184 };
// Between the pause button's two bars: grey while it shows, inside the play button's white
// triangle while that shows.
const kFace = { r: 64, g: 64, b: 64 };
const kGlyph = { r: 255, g: 255, b: 255 };

// Silent MPEG-1 Layer III frames, 44.1 kHz, 128 kbit/s: a header and an all-zero frame body
// decode to silence.
function silentMp3(frames, channelBits) {
  const frame = Buffer.alloc(417);
  frame.set([0xff, 0xfb, 0x90, channelBits]);
  return Buffer.concat(Array(frames).fill(frame));
}

// Three slides, red, green and blue, of `seconds` each, with the panel; returns the movie's path.
// With `sounds`, the movie gets looping stereo music and a mono narration on slide 2.
async function buildMovie(name, { loop, seconds, sounds = false }) {
  let music = '';
  let narration = '';
  if (sounds) {
    const dir = path.join(kSoundDir, name);
    await rm(dir, { recursive: true, force: true });
    await mkdir(dir, { recursive: true });
    const [musicPath, narrationPath] = [path.join(dir, 'music.mp3'), path.join(dir, 'voice.mp3')];
    await writeFile(musicPath, silentMp3(40, 0x40));
    await writeFile(narrationPath, silentMp3(20, 0xc0));
    music = `<Sound${attributes({ FileName: musicPath, AutoLoop: 'True' })}/>`;
    narration = `<Sound${attributes({ FileName: narrationPath, AutoLoop: 'False' })}/>`;
  }
  return buildDescribedMovie(`navigation-${name}`, {
    movie: { FrameRate: 10, BGColor: '#000000', Loop: loop ? 'True' : 'False' },
    rootExtra: `<NavButton/>${music}`,
    width: kWidth,
    height: kHeight,
    slides: kColors.map((color, i) => ({ color, seconds, extra: i === 1 ? narration : '' })),
  });
}

// Presses a button and moves the mouse off the panel, so the button shows its up state again.
async function press(movie, button) {
  await movie.click(kButtons[button], kButtonY);
  await movie.mouseMove(10, 10);
}

function waitForSlide(movie, n) {
  return movie.waitForPixel(kWidth / 2, kHeight / 2, rgb(kColors[n - 1]), {
    tolerance: kTolerance,
    timeoutMs: 15000,
  });
}

// Waits a while, then checks that slide n still shows.
async function staysOnSlide(movie, n) {
  await movie.waitFrames(25);
  const seen = await movie.pixel(kWidth / 2, kHeight / 2);
  assert.ok(sameColor(seen, rgb(kColors[n - 1]), kTolerance), `slide ${n} stays`);
}

function waitForPlayPauseButton(movie, color) {
  return movie.waitForPixel(kButtons.playPause, kButtonY, color, { tolerance: 40 });
}

let player;
before(async () => {
  if (!skip) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

describe('the navigation panel', { skip }, () => {
  // Slides of a minute: only the buttons change the slide while the test runs. Each step is a
  // button and the slide it leads to; null means the slide stays.
  const cases = [
    {
      loop: true,
      steps: [
        ['next', 2], ['next', 3], ['next', 1], ['previous', 3], ['first', 1], ['last', 3],
        ['previous', 2],
      ],
    },
    {
      loop: false,
      steps: [
        ['previous', null], ['next', 2], ['last', 3], ['next', null], ['previous', 2],
        ['first', 1], ['first', null],
      ],
    },
  ];
  for (const { loop, steps } of cases) {
    test(`first, previous, next and last with loop ${loop ? 'on' : 'off'}`, async () => {
      const swf = await buildMovie(`jumps-loop-${loop}`, { loop, seconds: 60 });
      const movie = await player.openMovie(swf);
      try {
        let slide = 1;
        await waitForSlide(movie, slide);
        for (const [button, to] of steps) {
          await press(movie, button);
          if (to === null) {
            await staysOnSlide(movie, slide);
          } else {
            slide = to;
            await waitForSlide(movie, slide);
          }
        }
        assert.deepEqual(movie.consoleErrors(), []);
      } finally {
        await movie.close();
      }
    });
  }

  test('pause holds the slide, also after a jump, and play goes on', async () => {
    const swf = await buildMovie('pause-play', { loop: true, seconds: 2 });
    const movie = await player.openMovie(swf);
    try {
      await waitForSlide(movie, 2);
      await waitForPlayPauseButton(movie, kFace);
      await press(movie, 'playPause');
      await waitForPlayPauseButton(movie, kGlyph);
      await staysOnSlide(movie, 2);
      await staysOnSlide(movie, 2);
      await press(movie, 'next');
      await waitForSlide(movie, 3);
      await staysOnSlide(movie, 3);
      await staysOnSlide(movie, 3);
      await press(movie, 'playPause');
      await waitForPlayPauseButton(movie, kFace);
      await waitForSlide(movie, 1);
      await waitForSlide(movie, 2);
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });

  test('background music and narration play without an error', async () => {
    const swf = await buildMovie('sounds', { loop: true, seconds: 1, sounds: true });
    const movie = await player.openMovie(swf);
    try {
      for (const n of [1, 2, 3, 1, 2, 3]) await waitForSlide(movie, n);
      assert.deepEqual(movie.consoleErrors(), []);
    } finally {
      await movie.close();
    }
  });
});
