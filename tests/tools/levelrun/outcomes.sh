#!/bin/sh
# Plays seeds 1..COUNT of a fixture level with level-run and compares each seed's outcome with the
# stored one; with --write, stores them instead (after a change that is meant to change games).
#
#   outcomes.sh LEVEL_RUN LEVELFILE PLAYER OUTCOMES COUNT [--write]
#
# LEVEL_RUN_OPTIONS, when set, holds more level-run options, '=' standing for the space
# (--pit-wins=5).
set -eu
run=$1 level=$2 player=$3 stored=$4 count=$5 mode=${6:-check}
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
# One line per game: the seed, then the outcome's lines joined.
status=0
# shellcheck disable=SC2046 # the options are split into words on purpose
"$run" "$level" --seeds "$count" --player "$player" --turns 300 $(echo "${LEVEL_RUN_OPTIONS:-}" | tr '=' ' ') > "$actual" || status=$?
if [ "$status" -ne 0 ]; then
    echo "level-run failed (exit status $status) on $level"
    if [ "$mode" = "--write" ]; then exit 1; fi
fi
if [ "$mode" = "--write" ]; then
    cp "$actual" "$stored"
    echo "wrote $count outcomes to $stored"
    exit 0
fi
if head -n "$count" "$stored" | diff -u - "$actual" && [ "$status" -eq 0 ]; then
    echo "$count passed, 0 failed"
else
    echo "the games of $level no longer end as stored"
    exit 1
fi
