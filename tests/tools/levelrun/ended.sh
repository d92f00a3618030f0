#!/bin/sh
# Plays one seed of a level with level-run up to a number of turns and checks that the game ended
# won or lost before them, not at the turn limit nor otherwise.
#
#   ended.sh LEVEL_RUN LEVELFILE SEED PLAYER TURNS
set -eu
run=$1 level=$2 seed=$3 player=$4 turns=$5
status=0
outcome=$("$run" "$level" --seed "$seed" --player "$player" --turns "$turns" 2>/dev/null) || status=$?
echo "$outcome" | head -n 2
if [ "$status" -ne 0 ] || ! echo "$outcome" | grep -q '^outcome: \(win\|loss\)'; then
    echo "seed $seed of $level ($player) did not end won or lost within $turns turns (level-run exit status $status)"
    exit 1
fi
