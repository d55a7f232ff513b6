'use strict';
// Checks the world content and the generated globe maps against each other and against the
// Natural Earth data. Exits non-zero when any check fails.
// Usage: node check.js [--content DIR] [--globe DIR]

const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');
const world = require('./world');
const { polygonsOf, unwrapRing, pixelOf } = require('./raster');

function opt(name, def) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? path.resolve(process.argv[i + 1]) : def;
}
const CONTENT = opt('--content', world.CONTENT_DIR);
const GLOBE = opt('--globe', world.GLOBE_DIR);

let passed = 0, failed = 0;
function check(name, problems) {
  if (problems.length === 0) { passed++; console.log(`ok   ${name}`); return; }
  failed++;
  console.log(`FAIL ${name}`);
  for (const p of problems.slice(0, 20)) console.log(`       ${p}`);
  if (problems.length > 20) console.log(`       ... and ${problems.length - 20} more`);
}
const load = f => JSON.parse(fs.readFileSync(path.join(CONTENT, f), 'utf8'));

const COUNTRY_IDS = ['US', 'CA', 'ME', 'AM', 'CB', 'BR', 'AR', 'PE', 'CO', 'SC', 'KZ', 'UA', 'UK', 'FR', 'GR',
  'IT', 'BL', 'BX', 'CE', 'PL', 'SW', 'PB', 'SP', 'RU', 'TU', 'IR', 'NE', 'AS', 'IN', 'CH', 'KR', 'JP', 'ESA',
  'NZ', 'AU', 'SR', 'NA', 'EA', 'WA', 'NI', 'PA', 'AF', 'CU', 'BE', 'SA'];
const CURRENCIES = ['Wons', 'DollarsUS', 'Yuans', 'Euros', 'Rupees', 'Pounds', 'Yens', 'Reals', 'Pesos',
  'Tenges', 'RoublesBL', 'Hryvnias', 'DollarsCA', 'Dinars', 'Zlotys', 'Francs', 'Krones', 'Riyals', 'Roubles',
  'Liras', 'RialsIR', 'Sums', 'DollarsNZ', 'DollarsAU', 'Rands', 'Birrs', 'FrancsCFA', 'Nairas', 'PupiyahPK',
  'PesosCB', 'PesosAR', 'Sols', 'Laris'];
const FRACTION_IDS = ['US', 'CH', 'IN', 'EU', 'BR', 'JP', 'RU', 'UK', 'KR', 'KZ', 'SA', 'SW', 'NI', 'GR'];
const INDUSTRY_IDS = ['Electrocars', 'Restauration', 'Computers', 'Smartphones', 'Clothes', 'Telecom', 'Cars',
  'Consoles', 'Pharma'];
const ENEMY_TYPES = ['CalmLeader', 'Innovator', 'Cow', 'Boy', 'OldCow', 'Randomizer', 'Producer', 'Shark'];
const PLAYER_RGB = [255, 60, 172];

const countries = load('countries.json');
const currencies = load('currencies.json');
const fractions = load('fractions.json');
const industries = load('industries.json');
const profiles = load('enemy_profiles.json');
const game = load('game.json');
const table = world.loadCountryTable();

// ---- content ----
check('one country record per CountryId but EU, in enum order',
  countries.length === COUNTRY_IDS.length && countries.every((c, i) => c.id === COUNTRY_IDS[i]) ? []
    : [`ids: ${countries.map(c => c.id).join(' ')}`]);

check('currencies: the 33 CurrencyType members in order, every country names one', [
  ...(currencies.map(c => c.type).join() === CURRENCIES.join() ? [] : ['currency list differs from CurrencyType']),
  ...countries.filter(c => !CURRENCIES.includes(c.currency)).map(c => `${c.id}: unknown currency ${c.currency}`),
  ...fractions.filter(f => !CURRENCIES.includes(f.currency)).map(f => `faction ${f.id}: unknown currency ${f.currency}`),
]);

{
  const seen = {}, problems = [];
  for (const c of countries) for (const iso of c.isoCodes || []) {
    if (seen[iso]) problems.push(`${iso} is in ${seen[iso]} and ${c.id}`);
    seen[iso] = c.id;
  }
  for (const r of table) {
    if (r.pop > 0 && r.iso !== 'AQ' && !seen[r.iso]) problems.push(`inhabited ${r.name} (${r.iso}) is in no market`);
  }
  for (const iso in seen) if (!table.some(r => r.iso === iso)) problems.push(`${seen[iso]}: ${iso} is not a known country`);
  check('every inhabited country is in exactly one market', problems);
}

{
  const problems = [];
  for (const c of countries) {
    const rows = table.filter(r => c.isoCodes.includes(r.iso));
    const pop = rows.reduce((s, r) => s + r.pop, 0);
    const gdp = rows.reduce((s, r) => s + r.gdp, 0);
    if (c.population !== pop) problems.push(`${c.id}: population ${c.population}, table sum ${pop}`);
    if (Math.abs(c.gdp - gdp) > 0.1) problems.push(`${c.id}: gdp ${c.gdp}, table sum ${gdp}`);
    if (!(c.population < 2 ** 31)) problems.push(`${c.id}: population does not fit a 32-bit int`);
  }
  check('population and GDP are the sums of pop_est and gdp_md_est over the members', problems);
}

check('trade agreements name valid markets, not the market itself', countries.flatMap(c =>
  (c.tradeAgreements ? c.tradeAgreements.replace(/ /g, '').split(';') : [])
    .filter(t => !COUNTRY_IDS.includes(t) || t === c.id).map(t => `${c.id}: ${t}`)));

{
  const problems = [];
  const rgb = c => c.color.slice(0, 3).map(v => Math.round(v * 255));
  for (let i = 0; i < countries.length; i++) {
    const a = rgb(countries[i]);
    if (Math.max(...a.map((v, k) => Math.abs(v - PLAYER_RGB[k]))) < 60) problems.push(`${countries[i].id} is close to the player's magenta`);
    if (Math.max(...a) < 90) problems.push(`${countries[i].id} is too dark next to an empty (black) market`);
    for (let j = 0; j < i; j++) {
      const b = rgb(countries[j]);
      if (Math.max(...a.map((v, k) => Math.abs(v - b[k]))) < 24) problems.push(`${countries[i].id} and ${countries[j].id} look alike`);
    }
  }
  const gp = game.playerColor.slice(0, 3).map(v => Math.round(v * 255));
  if (gp.join() !== PLAYER_RGB.join()) problems.push(`player colour is ${gp}`);
  check('rival colours distinct, not dark, away from the player magenta #FF3CAC', problems);
}

{
  const problems = [];
  const ids = fractions.map(f => f.id);
  if (ids.includes('EU')) problems.push('there is a faction for EU');
  const expected = FRACTION_IDS.filter(f => f !== 'EU');
  if (ids.length !== expected.length || expected.some(f => !ids.includes(f))) problems.push(`factions: ${ids.join(' ')}`);
  for (const f of fractions) {
    if (!f.countries.length) problems.push(`${f.id}: no countries`);
    for (const c of f.countries) if (!COUNTRY_IDS.includes(c)) problems.push(`${f.id}: unknown country ${c}`);
    for (const i of f.industries) if (!INDUSTRY_IDS.includes(i)) problems.push(`${f.id}: unknown industry ${i}`);
    if (!(f.a > 0 && f.b > 0)) problems.push(`${f.id}: a and b must be positive`);
    if (!(f.neutralKeyRate > 0 && f.neutralKeyRate < 0.5)) problems.push(`${f.id}: neutralKeyRate ${f.neutralKeyRate} is not a fraction`);
  }
  check('13 factions, none for EU, with valid members and coefficients', problems);
}

{
  const problems = [];
  if (industries.map(i => i.id).join() !== INDUSTRY_IDS.join()) problems.push('industries differ from IndustryId');
  for (const ind of industries) {
    const enemies = ind.enemies.replace(/ /g, '').split(';');
    if (enemies.length < 8) problems.push(`${ind.id}: only ${enemies.length} rival candidates`);
    if (new Set(enemies).size !== enemies.length) problems.push(`${ind.id}: a candidate is listed twice`);
    for (const e of enemies) if (!COUNTRY_IDS.includes(e)) problems.push(`${ind.id}: unknown candidate ${e}`);
    for (const f of fractions) {
      if (f.industries.includes(ind.id) && enemies.includes(f.countries[0])) {
        problems.push(`${ind.id}: candidate ${f.countries[0]} is the home of faction ${f.id}, which plays it`);
      }
    }
    const w = { Developed: 30, Transitional: 50, Developing: 75 };
    for (const dev in w) if (w[dev] + ind.n < 0 || w[dev] + ind.n > 100) problems.push(`${ind.id}: price weight out of 0..1 for ${dev}`);
  }
  check('industries: at least 8 valid rival candidates, no faction home among its own industries', problems);
}

{
  const problems = [];
  const rules = ['REQUARIED_PERKS', 'REQUARIED_PERKS_ANY', 'REQUARIED_NEWS', 'NOT_REQUARIED_PERKS', 'NOT_REQUAREID_NEWS',
    'INFLATION', 'PERIOD_DECREASE_INFLATION', 'MARKET_SHARE', 'UNEMPLOYMENT', 'AMMOUNT_OF_PURCHASED_PERKS', 'WEALTH',
    'WEALTH_DECREASED_FROM_INITIAL', 'PRODUCTION_DECREASED_FROM_INITIAL', 'CHECK_DATE', 'PROBABILITY',
    'PERIOD_AFTER_NEWS', 'PERIOD_AFTER_START', 'EVERY_MONTHS', 'PERIOD_AFTER_PERKS', 'PERIOD_AFTER_LAST_PURCHASED',
    'PRODUCTION_FACTOR', 'TRADE_CONCLUDED_EXEPT_VALUE', 'ALL_PERKS_ARE_PURCHASED'];
  const period = /^\d+\.\d+\.\d+$/, cmpNum = /^[<>=]?-?\d+(\.\d+)?$/, int = /^-?\d+$/;
  const grammar = {
    INFLATION: cmpNum, MARKET_SHARE: /^[<>=]?-?\d+$/, UNEMPLOYMENT: cmpNum, PRODUCTION_FACTOR: cmpNum,
    PROBABILITY: int, PERIOD_AFTER_START: period, PERIOD_AFTER_LAST_PURCHASED: period, EVERY_MONTHS: int,
    PERIOD_DECREASE_INFLATION: int, WEALTH: /^-?\d+(\.\d+)?$/,
  };
  if (profiles.map(p => p.type).sort().join() !== [...ENEMY_TYPES].sort().join()) problems.push(`profile types: ${profiles.map(p => p.type)}`);
  for (const p of profiles) {
    if (p.randomInflation && !(p.inflationMin <= p.inflationMax)) problems.push(`${p.type}: inflation range`);
    if (!(p.priceMultiplier > 0) || !(p.qc > 0)) problems.push(`${p.type}: price multiplier and quality must be positive`);
    for (const r of p.rules) {
      if (!rules.includes(r.RuleName)) problems.push(`${p.type}: unknown rule ${r.RuleName}`);
      else if (grammar[r.RuleName] && !grammar[r.RuleName].test(r.Params)) problems.push(`${p.type}: ${r.RuleName} "${r.Params}"`);
    }
  }
  check('8 rival profiles, one per EnemyType, with well-formed conditions', problems);
}

// ---- globe maps ----
const readPng = f => PNG.sync.read(fs.readFileSync(path.join(GLOBE, f)));
const key = readPng('keymap.png');
const base = readPng('basemap.png');
const table2 = JSON.parse(fs.readFileSync(path.join(GLOBE, 'markets.json'), 'utf8'));
const W = key.width, H = key.height;
const keyOf = m => [m.keyColor.r, m.keyColor.g, m.keyColor.b];
const ocean = [table2.oceanKey.r, table2.oceanKey.g, table2.oceanKey.b];

check('key map at least 4096x2048, base map the same or twice the size', [
  ...(W >= 4096 && H * 2 === W ? [] : [`key map ${W}x${H}`]),
  ...((base.width === W || base.width === 2 * W) && base.width === 2 * base.height ? [] : [`base map ${base.width}x${base.height}`]),
]);

check('markets.json lists every market of the content once, in order',
  table2.markets.map(m => m.id).join() === COUNTRY_IDS.join() ? [] : ['market ids differ']);

{
  const problems = [];
  const all = table2.markets.map(m => [m.id, keyOf(m)]).concat([['ocean', ocean]]);
  for (let i = 0; i < all.length; i++) for (let j = 0; j < i; j++) {
    const d = Math.max(...all[i][1].map((v, k) => Math.abs(v - all[j][1][k])));
    if (d < 8) problems.push(`${all[i][0]} and ${all[j][0]} keys differ by only ${d}/255`);
  }
  for (const m of table2.markets) {
    if (keyOf(m).every(v => v > 247)) problems.push(`${m.id}: key is white, which means "nothing selected"`);
    if (m.keyColorFloat.slice(0, 3).some((v, k) => Math.abs(v * 255 - keyOf(m)[k]) > 0.05)) problems.push(`${m.id}: float key differs`);
  }
  check('key colours at least 8/255 (0.03) apart in some channel, also from the ocean', problems);
}

// pixel census of the key map
const keyIndex = new Map(table2.markets.map((m, i) => [keyOf(m).join(), i]));
const keyAt = (x, y) => { const k = (y * W + x) * 4; return [key.data[k], key.data[k + 1], key.data[k + 2]]; };
const marketAt = (x, y) => { const c = keyAt(x, y).join(); return keyIndex.has(c) ? keyIndex.get(c) : (c === ocean.join() ? -1 : -2); };
{
  const counts = new Array(table2.markets.length).fill(0);
  let stray = 0, first = null;
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) {
    const m = marketAt(x, y);
    if (m >= 0) counts[m]++;
    else if (m === -2) { stray++; if (!first) first = `${x},${y} = ${keyAt(x, y)}`; }
  }
  check('key map holds only the ocean and market keys (no antialiasing)', stray ? [`${stray} other pixels, first at ${first}`] : []);
  check('every market has pixels on the key map', table2.markets.filter((m, i) => counts[i] === 0).map(m => m.id));
  check('pixel counts in markets.json match the key map', table2.markets.filter((m, i) => counts[i] !== m.keyPixels)
    .map(m => `${m.id}: ${m.keyPixels} listed, ${counts[table2.markets.indexOf(m)]} found`));
}

{
  const mask = readPng('maskkey.png');
  const counts = new Array(table2.markets.length).fill(0);
  let stray = 0;
  for (let i = 0; i < mask.width * mask.height; i++) {
    const c = [mask.data[4 * i], mask.data[4 * i + 1], mask.data[4 * i + 2]].join();
    if (keyIndex.has(c)) counts[keyIndex.get(c)]++;
    else if (c !== ocean.join()) stray++;
  }
  const problems = [];
  if (mask.width !== table2.maskKeyMapSize[0] || mask.height !== table2.maskKeyMapSize[1]) problems.push(`mask key map is ${mask.width}x${mask.height}`);
  if (stray) problems.push(`${stray} pixels that are no key`);
  table2.markets.forEach((m, i) => { if (counts[i] === 0 || counts[i] !== m.maskPixels) problems.push(`${m.id}: ${counts[i]} mask pixels, ${m.maskPixels} listed`); });
  check('mask key map: only keys, every market present, counts as listed', problems);
}

// Every real country of a market shows its market's key within one pixel of one of its own outline
// points. This also catches shapes lost or misplaced across the antimeridian (Russia, Fiji, Alaska).
{
  const problems = [];
  const isoMarket = {};
  table2.markets.forEach((m, i) => m.isoCodes.forEach(iso => { isoMarket[iso] = i; }));
  const found = {};
  for (const s of world.loadShapes()) {
    if (!(s.iso in isoMarket)) continue;
    const mi = isoMarket[s.iso];
    let hit = false, total = 0, good = 0;
    for (const rings of polygonsOf(s.geometry)) {
      for (const p of unwrapRing(rings[0])) {
        if (Math.abs(p[1]) >= 89.9) continue;
        const [x, y] = pixelOf(p[1], p[0], W, H);
        let near = false;
        for (let dy = -1; dy <= 1 && !near; dy++) for (let dx = -1; dx <= 1 && !near; dx++) {
          const yy = y + dy;
          if (yy >= 0 && yy < H && marketAt((x + dx + W) % W, yy) === mi) near = true;
        }
        total++; if (near) good++;
        hit = hit || near;
      }
    }
    found[s.iso] = found[s.iso] || hit;
    // large countries: nearly all of their outline must be backed by their key
    if (total > 200 && good / total < 0.97) problems.push(`${s.name}: only ${good} of ${total} outline points near ${table2.markets[mi].id}`);
  }
  for (const iso in isoMarket) if (!found[iso]) problems.push(`${iso} (${table2.markets[isoMarket[iso]].id}) has no pixel on the key map`);
  check('every real country shows its market key on its own outline', problems);
}

{
  const problems = [];
  const within = (mi, lat, lon, r) => {
    const [x, y] = pixelOf(lat, lon, W, H);
    for (let dy = -r; dy <= r; dy++) for (let dx = -r; dx <= r; dx++) {
      const yy = y + dy;
      if (yy >= 0 && yy < H && marketAt((x + dx + W) % W, yy) === mi) return true;
    }
    return false;
  };
  table2.markets.forEach((m, mi) => {
    if (!within(mi, m.focus.lat, m.focus.lon, 0)) problems.push(`${m.id}: focus ${m.focus.lat},${m.focus.lon} is not on the market`);
    if (!(m.airports.length >= 2 && m.airports.length <= 4)) problems.push(`${m.id}: ${m.airports.length} airports`);
    for (const a of m.airports) {
      if (!within(mi, a.lat, a.lon, 2)) problems.push(`${m.id}: airport ${a.city} (${a.lat},${a.lon}) is not on the market`);
    }
  });
  check('focus points on their market, 2 to 4 airports each within 2 pixels of it', problems);
}

{
  // the base map: land where the key map has land, ocean blue where it has ocean
  const problems = [];
  const f = base.width / W;
  let landBlue = 0, seaNotBlue = 0, n = 0;
  for (let y = 0; y < H; y += 7) for (let x = 0; x < W; x += 7) {
    const m = marketAt(x, y);
    const k = ((y * f) * base.width + x * f) * 4;
    const [r, g, b] = [base.data[k], base.data[k + 1], base.data[k + 2]];
    const blue = b > r + 25 && b > g;
    if (m >= 0 && blue) landBlue++;
    if (m === -1 && Math.abs(y / H - 0.5) < 0.33 && !blue) seaNotBlue++; // leave Antarctica out
    n++;
  }
  if (landBlue > n * 0.002) problems.push(`${landBlue} market samples look like sea on the base map`);
  if (seaNotBlue > n * 0.002) problems.push(`${seaNotBlue} sea samples are not blue on the base map`);
  check('base map agrees with the key map about land and sea', problems);
}

console.log(`\n${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
