#!/bin/sh
# Runs a command on the X display $DISPLAY with the openbox window manager,
# which it ends afterwards; exits with the command's status.
#
# The command starts once openbox manages the screen (it has set
# _NET_SUPPORTING_WM_CHECK on the root window): a window mapped while the
# window manager is still starting may be neither framed nor shown.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox did not start" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
