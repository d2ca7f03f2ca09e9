// The scene machinery on hand-written movies: a stand-in scene program writes them with their
// steps, and the steps pass or fail as they should.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { chmod, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchPlayer } from './player.mjs';
import { buildScenes, kScenesProgram, playScene } from './scenes.mjs';

const kTinySwf = new URL('tiny_swf.mjs', import.meta.url).href;

// A scene program in Node: two scenes with steps, one without.
const kStandInProgram = `#!/usr/bin/env node
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { buttonMovie, rectangleMovie, traceMovie } from ${JSON.stringify(kTinySwf)};
const out = process.argv[2];
const save = (name, swf, steps) => {
  writeFileSync(path.join(out, name + '.swf'), swf);
  if (steps) writeFileSync(path.join(out, name + '.json'), JSON.stringify({ steps }));
};
save('rectangle', rectangleMovie(), [
  { expect: { x: 5, y: 5, color: '#336699' } },
  { expect: { x: 90, y: 55, color: '#E02020' } },
]);
save('button', buttonMovie(), [
  { expect: { x: 90, y: 55, color: '#e02020' } },
  { waitFrames: 2 },
  { click: { x: 230, y: 180 } },
  { expect: { x: 90, y: 55, color: '#20c040', tolerance: 2, timeoutMs: 3000 } },
  { wait: 10 },
]);
save('plain', rectangleMovie());
save('traced', traceMovie('ready'), [{ expectTrace: 'ready' }]);
`;

let binDir;
let outDir;
let player;
before(async () => {
  binDir = await mkdtemp(path.join(os.tmpdir(), 'lumiframe-scenes-bin-'));
  outDir = await mkdtemp(path.join(os.tmpdir(), 'lumiframe-scenes-out-'));
  const program = path.join(binDir, kScenesProgram);
  await writeFile(program, kStandInProgram);
  await chmod(program, 0o755);
  player = await launchPlayer();
});
after(async () => {
  await player?.close();
  await rm(binDir, { recursive: true, force: true });
  await rm(outDir, { recursive: true, force: true });
});

test('buildScenes lists every movie with its steps', async () => {
  const scenes = await buildScenes({ binDir, outDir });
  assert.deepEqual(
    scenes.map((s) => [s.name, s.steps.length]),
    [['button', 5], ['plain', 0], ['rectangle', 2], ['traced', 1]],
  );
  for (const scene of scenes) {
    assert.deepEqual(await playScene(player, scene), { errors: [] }, scene.name);
  }
});

test('a step that fails names the scene and the step and keeps the stage', async () => {
  const [rectangle] = (await buildScenes({ binDir, outDir })).filter((s) => s.name === 'rectangle');
  const wrong = { expect: { x: 90, y: 55, color: '#000000', timeoutMs: 200 } };
  await assert.rejects(
    playScene(player, { ...rectangle, steps: [rectangle.steps[0], wrong] }),
    /rectangle step 2 \(expect\): pixel \(90, 55\) is #e02020/,
  );
  assert.ok(existsSync(path.join(outDir, 'rectangle.failed.png')));
});

test('a malformed step file is refused', async () => {
  const cases = [
    [{ steps: [{ jump: 1 }] }, /step 1: expected one of/],
    [{ steps: [{ click: { x: 1.5, y: 2 } }] }, /whole stage pixels/],
    [{ steps: [{ expect: { x: 1, y: 2, color: 'red' } }] }, /"#rrggbb"/],
    [{ steps: [{ waitFrames: '2' }] }, /waitFrames takes a number/],
    [{ steps: [{ expectTrace: 3 }] }, /expectTrace takes a text/],
    [{ steps: {} }, /"steps" must be a list/],
  ];
  for (const [manifest, message] of cases) {
    const writeBadScene = `echo '${JSON.stringify(manifest)}' > "$1/bad.json"; : > "$1/bad.swf"`;
    const program = `#!/bin/sh\n${writeBadScene}\n`;
    const dir = await mkdtemp(path.join(os.tmpdir(), 'lumiframe-scenes-bad-'));
    try {
      await writeFile(path.join(dir, kScenesProgram), program, { mode: 0o755 });
      await assert.rejects(buildScenes({ binDir: dir, outDir }), message);
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  }
});

test('a scene program that fails is reported', async () => {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'lumiframe-scenes-bad-'));
  try {
    await writeFile(path.join(dir, kScenesProgram), '#!/bin/sh\nexit 3\n', { mode: 0o755 });
    await assert.rejects(buildScenes({ binDir: dir, outDir }), /lumiframe_swf_scenes failed/);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
