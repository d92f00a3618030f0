#!/bin/sh
# Plays seeds 1..COUNT of a level with level-run and checks that every game ended won, lost or at
# its turn limit; the games' lines go to RESULTS, with a last line counting the ends.
#
#   ends.sh LEVEL_RUN LEVELFILE PLAYER COUNT RESULTS
#
# COUNT is multiplied by TESSARIA_SOAK_SCALE when that is set (scripts/soak).
set -eu
run=$1 level=$2 player=$3 count=$4 results=$5
count=$((count * ${TESSARIA_SOAK_SCALE:-1}))
mkdir -p "$(dirname "$results")"
status=0
"$run" "$level" --seeds "$count" --player "$player" --turns 300 > "$results.new" || status=$?
won=$(grep -c '| outcome: win |' "$results.new" || true)
lost=$(grep -c '| outcome: loss ' "$results.new" || true)
limit=$(grep -c '| outcome: unfinished (turn limit) |' "$results.new" || true)
games=$(grep -c '^seed ' "$results.new" || true)
echo "# $(basename "$level") $player: $games games, $won won, $lost lost, $limit at the turn limit" >> "$results.new"
mv "$results.new" "$results"
tail -n 1 "$results"
if [ "$status" -ne 0 ] || [ "$games" -ne "$count" ] || [ $((won + lost + limit)) -ne "$games" ]; then
    echo "some games of $level ended neither won, lost nor at the turn limit (level-run exit status $status):"
    grep '^seed ' "$results" | grep -v '| outcome: win |\|| outcome: loss \|| outcome: unfinished (turn limit) |' || true
    exit 1
fi
