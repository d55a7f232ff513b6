'use strict';
// Builds the globe's maps from the Natural Earth shapes and the world content:
//   data/globe/keymap.png   country key map, one flat colour per market, ocean black
//   data/globe/basemap.png  the stylised planet surface the markets are painted over
//   data/globe/maskkey.png  the same keys at a small size, for the market mask's pixel lists
//   data/globe/markets.json per market: key colour, focus point, airport points
// Usage: node build.js [--key-width 4096] [--base-scale 1] [--mask-width 1024]

const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');
const world = require('./world');
const { polygonsOf, fillPolygon, ringCentroid, pixelOf } = require('./raster');

function arg(name, def) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? Number(process.argv[i + 1]) : def;
}
const KEY_W = arg('--key-width', 4096), KEY_H = KEY_W / 2;
const BASE_SCALE = arg('--base-scale', 1);
const BASE_W = KEY_W * BASE_SCALE, BASE_H = KEY_H * BASE_SCALE;
// The market mask is repainted 100 pixels per frame, one market per frame; at the key map's
// size Russia alone would take most of an hour to recolour, so the mask gets its own small key map.
const MASK_W = arg('--mask-width', 1024), MASK_H = MASK_W / 2;

// Key colours: levels far apart in every channel (the game matches a picked colour within 0.03
// per channel, and texture filtering or compression must not move one key onto another). The
// markets are spread over the levels in a scrambled order so that neighbours contrast on the map.
const LEVELS = [40, 80, 120, 160, 200, 240];
function keyColours(count) {
  const all = [];
  for (const b of LEVELS) for (const g of LEVELS) for (const r of LEVELS) all.push([r, g, b]);
  const usable = all.filter(c => !(c[0] === 240 && c[1] === 240 && c[2] === 240)); // white means "none selected"
  const out = [];
  for (let i = 0; out.length < count; i++) out.push(usable[(i * 97) % usable.length]);
  return out;
}

function log(...a) { console.log(...a); }

// Rasterises every shape into a grid of shape indices (0 = ocean), so that no country vanishes
// however small it is (see below).
function rasterShapes(shapes, W, H, skip, groupOf) {
  const grid = new Uint16Array(W * H);
  const isOcean = i => grid[i] === 0;
  const largest = new Array(shapes.length).fill(null);
  shapes.forEach((shape, si) => {
    if (skip && skip(shape)) return;
    for (const rings of polygonsOf(shape.geometry)) {
      const n = fillPolygon(grid, W, H, rings, si + 1, null);
      // Coast points that fall on open sea take the country too: thin islands and narrow
      // peninsulas whose interior misses every pixel centre keep their outline.
      let stamped = 0;
      for (const ring of rings) {
        for (const p of ring) {
          const [x, y] = pixelOf(p[1], p[0], W, H);
          if (Math.abs(p[1]) < 89.9 && isOcean(y * W + x)) { grid[y * W + x] = si + 1; stamped++; }
        }
      }
      const c = ringCentroid(rings[0]);
      if (!largest[si] || c.area > largest[si].area) largest[si] = c;
      if (n + stamped === 0) {
        const [x, y] = pixelOf(c.lat, c.lon, W, H);
        if (isOcean(y * W + x)) grid[y * W + x] = si + 1;
      }
    }
  });
  // A country left without a pixel (an enclave smaller than a pixel, or one whose coast pixels a
  // neighbour drawn later filled) takes the pixel under its largest part, or a pixel next to it,
  // but never the last pixel of another country.
  const count = new Uint32Array(shapes.length + 1);
  for (let i = 0; i < grid.length; i++) count[grid[i]]++;
  const forced = [];
  shapes.forEach((shape, si) => {
    if ((skip && skip(shape)) || count[si + 1] > 0 || !largest[si]) return;
    const [x, y] = pixelOf(largest[si].lat, largest[si].lon, W, H);
    const around = [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [-1, -1], [1, -1], [-1, 1]];
    let taken = -1;
    for (const [dx, dy] of around) {
      const yy = y + dy, i = yy * W + (x + dx + W) % W;
      if (yy < 0 || yy >= H) continue;
      const owner = grid[i];
      if (owner !== 0 && count[owner] <= 1 && !(groupOf && groupOf(owner - 1) === groupOf(si))) continue;
      count[owner]--; grid[i] = si + 1; count[si + 1]++; taken = i;
      break;
    }
    if (taken < 0) throw new Error(`${shape.name} finds no free pixel at ${W}x${H}`);
    forced.push(shape.iso);
  });
  // Two tiny neighbours of one market may end up sharing a pixel at a small size; no market and
  // no country of another market is ever left without one.
  count.fill(0);
  for (let i = 0; i < grid.length; i++) count[grid[i]]++;
  const groupHas = new Set();
  shapes.forEach((shape, si) => { if (count[si + 1] > 0) groupHas.add(groupOf ? groupOf(si) : si); });
  shapes.forEach((shape, si) => {
    if ((skip && skip(shape)) || count[si + 1] > 0) return;
    if (!groupHas.has(groupOf ? groupOf(si) : si)) throw new Error(`${shape.name} has no pixel at ${W}x${H}`);
    log(`  ${W}x${H}: ${shape.iso} shares its pixel with a neighbour of its market`);
  });
  if (forced.length) log(`  ${W}x${H}: given the pixel under their centre: ${forced.join(' ')}`);
  return grid;
}

function writePng(file, W, H, rgb) {
  const png = new PNG({ width: W, height: H, colorType: 2, inputColorType: 2, inputHasAlpha: false });
  png.data = rgb;
  const buf = PNG.sync.write(png, { colorType: 2, inputColorType: 2, inputHasAlpha: false, deflateLevel: 9 });
  fs.writeFileSync(file, buf);
  return buf.length;
}

// ---------------------------------------------------------------------------------------------

const markets = world.loadMarkets();
const shapes = world.loadShapes();
const isoToMarket = {};
markets.forEach((m, mi) => {
  for (const iso of m.isoCodes) {
    if (iso in isoToMarket) throw new Error(`${iso} is in ${markets[isoToMarket[iso]].id} and ${m.id}`);
    isoToMarket[iso] = mi;
  }
});
const shapeIsos = new Set(shapes.map(s => s.iso));
for (const m of markets) for (const iso of m.isoCodes) {
  if (!shapeIsos.has(iso)) throw new Error(`market ${m.id}: no shape for ${iso}`);
}
const unassigned = [...new Set(shapes.filter(s => !(s.iso in isoToMarket)).map(s => `${s.iso} ${s.name}`))];
log('shapes in no market:', unassigned.join(', ') || 'none');

const keys = keyColours(markets.length);
const shapeMarket = shapes.map(s => (s.iso in isoToMarket ? isoToMarket[s.iso] : -1));
fs.mkdirSync(world.GLOBE_DIR, { recursive: true });

// ---- key map ----
log(`key map ${KEY_W}x${KEY_H}`);
// Shapes outside every market (Antarctica) stay ocean-coloured: nothing to pick there.
const keyGrid = rasterShapes(shapes, KEY_W, KEY_H, s => !(s.iso in isoToMarket), si => shapeMarket[si]);
const keyRgb = Buffer.alloc(KEY_W * KEY_H * 3);
const marketPixels = new Array(markets.length).fill(0);
for (let i = 0; i < keyGrid.length; i++) {
  const s = keyGrid[i];
  const c = s ? keys[shapeMarket[s - 1]] : world.OCEAN_KEY;
  if (s) marketPixels[shapeMarket[s - 1]]++;
  keyRgb[3 * i] = c[0]; keyRgb[3 * i + 1] = c[1]; keyRgb[3 * i + 2] = c[2];
}
const keySize = writePng(path.join(world.GLOBE_DIR, 'keymap.png'), KEY_W, KEY_H, keyRgb);
log(`  keymap.png ${(keySize / 1e6).toFixed(2)} MB`);

function writeKeyPng(file, grid, W, H) {
  const rgb = Buffer.alloc(W * H * 3);
  for (let i = 0; i < grid.length; i++) {
    const c = grid[i] ? keys[shapeMarket[grid[i] - 1]] : world.OCEAN_KEY;
    rgb[3 * i] = c[0]; rgb[3 * i + 1] = c[1]; rgb[3 * i + 2] = c[2];
  }
  return writePng(file, W, H, rgb);
}
log(`mask key map ${MASK_W}x${MASK_H}`);
const maskGrid = rasterShapes(shapes, MASK_W, MASK_H, s => !(s.iso in isoToMarket), si => shapeMarket[si]);
const maskPixels = new Array(markets.length).fill(0);
for (const s of maskGrid) if (s) maskPixels[shapeMarket[s - 1]]++;
writeKeyPng(path.join(world.GLOBE_DIR, 'maskkey.png'), maskGrid, MASK_W, MASK_H);

// ---- focus points ----
// The focus is the market's centre on the sphere: the mean direction of its pixels, each weighted
// by its area and by the square root of its country's population density, so that a populated
// core outweighs empty land (Scandinavia is not pulled onto Greenland). When that centre falls
// outside the market (the sea between islands), the centre of the market's heaviest connected
// piece is taken instead, or that piece's pixel nearest to it.
const popByIso = {};
for (const r of world.loadCountryTable()) popByIso[r.iso] = (popByIso[r.iso] || 0) + r.pop;
const rowArea = new Float64Array(KEY_H);
for (let y = 0; y < KEY_H; y++) rowArea[y] = Math.cos((90 - (y + 0.5) / KEY_H * 180) * Math.PI / 180);
const areaByIso = {};
for (let i = 0; i < keyGrid.length; i++) {
  if (keyGrid[i]) { const iso = shapes[keyGrid[i] - 1].iso; areaByIso[iso] = (areaByIso[iso] || 0) + rowArea[(i / KEY_W) | 0]; }
}
const densityWeight = {};
for (const iso in areaByIso) densityWeight[iso] = Math.sqrt(Math.max(popByIso[iso] || 0, 1) / areaByIso[iso]);
const pixelWeight = i => rowArea[(i / KEY_W) | 0] * densityWeight[shapes[keyGrid[i] - 1].iso];

function marketGridOf(mi) {
  const g = new Uint8Array(KEY_W * KEY_H);
  for (let i = 0; i < keyGrid.length; i++) if (keyGrid[i] && shapeMarket[keyGrid[i] - 1] === mi) g[i] = 1;
  return g;
}
function meanDirection(pixels) {
  let sx = 0, sy = 0, sz = 0;
  for (const i of pixels) {
    const x = i % KEY_W, y = (i / KEY_W) | 0;
    const lon = ((x + 0.5) / KEY_W * 360 - 180) * Math.PI / 180;
    const lat = (90 - (y + 0.5) / KEY_H * 180) * Math.PI / 180;
    const w = pixelWeight(i);
    sx += w * Math.cos(lat) * Math.cos(lon); sy += w * Math.cos(lat) * Math.sin(lon); sz += w * Math.sin(lat);
  }
  const r = Math.hypot(sx, sy, sz);
  return { lat: Math.asin(sz / r) * 180 / Math.PI, lon: Math.atan2(sy, sx) * 180 / Math.PI };
}
function heaviestPiece(g) {
  const seen = new Uint8Array(g.length);
  let best = [], bestW = -1;
  for (let start = 0; start < g.length; start++) {
    if (!g[start] || seen[start]) continue;
    const piece = [start];
    let w = 0;
    seen[start] = 1;
    for (let k = 0; k < piece.length; k++) {
      const i = piece[k], x = i % KEY_W, y = (i / KEY_W) | 0;
      w += pixelWeight(i);
      const nb = [y * KEY_W + (x + 1) % KEY_W, y * KEY_W + (x - 1 + KEY_W) % KEY_W];
      if (y > 0) nb.push(i - KEY_W);
      if (y < KEY_H - 1) nb.push(i + KEY_W);
      for (const j of nb) if (g[j] && !seen[j]) { seen[j] = 1; piece.push(j); }
    }
    if (w > bestW) { best = piece; bestW = w; }
  }
  return best;
}
function onGrid(g, p) {
  const [x, y] = pixelOf(p.lat, p.lon, KEY_W, KEY_H);
  return g[y * KEY_W + x] === 1;
}
function nearestPixel(pixels, p) {
  const toV = (lat, lon) => [Math.cos(lat) * Math.cos(lon), Math.cos(lat) * Math.sin(lon), Math.sin(lat)];
  const t = toV(p.lat * Math.PI / 180, p.lon * Math.PI / 180);
  let best = null, bestDot = -2;
  for (const i of pixels) {
    const x = i % KEY_W, y = (i / KEY_W) | 0;
    const lon = ((x + 0.5) / KEY_W * 360 - 180), lat = (90 - (y + 0.5) / KEY_H * 180);
    const v = toV(lat * Math.PI / 180, lon * Math.PI / 180);
    const d = v[0] * t[0] + v[1] * t[1] + v[2] * t[2];
    if (d > bestDot) { bestDot = d; best = { lat, lon }; }
  }
  return best;
}

const cities = world.readJson(path.join(__dirname, 'cities.json'));
const round4 = v => Math.round(v * 1e4) / 1e4;
const out = [];
markets.forEach((m, mi) => {
  const g = marketGridOf(mi);
  const pixels = [];
  for (let i = 0; i < g.length; i++) if (g[i]) pixels.push(i);
  let focus = meanDirection(pixels), how = 'centre';
  if (!onGrid(g, focus)) {
    const piece = heaviestPiece(g);
    focus = meanDirection(piece); how = 'heaviest piece';
    if (!onGrid(g, focus)) { focus = nearestPixel(piece, focus); how = 'nearest pixel of heaviest piece'; }
  }
  const key = keys[mi];
  const ports = cities[m.id];
  if (!ports) throw new Error(`cities.json has no airports for ${m.id}`);
  out.push({
    id: m.id,
    name: m['//'] || m.id,
    keyColor: { r: key[0], g: key[1], b: key[2] },
    keyColorFloat: key.map(v => round4(v / 255)).concat([1]),
    focus: { lat: round4(focus.lat), lon: round4(focus.lon) },
    airports: ports.map(p => ({ city: p[0], lat: p[1], lon: p[2] })),
    isoCodes: m.isoCodes,
    keyPixels: marketPixels[mi],
    maskPixels: maskPixels[mi],
  });
  log(`  ${m.id.padEnd(4)} key ${key.join(',').padEnd(12)} pixels ${String(marketPixels[mi]).padStart(7)} focus ${focus.lat.toFixed(1)},${focus.lon.toFixed(1)} (${how})`);
});
fs.writeFileSync(path.join(world.GLOBE_DIR, 'markets.json'), JSON.stringify({
  '//': 'Generated by tools/globe/build.js from data/content/countries.json and Natural Earth shapes.',
  keyMap: 'keymap.png', baseMap: 'basemap.png', maskKeyMap: 'maskkey.png',
  keyMapSize: [KEY_W, KEY_H], baseMapSize: [BASE_W, BASE_H], maskKeyMapSize: [MASK_W, MASK_H],
  oceanKey: { r: world.OCEAN_KEY[0], g: world.OCEAN_KEY[1], b: world.OCEAN_KEY[2] },
  markets: out,
}, null, 1) + '\n');

// ---- base map ----
require('./basemap').build({ shapes, shapeMarket, W: BASE_W, H: BASE_H, rasterShapes, writePng, log });
