#!/usr/bin/env python3
"""Makes the saved game behind the news-perks screenshot set from the set's base game.

    news_perks_state.py MARKETGLOBE BASE_STATE OUT_STATE

The base game plays on one day with a budget that buys the first perks of both trees (so each tree
shows bought, open and locked slots); the budget is then set between the two cheapest open science
perks (so one popup can buy and one is greyed), and the news become the test fixture's: an item of
every category and a joke, with every other item kept from coming out.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NEWS = os.path.join(ROOT, "tests", "fixtures", "news-every-category.json")
SCIENCE = [1, 3, 2, 102]
PRODUCTION = [51, 53, 52, 202]


def main(mg, base, out):
    with open(base) as f:
        doc = json.load(f)
    level = doc["Level"]
    level["Player"]["Budjet"] = 1e6
    day = level["DaysFromStart"] + 1
    with tempfile.TemporaryDirectory() as tmp:
        rich = os.path.join(tmp, "rich.json")
        actions = os.path.join(tmp, "actions.txt")
        with open(rich, "w") as f:
            json.dump(doc, f)
        with open(actions, "w") as f:
            f.writelines(f"day {day}: buy perk {p}\n" for p in SCIENCE + PRODUCTION)
        run = subprocess.run([mg, "sim", "run", "--state", rich, "--days", "1", "--actions", actions,
                              "--out", out], capture_output=True, text=True)
        if run.returncode != 0 or "refused" in run.stdout:
            sys.exit(f"news_perks_state: the perks were not all bought:\n{run.stdout}{run.stderr}")
        # The shot tool plays one more day first, and the price index moves on it: the prices
        # are taken a day later.
        later = os.path.join(tmp, "later.json")
        run = subprocess.run([mg, "sim", "run", "--state", out, "--days", "1", "--out", later],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"news_perks_state: the day after the purchases did not run:\n{run.stderr}")
        with open(later) as f:
            factor = max(json.load(f)["Level"]["Player"]["PI"] + 1.0, 0.1)
    with open(out) as f:
        doc = json.load(f)
    level = doc["Level"]
    player = level["Player"]
    with open(os.path.join(ROOT, "data", "content", "perks.json")) as f:
        science = {p["id"] for p in json.load(f) if p["category"] == "Science"}
    prices = sorted(p["InitialPrice"] * factor for p in player["Perks"] if p["State"] == 1 and p["PerkId"] in science)
    if len(prices) < 2:
        sys.exit("news_perks_state: fewer than two open science perks")
    player["Budjet"] = (prices[0] + prices[1]) / 2
    with open(NEWS) as f:
        news = json.load(f)
    level["News"] = news["News"]
    level["ExcludedNews"] = news["ExcludedNews"]
    doc["CompletedTutorials"] = [0, 1, 2, 3, 5, 6]
    with open(out, "w") as f:
        json.dump(doc, f)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
