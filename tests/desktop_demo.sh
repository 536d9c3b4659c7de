#!/usr/bin/env bash
# vantrel-tester --demo under a real X server (Xvfb): a connected session window
# appears, and the program ends cleanly when its main window is closed (SIGTERM
# closes it as the user would).
set -euo pipefail
tester=$1
if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "xvfb-run and xwininfo are needed (packages xvfb, x11-utils)"; exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
# The X server, whatever platform the rest of the suite is run with.
unset QT_QPA_PLATFORM

# On failure: the windows the server has and what the program wrote.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  fail() { echo "$1"; echo "windows:"; xwininfo -root -tree | grep "\"" ; echo "the program wrote:"; cat "$2"; kill $pid; exit 1; }
  "$1" --demo >"$2" 2>&1 & pid=$!
  for i in $(seq 1 200); do
    if xwininfo -root -tree | grep -q "Vantrel Interface Tester 2.7.3 Simulated Controller"; then break; fi
    kill -0 $pid 2>/dev/null || { echo "the program ended early"; cat "$2"; exit 1; }
    sleep 0.1
  done
  xwininfo -root -tree | grep -q "Vantrel Interface Tester 2.7.3 Simulated Controller" || fail "no connected session window" "$2"
  xwininfo -root -tree | grep -q "View Telegrams Vantrel Interface Tester" || fail "no telegram viewer" "$2"
  kill -TERM $pid
  wait $pid
' _ "$tester" "$work/output"
echo "desktop demo: ok"
