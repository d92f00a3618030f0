#!/bin/sh
# Checks that level-run refuses a level file: it exits 1 and says the file and the cause.
#
#   refused.sh LEVEL_RUN LEVELFILE PLAYER CAUSE
set -eu
run=$1 level=$2 player=$3 cause=$4
status=0
said=$("$run" "$level" --seeds 5 --player "$player" --turns 300 2>&1) || status=$?
if [ "$status" -ne 1 ]; then
    echo "level-run exited $status on $level, not 1; it said:"
    echo "$said"
    exit 1
fi
case "$said" in
*"$level: $cause"*) echo "refused: $said" ;;
*)
    echo "level-run refused $level without saying '$level: $cause'; it said:"
    echo "$said"
    exit 1
    ;;
esac
