#!/usr/bin/env bash
# vantrel-cli plays a schedule file against its demo controller, rows in order.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '18\t1\t001\t10\t5\n42\t1\t\t100\t5\n43\t1\t\t50\t5\n' > "$work/rows.tsv"
"$cli" --demo --schedule "$work/rows.tsv" --log "$work/session.log"
order=$(tr -d '\r' < "$work/session.log" | grep -E ' (Select Parameter Set|Disable Tool|Enable Tool)$' | sed 's/^[^ ]* //' | paste -sd,)
[ "$order" = "Select Parameter Set,Disable Tool,Enable Tool" ] || { echo "played: $order"; exit 1; }
# A broken file is refused with the line that is wrong.
printf '18\t1\t001\n' > "$work/broken.tsv"
if "$cli" --demo --schedule "$work/broken.tsv" 2> "$work/error.txt"; then echo "a broken schedule was accepted"; exit 1; fi
grep -q "line 1: needs 5 columns" "$work/error.txt"
echo "schedule playback: ok"
