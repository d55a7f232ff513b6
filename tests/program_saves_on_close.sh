#!/usr/bin/env bash
# Closing the game's window (SDL turns SIGTERM into the same quit event) keeps the running game:
# the stored settings then hold the level with the days played and can resume it.
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
MARKETGLOBE_LOG_LEVEL=debug SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --settings "$work/settings.json" \
  --faction US --industry Electrocars --rivals 6 >"$work/log.txt" 2>&1 &
pid=$!
# Closed as soon as the level has played its first day (the launcher, the loading screen and
# the fades come first); the program writes a debugging line at the end of each game day.
for _ in $(seq 1 1200); do
  if grep -q "Game day 1 played" "$work/log.txt"; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended before playing a day:"; cat "$work/log.txt"; exit 1
  fi
  sleep 0.1
done
if ! grep -q "Game day 1 played" "$work/log.txt"; then
  kill -TERM "$pid"; wait "$pid" || true
  echo "no game day was played in 120 s:"; cat "$work/log.txt"; exit 1
fi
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
