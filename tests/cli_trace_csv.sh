#!/usr/bin/env bash
# vantrel-cli subscribes to traces of its demo controller through MID 0008 and
# writes each curve it receives as a CSV file; a directory it cannot write is
# refused before anything starts.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# MID 0900, revision 001, 38 characters of extra data: latest results only, then torque and angle.
latest=$(printf '%030d' 0)
subscription="0008:090000138${latest}02002001"
"$cli" --demo --for 3 --send "$subscription" --trace-csv "$work/traces" > "$work/out.txt"
shopt -s nullglob
torque=("$work"/traces/*-torque.csv)
angle=("$work"/traces/*-angle.csv)
[ ${#torque[@]} -ge 1 ] && [ ${#angle[@]} -ge 1 ] || { echo "no trace files:"; ls -la "$work/traces"; cat "$work/out.txt"; exit 1; }
for file in "${torque[0]}" "${angle[0]}"; do
  [ "$(head -n 1 "$file")" = "time_ms,raw,real" ] || { echo "header of $file: $(head -n 1 "$file")"; exit 1; }
  [ "$(wc -l < "$file")" -eq 501 ] || { echo "$file has $(wc -l < "$file") lines"; exit 1; }
  [ "$(sed -n 3p "$file" | cut -d, -f1)" = "1" ] || { echo "second sample of $file not at 1 ms"; exit 1; }
done
# The elastic rise ends at the 25.00 Nm target.
peak=$(tail -n +2 "${torque[0]}" | cut -d, -f3 | sort -g | tail -n 1)
[ "$peak" = "25.000000" ] || { echo "torque peak $peak"; exit 1; }
# A directory under a plain file cannot be made: refused with status 2.
touch "$work/plain"
set +e
"$cli" --demo --for 1 --trace-csv "$work/plain/traces" 2> "$work/error.txt"
status=$?
set -e
[ $status -eq 2 ] || { echo "status $status for an unwritable directory"; exit 1; }
grep -q -- "--trace-csv" "$work/error.txt" || { cat "$work/error.txt"; exit 1; }
echo "trace csv: ok"
