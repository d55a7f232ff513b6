'use strict';
// Scanline filling of longitude/latitude polygons into an equirectangular grid, without
// antialiasing: a pixel belongs to a polygon when its centre lies inside (even-odd rule).

// Makes a ring continuous in longitude (no jump of more than 180 degrees between neighbours).
// A ring that winds once around a pole (Antarctica) is closed along that pole.
function unwrapRing(ring) {
  const out = [];
  let offset = 0;
  for (let i = 0; i < ring.length; i++) {
    let [lon, lat] = ring[i];
    if (i > 0) {
      const prev = ring[i - 1][0];
      if (lon - prev > 180) offset -= 360;
      else if (prev - lon > 180) offset += 360;
    }
    out.push([lon + offset, lat]);
  }
  const first = out[0], last = out[out.length - 1];
  if (Math.abs(last[0] - first[0]) > 180) {
    let meanLat = 0;
    for (const p of out) meanLat += p[1];
    const pole = meanLat < 0 ? -90 : 90;
    out.push([last[0], pole], [first[0], pole], [first[0], first[1]]);
  }
  return out;
}

function polygonsOf(geometry) {
  if (!geometry) return [];
  if (geometry.type === 'Polygon') return [geometry.coordinates];
  if (geometry.type === 'MultiPolygon') return geometry.coordinates;
  return [];
}

// Fills one polygon (outer ring and holes) with `value` into `grid` (width W, height H).
// `canWrite(index)` may refuse single pixels. Returns the number of pixels written.
function fillPolygon(grid, W, H, rings, value, canWrite) {
  const hits = []; // pairs of (row, x)
  for (const raw of rings) {
    const ring = unwrapRing(raw);
    let minLon = Infinity, maxLon = -Infinity;
    for (const p of ring) { if (p[0] < minLon) minLon = p[0]; if (p[0] > maxLon) maxLon = p[0]; }
    for (const shift of [-360, 0, 360]) {
      if (maxLon + shift < -180 || minLon + shift > 180) continue;
      for (let i = 0; i + 1 < ring.length; i++) {
        const xa = (ring[i][0] + shift + 180) / 360 * W - 0.5;
        const ya = (90 - ring[i][1]) / 180 * H - 0.5;
        const xb = (ring[i + 1][0] + shift + 180) / 360 * W - 0.5;
        const yb = (90 - ring[i + 1][1]) / 180 * H - 0.5;
        if (ya === yb) continue;
        const y0 = Math.min(ya, yb), y1 = Math.max(ya, yb);
        const r0 = Math.max(0, Math.ceil(y0)), r1 = Math.min(H - 1, Math.ceil(y1) - 1);
        for (let r = r0; r <= r1; r++) hits.push(r, xa + (r - ya) * (xb - xa) / (yb - ya));
      }
    }
  }
  const n = hits.length / 2;
  const order = new Uint32Array(n);
  for (let i = 0; i < n; i++) order[i] = i;
  order.sort((a, b) => (hits[2 * a] - hits[2 * b]) || (hits[2 * a + 1] - hits[2 * b + 1]));
  let written = 0;
  for (let k = 0; k + 1 < n;) {
    const row = hits[2 * order[k]];
    let end = k;
    while (end < n && hits[2 * order[end]] === row) end++;
    for (let j = k; j + 1 < end; j += 2) {
      const c0 = Math.max(0, Math.ceil(hits[2 * order[j] + 1]));
      const c1 = Math.min(W - 1, Math.ceil(hits[2 * order[j + 1] + 1]) - 1);
      const base = row * W;
      for (let c = c0; c <= c1; c++) {
        if (canWrite && !canWrite(base + c)) continue;
        grid[base + c] = value;
        written++;
      }
    }
    k = end;
  }
  return written;
}

// Area-weighted centroid of a polygon's outer ring in (lon, lat), with its area (degrees squared
// scaled by the cosine of the latitude, good enough to compare sizes).
function ringCentroid(raw) {
  const ring = unwrapRing(raw);
  let a = 0, cx = 0, cy = 0;
  for (let i = 0; i + 1 < ring.length; i++) {
    const [x0, y0] = ring[i], [x1, y1] = ring[i + 1];
    const f = x0 * y1 - x1 * y0;
    a += f; cx += (x0 + x1) * f; cy += (y0 + y1) * f;
  }
  if (Math.abs(a) < 1e-12) {
    let sx = 0, sy = 0;
    for (const p of ring) { sx += p[0]; sy += p[1]; }
    return { lon: wrapLon(sx / ring.length), lat: sy / ring.length, area: 0 };
  }
  const lat = cy / (3 * a);
  return { lon: wrapLon(cx / (3 * a)), lat, area: Math.abs(a / 2) * Math.cos(lat * Math.PI / 180) };
}

function wrapLon(lon) {
  while (lon > 180) lon -= 360;
  while (lon < -180) lon += 360;
  return lon;
}

// Pixel of a (lat, lon) point in a W x H equirectangular grid.
function pixelOf(lat, lon, W, H) {
  const x = Math.min(W - 1, Math.max(0, Math.floor((wrapLon(lon) + 180) / 360 * W)));
  const y = Math.min(H - 1, Math.max(0, Math.floor((90 - lat) / 180 * H)));
  return [x, y];
}

module.exports = { unwrapRing, polygonsOf, fillPolygon, ringCentroid, pixelOf, wrapLon };
