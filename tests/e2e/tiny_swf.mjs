// Tiny SWF 5 movies written byte by byte, so the player harness can be proven without our writer.

const kTwipsPerPixel = 20;

// Tag codes used here.
const Tag = Object.freeze({
  End: 0,
  ShowFrame: 1,
  SetBackgroundColor: 9,
  DoAction: 12,
  PlaceObject2: 26,
  DefineShape3: 32,
  DefineButton2: 34,
});

// Action codes used here.
const Action = Object.freeze({
  End: 0x00,
  Stop: 0x07,
  Trace: 0x26,
  GotoFrame: 0x81,
  GetUrl: 0x83,
  Push: 0x96,
});

// MSB-first bit fields; bytes() pads the last byte with zeros.
class BitWriter {
  #bytes = [];
  #bitCount = 0;

  putUnsigned(value, width) {
    for (let bit = width - 1; bit >= 0; --bit) this.#putBit((value >>> bit) & 1);
  }

  putSigned(value, width) {
    this.putUnsigned(value & ((1 << width) - 1), width);
  }

  #putBit(bit) {
    if (this.#bitCount % 8 === 0) this.#bytes.push(0);
    if (bit) this.#bytes[this.#bytes.length - 1] |= 0x80 >> this.#bitCount % 8;
    ++this.#bitCount;
  }

  bytes() {
    return this.#bytes;
  }
}

// Bits a signed field needs to hold every value.
function signedWidth(values) {
  const bits = (v) => (v >= 0 ? v : -v - 1).toString(2).replace(/^0$/, '').length + 1;
  return Math.max(1, ...values.map(bits));
}

const ui16 = (v) => [v & 0xff, (v >> 8) & 0xff];
const ui32 = (v) => [v & 0xff, (v >>> 8) & 0xff, (v >>> 16) & 0xff, (v >>> 24) & 0xff];

function rect(xMin, xMax, yMin, yMax) {
  const values = [xMin, xMax, yMin, yMax];
  const width = signedWidth(values);
  const bits = new BitWriter();
  bits.putUnsigned(width, 5);
  for (const v of values) bits.putSigned(v, width);
  return bits.bytes();
}

// A translate-only matrix (pixels in, twips out).
function translation(x, y) {
  const tx = x * kTwipsPerPixel;
  const ty = y * kTwipsPerPixel;
  const width = signedWidth([tx, ty]);
  const bits = new BitWriter();
  bits.putUnsigned(0, 1); // HasScale
  bits.putUnsigned(0, 1); // HasRotate
  bits.putUnsigned(width, 5);
  bits.putSigned(tx, width);
  bits.putSigned(ty, width);
  return bits.bytes();
}

// Always the long header form: legal for any size, and the length comes from the body written.
function tag(code, body = []) {
  return [...ui16((code << 6) | 0x3f), ...ui32(body.length), ...body];
}

// A filled rectangle in pixels with an RGB colour, traced clockwise with fill style 1 on its right.
function defineRectangle(id, { x, y, width, height, color }) {
  const [x0, y0] = [x * kTwipsPerPixel, y * kTwipsPerPixel];
  const [w, h] = [width * kTwipsPerPixel, height * kTwipsPerPixel];
  const bits = new BitWriter();
  bits.putUnsigned(1, 4); // NumFillBits
  bits.putUnsigned(0, 4); // NumLineBits
  // StyleChange: TypeFlag 0, NewStyles 0, LineStyle 0, FillStyle1 1, FillStyle0 0, MoveTo 1.
  bits.putUnsigned(0b000101, 6);
  const moveWidth = signedWidth([x0, y0]);
  bits.putUnsigned(moveWidth, 5);
  bits.putSigned(x0, moveWidth);
  bits.putSigned(y0, moveWidth);
  bits.putUnsigned(1, 1); // FillStyle1
  for (const [dx, dy] of [
    [w, 0],
    [0, h],
    [-w, 0],
    [0, -h],
  ]) {
    const vertical = dx === 0;
    const delta = vertical ? dy : dx;
    const width = Math.max(2, signedWidth([delta]));
    bits.putUnsigned(0b11, 2); // StraightEdge
    bits.putUnsigned(width - 2, 4);
    bits.putUnsigned(0, 1); // General
    bits.putUnsigned(vertical ? 1 : 0, 1);
    bits.putSigned(delta, width);
  }
  bits.putUnsigned(0, 6); // End
  const fillStyles = [1, 0x00, ...color, 0xff]; // one solid, opaque RGBA fill
  const lineStyles = [0];
  const body = [
    ...ui16(id),
    ...rect(x0, x0 + w, y0, y0 + h),
    ...fillStyles,
    ...lineStyles,
    ...bits.bytes(),
  ];
  return tag(Tag.DefineShape3, body);
}

// Places a character at an empty depth, at the origin or moved by (x, y) pixels.
function placeObject(depth, characterId, x = 0, y = 0) {
  const kHasMatrixAndCharacter = 0x06;
  return tag(Tag.PlaceObject2, [
    kHasMatrixAndCharacter,
    ...ui16(depth),
    ...ui16(characterId),
    ...translation(x, y),
  ]);
}

// Swaps the character shown at an occupied depth, keeping its matrix.
function replaceObject(depth, characterId) {
  const kMoveAndCharacter = 0x03;
  return tag(Tag.PlaceObject2, [kMoveAndCharacter, ...ui16(depth), ...ui16(characterId)]);
}

function doAction(actions) {
  return tag(Tag.DoAction, [...actions, Action.End]);
}

// gotoAndStop(frame), frame counted from 1.
function gotoAndStop(frame) {
  return [Action.GotoFrame, ...ui16(2), ...ui16(frame - 1), Action.Stop];
}

// trace(text) with an ASCII text.
function trace(text) {
  const kStringType = 0;
  const payload = [kStringType, ...Buffer.from(text, 'latin1'), 0];
  return [Action.Push, ...ui16(payload.length), ...payload, Action.Trace];
}

// getURL(url, target) with constant ASCII texts.
function getUrl(url, target) {
  const payload = [...Buffer.from(`${url}\0${target}\0`, 'latin1')];
  return [Action.GetUrl, ...ui16(payload.length), ...payload];
}

// A button drawn by one shape in every state (hit area included), running `actions` on press.
function defineButton(id, shapeId, actions) {
  const kAllStatesAndHitTest = 0x0f;
  const kEmptyColorTransform = 0x04;
  const records = [
    kAllStatesAndHitTest,
    ...ui16(shapeId),
    ...ui16(1),
    ...translation(0, 0),
    kEmptyColorTransform,
  ];
  const kPress = 0x0004;
  const lastCondition = [...ui16(0), ...ui16(kPress), ...actions, Action.End];
  const actionOffset = 2 + records.length + 1;
  const body = [...ui16(id), 0, ...ui16(actionOffset), ...records, 0, ...lastCondition];
  return tag(Tag.DefineButton2, body);
}

// A whole movie: header with the real file length and frame count, then the tags and End.
function movie({ width, height, frameRate, background }, frames) {
  const body = [tag(Tag.SetBackgroundColor, background)];
  for (const frame of frames) body.push(...frame, tag(Tag.ShowFrame));
  body.push(tag(Tag.End));
  const tags = body.flat();
  const header = [
    ...rect(0, width * kTwipsPerPixel, 0, height * kTwipsPerPixel),
    0,
    frameRate, // FIXED8 with an integer rate
    ...ui16(frames.length),
  ];
  const length = 8 + header.length + tags.length;
  return Buffer.from([0x46, 0x57, 0x53, 5, ...ui32(length), ...header, ...tags]);
}

export const kStage = Object.freeze({
  width: 320,
  height: 240,
  frameRate: 12,
  background: [0x33, 0x66, 0x99],
});
export const kRectangle = Object.freeze({
  x: 40,
  y: 30,
  width: 100,
  height: 50,
  color: [0xe0, 0x20, 0x20],
});
export const kSecondColor = Object.freeze([0x20, 0xc0, 0x40]);
export const kButton = Object.freeze({
  x: 200,
  y: 150,
  width: 60,
  height: 60,
  color: [0xf0, 0xd0, 0x10],
});

// One frame: background and a rectangle.
export function rectangleMovie() {
  return movie(kStage, [[defineRectangle(1, kRectangle), placeObject(1, 1)]]);
}

// Two frames: the rectangle, then the same rectangle in the second colour; it stops there.
export function twoFrameMovie() {
  const second = { ...kRectangle, color: kSecondColor };
  return movie(kStage, [
    [defineRectangle(1, kRectangle), defineRectangle(2, second), placeObject(1, 1)],
    [replaceObject(1, 2), doAction([Action.Stop])],
  ]);
}

// Two frames, held on the first; pressing the button goes to the second.
export function buttonMovie() {
  const second = { ...kRectangle, color: kSecondColor };
  return movie(kStage, [
    [
      defineRectangle(1, kRectangle),
      defineRectangle(2, second),
      defineRectangle(3, kButton),
      defineButton(4, 3, gotoAndStop(2)),
      placeObject(1, 1),
      placeObject(2, 4),
      doAction([Action.Stop]),
    ],
    [replaceObject(1, 2)],
  ]);
}

// One frame that traces `text` and stops.
export function traceMovie(text) {
  return movie(kStage, [[doAction([...trace(text), Action.Stop])]]);
}

// Held on one frame with the button; pressing it opens `url` in `target`.
export function linkMovie(url, target) {
  return movie(kStage, [
    [
      defineRectangle(1, kButton),
      defineButton(2, 1, getUrl(url, target)),
      placeObject(1, 2),
      doAction([Action.Stop]),
    ],
  ]);
}
