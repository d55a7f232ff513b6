#!/usr/bin/env python3
"""Breaks a copy of the shipped content in one way at a time and expects check_content.py to
fail with a precise message; the unbroken copy must pass."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(HERE, "check_content.py")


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


CASES = [
    ("missing term", m_missing_term, "missing term 'Perks/101/Name'"),
    ("bad rule parameter", m_bad_rule, "REQUARIED_PERKS('1;2'): expected a list of perk ids"),
    ("bad period", m_bad_period, "expected a period 'day.month.year'"),
    ("unknown id", m_unknown_id, "exclusion names unknown perk 9999"),
    ("duplicate id", m_duplicate_id, "news 3: duplicate id"),
    ("Latin QC", m_latin_qc, "Cyrillic capital letter"),
    ("exclusive prerequisites", m_unreachable, "which exclude each other"),
    ("prerequisite cycle", m_cycle, "perk 1: can never be bought in Electrocars"),
    ("placeholders differ", m_placeholders, "placeholders differ"),
    ("too many placeholders", m_too_many_args, "uses {3} but only 1 argument"),
    ("unused term", m_unused_term, "unused term 'CommonUI/Nothing'"),
    ("missing link", m_missing_link, "has no link"),
    ("bad filter parameter", m_bad_filter, "'Europa' names no member"),
    ("unknown industry", m_bad_enum, "unknown industry 'Boats'"),
]


def run(root):
    p = subprocess.run([sys.executable, CHECK, "--root", root, "--quiet"], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        base = os.path.join(tmp, "base")
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(base, "data"))
        rc, out = run(base)
        print("%-24s %s" % ("shipped content", "pass" if rc == 0 else "FAIL"))
        if rc != 0:
            failures += 1
            print(out)
        for i, (name, mutate, expect) in enumerate(CASES):
            r = os.path.join(tmp, "case%d" % i)
            shutil.copytree(base, r)
            mutate(r)
            rc, out = run(r)
            ok = rc != 0 and expect in out
            print("%-24s %s" % (name, "rejected as expected" if ok else "NOT REJECTED"))
            if not ok:
                failures += 1
                print(out)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
