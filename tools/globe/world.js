'use strict';
// Shared pieces of the globe map tools: paths, the Natural Earth table, the shapes with their ISO
// codes, and the market list of the world content.

const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const CONTENT_DIR = path.join(ROOT, 'data', 'content');
const GLOBE_DIR = path.join(ROOT, 'data', 'globe');
// The Natural Earth country table lives in the shared folder beside the repository (a work tree
// may sit one folder deeper); NE_COUNTRIES_CSV overrides.
const CSV_CANDIDATES = [
  process.env.NE_COUNTRIES_CSV,
  path.join(ROOT, '..', 'shared', 'data', 'natural-earth-50m-countries.csv'),
  path.join(ROOT, '..', '..', 'shared', 'data', 'natural-earth-50m-countries.csv'),
].filter(Boolean);

// Natural Earth admin units without an ISO alpha-2 of their own, by their adm0_a3 code, and the
// code they are counted and drawn with. Namibia's real code "NA" reads like "not available".
const ADM0_TO_ISO = { CYN: 'CY', SOL: 'SO', KAS: 'IN', KOS: 'XK', IOA: 'AU', ATC: 'AU', NAM: 'NA' };
// The same units in world-atlas, which has no numeric id for them, by shape name.
const NAME_TO_ISO = {
  'Somaliland': 'SO', 'Kosovo': 'XK', 'N. Cyprus': 'CY', 'Indian Ocean Ter.': 'AU', 'Siachen Glacier': 'IN',
};

const OCEAN_KEY = [0, 0, 0];

function parseCsv(text) {
  const rows = [];
  let row = [], field = '', quoted = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (quoted) {
      if (ch === '"') {
        if (text[i + 1] === '"') { field += '"'; i++; } else quoted = false;
      } else field += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ',') { row.push(field); field = ''; }
    else if (ch === '\n') { row.push(field); rows.push(row); row = []; field = ''; }
    else if (ch !== '\r') field += ch;
  }
  if (field !== '' || row.length) { row.push(field); rows.push(row); }
  const head = rows.shift();
  return rows.filter(r => r.length === head.length).map(r => Object.fromEntries(head.map((h, i) => [h, r[i]])));
}

// Rows of the Natural Earth table with their resolved ISO code, population and GDP (USD millions).
function loadCountryTable() {
  const file = CSV_CANDIDATES.find(f => fs.existsSync(f));
  if (!file) throw new Error('Natural Earth table not found; set NE_COUNTRIES_CSV');
  return parseCsv(fs.readFileSync(file, 'utf8')).map(r => {
    const iso = ADM0_TO_ISO[r.adm0_a3] || r.iso_a2;
    return {
      name: r.admin, adm0: r.adm0_a3, iso, isoN3: r.iso_n3,
      pop: r.pop_est === 'NA' ? 0 : Math.trunc(Number(r.pop_est)),
      gdp: r.gdp_md_est === 'NA' ? 0 : Number(r.gdp_md_est),
    };
  });
}

// world-atlas 50m countries as GeoJSON features, each with its ISO alpha-2 code in `iso`.
function loadShapes() {
  const topojson = require('topojson-client');
  const topo = require('world-atlas/countries-50m.json');
  const byN3 = {};
  for (const r of loadCountryTable()) if (r.isoN3 !== 'NA' && !byN3[r.isoN3]) byN3[r.isoN3] = r.iso;
  const fc = topojson.feature(topo, topo.objects.countries);
  return fc.features.map(f => {
    const iso = f.id !== undefined ? byN3[f.id] : NAME_TO_ISO[f.properties.name];
    if (!iso) throw new Error(`no ISO code for shape ${f.id} ${f.properties.name}`);
    return { iso, name: f.properties.name, geometry: f.geometry };
  });
}

function loadMarkets() {
  return JSON.parse(fs.readFileSync(path.join(CONTENT_DIR, 'countries.json'), 'utf8'));
}

function readJson(file) {
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

module.exports = {
  ROOT, CONTENT_DIR, GLOBE_DIR, OCEAN_KEY, loadCountryTable, loadShapes, loadMarkets, readJson,
};
