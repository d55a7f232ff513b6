#!/usr/bin/env python3
"""Regression tests of the whole game, run by ctest.

year:   a seeded year of every offered faction and industry; the result, the final budgets (3
        significant digits) and the world market shares (to 0.01 %) of every competitor are
        compared with tests/golden/whole_game_year.txt.
replay: a seeded game played from tests/fixtures/whole_game_actions.txt; the SHA-256 of the saved
        document it writes, and what the program printed, are compared with
        tests/golden/whole_game_replay.txt.

A change to a formula that moves the game fails here even when no unit test catches it. When the
change is meant, regenerate both files and say why in the commit message:

    python3 tests/whole_game.py --program build/dev/marketglobe --regenerate
"""

import argparse
import concurrent.futures
import csv
import difflib
import hashlib
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
YEAR_GOLDEN = os.path.join(HERE, "golden", "whole_game_year.txt")
REPLAY_GOLDEN = os.path.join(HERE, "golden", "whole_game_replay.txt")
REPLAY_ACTIONS = os.path.join(HERE, "fixtures", "whole_game_actions.txt")

YEAR_SEED = 1
YEAR_DAYS = 365
RIVALS = 6
REPLAY_GAME = ("KR", "Smartphones")
REPLAY_SEED = 3
REPLAY_DAYS = 365

HEADER = """# {what}
# Regenerate on purpose (and say why in the commit):
#   python3 tests/whole_game.py --program build/dev/marketglobe --regenerate
"""


def run(program, args, what):
    done = subprocess.run([program] + args, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (what, done.returncode, done.stderr.strip()))
    return done.stdout


def offered_games(data):
    """Every industry of every faction a player may choose, in the content's order."""
    with open(os.path.join(data, "fractions.json"), encoding="utf-8") as f:
        factions = json.load(f)
    return [(f["id"], industry) for f in factions if f.get("available") for industry in f["industries"]]


def year_summary(program, data, work, faction, industry):
    csv_path = os.path.join(work, "%s-%s.csv" % (faction, industry))
    out = run(program, ["sim", "new", "--faction", faction, "--industry", industry, "--rivals", str(RIVALS),
                        "--days", str(YEAR_DAYS), "--seed", str(YEAR_SEED), "--data", data, "--csv", csv_path],
              "%s %s" % (faction, industry))
    result = out.strip().splitlines()[-1]
    with open(csv_path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        raise RuntimeError("%s %s: the CSV has no day" % (faction, industry))
    last = rows[-1]
    competitors = [c[: -len("_budget")] for c in last if c.endswith("_budget")]
    budgets = ", ".join("%s %s" % (c, "%.3g" % float(last[c + "_budget"])) for c in competitors)
    shares = ", ".join("%s %.2f" % (c, 100.0 * float(last[c + "_share"])) for c in competitors)
    return "%s %s: %s\n  budget: %s\n  share %%: %s\n" % (faction, industry, result, budgets, shares)


def year_text(program, data, jobs):
    games = offered_games(data)
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            parts = list(pool.map(lambda g: year_summary(program, data, work, *g), games))
    what = "A seeded year (seed %d, %d days, %d rivals) of every offered faction and industry." % (
        YEAR_SEED, YEAR_DAYS, RIVALS)
    return HEADER.format(what=what) + "".join(parts)


def replay_text(program, data):
    faction, industry = REPLAY_GAME
    with tempfile.TemporaryDirectory() as work:
        doc = os.path.join(work, "replay.json")
        out = run(program, ["sim", "new", "--faction", faction, "--industry", industry, "--rivals", str(RIVALS),
                            "--days", str(REPLAY_DAYS), "--seed", str(REPLAY_SEED), "--data", data,
                            "--actions", REPLAY_ACTIONS, "--out", doc], "the replay")
        with open(doc, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
    what = "%s %s, seed %d, %d days, %d rivals, played from tests/fixtures/whole_game_actions.txt." % (
        faction, industry, REPLAY_SEED, REPLAY_DAYS, RIVALS)
    return HEADER.format(what=what) + "sha256 of the saved document: %s\n# what the program printed:\n%s" % (
        digest, out)


def compare(name, path, text, regenerate):
    if regenerate:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("%s: wrote %s" % (name, os.path.relpath(path, ROOT)))
        return True
    try:
        with open(path, encoding="utf-8") as f:
            expected = f.read()
    except OSError as e:
        print("%s: cannot read the expectation: %s" % (name, e))
        return False
    if expected == text:
        print("%s: matches %s" % (name, os.path.relpath(path, ROOT)))
        return True
    print("%s: differs from %s (regenerate only if the change is meant):" % (name, os.path.relpath(path, ROOT)))
    sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), text.splitlines(True),
                                               "expected", "this build"))
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the marketglobe binary")
    parser.add_argument("--data", default=os.path.join(ROOT, "data", "content"), help="content folder")
    parser.add_argument("--only", choices=["year", "replay"], help="run one of the two")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="games run at once")
    parser.add_argument("--regenerate", action="store_true", help="write the expectations from this build")
    args = parser.parse_args()
    ok = True
    try:
        if args.only in (None, "year"):
            ok &= compare("year", YEAR_GOLDEN, year_text(args.program, args.data, max(1, args.jobs)), args.regenerate)
        if args.only in (None, "replay"):
            ok &= compare("replay", REPLAY_GOLDEN, replay_text(args.program, args.data), args.regenerate)
    except RuntimeError as e:
        print(e)
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
