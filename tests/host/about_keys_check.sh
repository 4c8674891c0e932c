#!/usr/bin/env bash
# tests/host/about_keys_check.sh WINE-BIN-DIR SCREENSHOT-DIR
#
# The About window takes Escape, Return and Alt+F4 when the user opened it from the real
# menu of the real program, and the main window has the keys again after it closed. The keys
# come from the X server (xdotool), as the user's do: a press a test program makes with
# SendInput goes to the window Wine calls active, whatever window the X server gives the
# keys to, and so cannot tell. The program runs in a Wine session of this test's own on an
# Xvfb of its own, at scale 1 (a 1280 x 1024 desktop) and at scale 2 (3840 x 2160); the
# About command is chosen by mouse (its menu, then the item) and by keyboard (Alt, Left,
# Return); before the key the pointer rests over the About window, or the user clicked in
# its body, and the test waits (3 s at most) for the X keyboard focus to be on it, as a user
# waits for the window. A screenshot of each scale's About window and of the main window
# after the last key is saved in SCREENSHOT-DIR. Needs xdotool and ImageMagick (tools/setup).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../../tools" && pwd)
bin=$(cd "$1" && pwd)
shots=$2
mkdir -p "$shots"
for tool in xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "about-keys: $tool is missing (tools/setup installs it)"; exit 1; }
done
# A session of its own: none of the run's groups, whose desktops keep their size.
unset CTEST_RESOURCE_GROUP_0 WINE_SESSION_GROUP WINE_SESSION_SCREENS WINE_SESSION
export WINE_BIN_DIR=$bin WINE_SESSION_LINKER=0
work=$(mktemp -d /tmp/about-keys.XXXXXX)
export WINE_FIXTURE_DIR=$work/fixture
displayfile=$work/display
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$displayfile" ] && break; sleep 0.05; done
screen=:$(tr -cd 0-9 <"$displayfile")
source "$tools/wine-session"
trap 'wine_session_end; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
wine_session_release_desktop || exit 1
export DISPLAY=$screen

failures=0
checks=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The X window of a top-level Wine window whose title is exactly $1, or nothing.
xwindow() {
  xwininfo -root -tree | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }'
}
# x y width height of an X window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                          /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
waitFor() {  # waitFor TENTHS COMMAND...
  local n=$1; shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
aboutShown() { about=$(xwindow "Version Information"); [ -n "$about" ] && viewable "$about"; }
aboutGone() { [ -z "$(xwindow "Version Information")" ] || ! viewable "$(xwindow "Version Information")"; }
focusIs() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
# Which window has the X keyboard focus, for a failure's message.
focusName() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null)
  case $focus in
    "$((main))") echo "the main window" ;;
    "$((about))") echo "the About window" ;;
    *) echo "X window $focus${focus:+ \"$(xdotool getwindowname "$focus" 2>/dev/null)\"}" ;;
  esac
}
# The drop-down menu the program has open: the largest unnamed viewable window of its own.
openMenu() {
  local w
  xwininfo -root -tree | awk '/\(has no name\): \("brakvane.exe"/ { split($(NF-1), g, /[x+]/);
    if (g[1] > 40 && g[2] > 40) print $1, g[1] * g[2] }' | sort -k2 -n -r |
    while read -r w _; do viewable "$w" && { echo "$w"; break; }; done
}

menuOpen() { [ -n "$(openMenu)" ]; }

# Opens About through the menu: by mouse, the bar's "About" (its place measured on the
# window: the caption keeps its height at every scale, the bar and its texts scale) and the
# first item of its drop-down (the drop-downs keep the system's size); by keyboard, Alt opens
# the bar on its first menu, Left wraps round to About, Down marks its first item (Wine 8.0
# opens the menu with none marked) and Return chooses it.
openAbout() {
  local how=$1 scale=$2 x y w h
  read -r x y w h <<<"$(geometry "$main")"
  if [ "$how" = mouse ]; then
    xdotool mousemove $((x + 24 + 103 * scale)) $((y + 20 + 12 * scale)) click 1
    waitFor 30 menuOpen || { fail "scale $scale: the About menu did not open by mouse"; return 1; }
    read -r x y w h <<<"$(geometry "$(openMenu)")"
    xdotool mousemove $((x + w / 2)) $((y + 11)) click 1
  else
    xdotool key alt
    waitFor 30 menuOpen || { fail "scale $scale: Alt opened no menu"; return 1; }
    sleep 0.3
    xdotool key Left
    sleep 0.5
    xdotool key Down
    sleep 0.3
    xdotool key Return
  fi
  waitFor 50 aboutShown || { fail "scale $scale: the About window did not open by $how"; return 1; }
  sleep 0.5
}

run() {
  local scale=$1 size=$2
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f >/dev/null 2>&1
  waitFor 100 eval '! wine_session_desktop_runs'
  "$tools/wine-exec" "$bin/brakvane.exe" >/dev/null 2>&1 &
  local program=$!
  main=
  for _ in $(seq 300); do main=$(xwindow "Brakvane v1.23"); [ -n "$main" ] && viewable "$main" && break; sleep 0.1; done
  [ -n "$main" ] || { fail "scale $scale: the program showed no window"; wineserver -k; return; }
  sleep 1
  read -r x y w h <<<"$(geometry "$main")"
  xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" "$shots/about_keys_real_start_scale$scale.png"
  local how pointer key x y w h shot=1
  for how in mouse keyboard; do
    for pointer in over click; do
      for key in Escape Return alt+F4; do
        checks=$((checks + 1))
        local case="scale $scale, About by $how, pointer $pointer, $key"
        # The user had clicked on the main window's caption last.
        read -r x y w h <<<"$(geometry "$main")"
        xdotool mousemove $((x + w / 3)) $((y + 8)) click 1
        sleep 0.3
        openAbout "$how" "$scale" || continue
        read -r x y w h <<<"$(geometry "$about")"
        # In the body's margin above the Close button: no control takes that click.
        xdotool mousemove $((x + w / 2)) $((y + h - 6 - 30 * scale))
        [ "$pointer" = click ] && xdotool click 1
        sleep 0.4
        if ((shot)); then
          xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" "$shots/about_keys_real_scale$scale.png"
          shot=0
        fi
        # A user waits for the window to take the keys; one that never takes them is at fault.
        if ! waitFor 30 focusIs "$about"; then
          fail "$case: the About window never took the keyboard focus (it stayed with $(focusName))"
        elif ! { xdotool key "$key"; waitFor 30 aboutGone; }; then
          fail "$case: the key left the About window open"
        fi
        if ! aboutGone; then
          xdotool mousemove $((x + w / 2)) $((y + h - 3 - 20 * scale)) click 1  # its Close button
          waitFor 30 aboutGone || { fail "$case: Close did not close it either"; wineserver -k; return; }
        fi
        waitFor 30 focusIs "$main" || fail "$case: the keys did not go back to the main window"
      done
    done
  done
  read -r x y w h <<<"$(geometry "$main")"
  xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" "$shots/about_keys_real_main_scale$scale.png"
  xdotool key alt+F4
  # Left running, it would take the next start's place (one instance per program file): the
  # session's own processes end with its wineserver.
  waitFor 100 eval '! kill -0 $program 2>/dev/null' || { fail "scale $scale: Alt+F4 did not close the program"; wineserver -k; }
  wait "$program" 2>/dev/null
  # The desktop ends a second after the program; the next one starts at the next size.
  waitFor 100 eval '! wine_session_desktop_runs'
}

run 1 1280x1024
run 2 3840x2160
echo "about-keys: $checks cases, $failures failures"
[ "$failures" = 0 ]
