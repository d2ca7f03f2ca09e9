// Solid-colour baseline JPEG pictures for the builder's real-player tests, made in code: every
// 8x8 block holds only its DC term, so the picture decodes to exactly one colour (up to the
// decoder's colour conversion).

function segment(out, marker, payload) {
  const length = payload.length + 2;
  out.push(0xff, marker, length >> 8, length & 0xff, ...payload);
}

// DC differences of categories 0 to 11, each a 4-bit code equal to its category.
const kDcTable = [0x00, ...[0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], ...Array.from({ length: 12 }, (_, i) => i)];
// A single AC symbol, end of block, coded as one 0 bit.
const kAcTable = [0x10, ...[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], 0x00];

class BitWriter {
  bytes = [];
  #current = 0;
  #count = 0;

  put(value, bits) {
    for (let i = bits - 1; i >= 0; --i) {
      this.#current = (this.#current << 1) | ((value >> i) & 1);
      if (++this.#count === 8) this.#flushByte();
    }
  }

  // Pads the last byte with 1 bits.
  finish() {
    while (this.#count !== 0) this.put(1, 1);
    return this.bytes;
  }

  #flushByte() {
    this.bytes.push(this.#current);
    if (this.#current === 0xff) this.bytes.push(0x00);  // byte stuffing
    this.#current = 0;
    this.#count = 0;
  }
}

function putDcDifference(bits, difference) {
  const magnitude = Math.abs(difference);
  const category = magnitude === 0 ? 0 : Math.floor(Math.log2(magnitude)) + 1;
  bits.put(category, 4);
  if (category > 0) bits.put(difference > 0 ? difference : difference + (1 << category) - 1, category);
}

// A width x height JPEG of one colour given as 0xRRGGBB.
export function solidJpeg(width, height, hex) {
  const r = (hex >> 16) & 0xff;
  const g = (hex >> 8) & 0xff;
  const b = hex & 0xff;
  const ycc = [
    0.299 * r + 0.587 * g + 0.114 * b,
    -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
    0.5 * r - 0.418688 * g - 0.081312 * b + 128,
  ];
  // With every quantiser 1, a flat block's DC term is 8 times its level shifted by -128.
  const dc = ycc.map((v) => Math.round(8 * (v - 128)));

  const out = [0xff, 0xd8];
  segment(out, 0xe0, [0x4a, 0x46, 0x49, 0x46, 0x00, 1, 1, 0, 0, 1, 0, 1, 0, 0]);  // JFIF
  segment(out, 0xdb, [0x00, ...new Array(64).fill(1)]);
  segment(out, 0xc0, [8, height >> 8, height & 0xff, width >> 8, width & 0xff, 3,
    1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]);
  segment(out, 0xc4, kDcTable);
  segment(out, 0xc4, kAcTable);
  segment(out, 0xda, [3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]);
  const bits = new BitWriter();
  const blocks = Math.ceil(width / 8) * Math.ceil(height / 8);
  for (let block = 0; block < blocks; ++block) {
    for (const value of dc) {
      putDcDifference(bits, block === 0 ? value : 0);
      bits.put(0, 1);  // end of block
    }
  }
  out.push(...bits.finish(), 0xff, 0xd9);
  return Buffer.from(out);
}
