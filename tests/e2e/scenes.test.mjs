// Movies written by our SWF writer, played in the real player: the blank movie the preview shows
// when stopped, and the scene movies with their checks. Each part is skipped until built.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { launchPlayer } from './player.mjs';
import {
  buildScenes,
  builtFile,
  haveScenesProgram,
  playScene,
  scenesProgramPath,
} from './scenes.mjs';

const blankMovie = builtFile('__black_.swf');
const skipBlank = existsSync(blankMovie) ? false : `no ${blankMovie}: build the project first`;
const skipScenes = haveScenesProgram()
  ? false
  : `no scene program at ${scenesProgramPath()}: build it, or set LUMIFRAME_BIN_DIR`;
const scenes = skipScenes ? [] : await buildScenes();

let player;
before(async () => {
  if (!skipBlank || !skipScenes) player = await launchPlayer();
});
after(async () => {
  await player?.close();
});

test('the blank movie shows an all-black stage', { skip: skipBlank }, async () => {
  const movie = await player.openMovie(blankMovie);
  try {
    const image = await movie.image();
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const color = image.pixel(x, y);
        if (color.r || color.g || color.b) assert.fail(`(${x}, ${y}) is not black`);
      }
    }
    assert.deepEqual(movie.consoleErrors(), []);
  } finally {
    await movie.close();
  }
});

if (skipScenes) test('scene movies from the SWF writer', { skip: skipScenes });
else {
  describe('scene movies from the SWF writer', () => {
    test('the scene program wrote scenes', () => {
      assert.ok(scenes.length > 0, 'no .swf files');
    });

    for (const scene of scenes) {
      test(scene.name, async () => {
        const { errors } = await playScene(player, scene);
        assert.deepEqual(errors, []);
      });
    }
  });
}
