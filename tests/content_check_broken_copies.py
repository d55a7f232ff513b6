#!/usr/bin/env python3
"""Breaks a copy of the shipped content in one way at a time and expects `marketglobe content
check` to fail with a precise message; the unbroken copy must pass.

Usage: python3 tests/content_check_broken_copies.py --program build/dev/marketglobe"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, ".."))


def load(root, name):
    with open(os.path.join(root, "data", "content", name), encoding="utf-8") as f:
        return json.load(f)


def save(root, name, data):
    with open(os.path.join(root, "data", "content", name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)


def edit_terms(root, fn):
    p = os.path.join(root, "data", "l10n", "terms.tsv")
    with open(p, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines = fn(lines)
    with open(p, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def perk(data, pid):
    return next(p for p in data if p["id"] == pid)


def news_rec(data, nid):
    return next(n for n in data if n["id"] == nid)


def m_missing_term(r):
    edit_terms(r, lambda ls: [l for l in ls if not l.startswith("Perks/101/Name\t")])


def m_bad_rule(r):
    d = load(r, "perks.json"); perk(d, 2)["rules"][0]["Params"] = "1;2"; save(r, "perks.json", d)


def m_bad_period(r):
    d = load(r, "news.json"); news_rec(d, 1)["rules"][0]["Params"] = "0.2"; save(r, "news.json", d)


def m_unknown_id(r):
    d = load(r, "perks.json"); perk(d, 7)["exclusion"] = [9999]; save(r, "perks.json", d)


def m_duplicate_id(r):
    d = load(r, "news.json"); news_rec(d, 2)["id"] = 3; save(r, "news.json", d)


def m_latin_qc(r):
    d = load(r, "perks.json"); perk(d, 1)["effect"]["EffectParams"][0]["ParamType"] = "QC"
    save(r, "perks.json", d)


def m_unreachable(r):
    d = load(r, "perks.json"); perk(d, 5)["rules"].append(
        {"RuleName": "REQUARIED_PERKS", "ParamType": "Empty", "Params": "102,103"})
    save(r, "perks.json", d)


def m_cycle(r):
    d = load(r, "perks.json"); perk(d, 1)["rules"] = [
        {"RuleName": "REQUARIED_PERKS", "ParamType": "Empty", "Params": "2"}]
    save(r, "perks.json", d)


def m_placeholders(r):
    def fn(ls):
        out = []
        for l in ls:
            if l.startswith("CommonUI/Sanctions/Out\t"):
                key, en, ru = l.split("\t")
                l = "\t".join([key, en, ru.replace("{1}", "{0}")])
            out.append(l)
        return out
    edit_terms(r, fn)


def m_too_many_args(r):
    edit_terms(r, lambda ls: [l + " {3}" if l.startswith("News/11/Description\t") else l for l in ls])


def m_unused_term(r):
    edit_terms(r, lambda ls: ls[:-1] + ["CommonUI/Nothing\tNothing\tНичего", ls[-1]])


def m_missing_link(r):
    d = load(r, "perk_trees.json"); d[0]["links"] = d[0]["links"][1:]; save(r, "perk_trees.json", d)


def m_bad_filter(r):
    d = load(r, "news.json")
    news_rec(d, 6)["effect"]["EffectParams"][0]["Filters"][0]["FilterParam"] = "Europa"
    save(r, "news.json", d)


def m_bad_enum(r):
    d = load(r, "news.json"); news_rec(d, 5)["industries"] = ["Boats"]; save(r, "news.json", d)


def edit(name, fn):
    def mutate(r):
        d = load(r, name)
        fn(d)
        save(r, name, d)
    return mutate


def effect(rec, i=0):
    return rec["effect"]["EffectParams"][i]


def add_rule(name, params, nid=43):
    return edit("news.json", lambda d: news_rec(d, nid)["rules"].append(
        {"RuleName": name, "ParamType": "Empty", "Params": params}))


def m_exclusion_elsewhere(r):
    d = load(r, "perks.json")
    other = next(p["id"] for p in d if "Electrocars" not in p["industries"])
    perk(d, 101)["exclusion"] = [other]
    save(r, "perks.json", d)


def m_trailing_effect(r):
    d = load(r, "news.json")
    n = news_rec(d, 43)
    once = dict(effect(n), Periodicity={"Period": "None", "Repeatability": "Empty", "While": "Inflation",
                                        "WhileValue": "", "WhileValueType": "Empty"})
    n["effect"]["EffectParams"].append(once)
    save(r, "news.json", d)


def m_few_jokes(r):
    d = load(r, "news.json")
    jokes = [n["id"] for n in d if n["category"] == "Joke"][:5]
    save(r, "news.json", [n for n in d if n["id"] not in jokes])
    prefixes = tuple("News/%d/" % j for j in jokes)
    edit_terms(r, lambda ls: [l for l in ls if not l.startswith(prefixes)])


CASES = [
    ("missing term", m_missing_term, 'term "Perks/101/Name" is missing'),
    ("bad rule parameter", m_bad_rule, 'rule 0 (REQUARIED_PERKS "1;2"): expected ids separated by ","'),
    ("bad period", m_bad_period, "expected a period day.month.year"),
    ("unknown id", m_unknown_id, 'field "exclusion": no perk with id 9999'),
    ("duplicate id", m_duplicate_id, "news.json: record (3): the news id is used twice"),
    ("Latin QC", m_latin_qc, '"QC" is not a EffectFields member'),
    ("exclusive prerequisites", m_unreachable, "which exclude each other"),
    ("prerequisite cycle", m_cycle, "perks.json: record (1): can never be bought in Electrocars"),
    ("placeholders differ", m_placeholders, "placeholders differ"),
    ("too many placeholders", m_too_many_args, "uses {3} but news.json record (11) hands it 1 argument(s)"),
    ("unused term", m_unused_term, 'term "CommonUI/Nothing" is used by nothing'),
    ("missing link", m_missing_link, "has no link"),
    ("bad filter parameter", m_bad_filter, '"Europa" names no Continent'),
    ("unknown industry", m_bad_enum, '"Boats" is not a IndustryId member'),
    # What the authors ask beyond what the game needs to load the content.
    ("unknown field", edit("perks.json", lambda d: perk(d, 1).__setitem__("colour", 1)),
     'perks.json: record (1): unknown field "colour"'),
    ("unknown rule field", edit("news.json", lambda d: news_rec(d, 43)["rules"][0].__setitem__("Param", "x")),
     'news.json: record (43): rule 0: unknown field "Param"'),
    ("unknown effect field", edit("perks.json", lambda d: effect(perk(d, 1)).__setitem__("Valeu", "1")),
     'perks.json: record (1): effect 0: unknown field "Valeu"'),
    ("free perk", edit("perks.json", lambda d: perk(d, 1).__setitem__("price", 0)), "a perk must cost something"),
    ("industry twice", edit("perks.json", lambda d: perk(d, 101).__setitem__("industries", ["Electrocars"] * 2)),
     "an industry is listed twice"),
    ("exclusion elsewhere", m_exclusion_elsewhere, "shares no industry with it"),
    ("empty value", edit("perks.json", lambda d: effect(perk(d, 1)).__setitem__("Value", "")),
     "an empty value changes nothing"),
    ("neutralisation over 100 %", edit("perks.json", lambda d: effect(perk(d, 1)).update(
        {"ParamType": "NeutralizationOfNewsProbability", "Value": "43,150"})), "the percentage 150 is outside 0 to 100"),
    ("repeating perk", edit("perks.json", lambda d: effect(perk(d, 1))["Periodicity"].update(
        {"Period": "Month", "Repeatability": "Endless"})), "a perk's effect cannot repeat"),
    ("repeat without period", edit("news.json", lambda d: effect(news_rec(d, 43))["Periodicity"].update(
        {"Period": "None"})), "a repeating effect needs a period"),
    ("endless While", edit("news.json", lambda d: effect(news_rec(d, 43))["Periodicity"].update(
        {"Repeatability": "While", "WhileValue": "1", "WhileValueType": "Empty"})), "never ends; use Endless"),
    ("effect after a repeating one", m_trailing_effect, "is never applied"),
    ("probability 0", add_rule("PROBABILITY", "0"), "the percentage must be 1 to 100"),
    ("30 February", add_rule("CHECK_DATE", "30.2"), "no such day of the year"),
    ("wealth down 150 %", add_rule("WEALTH_DECREASED_FROM_INITIAL", "150"), "the percentage must be 0 to 100"),
    ("inflation over 0 months", add_rule("PERIOD_DECREASE_INFLATION", "0"), "at least 1"),
    ("3 of 2 perks", add_rule("AMMOUNT_OF_PURCHASED_PERKS", "1,2;3"), "the count 3 is outside 0 to 2"),
    ("negative trade count", add_rule("TRADE_CONCLUDED_EXEPT_VALUE", "-1"), "the count must not be negative"),
    ("news of another industry", add_rule("REQUARIED_NEWS", "16"), "news 16 is never released in Electrocars"),
    ("perks of another industry", add_rule("REQUARIED_PERKS_ANY", "101"),
     "none of the perks is offered in Restauration"),
    ("too few jokes", m_few_jokes, "15 joke news, at least 20 are wanted"),
]


def run(program, root):
    p = subprocess.run([program, "content", "check", "--data", os.path.join(root, "data", "content"),
                        "--l10n", os.path.join(root, "data", "l10n")], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the marketglobe binary")
    program = parser.parse_args().program
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        base = os.path.join(tmp, "base")
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(base, "data"))
        rc, out = run(program, base)
        print("%-24s %s" % ("shipped content", "pass" if rc == 0 else "FAIL"))
        if rc != 0:
            failures += 1
            print(out)
        for i, (name, mutate, expect) in enumerate(CASES):
            r = os.path.join(tmp, "case%d" % i)
            shutil.copytree(base, r)
            mutate(r)
            rc, out = run(program, r)
            ok = rc != 0 and expect in out
            print("%-24s %s" % (name, "rejected as expected" if ok else "NOT REJECTED"))
            if not ok:
                failures += 1
                print(out)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
