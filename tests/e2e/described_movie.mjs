// Movies of still, one-colour slides built by lumiframe-cli from a movie description, for the
// real-player tests of what the builder writes.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { builtFile } from './scenes.mjs';
import { solidJpeg } from './solid_jpeg.mjs';

export const kCli = builtFile('lumiframe-cli');
const kOutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), 'out/described');

// Why the movies cannot be built, or false when they can.
export function cliMissing() {
  return existsSync(kCli) ? false : `no ${kCli}: build it, or set LUMIFRAME_BIN_DIR`;
}

function xmlText(text) {
  return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
}

// Attributes from an object, in its order.
export function attributes(values) {
  return Object.entries(values)
    .map(([name, value]) => ` ${name}="${xmlText(String(value))}"`)
    .join('');
}

// Writes the description of `slides` into a folder of its own with its pictures, builds it and
// returns the movie's path. A slide {color, seconds, extra, first, second, width, height} is a
// picture of one colour (width x height, the picture area's size unless given) for `seconds`,
// filling the picture area unless its key points `first` and `second` say otherwise, then
// `extra` elements such as a Transition. `movie` holds the root's attributes and `rootExtra`
// elements before Slides.
export async function buildDescribedMovie(
  name,
  { movie = {}, rootExtra = '', width = 100, height = 80, slides },
) {
  const dir = path.join(kOutDir, name);
  await rm(dir, { recursive: true, force: true });
  await mkdir(dir, { recursive: true });
  const key = { XPos: 0, YPos: 0, XScale: 100, YScale: 100, Alpha: 100 };
  const elements = [];
  for (const [i, slide] of slides.entries()) {
    const { color, seconds = 1, extra = '' } = slide;
    const first = slide.first ?? { Time: 0, ...key };
    const second = slide.second ?? { Time: seconds * 100, ...key };
    const picture = path.join(dir, `slide${i + 1}.jpg`);
    await writeFile(picture, solidJpeg(slide.width ?? width, slide.height ?? height, color));
    elements.push(
      `<Slide><Image FileName="${xmlText(picture)}"/><PanZooms>` +
        `<PanZoom${attributes(first)}/><PanZoom${attributes(second)}/></PanZooms>${extra}</Slide>`,
    );
  }
  const description =
    `<Movie${attributes(movie)}>${rootExtra}` +
    `<Slides Width="${width}" Height="${height}">${elements.join('')}</Slides></Movie>`;
  const descriptionPath = path.join(dir, 'movie.xml');
  const swf = path.join(dir, 'movie.swf');
  await writeFile(descriptionPath, description);
  const { stderr } = await promisify(execFile)(kCli, ['build', '--quiet', descriptionPath, swf], {
    timeout: 60000,
  });
  assert.equal(stderr, '', 'the build reports nothing');
  return swf;
}
