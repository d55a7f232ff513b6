#!/usr/bin/env python3
"""Writes data/content/perks.json, perk_trees.json, news.json, news_categories.json
and data/l10n/terms.tsv from the authored tables in this folder.

Run from the repository root:  python3 tools/content/gen_content.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import perk_data as P  # noqa: E402

CONTENT = os.path.join(ROOT, "data", "content")
L10N = os.path.join(ROOT, "data", "l10n")

NO_PERIOD = {"Period": "None", "Repeatability": "Empty", "While": "Inflation",
             "WhileValue": "", "WhileValueType": "Empty"}


def fmt_num(v, lang):
    s = ("%g" % abs(v))
    if lang == "ru":
        s = s.replace(".", ",")
    sign = "+" if v >= 0 else "\u2212"
    return sign + s


def effect_summary(field, value, vtype, filters, lang):
    who = ""
    if filters:
        names = [f[0] for f in filters]
        if names == ["ALL_ALIVE_ENEMIES"]:
            who = "rivals"
        elif names == ["RANDOM_ALIVE_ENEMY"]:
            who = "one"
        else:
            raise ValueError("no summary wording for filters %r" % (names,))
    if field == "Inflation":
        num = fmt_num(value * 100, lang) + (" pt" if lang == "en" else "\u00a0п.\u00a0п.")
    elif vtype == "Percent":
        num = fmt_num(value, lang) + "\u00a0%"
    else:
        num = fmt_num(value, lang)
    en = {"QС": "Quality", "Price": "Price", "K": "Trade income multiplier", "Inflation": "Inflation"}
    ru = {"QС": "Качество", "Price": "Цена", "K": "Множитель торгового дохода", "Inflation": "Инфляция"}
    if lang == "en":
        base = en[field]
        if who == "rivals":
            base = "Rivals' " + base[0].lower() + base[1:]
        elif who == "one":
            base = base + " of a random rival"
    else:
        base = ru[field]
        if who == "rivals":
            base = base + " конкурентов"
        elif who == "one":
            base = base + " случайного конкурента"
    return "%s %s" % (base, num)


def make_effect(effects):
    out = []
    for field, value, vtype, filters in effects:
        out.append({
            "ParamType": field,
            "Value": ("%g" % value),
            "ValueType": vtype,
            "Rules": [],
            "Filters": [{"CountriesFilter": f, "FilterParam": p, "FilterParamType": "Empty"}
                        for f, p in filters],
            "Periodicity": dict(NO_PERIOD),
        })
    return {"EffectParams": out}


def perk_desc(text, effects, lang):
    lines = [effect_summary(f, v, t, fl, lang) for f, v, t, fl in effects]
    lines = lines[:1] + [x[0].lower() + x[1:] for x in lines[1:]]
    return text + "\\n" + ("; ".join(lines)) + "."


def build_perks(terms):
    perks = []
    trees = []
    for cat, shared, role_eff, rules_t, base in (
            ("Science", P.SCIENCE_SHARED, P.SCIENCE_ROLE_EFFECTS, P.TEMPLATE_SCIENCE_RULES, 100),
            ("Production", P.PRODUCTION_SHARED, P.PRODUCTION_ROLE_EFFECTS, P.TEMPLATE_PRODUCTION_RULES, 200)):
        # id of each role per industry
        role_ids = {}
        for ind_i, ind in enumerate(P.INDUSTRIES):
            ids = {r: v[0] for r, v in shared.items()}
            for r, n in P.ROLE_INDEX.items():
                ids[r] = base + 10 * ind_i + n
            role_ids[ind] = ids

        def rules_for(role, ind):
            out = []
            for name, par in rules_t[role]:
                if name in ("REQUARIED_PERKS", "REQUARIED_PERKS_ANY"):
                    par = ",".join(str(role_ids[ind][x]) for x in par.split(","))
                elif name == "PERIOD_AFTER_PERKS":
                    lst, per = par.split(";")
                    par = ",".join(str(role_ids[ind][x]) for x in lst.split(",")) + ";" + per
                elif name == "REQUARIED_NEWS":
                    par = par.lstrip("#")
                out.append({"RuleName": name, "ParamType": "Empty", "Params": par})
            return out

        # shared perks (their rules name only shared roles, identical in every industry)
        for role, (pid, price, n_en, n_ru, t_en, t_ru, eff) in shared.items():
            perks.append({
                "id": pid, "category": cat, "price": P.perk_price(price),
                "icon": "perk_%s_%s" % (cat.lower(), role.lower()),
                "industries": list(P.INDUSTRIES),
                "rules": rules_for(role, P.INDUSTRIES[0]),
                "exclusion": [shared[x][0] for x in P.EXCLUSIONS.get(role, [])],
                "effect": make_effect(eff),
            })
            terms.append(("Perks/%d/Name" % pid, n_en, n_ru))
            terms.append(("Perks/%d/Description" % pid, perk_desc(t_en, eff, "en"), perk_desc(t_ru, eff, "ru")))
        # industry perks
        for ind in P.INDUSTRIES:
            for role in ("E", "F", "G", "I", "J", "N"):
                entry = P.INDUSTRY_PERKS[ind][cat][role]
                n_en, n_ru, t_en, t_ru = entry[:4]
                eff = list(role_eff[role]) + (list(entry[4]) if len(entry) > 4 else [])
                pid = role_ids[ind][role]
                perks.append({
                    "id": pid, "category": cat, "price": P.perk_price(P.ROLE_PRICES[role]),
                    "icon": "perk_%s_%s" % (ind.lower(), role.lower()),
                    "industries": [ind],
                    "rules": rules_for(role, ind),
                    "exclusion": [role_ids[ind][x] for x in P.EXCLUSIONS.get(role, [])],
                    "effect": make_effect(eff),
                })
                terms.append(("Perks/%d/Name" % pid, n_en, n_ru))
                terms.append(("Perks/%d/Description" % pid, perk_desc(t_en, eff, "en"), perk_desc(t_ru, eff, "ru")))
            # layout of this industry's tree
            ids = role_ids[ind]
            slots = []
            for role, (col, row) in P.LAYOUT.items():
                slots.append({"perk": ids[role], "x": 160 + col * 300, "y": int(140 + row * 200)})
            links = []
            for role in P.LAYOUT:
                for name, par in rules_t[role]:
                    if name in ("REQUARIED_PERKS", "REQUARIED_PERKS_ANY"):
                        src = par.split(",")
                    elif name == "PERIOD_AFTER_PERKS":
                        src = par.split(";")[0].split(",")
                    else:
                        continue
                    for s in src:
                        link = {"from": ids[s], "to": ids[role]}
                        if link not in links:
                            links.append(link)
            trees.append({"industry": ind, "category": cat,
                          "canvas": {"width": 2200, "height": 1080, "referenceWidth": 1920,
                                     "referenceHeight": 1080, "scrollable": True},
                          "slots": slots, "links": links})
    perks.sort(key=lambda p: p["id"])
    return perks, trees


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_terms(terms):
    seen = set()
    rows = []
    for key, en, ru in terms:
        if key in seen:
            raise SystemExit("duplicate term " + key)
        seen.add(key)
        for t in (key, en, ru):
            if "\t" in t or "\n" in t:
                raise SystemExit("raw tab or newline in term " + key)
        rows.append((key, en, ru))
    # terms.tsv also holds terms written straight into it (the screens' captions, mostly) that
    # these tables do not make: keep them. The file keeps its order; new terms go at the end.
    path = os.path.join(L10N, "terms.tsv")
    made = {r[0]: r for r in rows}
    ordered, kept, listed = [], 0, set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f.read().split("\n")[1:]:
                cells = line.split("\t")
                if len(cells) != 3 or cells[0] in listed:
                    continue
                listed.add(cells[0])
                if cells[0] in made:
                    ordered.append(made.pop(cells[0]))
                else:
                    ordered.append(tuple(cells))
                    kept += 1
    ordered.extend(r for r in rows if r[0] in made)
    rows = ordered
    if kept:
        print("kept %d terms that the tables do not make" % kept)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("Key\ten\tru\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    return len(rows)


def main():
    terms = []
    import ui_terms
    import world_terms
    terms.extend(ui_terms.TERMS)
    terms.extend(world_terms.terms())
    perks, trees = build_perks(terms)
    write_json(os.path.join(CONTENT, "perks.json"), perks)
    write_json(os.path.join(CONTENT, "perk_trees.json"), trees)
    try:
        import news_data
    except ImportError:
        news_data = None
    if news_data is not None:
        news, cats, nterms = news_data.build()
        write_json(os.path.join(CONTENT, "news.json"), news)
        write_json(os.path.join(CONTENT, "news_categories.json"), cats)
        terms.extend(nterms)
    n = write_terms(terms)
    print("perks: %d, trees: %d, terms: %d" % (len(perks), len(trees), n))


if __name__ == "__main__":
    main()
