#!/usr/bin/env bash
# vantrel-cli against vantrel-sim on a pseudo-terminal, as two processes.
# Usage: cli_serial_session.sh VANTREL_SIM VANTREL_CLI ascii|3964r
set -euo pipefail
sim=$1 cli=$2 framing=$3
work=$(mktemp -d)
trap 'kill "$SIM_PID" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

coproc SIM { exec "$sim" --serial "$framing"; }
SIM_PID=$!
device=""
while read -r -t 10 -u "${SIM[0]}" line; do
  case "$line" in "Serial device: "*) device=${line#Serial device: }; break ;; esac
done
[ -n "$device" ] || { echo "the simulator printed no serial device"; exit 1; }

"$cli" --serial "$device" --type "$framing" --for 1 --log "$work/session.log" --request read-time

grep -q "Communication Start Acknowledge" "$work/session.log"
grep -q "Time Upload Acknowledge" "$work/session.log"
if [ "$framing" = 3964r ]; then
  for entry in "Send STX" "Receive DLE" "Send DLE"; do
    grep -q " $entry\$" <(tr -d '\r' < "$work/session.log") || { echo "no '$entry' entry in the log"; exit 1; }
  done
fi
echo "serial session over $framing: ok"
