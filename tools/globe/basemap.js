'use strict';
// The stylised base map: deep blue oceans with a faint glow along the coasts, muted land with a
// little latitude and relief shading, ice towards the poles, thin light borders between
// countries (a little brighter between markets). No elevation data is used: the relief is a
// smooth procedural height field, only there to keep the land from looking flat.

const path = require('path');
const world = require('./world');

// Distance in pixels to the nearest pixel where `src` is set (two-pass 3-4 chamfer, capped),
// wrapping around the antimeridian through a padding of `pad` columns.
function distanceTo(src, W, H, cap, pad) {
  const PW = W + 2 * pad;
  const INF = cap * 3;
  const d = new Float32Array(PW * H);
  for (let y = 0; y < H; y++) {
    for (let px = 0; px < PW; px++) {
      const x = (px - pad + W) % W;
      d[y * PW + px] = src[y * W + x] ? 0 : INF;
    }
  }
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < PW; x++) {
      const i = y * PW + x;
      let v = d[i];
      if (x > 0) v = Math.min(v, d[i - 1] + 3);
      if (y > 0) {
        v = Math.min(v, d[i - PW] + 3);
        if (x > 0) v = Math.min(v, d[i - PW - 1] + 4);
        if (x < PW - 1) v = Math.min(v, d[i - PW + 1] + 4);
      }
      d[i] = v;
    }
  }
  for (let y = H - 1; y >= 0; y--) {
    for (let x = PW - 1; x >= 0; x--) {
      const i = y * PW + x;
      let v = d[i];
      if (x < PW - 1) v = Math.min(v, d[i + 1] + 3);
      if (y < H - 1) {
        v = Math.min(v, d[i + PW] + 3);
        if (x < PW - 1) v = Math.min(v, d[i + PW + 1] + 4);
        if (x > 0) v = Math.min(v, d[i + PW - 1] + 4);
      }
      d[i] = v;
    }
  }
  const out = new Float32Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) out[y * W + x] = Math.min(cap, d[y * PW + x + pad] / 3);
  }
  return out;
}

// Smooth value noise on a lattice that wraps around in x, summed over octaves (0..1).
function makeNoise(seed) {
  const hash = (x, y, o) => {
    let h = (x * 374761393 + y * 668265263 + o * 2147483647 + seed * 144665) | 0;
    h = Math.imul(h ^ (h >>> 13), 1274126177);
    return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
  };
  const smooth = t => t * t * (3 - 2 * t);
  return (u, v, cellsX, octaves) => {
    let sum = 0, amp = 1, norm = 0, cx = cellsX;
    for (let o = 0; o < octaves; o++) {
      const cy = cx / 2;
      const fx = u * cx, fy = v * cy;
      const x0 = Math.floor(fx), y0 = Math.floor(fy);
      const tx = smooth(fx - x0), ty = smooth(fy - y0);
      const xa = ((x0 % cx) + cx) % cx, xb = (xa + 1) % cx;
      const a = hash(xa, y0, o), b = hash(xb, y0, o), c = hash(xa, y0 + 1, o), d = hash(xb, y0 + 1, o);
      sum += amp * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
      norm += amp; amp *= 0.5; cx *= 2;
    }
    return sum / norm;
  };
}

function lerp3(a, b, t) { return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t]; }

// Land tint by absolute latitude: green tropics, dry subtropics, temperate olive, grey tundra, ice.
const LAND_STOPS = [
  [0, [74, 98, 72]], [12, [80, 100, 72]], [22, [124, 116, 88]], [32, [118, 112, 88]],
  [42, [92, 102, 80]], [55, [84, 96, 82]], [64, [100, 108, 104]], [72, [138, 144, 146]], [90, [160, 166, 170]],
];
function landTint(absLat) {
  for (let i = 1; i < LAND_STOPS.length; i++) {
    if (absLat <= LAND_STOPS[i][0]) {
      const [l0, c0] = LAND_STOPS[i - 1], [l1, c1] = LAND_STOPS[i];
      return lerp3(c0, c1, (absLat - l0) / (l1 - l0));
    }
  }
  return LAND_STOPS[LAND_STOPS.length - 1][1];
}

const OCEAN_DEEP = [8, 26, 64];
const OCEAN_SHELF = [24, 74, 128];
const ICE = [168, 174, 180];
const BORDER = [214, 224, 238];

function build({ shapes, shapeMarket, W, H, rasterShapes, writePng, log }) {
  log(`base map ${W}x${H}`);
  const grid = rasterShapes(shapes, W, H, null, si => si);
  const land = new Uint8Array(W * H);
  for (let i = 0; i < grid.length; i++) land[i] = grid[i] ? 1 : 0;
  const scale = W / 4096;
  const seaDist = distanceTo(land, W, H, 60 * scale, Math.ceil(64 * scale));
  const sea = new Uint8Array(W * H);
  for (let i = 0; i < sea.length; i++) sea[i] = land[i] ? 0 : 1;
  const landDist = distanceTo(sea, W, H, 40 * scale, Math.ceil(48 * scale));
  const noise = makeNoise(7);
  const iceShape = shapes.map(s => s.iso === 'AQ' || s.iso === 'GL');

  // relief height for land pixels only
  const height = new Float32Array(W * H);
  for (let y = 0; y < H; y++) {
    const v = (y + 0.5) / H;
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (!land[i] && !(x + 1 < W && land[i + 1]) && !(y + 1 < H && land[i + W])) continue;
      height[i] = noise((x + 0.5) / W, v, 40, 3);
    }
  }

  const rgb = Buffer.alloc(W * H * 3);
  for (let y = 0; y < H; y++) {
    const lat = 90 - (y + 0.5) / H * 180;
    const a = Math.abs(lat);
    const tint = landTint(a);
    const polar = 1 - 0.18 * (a / 90) * (a / 90);
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      let c;
      if (land[i]) {
        const s = grid[i] - 1;
        c = iceShape[s] ? lerp3(tint, ICE, 0.6) : tint;
        // relief: light from the north-west on the height field's slope
        const hx = x + 1 < W ? height[i + 1] : height[i];
        const hy = y + 1 < H ? height[i + W] : height[i];
        const slope = (height[i] - hx) + (height[i] - hy);
        const interior = Math.min(1, landDist[i] / (30 * scale));
        const shade = 1 + slope * 14 * scale + (height[i] - 0.5) * 0.12 + interior * 0.04;
        c = [c[0] * shade, c[1] * shade, c[2] * shade];
        // borders to the right and below: between countries, brighter between markets
        let border = 0;
        for (const j of [x + 1 < W ? i + 1 : i - x, y + 1 < H ? i + W : -1]) {
          if (j < 0 || !land[j]) continue;
          const t = grid[j] - 1;
          if (shapes[t].iso !== shapes[s].iso) {
            border = Math.max(border, shapeMarket[t] !== shapeMarket[s] ? 0.7 : 0.4);
          }
        }
        if (landDist[i] <= 1) border = Math.max(border, 0.18); // coastline
        if (border) c = lerp3(c, BORDER, border);
      } else {
        const d = seaDist[i] / scale;
        const glow = Math.exp(-d / 9) * 0.85 + Math.exp(-d / 2.2) * 0.35;
        c = lerp3(OCEAN_DEEP, OCEAN_SHELF, Math.min(1, glow));
        c = [c[0] * polar, c[1] * polar, c[2] * polar];
      }
      rgb[3 * i] = Math.max(0, Math.min(255, Math.round(c[0])));
      rgb[3 * i + 1] = Math.max(0, Math.min(255, Math.round(c[1])));
      rgb[3 * i + 2] = Math.max(0, Math.min(255, Math.round(c[2])));
    }
  }
  const size = writePng(path.join(world.GLOBE_DIR, 'basemap.png'), W, H, rgb);
  log(`  basemap.png ${(size / 1e6).toFixed(2)} MB`);
}

module.exports = { build, distanceTo, makeNoise };
