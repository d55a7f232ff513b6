#!/usr/bin/env bash
# Closing the game's window (SDL turns SIGTERM into the same quit event) keeps the running game:
# the stored settings then hold the level with the days played and can resume it.
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --settings "$work/settings.json" \
  --faction US --industry Electrocars --rivals 6 >"$work/log.txt" 2>&1 &
pid=$!
# The launcher, the loading screen and the fades take about 7 s of real time; then a day lasts 2 s.
sleep 20
kill -TERM "$pid"
wait "$pid" || true
python3 - "$work/settings.json" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
assert "GameState" in settings, "closing the window saved nothing"
state = json.loads(settings["GameState"])
level = state["Level"]
assert state["ResumeGame"] is True, "the saved game cannot be resumed"
assert level["DaysFromStart"] >= 1, "the saved level has no days played: %r" % level["DaysFromStart"]
print("saved on close: day", level["DaysFromStart"])
PY
