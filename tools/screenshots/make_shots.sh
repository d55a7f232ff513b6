#!/usr/bin/env bash
# Remakes the committed screenshot sets: every menu screen and window, and the game screen with its
# popups, at the phone shape (2400x1080, a 96 px notch on the left) and the tablet shape (2048x1536),
# in English and Russian, downscaled to 960 px wide JPEGs in docs/screenshots/<set>/.
#
#   tools/screenshots/make_shots.sh [--build DIR] [--out DIR] [SET...]
#
# SET is one of the sets below (all of them when none is given). DIR defaults to build/dev (the program is
# DIR/marketglobe) and docs/screenshots. Needs ImageMagick's convert. The level behind the screens
# is a game of 90 days with a fixed seed, made afresh in a temporary folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/dev"
out="$root/docs/screenshots"
sets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h | --help) sed -n '2,10p' "$0"; exit 0 ;;
    menus | game-screen | tutorials | trading | policy | news-perks) sets+=("$1"); shift ;;
    *) echo "make_shots: unknown argument '$1' (sets: menus, game-screen, tutorials, trading, policy, news-perks)" >&2; exit 2 ;;
  esac
done
[ ${#sets[@]} -gt 0 ] || sets=(menus game-screen tutorials trading policy news-perks)

mg="$build/marketglobe"
[ -x "$mg" ] || { echo "make_shots: $mg is not built (cmake --build $build)" >&2; exit 1; }
convert -version 2>/dev/null | grep -q ImageMagick || { echo "make_shots: ImageMagick's convert is needed" >&2; exit 1; }

MAX_BYTES=$((150 * 1024))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy

state="$tmp/state.json"
"$mg" sim new --faction US --industry Electrocars --rivals 6 --days 90 --seed 3 --out "$state" >"$tmp/log" 2>&1 ||
  { cat "$tmp/log" >&2; exit 1; }

menus=(main-menu country-choise fraction-info fraction-info-soon industry-choise settings language-choise
       how-to-play credits rating review)
game=(game stats-popup game-country game-country-closed result-victory result-defeat result-default)
tutorials=(tutorial-welcome tutorial-globe tutorial-zoom tutorial-markets tutorial-trade tutorial-trading tutorial-window
           tutorial-science tutorial-production tutorial-government tutorial-keyrate tutorial-end replay-tutorials)
trading=(country-window country-window-lift trading-window trading-window-success trading-window-failure sanctions-window
         sanctions-window-pending sanction-applied sanction-answer cancel-restrictions-window{,-success,-failure})
policy=(game-government game-national-standards game-central-bank)  # over the same game with three reserves bought
newsperks=(news-ticker news-popup news-list perks-science perks-production perk-popup perk-popup-greyed perk-popup-bought perk-popup-locked)

# shape name, size, safe area
shapes=("phone 2400x1080 96,0,0,0" "tablet 2048x1536 0,0,0,0")

shoot() {  # set screen
  local set=$1 screen=$2 extra=()
  [ "$screen" = game-country ] && extra=(--select GR)
  [ "$screen" = game-country-closed ] && extra=(--select CA)
  [[ "$screen" = tutorial-trad* ]] && extra=(--look-at AM --select AM --zoom 0.7)
  mkdir -p "$out/$set"
  for shape in "${shapes[@]}"; do
    read -r name size safe <<<"$shape"
    for lang in en ru; do
      local png="$tmp/$screen-$name-$lang.png" jpg="$out/$set/$screen${suffix:-}-$name-$lang.jpg"
      "$mg" shot --scene level --state "$state" --screen "$screen" --size "$size" --safe-area "$safe" \
        --lang "$lang" "${extra[@]}" --out "$png" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
      local quality
      for quality in 85 75 65; do
        convert "$png" -resize 960x -strip -quality "$quality" "$jpg"
        [ "$(stat -c %s "$jpg")" -lt "$MAX_BYTES" ] && break
      done
      [ "$(stat -c %s "$jpg")" -lt "$MAX_BYTES" ] || { echo "make_shots: $jpg is over 150 KB" >&2; exit 1; }
      echo "$jpg"
    done
  done
}

for set in "${sets[@]}"; do
  case "$set" in
    menus) for s in "${menus[@]}"; do shoot menus "$s"; done ;;
    game-screen) for s in "${game[@]}"; do shoot game-screen "$s"; done ;;
    tutorials) for s in "${tutorials[@]}"; do shoot tutorials "$s"; done ;;
    trading) for s in "${trading[@]}"; do shoot trading "$s"; done ;;
    policy) printf 'day 91: buy reserve %s\n' Euros Euros Euros Yens Krones >"$tmp/reserves.txt"
      "$mg" sim run --state "$state" --days 1 --actions "$tmp/reserves.txt" --out "$tmp/policy.json" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log" >&2; exit 1; }
      for s in "${policy[@]}"; do state="$tmp/policy.json" shoot policy "$s"; done ;;
    news-perks) "$root/tools/screenshots/news_perks_state.py" "$mg" "$state" "$tmp/news-perks.json"
                (state=$tmp/news-perks.json; for s in "${newsperks[@]}"; do shoot news-perks "$s"; done)
                # and both trees early in a game, before anything is bought
                (suffix=-early; for s in perks-science perks-production; do shoot news-perks "$s"; done) ;;
  esac
done
