#!/usr/bin/env python3
"""Validates the authored perks, perk trees, news, news categories and localisation terms.

Usage: python3 tools/content/check_content.py [--root DIR] [--quiet]
Exit status 0 when no error was found, 1 otherwise. Warnings do not fail the check.
"""
import argparse
import json
import os
import re
import sys

COUNTRY_IDS = ["US", "CA", "ME", "AM", "CB", "BR", "AR", "PE", "CO", "SC", "KZ", "UA", "UK", "FR",
               "GR", "IT", "BL", "BX", "CE", "PL", "SW", "PB", "SP", "RU", "TU", "IR", "NE", "AS",
               "IN", "CH", "KR", "JP", "ESA", "NZ", "AU", "SR", "NA", "EA", "WA", "NI", "PA", "AF",
               "CU", "BE", "SA", "EU"]
FRACTION_IDS = ["US", "CH", "IN", "EU", "BR", "JP", "RU", "UK", "KR", "KZ", "SA", "SW", "NI", "GR"]
INDUSTRY_IDS = ["Electrocars", "Restauration", "Computers", "Smartphones", "Clothes", "Telecom",
                "Cars", "Consoles", "Pharma"]
CURRENCY_TYPES = ["Wons", "DollarsUS", "Yuans", "Euros", "Rupees", "Pounds", "Yens", "Reals",
                  "Pesos", "Tenges", "RoublesBL", "Hryvnias", "DollarsCA", "Dinars", "Zlotys",
                  "Francs", "Krones", "Riyals", "Roubles", "Liras", "RialsIR", "Sums", "DollarsNZ",
                  "DollarsAU", "Rands", "Birrs", "FrancsCFA", "Nairas", "PupiyahPK", "PesosCB",
                  "PesosAR", "Sols", "Laris"]
CONTINENTS = ["Europe", "Asia", "Australia", "Africa", "NorthAmerica", "SouthAmerica"]
PERK_CATEGORIES = ["Science", "Production"]
NEWS_CATEGORIES = ["StateOfEmergency", "Energy", "Laws", "Growth", "Inflation", "Deflation",
                   "Stagnation", "TheFall", "Joke"]
RULE_NAMES = ["REQUARIED_PERKS", "REQUARIED_PERKS_ANY", "REQUARIED_NEWS", "NOT_REQUARIED_PERKS",
              "NOT_REQUAREID_NEWS", "INFLATION", "PERIOD_DECREASE_INFLATION", "MARKET_SHARE",
              "UNEMPLOYMENT", "AMMOUNT_OF_PURCHASED_PERKS", "WEALTH",
              "WEALTH_DECREASED_FROM_INITIAL", "PRODUCTION_DECREASED_FROM_INITIAL", "CHECK_DATE",
              "PROBABILITY", "PERIOD_AFTER_NEWS", "PERIOD_AFTER_START", "EVERY_MONTHS",
              "PERIOD_AFTER_PERKS", "PERIOD_AFTER_LAST_PURCHASED", "PRODUCTION_FACTOR",
              "TRADE_CONCLUDED_EXEPT_VALUE", "ALL_PERKS_ARE_PURCHASED"]
EFFECT_FIELDS = ["Price", "Q\u0421", "K", "NeutralizationOfNewsProbability", "\u0421ancelEmbargo",
                 "Inflation"]
VALUE_TYPES = ["Percent", "Number"]
FILTER_NAMES = ["POOR_COUNTRIES", "RICH_COUNTRIES", "RURAL_COUNTRIES", "URBANIZED_COUNTRIES",
                "COLD_COUNTRIES", "INNOVATIONVALUES_COUNTRIES", "MIXEDVALUES_COUNTRIES",
                "MODERATE_COUNTRIES", "TRANSITION_COUNTRIES", "TRADITION_COUNTRIES",
                "WARM_COUNTRIES", "CONTINENT_COUNTRIES", "SELECTED_COUNTRIES",
                "RANDOM_ALIVE_ENEMY", "RANDOM_CONTINENT_COUNTRIES", "PLAYER_COUNTRIES",
                "NOT_TRADING_COUNTRIES", "ALL_ALIVE_ENEMIES", "RANDOM_COUNTRIES"]
PERIODS = {"None": 0, "Day": 1, "Month": 2, "Year": 3, "Week": 4}
REPEATS = ["Empty", "OneMonth", "OneYear", "Endless", "While"]
WHILE_PARAMS = ["Inflation"]
WHILE_VALUE_TYPES = ["Empty", "MoreThan", "LessThan", "Equals", "MoreThanOrEquals",
                     "LessThanOrEquals"]
GLOBAL_PARAMS = ["PLAYER_COUNTRY", "KEYRATE_PLUS_TWO"]

# Fixed terms the game's screens name, with the number of composite arguments they are given:
# one list, data/l10n/fixed_terms.tsv, shared with the game's own content check.
def load_fixed_terms(root):
    terms = {}
    path = os.path.join(root, "data", "l10n", "fixed_terms.tsv")
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if n == 1 or not line or line.startswith("#"):
                continue
            key, args = line.split("\t")
            terms[key] = int(args)
    return terms


FIXED_TERMS = load_fixed_terms(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_DIFFICULTY_GRADES = [1, 2, 3, 4, 5]

INT_RE = re.compile(r"^\s*[+-]?\d+\s*$")
DEC_RE = re.compile(r"^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$")
TOKEN_RE = re.compile(r"\{(\d+)(?:[,:][^{}]*)?\}|\{\[([A-Z_]+)\]\}")


class Report:
    def __init__(self, quiet):
        self.errors = []
        self.warnings = []
        self.quiet = quiet

    def err(self, where, msg):
        self.errors.append("%s: %s" % (where, msg))

    def warn(self, where, msg):
        self.warnings.append("%s: %s" % (where, msg))


def is_int(s):
    return isinstance(s, str) and bool(INT_RE.match(s))


def is_dec(s):
    return isinstance(s, str) and bool(DEC_RE.match(s))


def id_list(s):
    """Pieces of an id list, or None when a piece is not an integer."""
    if not isinstance(s, str) or s.strip() == "":
        return None
    pieces = s.split(",")
    if not all(is_int(p) for p in pieces):
        return None
    return [int(p) for p in pieces]



def ids_and_rest(par):
    """'id,id,...;rest' -> (ids or None, rest)."""
    parts = par.split(";")
    if len(parts) != 2:
        return None, ""
    return id_list(parts[0]), parts[1]

def period_ok(s):
    parts = s.split(".")
    return len(parts) == 3 and all(re.match(r"^\s*\d+\s*$", p) for p in parts)


def compared(s, numeric):
    if s[:1] in "<>=":
        s = s[1:]
    return numeric(s)


class Ctx:
    def __init__(self, rep, perks, news):
        self.rep = rep
        self.perks = perks        # id -> record
        self.news = news          # id -> record


def check_rule(ctx, where, rule, owner_industries, is_perk):
    rep = ctx.rep
    if not isinstance(rule, dict):
        rep.err(where, "rule is not an object")
        return
    for key in rule:
        if key not in ("RuleName", "ParamType", "Params", "//"):
            rep.err(where, "unknown rule key %r" % key)
    name = rule.get("RuleName")
    par = rule.get("Params", "")
    if name not in RULE_NAMES:
        rep.err(where, "unknown RuleName %r" % (name,))
        return
    if rule.get("ParamType", "Empty") not in WHILE_VALUE_TYPES:
        rep.err(where, "%s: bad ParamType %r" % (name, rule.get("ParamType")))
    if not isinstance(par, str):
        rep.err(where, "%s: Params must be a string" % name)
        return
    w = "%s %s(%r)" % (where, name, par)

    def need_perks(ids):
        for i in ids:
            if i not in ctx.perks:
                rep.err(w, "unknown perk id %d" % i)

    def need_news(ids):
        for i in ids:
            if i not in ctx.news:
                rep.err(w, "unknown news id %d" % i)
            else:
                missing = [ind for ind in owner_industries if ind not in ctx.news[i].get("industries", [])]
                if missing and name in ("REQUARIED_NEWS", "PERIOD_AFTER_NEWS"):
                    rep.err(w, "news %d is never released in %s, so this condition never holds there"
                            % (i, ", ".join(missing)))

    if name in ("REQUARIED_PERKS", "REQUARIED_PERKS_ANY", "NOT_REQUARIED_PERKS"):
        ids = id_list(par)
        if ids is None:
            rep.err(w, "expected a list of perk ids separated by ','")
            return
        need_perks(ids)
        if name == "REQUARIED_PERKS_ANY":
            for ind in owner_industries:
                if not any(i in ctx.perks and ind in ctx.perks[i].get("industries", []) for i in ids):
                    rep.err(w, "none of the listed perks exists in %s, so it never holds there" % ind)
    elif name in ("REQUARIED_NEWS", "NOT_REQUAREID_NEWS"):
        ids = id_list(par)
        if ids is None:
            rep.err(w, "expected a list of news ids separated by ','")
            return
        need_news(ids)
    elif name in ("INFLATION", "PRODUCTION_FACTOR"):
        if not compared(par, is_dec):
            rep.err(w, "expected an optional '<', '>' or '=' and a decimal number")
    elif name == "UNEMPLOYMENT":
        if not compared(par, is_dec):
            rep.err(w, "expected an optional '<', '>' or '=' and a decimal percentage")
    elif name == "MARKET_SHARE":
        if not compared(par, is_int):
            rep.err(w, "expected an optional '<', '>' or '=' and an integer percentage")
    elif name == "PERIOD_DECREASE_INFLATION":
        if not is_int(par) or int(par) < 1:
            rep.err(w, "expected a whole number of months, at least 1")
    elif name == "AMMOUNT_OF_PURCHASED_PERKS":
        ids, rest = ids_and_rest(par)
        if ids is None or not is_int(rest):
            rep.err(w, "expected 'id,id,...;count'")
            return
        need_perks(ids)
        if not 0 <= int(rest) <= len(ids):
            rep.err(w, "count %s is outside 0..%d" % (rest, len(ids)))
    elif name == "WEALTH":
        if not is_dec(par):
            rep.err(w, "expected a decimal number")
    elif name in ("WEALTH_DECREASED_FROM_INITIAL", "PRODUCTION_DECREASED_FROM_INITIAL"):
        if not is_int(par) or not 0 <= int(par) <= 100:
            rep.err(w, "expected a whole percentage 0..100")
    elif name == "CHECK_DATE":
        parts = par.split(".")
        if len(parts) < 2 or not all(is_int(p) for p in parts):
            rep.err(w, "expected 'day.month'")
            return
        d, m = int(parts[0]), int(parts[1])
        days = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
        if not (1 <= m <= 12 and 1 <= d <= days[m - 1]):
            rep.err(w, "no such day of the year (February has 28 days in the calendar)")
    elif name == "PROBABILITY":
        if not is_int(par) or not 1 <= int(par) <= 100:
            rep.err(w, "expected a whole percentage 1..100 (0 never holds)")
    elif name == "PERIOD_AFTER_NEWS":
        parts = par.split(",", 1)
        if len(parts) != 2 or not is_int(parts[0]) or not period_ok(parts[1]):
            rep.err(w, "expected 'newsId,day.month.year'")
            return
        need_news([int(parts[0])])
    elif name in ("PERIOD_AFTER_START", "PERIOD_AFTER_LAST_PURCHASED"):
        if not period_ok(par):
            rep.err(w, "expected a period 'day.month.year'")
    elif name == "EVERY_MONTHS":
        if not is_int(par) or not 1 <= int(par) <= 12:
            rep.err(w, "expected a whole number of months 1..12")
    elif name == "PERIOD_AFTER_PERKS":
        ids, rest = ids_and_rest(par)
        if ids is None or not period_ok(rest):
            rep.err(w, "expected 'id,id,...;day.month.year'")
            return
        need_perks(ids)
    elif name == "TRADE_CONCLUDED_EXEPT_VALUE":
        if not is_int(par) or int(par) < 0:
            rep.err(w, "expected a whole number, at least 0")


def filter_terms(filters):
    """(guaranteed, maximum or None) number of term keys the filter chain appends."""
    guaranteed = 0
    variable = False
    narrowed = False
    for f in filters:
        name = f.get("CountriesFilter")
        if name == "PLAYER_COUNTRIES":
            guaranteed += 1
        elif name == "RANDOM_COUNTRIES":
            guaranteed += 3
        elif name == "RANDOM_ALIVE_ENEMY":
            if narrowed:
                variable = True
            else:
                guaranteed += 1
            narrowed = True
        elif name == "RANDOM_CONTINENT_COUNTRIES":
            if narrowed:
                variable = True
            else:
                guaranteed += 1
            narrowed = True
        elif name == "NOT_TRADING_COUNTRIES":
            variable = True
        elif name == "ALL_ALIVE_ENEMIES":
            pass  # a rival economy stays alive while the game runs
        else:
            narrowed = True
    return guaranteed, variable


def check_effect(ctx, where, effect, owner_industries, is_perk):
    rep = ctx.rep
    if not isinstance(effect, dict) or not isinstance(effect.get("EffectParams", []), list):
        rep.err(where, "effect must be {\"EffectParams\": [...]}")
        return []
    params = effect.get("EffectParams", [])
    info = []
    seen_periodic = False
    for i, ep in enumerate(params):
        w = "%s effect %d" % (where, i)
        if not isinstance(ep, dict):
            rep.err(w, "not an object")
            continue
        for key in ep:
            if key not in ("ParamType", "Value", "ValueType", "Rules", "Filters", "Periodicity", "//"):
                rep.err(w, "unknown key %r" % key)
        field = ep.get("ParamType")
        if field not in EFFECT_FIELDS:
            hint = ""
            if field in ("QC", "CancelEmbargo"):
                hint = " (must be spelled with the Cyrillic capital letter U+0421)"
            rep.err(w, "unknown ParamType %r%s" % (field, hint))
        value = ep.get("Value", "")
        if not isinstance(value, str):
            rep.err(w, "Value must be a string")
            value = ""
        if field in ("Price", "Q\u0421", "K", "Inflation"):
            if not is_dec(value):
                rep.err(w, "Value %r is not a decimal number" % value)
            elif float(value) == 0:
                rep.warn(w, "Value 0 changes nothing")
        elif field == "NeutralizationOfNewsProbability":
            parts = value.split(",")
            if not (1 <= len(parts) <= 2 and all(is_int(p) for p in parts)):
                rep.err(w, "Value %r must be 'newsId' or 'newsId,percent'" % value)
            else:
                nid = int(parts[0])
                if nid not in ctx.news:
                    rep.err(w, "neutralises unknown news id %d" % nid)
                if len(parts) == 2 and not 0 <= int(parts[1]) <= 100:
                    rep.err(w, "percentage %s outside 0..100" % parts[1])
        elif field == "\u0421ancelEmbargo":
            if value.strip() == "":
                rep.err(w, "an empty Value does nothing")
        if ep.get("ValueType", "Percent") not in VALUE_TYPES:
            rep.err(w, "unknown ValueType %r" % ep.get("ValueType"))
        rules = ep.get("Rules", [])
        if not isinstance(rules, list):
            rep.err(w, "Rules must be a list")
            rules = []
        if rules and is_perk:
            rep.warn(w, "effect rules of a perk are never evaluated")
        for j, r in enumerate(rules):
            check_rule(ctx, "%s rule %d" % (w, j), r, owner_industries, is_perk)
        filters = ep.get("Filters", [])
        if not isinstance(filters, list):
            rep.err(w, "Filters must be a list")
            filters = []
        for j, f in enumerate(filters):
            fw = "%s filter %d" % (w, j)
            if not isinstance(f, dict):
                rep.err(fw, "not an object")
                continue
            name = f.get("CountriesFilter")
            fp = f.get("FilterParam", "")
            if name not in FILTER_NAMES:
                rep.err(fw, "unknown CountriesFilter %r" % (name,))
                continue
            if f.get("FilterParamType", "Empty") not in WHILE_VALUE_TYPES:
                rep.err(fw, "bad FilterParamType %r" % f.get("FilterParamType"))
            if name in ("CONTINENT_COUNTRIES", "SELECTED_COUNTRIES"):
                names = CONTINENTS if name == "CONTINENT_COUNTRIES" else COUNTRY_IDS
                pieces = [p.strip() for p in fp.split(",")] if isinstance(fp, str) else [""]
                for p in pieces:
                    if not (p in names or (p.isdigit() and int(p) < len(names))):
                        rep.err(fw, "%r names no member for %s" % (p, name))
            elif name == "RANDOM_COUNTRIES":
                if not is_int(fp):
                    rep.err(fw, "FilterParam must be an integer")
            elif fp not in ("", None):
                rep.warn(fw, "%s ignores its parameter %r" % (name, fp))
        per = ep.get("Periodicity", {})
        if not isinstance(per, dict):
            rep.err(w, "Periodicity must be an object")
            per = {}
        period = per.get("Period", "None")
        if period == 0:
            period = "None"
        rep_kind = per.get("Repeatability", "Empty")
        if period not in PERIODS:
            rep.err(w, "unknown Period %r" % (period,))
        if rep_kind not in REPEATS:
            rep.err(w, "unknown Repeatability %r" % (rep_kind,))
        if per.get("While", "Inflation") not in WHILE_PARAMS:
            rep.err(w, "unknown While %r" % per.get("While"))
        if per.get("WhileValueType", "Empty") not in WHILE_VALUE_TYPES:
            rep.err(w, "unknown WhileValueType %r" % per.get("WhileValueType"))
        periodic = rep_kind not in ("Empty", None)
        if periodic:
            if is_perk:
                rep.err(w, "a perk effect cannot repeat: purchases apply effects once")
            if period == "None":
                rep.err(w, "a repeating effect needs a Period (Day, Week, Month or Year)")
            if rep_kind == "While":
                if not is_int(per.get("WhileValue", "")):
                    rep.err(w, "While repetition needs an integer WhileValue")
                if per.get("WhileValueType", "Empty") in ("Empty", "Equals"):
                    rep.err(w, "While with WhileValueType %s never ends; use Endless"
                            % per.get("WhileValueType", "Empty"))
            seen_periodic = True
        else:
            if period not in ("None",):
                rep.warn(w, "Period %s without a Repeatability is never repeated" % period)
            if seen_periodic and not is_perk:
                rep.err(w, "non-repeating effect after a repeating one is never applied at release "
                           "and keeps the news in the periodic list for ever")
        info.append({"periodic": periodic, "rules": bool(rules), "filters": filters,
                     "field": field, "value": value})
    return info


def read_json(rep, path, required=True):
    if not os.path.exists(path):
        if required:
            rep.err(path, "missing")
        return None
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        rep.err(path, "does not parse: %s" % e)
        return None


def unescape(s):
    return s.replace("\\n", "\n").replace("\\t", "\t").replace("\\\\", "\\")


def read_terms(rep, l10n):
    langs = read_json(rep, os.path.join(l10n, "languages.json"))
    codes = []
    if isinstance(langs, list) and langs:
        for i, l in enumerate(langs):
            if not isinstance(l, dict) or not l.get("code") or not l.get("name"):
                rep.err("languages.json", "entry %d needs 'code' and 'name'" % i)
            else:
                codes.append(l.get("column", l["code"]))
        if codes and codes[0] != "en":
            rep.err("languages.json", "English must be the first language")
        if len(set(codes)) != len(codes):
            rep.err("languages.json", "duplicate language")
    else:
        rep.err("languages.json", "must be a non-empty list")
    path = os.path.join(l10n, "terms.tsv")
    terms = {}
    if not os.path.exists(path):
        rep.err(path, "missing")
        return codes, terms
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        rep.err("terms.tsv", "empty")
        return codes, terms
    header = lines[0].split("\t")
    if header[0] != "Key":
        rep.err("terms.tsv", "first column must be 'Key'")
    for c in codes:
        if c not in header:
            rep.err("terms.tsv", "no column for language %r" % c)
    for n, line in enumerate(lines[1:], start=2):
        cells = line.rstrip("\r").split("\t")
        if len(cells) != len(header):
            rep.err("terms.tsv line %d" % n, "has %d cells, header has %d" % (len(cells), len(header)))
            continue
        key = cells[0]
        if key in terms:
            rep.err("terms.tsv line %d" % n, "duplicate key %r" % key)
        row = {}
        for c in codes:
            if c in header:
                v = cells[header.index(c)]
                if v.strip() == "":
                    rep.err("terms.tsv line %d" % n, "%r has no %s text" % (key, c))
                row[c] = unescape(v)
        terms[key] = row
    return codes, terms


def tokens(text):
    """(positional indices, global names, stray brace found)."""
    idx, names = set(), set()
    rest = TOKEN_RE.sub("", text)
    for m in TOKEN_RE.finditer(text):
        if m.group(1) is not None:
            idx.add(int(m.group(1)))
        else:
            names.add(m.group(2))
    return idx, names, ("{" in rest or "}" in rest)


def record_industries(rep, where, record, twice_is_error):
    """The known industries a perk or news names; reports a missing, empty or unknown list."""
    inds = record.get("industries", [])
    if not isinstance(inds, list) or not inds:
        rep.err(where, "industries must be a non-empty list")
        inds = []
    for ind in inds:
        if ind not in INDUSTRY_IDS:
            rep.err(where, "unknown industry %r" % (ind,))
    if twice_is_error and len(set(inds)) != len(inds):
        rep.err(where, "industry listed twice")
    return [i for i in inds if i in INDUSTRY_IDS]


def check(root, quiet=False):
    rep = Report(quiet)
    content = os.path.join(root, "data", "content")
    l10n = os.path.join(root, "data", "l10n")
    perks_raw = read_json(rep, os.path.join(content, "perks.json")) or []
    news_raw = read_json(rep, os.path.join(content, "news.json")) or []
    cats_raw = read_json(rep, os.path.join(content, "news_categories.json")) or []
    trees_raw = read_json(rep, os.path.join(content, "perk_trees.json")) or []
    countries_raw = read_json(rep, os.path.join(content, "countries.json"), required=False)
    codes, terms = read_terms(rep, l10n)

    # ---- ids
    perks, news = {}, {}
    for kind, raw, store in (("perk", perks_raw, perks), ("news", news_raw, news)):
        if not isinstance(raw, list):
            rep.err(kind, "file must hold a JSON array")
            continue
        for i, rec in enumerate(raw):
            if not isinstance(rec, dict):
                rep.err("%s #%d" % (kind, i), "not an object")
                continue
            rid = rec.get("id")
            if not isinstance(rid, int) or isinstance(rid, bool):
                rep.err("%s #%d" % (kind, i), "id must be an integer, got %r" % (rid,))
                continue
            if rid in store:
                rep.err("%s %d" % (kind, rid), "duplicate id")
                continue
            if kind == "perk" and rid <= 0:
                rep.err("perk %d" % rid, "perk ids must be above 0 (0 means no perk bought)")
            store[rid] = rec
    ctx = Ctx(rep, perks, news)
    used_terms = {}

    def use(key, args, where, live=False):
        used_terms[key] = (args, where, live)

    # ---- perks
    for pid, p in perks.items():
        w = "perk %d" % pid
        for key in p:
            if key not in ("id", "category", "price", "icon", "industries", "rules", "exclusion",
                           "effect", "//"):
                rep.err(w, "unknown key %r" % key)
        if p.get("category") not in PERK_CATEGORIES:
            rep.err(w, "unknown category %r" % p.get("category"))
        price = p.get("price")
        if not isinstance(price, int) or isinstance(price, bool) or price <= 0:
            rep.err(w, "price must be a positive integer")
        inds = record_industries(rep, w, p, twice_is_error=True)
        for j, r in enumerate(p.get("rules", [])):
            check_rule(ctx, "%s rule %d" % (w, j), r, inds, True)
        for x in p.get("exclusion", []):
            if not isinstance(x, int) or x not in perks:
                rep.err(w, "exclusion names unknown perk %r" % (x,))
            elif x == pid:
                rep.err(w, "excludes itself")
            elif not set(inds) & set(perks[x].get("industries", [])):
                rep.err(w, "exclusion %d shares no industry with it" % x)
        if not p.get("effect", {}).get("EffectParams"):
            rep.warn(w, "has no effect")
        check_effect(ctx, w, p.get("effect", {}), inds, True)
        use("Perks/%d/Name" % pid, 0, w)
        use("Perks/%d/Description" % pid, 0, w)

    # ---- reachability, per industry and category
    def prereq_edges(p, in_tree):
        edges = []
        for r in p.get("rules", []):
            name, par = r.get("RuleName"), r.get("Params", "")
            lst = None
            if name in ("REQUARIED_PERKS", "REQUARIED_PERKS_ANY"):
                lst = id_list(par)
            elif name in ("PERIOD_AFTER_PERKS", "AMMOUNT_OF_PURCHASED_PERKS"):
                lst = id_list(par.split(";")[0])
            for i in lst or []:
                if i in in_tree:
                    edges.append(i)
        return edges

    for ind in INDUSTRY_IDS:
        offered = {pid for pid, p in perks.items() if ind in p.get("industries", [])}
        reach = set()
        changed = True

        def all_required(pid, seen=None):
            seen = seen if seen is not None else set()
            for r in perks[pid].get("rules", []):
                if r.get("RuleName") in ("REQUARIED_PERKS", "PERIOD_AFTER_PERKS"):
                    for i in id_list(r.get("Params", "").split(";")[0]) or []:
                        if i in offered and i not in seen:
                            seen.add(i)
                            all_required(i, seen)
            return seen

        def can_buy(pid):
            p = perks[pid]
            for r in p.get("rules", []):
                name, par = r.get("RuleName"), r.get("Params", "")
                if name in ("REQUARIED_PERKS", "PERIOD_AFTER_PERKS"):
                    lst = id_list(par.split(";")[0]) or []
                    if any(i in offered and i not in reach for i in lst):
                        return False
                elif name == "REQUARIED_PERKS_ANY":
                    lst = id_list(par) or []
                    if not any(i in reach for i in lst):
                        return False
                elif name == "AMMOUNT_OF_PURCHASED_PERKS":
                    parts = par.split(";")
                    lst = id_list(parts[0]) or []
                    if len(parts) == 2 and is_int(parts[1]):
                        if sum(1 for i in lst if i in reach) < int(parts[1]):
                            return False
                elif name in ("REQUARIED_NEWS",):
                    lst = id_list(par) or []
                    if any(i not in news or ind not in news[i].get("industries", []) for i in lst):
                        return False
            return True

        while changed:
            changed = False
            for pid in sorted(offered - reach):
                if can_buy(pid):
                    reach.add(pid)
                    changed = True
        for pid in sorted(offered):
            if pid not in reach:
                rep.err("perk %d" % pid, "can never be bought in %s: its prerequisites cannot be met" % ind)
                continue
            req = all_required(pid)
            forbidden = set()
            for r in perks[pid].get("rules", []):
                if r.get("RuleName") == "NOT_REQUARIED_PERKS":
                    forbidden |= set(id_list(r.get("Params", "")) or [])
            if forbidden & (req | {pid}):
                rep.err("perk %d" % pid, "in %s it both requires and forbids perk(s) %s"
                        % (ind, sorted(forbidden & (req | {pid}))))
            for a in req:
                for b in req:
                    if a < b and b in perks[a].get("exclusion", []) and a in perks[b].get("exclusion", []):
                        rep.err("perk %d" % pid, "can never be bought in %s: it needs both %d and %d, which exclude each other"
                                % (ind, a, b))

    # ---- perk trees
    if not isinstance(trees_raw, list):
        rep.err("perk_trees.json", "must be a JSON array")
        trees_raw = []
    seen_trees = set()
    for t_i, tree in enumerate(trees_raw):
        ind, cat = tree.get("industry"), tree.get("category")
        w = "perk tree %s/%s" % (ind, cat)
        if ind not in INDUSTRY_IDS or cat not in PERK_CATEGORIES:
            rep.err("perk tree #%d" % t_i, "unknown industry or category %r/%r" % (ind, cat))
            continue
        if (ind, cat) in seen_trees:
            rep.err(w, "defined twice")
        seen_trees.add((ind, cat))
        canvas = tree.get("canvas", {})
        cw, ch = canvas.get("width", 1920), canvas.get("height", 1080)
        expected = {pid for pid, p in perks.items()
                    if ind in p.get("industries", []) and p.get("category") == cat}
        if len(expected) < 12:
            rep.err(w, "has %d perks, at least 12 are wanted" % len(expected))
        slots = {}
        positions = []
        for s in tree.get("slots", []):
            pid = s.get("perk")
            if pid in slots:
                rep.err(w, "perk %r has two slots" % (pid,))
            if pid not in expected:
                rep.err(w, "slot for perk %r, which is not a %s perk of %s" % (pid, cat, ind))
            x, y = s.get("x"), s.get("y")
            if not all(isinstance(v, (int, float)) for v in (x, y)) or not (0 <= x <= cw and 0 <= y <= ch):
                rep.err(w, "slot of perk %r lies outside the %dx%d canvas" % (pid, cw, ch))
            else:
                for (ox, oy, op) in positions:
                    if abs(ox - x) < 100 and abs(oy - y) < 100:
                        rep.err(w, "slots of perks %r and %r overlap" % (op, pid))
                positions.append((x, y, pid))
            slots[pid] = s
        for pid in sorted(expected - set(slots)):
            rep.err(w, "perk %d has no slot" % pid)
        links = set()
        for l in tree.get("links", []):
            a, b = l.get("from"), l.get("to")
            if a not in slots or b not in slots:
                rep.err(w, "link %r -> %r joins a perk without a slot" % (a, b))
            if (a, b) in links:
                rep.err(w, "link %r -> %r twice" % (a, b))
            links.add((a, b))
        wanted = set()
        for pid in expected:
            for src in prereq_edges(perks[pid], expected):
                wanted.add((src, pid))
        for a, b in sorted(wanted - links):
            rep.err(w, "prerequisite %d of perk %d has no link" % (a, b))
        for a, b in sorted(links - wanted):
            rep.err(w, "link %r -> %r matches no prerequisite rule" % (a, b))
    for ind in INDUSTRY_IDS:
        for cat in PERK_CATEGORIES:
            if (ind, cat) not in seen_trees:
                rep.err("perk_trees.json", "no tree for %s/%s" % (ind, cat))

    # ---- news categories
    cat_seen = set()
    if not isinstance(cats_raw, list):
        rep.err("news_categories.json", "must be a JSON array")
        cats_raw = []
    for c in cats_raw:
        name = c.get("category") if isinstance(c, dict) else None
        if name not in NEWS_CATEGORIES:
            rep.err("news_categories.json", "unknown category %r" % (name,))
        elif name in cat_seen:
            rep.err("news_categories.json", "category %s twice" % name)
        cat_seen.add(name)

    # ---- news
    kinds = set()
    neutralisers = 0
    per_cat = {}
    for nid, n in news.items():
        w = "news %d" % nid
        for key in n:
            if key not in ("id", "category", "industries", "rules", "effect", "//"):
                rep.err(w, "unknown key %r" % key)
        cat = n.get("category")
        if cat not in NEWS_CATEGORIES:
            rep.err(w, "unknown category %r" % (cat,))
        elif cat not in cat_seen:
            rep.err(w, "category %s has no news_categories record" % cat)
        per_cat[cat] = per_cat.get(cat, 0) + 1
        joke = cat == "Joke"
        if joke and nid <= 0:
            rep.err(w, "a joke news needs an id above 0")
        inds = record_industries(rep, w, n, twice_is_error=False)
        rules = n.get("rules", [])
        if joke and rules:
            rep.warn(w, "joke news rules are never evaluated")
        for j, r in enumerate(rules):
            check_rule(ctx, "%s rule %d" % (w, j), r, inds, False)
            if r.get("RuleName") in ("REQUARIED_NEWS", "PERIOD_AFTER_NEWS"):
                if nid in (id_list(r.get("Params", "").split(",")[0] if r.get("RuleName") == "PERIOD_AFTER_NEWS"
                                   else r.get("Params", "")) or []):
                    rep.err(w, "waits for its own release")
        info = check_effect(ctx, w, n.get("effect", {}), inds, False)
        # terms collected at release: non-repeating effects before the first repeating one;
        # an effect with rules may be skipped, and it stops all later ones.
        guaranteed, variable, uncertain = 0, False, False
        for e in info:
            if e["periodic"]:
                break
            if e["rules"]:
                uncertain = True
            g, v = filter_terms(e["filters"])
            if uncertain and (g or v):
                variable = True
            else:
                guaranteed += g
            variable = variable or v
            if e["field"] == "NeutralizationOfNewsProbability":
                neutralisers += 1
        for e in info:
            if e["periodic"]:
                pass
        per_kinds = [p.get("Periodicity", {}).get("Repeatability", "Empty")
                     for p in n.get("effect", {}).get("EffectParams", []) if isinstance(p, dict)]
        kinds |= set(per_kinds)
        use("News/%d/Name" % nid, 0, w, live=True)
        if joke:
            use("News/%d/Description" % nid, 0, w, live=True)
        else:
            use("News/%d/Description" % nid, guaranteed, w)
            if variable:
                used_terms["News/%d/Description" % nid] = (0 if guaranteed == 0 else guaranteed,
                                                           w + " (filter names vary in number)", False)
    ordinary = sum(v for c, v in per_cat.items() if c != "Joke")
    if ordinary < 80:
        rep.err("news.json", "%d ordinary news, at least 80 are wanted" % ordinary)
    if per_cat.get("Joke", 0) < 20:
        rep.err("news.json", "%d joke news, at least 20 are wanted" % per_cat.get("Joke", 0))
    for c in NEWS_CATEGORIES:
        if not per_cat.get(c):
            rep.err("news.json", "no news in category %s" % c)
    for kind in ("OneMonth", "OneYear", "While", "Endless"):
        if kind not in kinds:
            rep.err("news.json", "no effect repeats with %s" % kind)
    if not neutralisers:
        rep.err("news.json", "no neutralising news")

    # ---- world and fixed terms
    for c in COUNTRY_IDS:
        use("Countries/%s/Title" % c, 0, "CountryId")
    for f in FRACTION_IDS:
        use("Fractions/%s/Title" % f, 0, "FractionId")
        use("Fractions/%s/Currency" % f, 0, "FractionId")
    for i in INDUSTRY_IDS:
        use("Industries/%s/Title" % i, 0, "IndustryId")
    for c in CURRENCY_TYPES:
        use("Currencies/%s" % c, 0, "CurrencyType")
    for c in CONTINENTS:
        use("Continents/%s" % c, 0, "Continent")
    grades = DEFAULT_DIFFICULTY_GRADES
    if isinstance(countries_raw, list):
        grades = sorted({c.get("difficulty") for c in countries_raw if isinstance(c, dict)
                         and isinstance(c.get("difficulty"), int)}) or grades
    for g in grades:
        use("CommonUI/FractionInfo/Difficulty/%d" % g, 0, "country difficulty", live=True)
    for key, args in FIXED_TERMS.items():
        use(key, args, "screens", live=True)

    for key, (args, where, live) in sorted(used_terms.items()):
        if key not in terms:
            rep.err("terms", "missing term %r (used by %s)" % (key, where))
    for key, row in sorted(terms.items()):
        if key not in used_terms:
            rep.err("terms", "unused term %r" % key)
            continue
        args, where, live = used_terms[key]
        sets = {}
        for lang in codes:
            text = row.get(lang, "")
            idx, names, stray = tokens(text)
            sets[lang] = (idx, names)
            if stray:
                rep.err("terms %r [%s]" % (key, lang), "stray '{' or '}' breaks text formatting")
            for i in idx:
                if i >= args:
                    rep.err("terms %r [%s]" % (key, lang),
                            "uses {%d} but only %d argument(s) are given (%s)" % (i, args, where))
            for nm in names:
                if nm not in GLOBAL_PARAMS:
                    rep.err("terms %r [%s]" % (key, lang), "unknown global parameter %r" % nm)
                elif not live:
                    rep.err("terms %r [%s]" % (key, lang),
                            "global parameter {[%s]} is not replaced in this text" % nm)
        base = sets.get(codes[0]) if codes else None
        for lang in codes[1:]:
            if sets[lang] != base:
                rep.err("terms %r" % key, "placeholders differ: %s has %s, %s has %s"
                        % (codes[0], sorted(base[0]) + sorted(base[1]), lang,
                           sorted(sets[lang][0]) + sorted(sets[lang][1])))

    # ---- summary
    if not quiet:
        for wmsg in rep.warnings:
            print("warning: " + wmsg)
    for e in rep.errors:
        print("error: " + e)
    n_trees = len(seen_trees)
    print("checked %d perks in %d trees, %d news (%d ordinary, %d joke), %d news categories, "
          "%d terms x %d languages: %d error(s), %d warning(s)"
          % (len(perks), n_trees, len(news), ordinary, per_cat.get("Joke", 0), len(cat_seen),
             len(terms), len(codes), len(rep.errors), len(rep.warnings)))
    return 1 if rep.errors else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    ap.add_argument("--quiet", action="store_true", help="do not list warnings")
    a = ap.parse_args()
    sys.exit(check(a.root, a.quiet))


if __name__ == "__main__":
    main()
