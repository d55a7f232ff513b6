#!/usr/bin/env python3
"""Writes a complete but made-up content set: every country market, industry and rival profile
with plausible invented figures. It writes the small test fixture (tests/fixtures/content); the
game's own content in data/content is authored separately and must not be overwritten by it.

    tools/make_placeholder_content.py OUT_DIR [--fixture]

--fixture writes the small test variant: three factions and a few perks and news.
"""
import colorsys
import json
import os
import sys

COUNTRIES = ["US", "CA", "ME", "AM", "CB", "BR", "AR", "PE", "CO", "SC", "KZ", "UA", "UK", "FR", "GR", "IT",
             "BL", "BX", "CE", "PL", "SW", "PB", "SP", "RU", "TU", "IR", "NE", "AS", "IN", "CH", "KR", "JP",
             "ESA", "NZ", "AU", "SR", "NA", "EA", "WA", "NI", "PA", "AF", "CU", "BE", "SA"]
DEVELOPED = {"US", "CA", "UK", "FR", "GR", "IT", "BX", "SW", "PB", "SP", "JP", "KR", "AU", "NZ", "CE"}
TRANSITIONAL = {"RU", "KZ", "UA", "BL", "PL", "TU", "CH", "BR", "AR", "ME", "SA", "IR", "CU"}
CONTINENT = {
    "US": "NorthAmerica", "CA": "NorthAmerica", "ME": "NorthAmerica", "AM": "NorthAmerica", "CB": "NorthAmerica",
    "CU": "NorthAmerica", "BR": "SouthAmerica", "AR": "SouthAmerica", "PE": "SouthAmerica", "CO": "SouthAmerica",
    "SC": "SouthAmerica", "AU": "Australia", "NZ": "Australia", "SR": "Africa", "NA": "Africa", "EA": "Africa",
    "WA": "Africa", "NI": "Africa", "AF": "Africa", "BE": "Africa", "SA": "Asia", "KZ": "Asia", "TU": "Asia",
    "IR": "Asia", "NE": "Asia", "AS": "Asia", "IN": "Asia", "CH": "Asia", "KR": "Asia", "JP": "Asia",
    "ESA": "Asia", "PA": "Asia", "RU": "Europe"}
CURRENCY = {
    "US": "DollarsUS", "CA": "DollarsCA", "ME": "Pesos", "AM": "DollarsUS", "CB": "PesosCB", "CU": "PesosCB",
    "BR": "Reals", "AR": "PesosAR", "PE": "Sols", "CO": "Pesos", "SC": "Pesos", "KZ": "Tenges", "UA": "Hryvnias",
    "UK": "Pounds", "BL": "RoublesBL", "PL": "Zlotys", "SW": "Krones", "RU": "Roubles", "TU": "Liras",
    "IR": "RialsIR", "NE": "Dinars", "AS": "Sums", "IN": "Rupees", "CH": "Yuans", "KR": "Wons", "JP": "Yens",
    "ESA": "DollarsUS", "NZ": "DollarsNZ", "AU": "DollarsAU", "SR": "Rands", "NA": "Dinars", "EA": "Birrs",
    "WA": "FrancsCFA", "NI": "Nairas", "PA": "PupiyahPK", "AF": "FrancsCFA", "BE": "Francs", "SA": "Riyals",
    "GR": "Euros", "FR": "Euros", "IT": "Euros", "BX": "Euros", "CE": "Euros", "PB": "Euros", "SP": "Euros"}
ALL_CURRENCIES = ["Wons", "DollarsUS", "Yuans", "Euros", "Rupees", "Pounds", "Yens", "Reals", "Pesos", "Tenges",
                  "RoublesBL", "Hryvnias", "DollarsCA", "Dinars", "Zlotys", "Francs", "Krones", "Riyals",
                  "Roubles", "Liras", "RialsIR", "Sums", "DollarsNZ", "DollarsAU", "Rands", "Birrs", "FrancsCFA",
                  "Nairas", "PupiyahPK", "PesosCB", "PesosAR", "Sols", "Laris"]
NEIGHBOURS = {"US": "CA;ME", "CA": "US", "ME": "US;CB", "FR": "GR;IT;BX;SP", "GR": "FR;IT;BX;CE;PL",
              "IT": "FR;GR", "BX": "FR;GR", "SP": "FR", "PL": "GR;CE", "CE": "GR;PL", "RU": "KZ;BL",
              "KZ": "RU;AS", "BL": "RU", "CH": "KR;PA", "JP": "KR", "KR": "JP", "IN": "PA",
              "BR": "AR;SC", "AR": "BR", "AU": "NZ", "NZ": "AU", "UK": "US;CA", "SW": "GR;PB", "SA": "NE"}
INDUSTRIES = ["Electrocars", "Restauration", "Computers", "Smartphones", "Clothes", "Telecom", "Cars", "Consoles",
              "Pharma"]
FACTIONS = ["US", "CH", "IN", "BR", "JP", "RU", "UK", "KR", "KZ", "SA", "SW", "NI", "GR"]
PROFILES = ["CalmLeader", "Innovator", "Cow", "Boy", "OldCow", "Randomizer", "Producer", "Shark"]


def colour(i, n):
    # Hues spread by the golden ratio, alternating lightness, so neighbours in the list differ.
    h = (i * 0.618033988749895) % 1.0
    l = 0.45 if i % 2 == 0 else 0.62
    s = 0.75 if i % 3 else 0.55
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return [round(r, 3), round(g, 3), round(b, 3), 1.0]


def main():
    out = sys.argv[1]
    fixture = "--fixture" in sys.argv
    os.makedirs(out, exist_ok=True)
    countries = []
    for i, cid in enumerate(COUNTRIES):
        dev = "Developed" if cid in DEVELOPED else ("Transitional" if cid in TRANSITIONAL else "Developing")
        big = {"US": 3.0, "CH": 2.6, "IN": 1.8, "JP": 1.6, "GR": 1.5, "RU": 1.2, "UK": 1.2, "FR": 1.2, "BR": 1.1}
        scale = big.get(cid, 0.4 + (i % 7) * 0.1)
        countries.append({
            "id": cid,
            "developmentState": dev,
            "climate": ["Warm", "Cold", "Temperate"][i % 3],
            "continent": CONTINENT.get(cid, "Europe"),
            "isUrbanized": dev == "Developed" or i % 2 == 0,
            "worth": ["Innovation", "Traditions", "Mixed"][i % 3],
            "qcMin": {"Developed": 1.1, "Transitional": 0.9, "Developing": 0.7}[dev],
            "population": int(20000000 + scale * 60000000),
            "gdp": round(scale * 900.0, 1),
            "unemployment": round(3.5 + (i % 6) * 1.1, 1),
            "wealth": round(60.0 * scale, 1),
            "tradeAgreements": NEIGHBOURS.get(cid, ""),
            "color": colour(i, len(COUNTRIES)),
            "tradeBlocks": "",
            "globalMarketShare": int(scale * 3),
            "difficulty": 1 + i % 3,
            "currency": CURRENCY[cid],
        })
    currencies = [{"type": c, "color": colour(i * 5 + 1, 33)} for i, c in enumerate(ALL_CURRENCIES)]
    factions = FACTIONS[:3] if fixture else FACTIONS
    homes = set(factions)
    pool = [c for c in COUNTRIES if c not in homes and c not in {"EU"}]
    industries = []
    for i, ind in enumerate(INDUSTRIES):
        cands = [pool[(i * 3 + k * 2) % len(pool)] for k in range(10)]
        seen = []
        for c in cands:
            if c not in seen:
                seen.append(c)
        industries.append({
            "id": ind, "icon": ind.lower(), "n": float(i % 4) * 2.5, "price": 100.0 + i * 20, "qc": 1.0,
            "productionFactor": 10.0, "budget": 1000 + 200 * i, "inflation": 3, "TP": 20, "TB": 20,
            "keyRate": 8, "enemies": "; ".join(seen),
            "startDate": {"Day": 1, "Month": 1 + i % 12, "Year": 2025},
        })
    fractions = []
    for i, f in enumerate(factions):
        members = [f] + ([m for m in ["FR", "IT"] if f == "GR"])
        fractions.append({
            "id": f, "countries": members, "industries": INDUSTRIES if i % 2 == 0 else INDUSTRIES[:5],
            "available": i != 2, "currency": CURRENCY[f], "icon": f.lower(), "b": 1.0, "a": 0.5,
            "neutralKeyRate": 0.08,
        })
    profiles = []
    for i, p in enumerate(PROFILES):
        profiles.append({
            "type": p, "qc": 0.9 + 0.05 * i, "priceMultiplier": 0.9 + 0.04 * i, "inflation": 3.0,
            "randomInflation": p == "Randomizer", "inflationMin": 1.0, "inflationMax": 6.0,
            "productionFactor": 9 + i % 3, "taxes": 8.0, "rules": [],
        })
    files = {
        "countries.json": countries, "currencies.json": currencies, "fractions.json": fractions,
        "industries.json": industries, "enemy_profiles.json": profiles,
        "game.json": {"playerColor": [0.95, 0.95, 0.2, 1.0]},
    }
    if fixture:
        files["news_categories.json"] = [{"category": "Growth", "icon": "growth"}, {"category": "Joke", "icon": "joke"}]
        files["perks.json"] = [
            {"id": 1, "category": "Science", "price": 300, "industries": ["Cars", "Computers"], "rules": [],
             "exclusion": [2], "effect": {"EffectParams": [{"ParamType": "QС", "Value": "5", "ValueType": "Percent",
                                                            "Rules": [], "Filters": [], "Periodicity": {"Period": "None"}}]}},
            {"id": 2, "category": "Production", "price": 250, "industries": ["Cars"],
             "rules": [{"RuleName": "INFLATION", "ParamType": "Empty", "Params": "<10"}], "exclusion": [1],
             "effect": {"EffectParams": [{"ParamType": "Price", "Value": "-5", "ValueType": "Percent"}]}},
            {"id": 3, "category": "Production", "price": 500, "industries": ["Electrocars"], "effect": {}},
        ]
        files["news.json"] = [
            {"id": 10, "category": "Growth", "industries": INDUSTRIES,
             "rules": [{"RuleName": "PERIOD_AFTER_START", "Params": "5.0.0"}],
             "effect": {"EffectParams": [{"ParamType": "СancelEmbargo", "Value": "1", "ValueType": "Number",
                                          "Filters": [{"CountriesFilter": "PLAYER_COUNTRIES"}],
                                          "Periodicity": {"Period": "Month", "Repeatability": "OneYear"}}]}},
            {"id": 11, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}},
        ]
    for name, data in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as fh:
            json.dump(data, fh, ensure_ascii=False, indent=1)
            fh.write("\n")


if __name__ == "__main__":
    main()
