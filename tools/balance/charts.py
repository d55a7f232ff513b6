#!/usr/bin/python3
"""Draws the balance report's charts from the CSV files `marketglobe balance` writes.

    tools/balance/charts.py docs/balance

(The system Python, where Debian's python3-matplotlib lives.)

Reads summary.csv, games.csv and series.csv in the folder and writes outcomes_by_industry.png,
outcomes_by_faction.png, rival_wins.png and shares_over_time.png next to them.
"""
import argparse
import collections
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

RESULTS = ["victory", "defeat", "default", "undecided"]
LABELS = {"victory": "Victory", "defeat": "Defeat (a rival won)", "default": "Bankrupt", "undecided": "Undecided"}
COLOURS = {"victory": "#3a9d5d", "defeat": "#d0533f", "default": "#8c6bb1", "undecided": "#b0b0b0"}
PLAYERS = ["sensible", "exact", "idle"]
DPI = 100


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def outcome_chart(summary, group, title, out):
    """Stacked horizontal bars: one group of bars per key, one bar per player kind."""
    rows = [r for r in summary if r["group"] == group]
    keys = sorted({r["key"] for r in rows}, reverse=True)
    players = [p for p in PLAYERS if any(r["player"] == p for r in rows)]
    by = {(r["key"], r["player"]): r for r in rows}
    fig, ax = plt.subplots(figsize=(10, 0.42 * len(keys) * len(players) + 1.6), dpi=DPI)
    height = 0.8 / max(1, len(players))
    ticks, ticklabels = [], []
    for k, key in enumerate(keys):
        for p, player in enumerate(players):
            r = by.get((key, player))
            if not r:
                continue
            y = k + (p - (len(players) - 1) / 2) * height
            games = max(1, int(r["games"]))
            left = 0.0
            for res in RESULTS:
                v = 100.0 * int(r[res]) / games
                ax.barh(y, v, height * 0.92, left=left, color=COLOURS[res], label=LABELS[res] if k == 0 and p == 0 else None)
                if v >= 8:
                    ax.text(left + v / 2, y, f"{v:.0f}", ha="center", va="center", fontsize=7, color="white")
                left += v
            ticks.append(y)
            ticklabels.append(f"{key} · {player}")
    ax.set_yticks(ticks)
    ax.set_yticklabels(ticklabels, fontsize=8)
    ax.set_xlim(0, 100)
    ax.set_xlabel("share of games, %")
    ax.set_title(title)
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.08 if len(keys) > 6 else -0.2), ncol=4, frameon=False)
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def rival_chart(games, out):
    wins = collections.Counter()
    against = collections.defaultdict(collections.Counter)
    for g in games:
        if g["result"] == "Defeat" and g["winner"]:
            wins[g["winner"]] += 1
            against[g["winner"]][g["player"]] += 1
    types = sorted(wins, key=lambda t: wins[t])
    players = [p for p in PLAYERS if any(against[t][p] for t in types)]
    fig, ax = plt.subplots(figsize=(9, 0.45 * max(1, len(types)) + 1.6), dpi=DPI)
    colours = {"sensible": "#3b6fb6", "exact": "#79a7d9", "idle": "#c9c9c9"}
    left = [0] * len(types)
    for p in players:
        vals = [against[t][p] for t in types]
        ax.barh(types, vals, left=left, color=colours.get(p, "#888888"), label=f"against the {p} player")
        left = [a + b for a, b in zip(left, vals)]
    for i, t in enumerate(types):
        ax.text(left[i] + 0.3, i, str(wins[t]), va="center", fontsize=8)
    ax.set_xlabel("games won")
    ax.set_title("Games won per rival type")
    if players:
        ax.legend(loc="lower right", frameon=False)
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def series_chart(series, games_rows, out):
    by_index = {g["game"]: g for g in games_rows}
    games = collections.OrderedDict()
    for r in series:
        row = by_index.get(r["game"], {})
        if r["game"] not in games:
            title = f"game {r['game']}: {row.get('player', '?')} player, {row.get('faction', '')} {row.get('industry', '')}, {row.get('result', '')}"
            # A game may have two rivals of one type: the second is named "Cow 2".
            names, seen = ["player"], collections.Counter()
            for t in row.get("rival_types", "").split("+"):
                seen[t] += 1
                names.append(t if seen[t] == 1 else f"{t} {seen[t]}")
            games[r["game"]] = {"title": title, "names": names, "lines": collections.OrderedDict()}
        g = games[r["game"]]
        c = int(r["competitor"])
        name = g["names"][c] if c < len(g["names"]) else f"rival {c}"
        g["lines"].setdefault(name, {})[int(r["day"])] = 100.0 * float(r["share"])
    n = max(1, len(games))
    cols = 2 if n > 1 else 1
    rows = (n + cols - 1) // cols
    fig, axes = plt.subplots(rows, cols, figsize=(6 * cols, 3.4 * rows), dpi=DPI, squeeze=False)
    for ax, (gid, g) in zip(axes.flat, games.items()):
        for name, points in g["lines"].items():
            days = sorted(points)
            style = {"linewidth": 2.2, "color": "black"} if name == "player" else {"linewidth": 1.1}
            ax.plot(days, [points[d] for d in days], label=name, **style)
        ax.set_title(g["title"], fontsize=9)
        ax.set_xlabel("game day")
        ax.set_ylabel("world market share, %")
        ax.set_ylim(0, 100)
        ax.legend(fontsize=7, frameon=False)
    for ax in list(axes.flat)[len(games):]:
        ax.axis("off")
    fig.suptitle("World market share over the game")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder")
    a = ap.parse_args()
    d = a.folder
    try:
        summary = read_csv(os.path.join(d, "summary.csv"))
        games = read_csv(os.path.join(d, "games.csv"))
        series = read_csv(os.path.join(d, "series.csv"))
    except OSError as e:
        sys.exit(f"charts.py: {e}")
    outcome_chart(summary, "industry", "Outcomes per industry and player", os.path.join(d, "outcomes_by_industry.png"))
    outcome_chart(summary, "faction", "Outcomes per faction and player", os.path.join(d, "outcomes_by_faction.png"))
    rival_chart(games, os.path.join(d, "rival_wins.png"))
    series_chart(series, games, os.path.join(d, "shares_over_time.png"))


if __name__ == "__main__":
    main()
