#!/usr/bin/env bash
# Runs a command on a virtual screen of its own: an Xvfb server started for it alone, gone when
# the command ends. A game window that loses the focus pauses; with a screen each, smoke runs can
# run side by side and no other window ever takes the focus from theirs. The server picks a free
# display itself (-displayfd), so that servers started at the same moment never claim the same one.
#   own-screen.sh "<Xvfb screen arguments>" command [arguments...]
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: own-screen.sh \"<Xvfb screen arguments>\" command [arguments...]" >&2
  exit 2
fi
read -r -a screen <<<"$1"
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/own-screen.XXXXXX")
server=
stop() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null
    # The server ends when its main loop wakes to the signal; one taken by another of its threads
    # can leave that loop asleep for minutes (seen once after a campaign walk). It is asked again
    # each second, and after ten made to go.
    local i
    for ((i = 1; i <= 100; ++i)); do
      kill -0 "$server" 2>/dev/null || break
      if ((i % 10 == 0)); then kill "$server" 2>/dev/null; fi
      sleep 0.1
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -nolisten tcp "${screen[@]}" 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its display number once it accepts connections.
for ((i = 0; i < 300; ++i)); do
  if grep -q . "$work/display" 2>/dev/null && [[ $(tail -c 1 "$work/display" | od -An -c) == *'\n'* ]]; then
    break
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own-screen: Xvfb ended before it opened a display:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
if [[ -z $display ]]; then
  echo "own-screen: Xvfb opened no display within 30 s:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

DISPLAY=":$display" "$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 143' TERM
trap 'kill -INT "$child" 2>/dev/null; wait "$child"; exit 130' INT
wait "$child"
exit $?
