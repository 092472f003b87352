#!/usr/bin/env bash
# The menu as a person without a mouse or without sight meets it, on a real window under the
# virtual X server: the demo disc's main page is used from the keyboard alone (xdotool), the PDF
# reader question answered from it too, then read and pressed through the accessibility bus
# (AT-SPI) by a client of its own, on a private session bus. What the menu opens reaches a
# stand-in for the desktop's opener.
#   screen-reader-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir=$(cd -- "$1" && pwd)
build=$(cd -- "$2" && pwd)

if [ "${3:-}" != on-private-bus ]; then
    work=$(mktemp -d)
    trap 'rm -rf -- "$work"' EXIT
    mkdir -m 700 "$work/runtime"
    # The accessibility bus keeps its switch in memory: nothing is written to the user's settings.
    WORK=$work XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory \
        dbus-run-session -- "$0" "$source_dir" "$build" on-private-bus
    exit
fi

work=${WORK:?set by the run above on the private bus}
demo=$source_dir/examples/demo-disc
menu_pid=
trap '[ -z "$menu_pid" ] || kill "$menu_pid" 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -f "$work/trace" ] || cat "$work/trace" >&2
    exit 1
}

# wait_for, make_opener, window_of, visible_window
. "$source_dir/tests/support/window-test.sh"
make_opener

# The bridge to the accessibility bus is on whether or not a screen reader has said it runs. The
# desktop's settings are empty folders: no program opens PDF documents.
mkdir -p "$work/xdg/config" "$work/xdg/data"
PATH="$work/bin:$PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VELMORA_TRACE=1 \
    XDG_CONFIG_HOME="$work/xdg/config" XDG_CONFIG_DIRS="$work/xdg/config" \
    XDG_DATA_HOME="$work/xdg/data" XDG_DATA_DIRS="$work/xdg/data" \
    "$build/velmora" "$demo" 2>"$work/trace" &
menu_pid=$!
wait_for "$work/trace" "page complete" || fail "the main page did not come on screen"

window=$(window_of "$menu_pid")
[ -n "$window" ] || fail "no window"

# The keyboard alone, with the pointer away from the window so that the focus stays where the
# page put it: the first Tab shows the focus on the first picture, the second moves to the web
# page, Enter opens it.
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"
xdotool key --delay 100 Tab Tab Return
wait_for "$work/opened" "Docs/index.htm" || fail "Tab, Tab, Enter did not open the web page"
import -window root "$build/screen-reader-test-keyboard.png" 2>/dev/null || true

# The guide, to the left, is a PDF: the reader question comes and takes the keyboard; Escape
# answers No, and the guide opens.
xdotool key --delay 100 Left Return
question=$(visible_window --name "^Acrobat Reader")
[ -n "$question" ] || fail "Left, Enter on the guide asked no question"
for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus)" = "$question" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$question" ] || fail "the question did not take the keyboard"
xdotool key Escape
wait_for "$work/opened" "Docs/guide.pdf" || fail "Escape in the question did not open the guide"

/usr/bin/python3 "$source_dir/tests/interaction/screen_reader_client.py" "$work/opened" \
    "$source_dir/tests/data/accessibility" ||
    fail "the screen reader's client failed"
kill -0 "$menu_pid" 2>/dev/null || fail "the menu ended"
echo "screen reader test: passed"
