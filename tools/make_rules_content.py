#!/usr/bin/env python3
"""Copies a content folder and adds perks, news, news categories and rival profile conditions
that exercise the game's rules: every condition, effect field, filter and repetition appears in
some record. Used for the seeded sweeps of whole games (tools/rules_sweep.sh).

    tools/make_rules_content.py SRC_DIR OUT_DIR [--weak-rivals]
"""
import json
import os
import shutil
import sys

INDUSTRIES = ["Electrocars", "Restauration", "Computers", "Smartphones", "Clothes", "Telecom", "Cars",
              "Consoles", "Pharma"]


def effect(field, value, vtype="Percent", rules=None, filters=None, period="None", rep="Empty",
           while_type="Empty", while_value=""):
    return {"ParamType": field, "Value": value, "ValueType": vtype, "Rules": rules or [],
            "Filters": [{"CountriesFilter": f[0], "FilterParam": f[1] if len(f) > 1 else ""} for f in (filters or [])],
            "Periodicity": {"Period": period, "Repeatability": rep, "While": "Inflation",
                            "WhileValue": while_value, "WhileValueType": while_type}}


def rule(name, params):
    return {"RuleName": name, "ParamType": "Empty", "Params": params}


def perks():
    out = []
    pid = 1
    for n, industry in enumerate(INDUSTRIES):
        base = pid
        for k in range(10):
            category = "Science" if k % 2 == 0 else "Production"
            rules = []
            if k >= 2:
                # Perks 4 and 5 follow perk 1, so buying either alternative (2 or 3) keeps the tree open.
                rules.append(rule("REQUARIED_PERKS", str(base + (1 if k in (4, 5) else k - 2))))
            if k == 5:
                rules.append(rule("PERIOD_AFTER_LAST_PURCHASED", "14.0.0"))
            if k == 7:
                rules.append(rule("INFLATION", "<0.5"))
            if k == 9:
                rules.append(rule("AMMOUNT_OF_PURCHASED_PERKS", ",".join(str(base + j) for j in range(4)) + ";4"))
            fields = [effect("QС", "4"), effect("Price", "-3"), effect("K", "0.05", "Number")][k % 3]
            # Perks 3 and 4 of each tree are alternatives of each other.
            exclusion = [base + 3] if k == 2 else ([base + 2] if k == 3 else [])
            out.append({"id": pid, "category": category, "price": 300 + 150 * k, "icon": "perk",
                        "industries": [industry], "rules": rules, "exclusion": exclusion,
                        "effect": {"EffectParams": [fields]}})
            pid += 1
    return out


def news():
    all_ind = INDUSTRIES
    n = []
    n.append({"id": 1, "category": "Growth", "rules": [rule("PERIOD_AFTER_START", "0.1.0"), rule("PROBABILITY", "20")],
              "effect": {"EffectParams": [effect("Price", "-2", filters=[("RICH_COUNTRIES",), ("WARM_COUNTRIES",)])]}})
    n.append({"id": 2, "category": "Inflation", "rules": [rule("INFLATION", "<0.05")],
              "effect": {"EffectParams": [effect("Inflation", "0.005", "Number", period="Week", rep="OneMonth")]}})
    n.append({"id": 3, "category": "Energy", "rules": [rule("EVERY_MONTHS", "3")],
              "effect": {"EffectParams": [effect("K", "0.02", "Number", filters=[("RANDOM_ALIVE_ENEMY",)])]}})
    n.append({"id": 4, "category": "Laws", "rules": [rule("REQUARIED_NEWS", "1"), rule("PERIOD_AFTER_NEWS", "1,0.2.0")],
              "effect": {"EffectParams": [effect("QС", "3", filters=[("CONTINENT_COUNTRIES", "Europe,Asia")]),
                                          effect("Price", "1", filters=[("NOT_TRADING_COUNTRIES",)])]}})
    n.append({"id": 5, "category": "Deflation", "rules": [rule("MARKET_SHARE", ">10"), rule("NOT_REQUAREID_NEWS", "6")],
              "effect": {"EffectParams": [effect("Inflation", "-10", period="Month", rep="OneYear")]}})
    n.append({"id": 6, "category": "Stagnation", "rules": [rule("UNEMPLOYMENT", ">3"), rule("PROBABILITY", "5")],
              "effect": {"EffectParams": [effect("NeutralizationOfNewsProbability", "5,50")]}})
    n.append({"id": 7, "category": "StateOfEmergency", "rules": [rule("CHECK_DATE", "1.1")],
              "effect": {"EffectParams": [effect("Price", "5", filters=[("RANDOM_COUNTRIES", "3")]),
                                          effect("СancelEmbargo", "1", filters=[("PLAYER_COUNTRIES",)])]}})
    n.append({"id": 8, "category": "TheFall", "rules": [rule("WEALTH_DECREASED_FROM_INITIAL", "5")],
              "effect": {"EffectParams": [effect("QС", "-2", filters=[("ALL_ALIVE_ENEMIES",), ("POOR_COUNTRIES",)])]}})
    n.append({"id": 9, "category": "Growth", "rules": [rule("PERIOD_AFTER_START", "0.6.0"), rule("PRODUCTION_FACTOR", ">1")],
              "effect": {"EffectParams": [effect("K", "0.01", "Number", period="Day", rep="While",
                                                 while_type="MoreThan", while_value="1")]}})
    n.append({"id": 12, "category": "Inflation", "rules": [rule("PERIOD_DECREASE_INFLATION", "2")],
              "effect": {"EffectParams": [effect("Price", "2", rules=[rule("PROBABILITY", "50")]),
                                          effect("QС", "2")]}})
    n.append({"id": 13, "category": "Growth", "rules": [rule("TRADE_CONCLUDED_EXEPT_VALUE", "0")],
              "effect": {"EffectParams": [effect("QС", "5")]}})
    n.append({"id": 14, "category": "Laws", "rules": [rule("PERIOD_AFTER_START", "0.0.1"), rule("WEALTH", "1")],
              "effect": {"EffectParams": [effect("Price", "1", filters=[("RANDOM_CONTINENT_COUNTRIES",)]),
                                          effect("K", "0.01", "Number", filters=[("SELECTED_COUNTRIES", "RU,CH,US")],
                                                 period="Year", rep="Endless")]}})
    n.append({"id": 15, "category": "Energy", "rules": [rule("REQUARIED_PERKS_ANY", "1,11,21,31,41,51,61,71,81"),
                                                        rule("NOT_REQUARIED_PERKS", "10,20,30")],
              "effect": {"EffectParams": [effect("QС", "1", filters=[("TRANSITION_COUNTRIES",), ("URBANIZED_COUNTRIES",)])]}})
    n.append({"id": 16, "category": "Stagnation", "rules": [rule("PRODUCTION_DECREASED_FROM_INITIAL", "10")],
              "effect": {"EffectParams": [effect("K", "-0.01", "Number")]}})
    n.append({"id": 17, "category": "Growth", "rules": [rule("PERIOD_AFTER_PERKS", "1,11,21;0.1.0")],
              "effect": {"EffectParams": [effect("QС", "1", filters=[("COLD_COUNTRIES",), ("MODERATE_COUNTRIES",)])]}})
    n.append({"id": 18, "category": "Growth", "rules": [rule("ALL_PERKS_ARE_PURCHASED", "")],
              "effect": {"EffectParams": [effect("Price", "-1", filters=[("RURAL_COUNTRIES",), ("TRADITION_COUNTRIES",),
                                                                        ("INNOVATIONVALUES_COUNTRIES",), ("MIXEDVALUES_COUNTRIES",)])]}})
    for j in range(6):
        n.append({"id": 100 + j, "category": "Joke", "rules": [], "effect": {"EffectParams": []}})
    for record in n:
        record["industries"] = all_ind
    return n


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    weak = "--weak-rivals" in sys.argv[1:]
    src, out = args[0], args[1]
    if os.path.exists(out):
        shutil.rmtree(out)
    shutil.copytree(src, out)
    with open(os.path.join(out, "perks.json"), "w") as f:
        json.dump(perks(), f, ensure_ascii=False, indent=1)
    with open(os.path.join(out, "news.json"), "w") as f:
        json.dump(news(), f, ensure_ascii=False, indent=1)
    cats = ["StateOfEmergency", "Energy", "Laws", "Growth", "Inflation", "Deflation", "Stagnation", "TheFall", "Joke"]
    with open(os.path.join(out, "news_categories.json"), "w") as f:
        json.dump([{"category": c, "icon": c.lower()} for c in cats], f, indent=1)
    profiles_path = os.path.join(out, "enemy_profiles.json")
    with open(profiles_path) as f:
        profiles = json.load(f)
    gates = {"CalmLeader": [rule("PERIOD_AFTER_LAST_PURCHASED", "0.1.0")], "Cow": [rule("PROBABILITY", "10")],
             "Boy": [rule("INFLATION", "<0.4")], "Innovator": [rule("PERIOD_AFTER_START", "14.0.0")]}
    for p in profiles:
        p["rules"] = gates.get(p["type"], [])
        # --weak-rivals: poor quality and dear products, so that games can also be won in five years.
        if weak:
            p["qc"] = round(p["qc"] * 0.3, 3)
            p["priceMultiplier"] = round(p["priceMultiplier"] * 3.0, 3)
    with open(profiles_path, "w") as f:
        json.dump(profiles, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
