#!/usr/bin/env bash
# Seeded five-year headless games over every faction and industry of the content, on the content
# with perks and news that tools/make_rules_content.py writes, each playing a script of sanctions,
# reserve trades, trade requests and perk purchases. Prints one line per game and the count of each
# result. WEAK=1 plays against weakened rivals (make_rules_content.py --weak-rivals).
#
#   [WEAK=1] tools/rules_sweep.sh [BUILD_DIR] [SEEDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/rules}"
seeds="${2:-1}"
bin="$build/marketglobe"
content="$build/rules-content${WEAK:+-weak}"
python3 "$root/tools/make_rules_content.py" "$root/data/content" "$content" ${WEAK:+--weak-rivals}
script="$build/rules-sweep-actions.txt"
cat > "$script" <<'ACTIONS'
day 1: trade all
day 2: standard 4
day 20: key rate 0.06
day 100: trade all
day 30: sanction FreezeAssets rival1
day 35: sanction ImportRestrictions rival2
day 40: sanction FundingBan rival3
day 50: sanction ImportRestrictions rival2
day 60: buy reserve DollarsUS
day 61: buy reserve DollarsUS
day 90: sell reserve DollarsUS
ACTIONS
for d in $(seq 15 15 1800); do echo "day $d: buy any perk" >> "$script"; done
combos=$(python3 - "$root/data/content/fractions.json" <<'PY'
import json, sys
for f in json.load(open(sys.argv[1])):
    for i in f["industries"]:
        print(f["id"], i)
PY
)
declare -A count=([Victory]=0 [Defeat]=0 [Default]=0 [Running]=0)
games=0 withNews=0 withRivalPerks=0 retaliations=0
while read -r faction industry; do
  for seed in $(seq 1 "$seeds"); do
    out=$("$bin" sim new --faction "$faction" --industry "$industry" --seed "$seed" --days 1825 \
          --data "$content" --actions "$script" 2>/dev/null)
    last=$(tail -n 1 <<<"$out")
    rules=$(grep '^rules:' <<<"$out")
    result=Running
    for r in Victory Defeat Default; do [[ "$last" == "$r on day"* ]] && result=$r; done
    count[$result]=$((count[$result] + 1))
    games=$((games + 1))
    news=$(awk '{print $2}' <<<"$rules"); rivals=$(awk '{print $8}' <<<"$rules")
    [[ "$news" -gt 0 ]] && withNews=$((withNews + 1))
    [[ "$rivals" -gt 0 ]] && withRivalPerks=$((withRivalPerks + 1))
    retaliations=$((retaliations + $(grep -c ': retaliated$' <<<"$out" || true)))
    echo "$faction $industry seed $seed: $last | $rules"
  done
done <<<"$combos"
echo "games $games: Victory ${count[Victory]}, Defeat ${count[Defeat]}, Default ${count[Default]}, still running after 5 years ${count[Running]}"
echo "games with news released: $withNews; with rival perk purchases: $withRivalPerks; retaliations: $retaliations"
