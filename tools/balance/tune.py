#!/usr/bin/env python3
"""Content tuner around `marketglobe balance`.

Reads the shipped content, changes a handful of figures (rival profiles, starting figures,
country standards, industry price weights, the factions' neutral key rate, perk prices and
effects), plays the balance harness on the changed copy and scores the outcome against the
balance targets (the screen-only sensible player's victories, the idle losses, the rival types and
factions with a win, and the recipes that must not win). `eval` scores one set of changes; `search` hill-climbs from the shipped content
and writes the best set it found. Nothing in the repository is changed: carry the figures you
keep into the content by hand (perk scales go into tools/content/perk_data.py).

    tools/balance/tune.py eval --set neutral=0.1 --set pm_Boy=0.8 --seeds 1,2
    tools/balance/tune.py search --iterations 200 --keys qc_Boy,pm_Boy --out best.json
"""
import argparse
import csv
import re
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "data", "content")
TYPES = ["CalmLeader", "Innovator", "Cow", "Boy", "OldCow", "Randomizer", "Producer", "Shark"]
LATE_DAYS = 730  # victories from the third game year on count towards the target


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)


def base_params(content):
    """The tunable figures as the content holds them."""
    prof = {p["type"]: p for p in load(os.path.join(content, "enemy_profiles.json"))}
    inds = load(os.path.join(content, "industries.json"))
    countries = load(os.path.join(content, "countries.json"))
    fractions = load(os.path.join(content, "fractions.json"))
    first = {}
    for c in countries:
        first.setdefault(c["developmentState"], c["qcMin"])
    P = {"player_qc": inds[0]["qc"], "player_tp": inds[0]["TP"], "player_kr": inds[0]["keyRate"], "rival_taxes": prof[TYPES[0]]["taxes"],
         "neutral": fractions[0]["neutralKeyRate"], "budget_scale": 1.0, "perk_price_scale": 1.0,
         "perk_qc_scale": 1.0, "price_cut_scale": 1.0}
    for state, v in first.items():
        P["qcmin_" + state] = v
    for t in TYPES:
        P["qc_" + t] = prof[t]["qc"]
        P["pm_" + t] = prof[t]["priceMultiplier"]
        P["pf_" + t] = prof[t]["productionFactor"]
        # a rival's own taxes (its key rate too) on top of the common rival_taxes shift
        P["tx_" + t] = 0.0
    for i in inds:
        P["n_" + i["id"]] = i["n"]
        P["budget_" + i["id"]] = i["budget"]
    return P


def apply(P, base, content, out):
    """Copy the content to out with the figures of P."""
    shutil.copytree(content, out)
    prof = load(os.path.join(out, "enemy_profiles.json"))
    for p in prof:
        p["qc"] = round(P["qc_" + p["type"]], 3)
        p["priceMultiplier"] = round(P["pm_" + p["type"]], 4)
        p["taxes"] = round(p["taxes"] + P["rival_taxes"] - base["rival_taxes"] + P["tx_" + p["type"]], 2)
        p["productionFactor"] = max(0, int(P["pf_" + p["type"]]))
    save(os.path.join(out, "enemy_profiles.json"), prof)
    inds = load(os.path.join(out, "industries.json"))
    for i in inds:
        # the player's starting figures move by the same step in every industry
        i["qc"] = round(i["qc"] + P["player_qc"] - base["player_qc"], 3)
        i["TP"] = int(round(i["TP"] + P["player_tp"] - base["player_tp"]))
        i["keyRate"] = int(round(i["keyRate"] + P["player_kr"] - base["player_kr"]))
        i["n"] = round(P["n_" + i["id"]], 2)
        i["budget"] = int(round(P["budget_" + i["id"]] * P["budget_scale"]))
    save(os.path.join(out, "industries.json"), inds)
    countries = load(os.path.join(out, "countries.json"))
    for c in countries:
        key = "qcmin_" + c["developmentState"]
        # every country of a development state moves by the same step
        c["qcMin"] = round(c["qcMin"] + P[key] - base[key], 3)
    save(os.path.join(out, "countries.json"), countries)
    fractions = load(os.path.join(out, "fractions.json"))
    for f in fractions:
        if P["neutral"] != base["neutral"]:
            f["neutralKeyRate"] = round(P["neutral"], 4)
    save(os.path.join(out, "fractions.json"), fractions)
    perks = load(os.path.join(out, "perks.json"))
    for p in perks:
        p["price"] = int(round(p["price"] * P["perk_price_scale"]))
        for e in p["effect"]["EffectParams"]:
            v = float(e["Value"])
            if e["ParamType"] == "Q\u0421" and e["ValueType"] == "Number" and v > 0:
                e["Value"] = "%g" % round(v * P["perk_qc_scale"], 3)
            if e["ParamType"] == "Price" and e["ValueType"] == "Percent" and v < 0:
                e["Value"] = "%g" % round(v * P["price_cut_scale"], 2)
    save(os.path.join(out, "perks.json"), perks)


def play(binary, data, seed, jobs, out, recipes, games=0):
    cmd = [binary, "balance", "--seed", str(seed), "--jobs", str(jobs), "--data", data, "--out", out,
           "--players", "idle,sensible"]
    if games:
        # more than one round: the first round has 4 rivals in every game, later rounds up to 8
        cmd += ["--games", str(games), "--recipe-games", str(games // 20)]
    if recipes:
        cmd += ["--recipes", recipes]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("balance failed (%d): %s" % (r.returncode, r.stderr[-2000:]))
    with open(os.path.join(out, "games.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    return rows, read_recipes(os.path.join(out, "report.md"))


def read_recipes(report):
    """The recipe table of report.md: {recipe: (games, victory share, share won before day 180)}."""
    with open(report, encoding="utf-8") as f:
        text = f.read()
    out = {}
    for line in text.split("## Recipes", 1)[-1].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not re.match(r"^\d+$", cells[1]):
            continue
        pct = lambda c: float(c.rstrip(" %")) / 100.0
        out[cells[0]] = (int(cells[1]), pct(cells[2]), pct(cells[3]))
    return out


def score(rows, industry_weight=1.5, recipes=None, flat_weight=0.5):
    """One figure for the targets (higher is better) and the figures behind it."""
    sens = [g for g in rows if g["player"] == "sensible"]
    idle = [g for g in rows if g["player"] == "idle"]
    industries = sorted({g["industry"] for g in rows})
    late, idle_lost = {}, {}
    for ind in industries:
        s = [g for g in sens if g["industry"] == ind]
        late[ind] = sum(g["result"] == "Victory" and int(g["days"]) >= LATE_DAYS for g in s) / max(1, len(s))
        d = [g for g in idle if g["industry"] == ind]
        idle_lost[ind] = sum(g["result"] in ("Defeat", "Default") for g in d) / max(1, len(d))
    wins = {t: sum(g["result"] == "Defeat" and g["winner"] == t for g in rows) for t in TYPES}
    factions = {}
    for g in sens:
        factions[g["faction"]] = factions.get(g["faction"], 0) + (g["result"] == "Victory")
    n = len(industries)
    sc = sum(min(v, 0.6) for v in late.values()) / n
    sc -= industry_weight * sum(max(0, 0.4 - v) + max(0, v - 0.8) for v in late.values()) / n
    sc -= 3 * sum(max(0, 0.9 - v) for v in idle_lost.values()) / n
    # a rival type with no win costs as much as ten points of victories; one win is half-way there
    sc -= 0.1 * sum(max(0.0, 1.0 - v / 2.0) for v in wins.values())
    sc -= 0.05 * sum(v == 0 for v in factions.values())
    # no fixed plan may win more than 20 % of its games, nor more than 2 % in its first 180 days
    merged = {}
    for per_seed in recipes or []:
        for name, (n, win, early) in per_seed.items():
            g, w, e = merged.get(name, (0, 0.0, 0.0))
            merged[name] = (g + n, w + win * n, e + early * n)
    recipe_wins = {k: round(w / max(1, g), 3) for k, (g, w, e) in merged.items()}
    sc -= 2 * sum(max(0.0, v - 0.2) for v in recipe_wins.values())
    sc -= 5 * sum(max(0.0, e / max(1, g) - 0.02) for g, w, e in merged.values())
    # the feel: the median longest stretch in which a won game's world share moves by less than 3 points
    flats = sorted(int(g["flat_days"]) for g in sens if g["result"] == "Victory")
    flat = flats[len(flats) // 2] if flats else 0
    sc -= flat_weight * max(0, flat - 120) / 100.0
    figures = {
        "flat_days": flat,
        "late_victories": round(sum(g["result"] == "Victory" and int(g["days"]) >= LATE_DAYS for g in sens) / len(sens), 3),
        "early_victories": round(sum(g["result"] == "Victory" and int(g["days"]) < LATE_DAYS for g in sens) / len(sens), 3),
        "undecided": round(sum(g["result"] == "Undecided" for g in sens) / len(sens), 3),
        "idle_lost": round(sum(g["result"] in ("Defeat", "Default") for g in idle) / len(idle), 3),
        "late_by_industry": {k: round(v, 2) for k, v in late.items()},
        "rival_wins": wins,
        "factions_without_victory": [f for f, v in factions.items() if v == 0],
        "recipe_wins": {k: v for k, v in recipe_wins.items() if v > 0},
    }
    return sc, figures


def evaluate(P, base, args, tmp):
    data = os.path.join(tmp, "content")
    shutil.rmtree(data, ignore_errors=True)
    apply(P, base, args.content, data)
    rows, recipes = [], []
    for seed in args.seeds:
        out = os.path.join(tmp, "run%d" % seed)
        shutil.rmtree(out, ignore_errors=True)
        r, rec = play(args.binary, data, seed, args.jobs, out, args.recipes, args.games)
        rows += r
        recipes.append(rec)
    return score(rows, args.industry_weight, recipes, args.flat_weight)


def parse_sets(items, P):
    for item in items or []:
        k, _, v = item.partition("=")
        if k not in P:
            sys.exit("unknown figure %r; known: %s" % (k, ", ".join(sorted(P))))
        P[k] = float(v)


def mutate(P, keys, rng):
    Q = dict(P)
    for k in rng.sample(keys, min(len(keys), rng.choice([1, 1, 2, 3]))):
        step = rng.choice([-1, 1]) * rng.choice([0.5, 1, 2])
        if k.startswith("qc") or k == "player_qc":
            Q[k] += 0.2 * step
        elif k.startswith("pm_"):
            Q[k] += 0.03 * step
        elif k.startswith("pf_"):
            Q[k] = max(0, Q[k] + rng.choice([-1, 1]))
        elif k.startswith("budget_"):
            Q[k] = max(500, Q[k] + 250 * step)
        elif k.startswith("n_"):
            Q[k] = max(-25, min(25, Q[k] + 5 * rng.choice([-1, 1])))
        elif k == "neutral":
            Q[k] = max(0.0, Q[k] + 0.005 * step)
        elif k in ("rival_taxes", "player_tp", "player_kr") or k.startswith("tx_"):
            Q[k] = max(0, Q[k] + step)
        else:
            Q[k] *= 1.25 if step > 0 else 0.8
    return Q


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["eval", "search"])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "marketglobe"))
    ap.add_argument("--content", default=CONTENT)
    ap.add_argument("--seeds", default="1,2", type=lambda s: [int(x) for x in s.split(",")])
    ap.add_argument("--jobs", default=os.cpu_count() or 2, type=int)
    ap.add_argument("--set", action="append", help="figure=value (see eval output for the names)")
    ap.add_argument("--start", help="JSON file of figures to start from")
    ap.add_argument("--keys", help="comma-separated figures the search may change (default: all)")
    ap.add_argument("--iterations", default=100, type=int)
    ap.add_argument("--games", default=0, type=int,
                    help="games per seed (default: one round, in which every game has 4 rivals; 1900 plays all counts)")
    ap.add_argument("--recipes", default="kr=0.2+trade+perks,kr=0.3+trade+perks,trade+perks,kr=0.5+trade+perks+sanction",
                    help="recipes scored against their targets (comma-separated, or all)")
    ap.add_argument("--rng", default=1, type=int)
    ap.add_argument("--out", default="tune-best.json")
    ap.add_argument("--industry-weight", default=1.5, type=float,
                    help="cost of an industry's victories outside 40-80 %% against the rest of the score")
    ap.add_argument("--flat-weight", default=0.5, type=float,
                    help="cost of 100 days of the median longest flat stretch above 120 days")
    args = ap.parse_args()
    base = base_params(args.content)
    P = dict(base)
    if args.start:
        P.update(load(args.start))
    parse_sets(args.set, P)
    with tempfile.TemporaryDirectory(prefix="mg-tune-") as tmp:
        best, figures = evaluate(P, base, args, tmp)
        changed = {k: v for k, v in P.items() if v != base[k]}
        print(json.dumps({"score": round(best, 4), "changed": changed, **figures}))
        if args.command == "eval":
            return
        rng = random.Random(args.rng)
        keys = args.keys.split(",") if args.keys else list(P)
        for it in range(args.iterations):
            Q = mutate(P, keys, rng)
            sc, figures = evaluate(Q, base, args, tmp)
            diff = {k: [round(P[k], 4), round(Q[k], 4)] for k in Q if Q[k] != P[k]}
            if sc > best:
                P, best = Q, sc
                save(args.out, P)
            print(json.dumps({"iteration": it, "kept": sc >= best and P is Q, "score": round(sc, 4),
                              "change": diff, **figures}), flush=True)


if __name__ == "__main__":
    main()
