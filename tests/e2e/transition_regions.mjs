// The catalogue's transitions and, for each, which slide a point of the picture area shows in a
// given frame: 'A' the outgoing slide, 'B' the incoming one, or a blend as {r, g, b} (Fade).

// Generated from the catalogue's rows: identifier, stored name, display name, family, parameters.
// prettier-ignore
export const kTransitions = [
  { id: 32801, name: '水平遮蔽', label: 'Blinds Horizontal', family: 'blinds', direction: -1, axis: 'horizontal', mode: 'none' },
  { id: 32900, name: '垂直遮蔽', label: 'Blinds Vertical', family: 'blinds', direction: -1, axis: 'vertical', mode: 'none' },
  { id: 32805, name: '盒状缩小', label: 'Box In', family: 'box', direction: -1, axis: 'none', mode: 'in' },
  { id: 32806, name: '盒状放大', label: 'Box Out', family: 'box', direction: -1, axis: 'none', mode: 'out' },
  { id: 32810, name: '交叉网格', label: 'Checkerboard Across', family: 'checkerAcross', direction: -1, axis: 'none', mode: 'none' },
  { id: 32811, name: '向下滑动网格', label: 'Checkerboard Down', family: 'checkerDown', direction: -1, axis: 'none', mode: 'none' },
  { id: 32823, name: '向下覆盖', label: 'Cover Down', family: 'cover', direction: 2, axis: 'none', mode: 'cover' },
  { id: 32821, name: '向左覆盖', label: 'Cover Left', family: 'cover', direction: 0, axis: 'none', mode: 'cover' },
  { id: 32825, name: '向右覆盖', label: 'Cover Right', family: 'cover', direction: 4, axis: 'none', mode: 'cover' },
  { id: 32827, name: '向上覆盖', label: 'Cover Up', family: 'cover', direction: 6, axis: 'none', mode: 'cover' },
  { id: 32822, name: '向左下覆盖', label: 'Cover Left Down', family: 'cover', direction: 1, axis: 'none', mode: 'cover' },
  { id: 32828, name: '向左上覆盖', label: 'Cover Left Up', family: 'cover', direction: 7, axis: 'none', mode: 'cover' },
  { id: 32824, name: '向右下覆盖', label: 'Cover Right Down', family: 'cover', direction: 3, axis: 'none', mode: 'cover' },
  { id: 32826, name: '向右上覆盖', label: 'Cover Right Up', family: 'cover', direction: 5, axis: 'none', mode: 'cover' },
  { id: 30002, name: '平滑淡入淡出', label: 'Fade Smoothly', family: 'fade', direction: -1, axis: 'none', mode: 'none' },
  { id: 32829, name: '旋转', label: 'Newsflash', family: 'newsflash', direction: -1, axis: 'none', mode: 'none' },
  { id: 32836, name: '向下推进', label: 'Push Down', family: 'push', direction: 2, axis: 'none', mode: 'none' },
  { id: 32835, name: '向左推进', label: 'Push Left', family: 'push', direction: 0, axis: 'none', mode: 'none' },
  { id: 32837, name: '向右推进', label: 'Push Right', family: 'push', direction: 4, axis: 'none', mode: 'none' },
  { id: 32838, name: '向上推进', label: 'Push Up', family: 'push', direction: 6, axis: 'none', mode: 'none' },
  { id: 32844, name: '圆形', label: 'Circle', family: 'circle', direction: -1, axis: 'none', mode: 'none' },
  { id: 32845, name: '菱形', label: 'Diamond', family: 'diamond', direction: -1, axis: 'none', mode: 'none' },
  { id: 32846, name: '加号形状', label: 'Plus', family: 'plus', direction: -1, axis: 'none', mode: 'none' },
  { id: 32855, name: '水平向内分离', label: 'Split Horizontal In', family: 'split', direction: -1, axis: 'horizontal', mode: 'in' },
  { id: 32856, name: '水平向外分离', label: 'Split Horizontal Out', family: 'split', direction: -1, axis: 'horizontal', mode: 'out' },
  { id: 32857, name: '垂直向内分离', label: 'Split Vertical In', family: 'split', direction: -1, axis: 'vertical', mode: 'in' },
  { id: 32858, name: '垂直向外分离', label: 'Split Vertical Out', family: 'split', direction: -1, axis: 'vertical', mode: 'out' },
  { id: 32868, name: '向左下方条带覆盖', label: 'Strips Left Down', family: 'strips', direction: 1, axis: 'none', mode: 'none' },
  { id: 32869, name: '向左上方条带覆盖', label: 'Strips Left Up', family: 'strips', direction: 7, axis: 'none', mode: 'none' },
  { id: 32870, name: '向右下方条带覆盖', label: 'Strips Right Down', family: 'strips', direction: 3, axis: 'none', mode: 'none' },
  { id: 32871, name: '向右上方条带覆盖', label: 'Strips Right Up', family: 'strips', direction: 5, axis: 'none', mode: 'none' },
  { id: 32899, name: '向下揭开', label: 'Uncover Down', family: 'uncover', direction: 2, axis: 'none', mode: 'uncover' },
  { id: 32898, name: '向左揭开', label: 'Uncover Left', family: 'uncover', direction: 0, axis: 'none', mode: 'uncover' },
  { id: 32885, name: '向右揭开', label: 'Uncover Right', family: 'uncover', direction: 4, axis: 'none', mode: 'uncover' },
  { id: 32887, name: '向上揭开', label: 'Uncover Up', family: 'uncover', direction: 6, axis: 'none', mode: 'uncover' },
  { id: 32882, name: '向左下揭开', label: 'Uncover Left Down', family: 'uncover', direction: 1, axis: 'none', mode: 'uncover' },
  { id: 32888, name: '向左上揭开', label: 'Uncover Left Up', family: 'uncover', direction: 7, axis: 'none', mode: 'uncover' },
  { id: 32884, name: '向右下揭开', label: 'Uncover Right Down', family: 'uncover', direction: 3, axis: 'none', mode: 'uncover' },
  { id: 32886, name: '向右上揭开', label: 'Uncover Right Up', family: 'uncover', direction: 5, axis: 'none', mode: 'uncover' },
  { id: 32895, name: '向下消除', label: 'Wipe Down', family: 'wipe', direction: 2, axis: 'none', mode: 'none' },
  { id: 32894, name: '向左消除', label: 'Wipe Left', family: 'wipe', direction: 0, axis: 'none', mode: 'none' },
  { id: 32896, name: '向右消除', label: 'Wipe Right', family: 'wipe', direction: 4, axis: 'none', mode: 'none' },
  { id: 32897, name: '向上消除', label: 'Wipe Up', family: 'wipe', direction: 6, axis: 'none', mode: 'none' },
];

// Where a sliding clip starts for each direction code, in picture widths and heights.
const kStarts = [[1, 0], [1, -1], [0, -1], [-1, -1], [-1, 0], [-1, 1], [0, 1], [1, 1]];

function inside(x, y, left, top, right, bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// The region of point (x, y) in transition frame `step` of `frames`, for a picture area of
// width × height; A is red and B green when the blend of Fade is asked for.
export function regionAt(row, { width: W, height: H, frames: N, step: i }, x, y) {
  const p = i / N;
  const cx = W / 2;
  const cy = H / 2;
  const [sx, sy] = kStarts[row.direction] ?? [0, 0];
  const pick = (isB) => (isB ? 'B' : 'A');
  switch (row.family) {
    case 'fade': {
      const alpha = p * p;
      return { r: Math.round(255 * (1 - alpha)), g: Math.round(255 * alpha), b: 0 };
    }
    case 'cover': {
      const [ox, oy] = [sx * W * (1 - p), sy * H * (1 - p)];
      return pick(inside(x - ox, y - oy, 0, 0, W, H));
    }
    case 'uncover': {
      const [ox, oy] = [-sx * W * p, -sy * H * p];
      return pick(!inside(x - ox, y - oy, 0, 0, W, H));
    }
    case 'push': {
      const [ox, oy] = [sx * W * (1 - p), sy * H * (1 - p)];
      return pick(inside(x - ox, y - oy, 0, 0, W, H));
    }
    case 'newsflash': {
      const t = 0.01 + (0.99 * i) / N; // B turned about the centre: a half turn at the middle
      const angle = (-2 * Math.PI * i) / N;
      const [dx, dy] = [x - cx, y - cy];
      const [ux, uy] = [dx * Math.cos(angle) - dy * Math.sin(angle), dx * Math.sin(angle) + dy * Math.cos(angle)];
      return pick(Math.abs(ux) < (W / 2) * t && Math.abs(uy) < (H / 2) * t);
    }
    case 'box': {
      if (row.mode === 'out') return pick(Math.abs(x - cx) < (W / 2) * p && Math.abs(y - cy) < (H / 2) * p);
      const m = i - 1;
      const s = (N - i + 1) / N;
      const [left, top] = [Math.trunc((W * m) / (2 * N)), Math.trunc((m * H) / (2 * N))];
      return pick(!inside(x, y, left, top, left + W * s, top + H * s));
    }
    case 'split': {
      const out = row.mode === 'out';
      const o = out ? N - i : i;
      const s = out ? p : (N - i + 1) / N;
      const along = row.axis === 'horizontal' ? y : x;
      const size = row.axis === 'horizontal' ? H : W;
      const from = Math.trunc((o * size) / (2 * N));
      const inBand = along >= from && along < from + size * s;
      return pick(out ? inBand : !inBand);
    }
    case 'strips': {
      const r = Math.min(9, Math.floor((y * 10) / H));
      const k = { 1: r, 7: 9 - r, 3: 10 - r, 5: r + 1 }[row.direction];
      const left = row.direction === 1 || row.direction === 7;
      const maskX = left ? W - (2 * W * i) / N : (2 * W * i) / N - W;
      const edge = maskX + (k * W) / 10;
      return pick(left ? x >= edge : x < edge);
    }
    case 'diamond':
      return pick(Math.abs(x - cx) / (W * p) + Math.abs(y - cy) / (H * p) < 1);
    case 'circle': {
      const radius = Math.trunc(Math.sqrt(W * W + H * H) / 2) * p;
      return pick(Math.hypot(x - cx, y - cy) < radius);
    }
    case 'plus':
      return pick(Math.abs(x - cx) < (W / 2) * p || Math.abs(y - cy) < (H / 2) * p);
    case 'wipe': {
      const [ox, oy] = [-sx * W * p, -sy * H * p];
      return pick(!inside(x - ox, y - oy, 0, 0, W, H));
    }
    case 'blinds': {
      const along = row.axis === 'horizontal' ? y : x;
      const band = (row.axis === 'horizontal' ? H : W) / 6;
      return pick(along % band < band * p);
    }
    case 'checkerAcross':
    case 'checkerDown': {
      const across = row.family === 'checkerAcross';
      const [grow, bands, growSize, bandSize] = across ? [x, y, W, H] : [y, x, H, W];
      const odd = Math.floor((bands * 6) / bandSize) % 2 === 1;
      const cell = growSize / 6;
      const shifted = grow + (odd ? cell / 2 : 0);
      return pick(shifted % cell < cell * p);
    }
    default:
      throw new Error(`no regions for ${row.family}`);
  }
}
