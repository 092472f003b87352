# shellcheck shell=bash
# Helpers for the shell tests that start the menu on the virtual X server; sourced, with $work
# set to the test's scratch folder.
: "${work:?the test sets work to its scratch folder before sourcing this file}"

# Waits up to 20 s for a line in a file.
wait_for() {
    local file=$1 text=$2
    for _ in $(seq 200); do
        grep -q -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# A stand-in for the desktop's opener, first on PATH once $work/bin is: it writes down what it
# was asked to open in $work/opened.
make_opener() {
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
OPENER
    chmod +x "$work/bin/xdg-open"
}

# The first visible window xdotool finds with these search options (--pid P, --name N), waiting
# up to 10 s for it; empty when none comes.
visible_window() {
    local id=
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# The menu's window, by its process.
window_of() {
    visible_window --pid "$1"
}
