#!/usr/bin/env bash
# Screenshots of the window as a user sees it on a 1280x720 screen with a
# window manager: the main window with the example loaded, the file dialog
# (Ctrl+O), the chart window enlarged with the scale of the values, and the
# window "Capacità di processo" after "Calcola".
# Needs xvfb, openbox, xdotool and imagemagick; the build in build/.
#   scripts/screenshots.sh [OUTDIR]      (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"

if [ -z "${ORVA_SCREENSHOTS_INSIDE:-}" ]; then
  exec env ORVA_SCREENSHOTS_INSIDE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$out"
fi

openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it answers for the desktops.
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
build/orva-window examples/diametro_albero.txt >/dev/null 2>&1 &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

# Waits until a window whose name matches $1 is mapped; prints its id.
window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
shot() { sleep 0.7; import -window root "$out/$1.png"; echo "$out/$1.png"; }

main=$(window "ORVA")
xdotool windowactivate --sync "$main"
sleep 0.5
# From the keyboard: Tab to the data list, Tab to "1. Analisi Statistica I",
# Enter; Tab into the sub-menu, Space on "1.  Esegue il test del CHI2";
# Tab into the panel, Enter on Start.
xdotool key Tab Tab Return
sleep 0.2
xdotool key Tab space
sleep 0.2
xdotool key Tab Return
shot main

xdotool windowactivate --sync "$main"
xdotool key ctrl+o
window "^Apri|Open" >/dev/null || true
shot file-dialog
xdotool key Escape
sleep 0.3

xdotool windowactivate --sync "$main"
xdotool key alt+v
sleep 0.3
xdotool key i
chart=$(window "^Grafici$")
xdotool windowsize --sync "$chart" 900 560
xdotool windowmove "$chart" 300 120
sleep 0.5
xdotool mousemove --window "$chart" 200 100 click 3
sleep 0.4
xdotool key Down Down Return
shot chart-scaled

# Analisi, "Capacità di processo…": the limits typed, Enter for "Calcola".
xdotool key Escape
xdotool windowactivate --sync "$main"
xdotool key alt+a
sleep 0.3
xdotool key Return
capability=$(window "^Capacità di processo$")
xdotool windowactivate --sync "$capability"
sleep 0.3
xdotool type --delay 30 "24.98"
xdotool key Tab
xdotool type --delay 30 "25.02"
xdotool key Tab
xdotool type --delay 30 "25"
xdotool key Return
shot capability
