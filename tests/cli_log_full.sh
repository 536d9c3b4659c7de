#!/usr/bin/env bash
# vantrel-cli on a log file that stops taking bytes (the file size limit of the
# process): it says why, ends the session and exits with status 1.
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(
  trap '' XFSZ   # writes past the limit fail instead of ending the process
  ulimit -f 2    # 2 KiB
  exec "$cli" --demo --for 20 --subscribe 0060 --log "$work/session.log"
) > /dev/null 2> "$work/error.txt"
status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; cat "$work/error.txt"; exit 1; }
grep -q "^vantrel-cli: Cannot write the log file .*session.log: " "$work/error.txt" ||
  { echo "no reason given:"; cat "$work/error.txt"; exit 1; }
echo "full log file: ok"
