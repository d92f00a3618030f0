#!/bin/sh
# A run of seeds from a first seed plays the games those seeds play in a run from seed 1, line for
# line; a first seed without a run of seeds is a usage error.
#
#   first-seed.sh LEVEL_RUN LEVELFILE
set -eu
run=$1 level=$2
from_one=$("$run" "$level" --seeds 43 --player random --turns 60 | tail -n 3)
from_first=$("$run" "$level" --seeds 3 --first-seed 41 --player random --turns 60)
if [ "$from_one" != "$from_first" ]; then
    printf 'seeds 41 to 43 played from seed 1:\n%s\nand from --first-seed 41:\n%s\n' "$from_one" "$from_first"
    exit 1
fi
status=0
"$run" "$level" --seed 41 --first-seed 41 --player random --turns 60 > /dev/null 2>&1 || status=$?
if [ "$status" -ne 2 ]; then
    echo "--first-seed with one --seed was not refused as a usage error (exit status $status)"
    exit 1
fi
echo "seeds 41 to 43 play alike from seed 1 and from --first-seed 41"
