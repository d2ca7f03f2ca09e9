// Scene movies written by our SWF writer, played in the real player: each scene's checks pass and
// Ruffle reports nothing wrong. Skipped until the scene program has been built.

import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launchPlayer } from './player.mjs';
import { buildScenes, haveScenesProgram, playScene, scenesProgramPath } from './scenes.mjs';

const skip = haveScenesProgram()
  ? false
  : `no scene program at ${scenesProgramPath()}: build it, or set LUMIFRAME_BIN_DIR`;
const scenes = skip ? [] : await buildScenes();

if (skip) test('scene movies from the SWF writer', { skip });
else describe('scene movies from the SWF writer', () => {
  let player;
  before(async () => {
    player = await launchPlayer();
  });
  after(async () => {
    await player?.close();
  });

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
