#!/usr/bin/env bash
# velmora-disc as a publisher and a user meet it.
#   disc-test.sh CASE SOURCE_DIR BUILD_DIR
# image:    the demo disc's image, read back with xorriso, starts the menu with the system's Qt
#           hidden (a bubblewrap sandbox); the main page comes on screen and a document click
#           reaches the desktop's opener
# autorun:  autorun.sh starts the menu from the disc's root when run from another folder
# refusals: a folder that is not a disc, a used output or a missing tool: a message, status 1, nothing
#           written (bad use, status 2, is in the command-line tables)
# package:  the Debian package holds what it should, declares what it links, and its menu shows
#           the demo disc
set -euo pipefail

case_name=$1
source_dir=$(cd -- "$2" && pwd)
build=$(cd -- "$3" && pwd)
demo=$source_dir/examples/demo-disc
work=$(mktemp -d)
menu_pid=
cleanup() {
    [ -z "$menu_pid" ] || kill "$menu_pid" 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# wait_for, make_opener, window_of
. "$source_dir/tests/support/window-test.sh"

# Clicks the demo disc's web page item (IMAGE2: page area at 12,48, item at 178,70, 112 x 84).
click_web_item() {
    local window=$1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --sync $((X + 12 + 178 + 56)) $((Y + 48 + 70 + 42))
    sleep 0.3
    xdotool click 1
}

case $case_name in
image)
    "$build/velmora-disc" "$demo" "$work/disc" --iso "$work/demo.iso" --label "Demo disc" >"$work/made" ||
        fail "velmora-disc failed"
    cat "$work/made"
    # The disc folder is copied unchanged; only the menu's files are added at the root.
    extra=$(diff -rq "$demo" "$work/disc" | grep -v -E "^Only in $work/disc: (velmora|velmora-linux|qt.conf|autorun.sh|velmora.exe|autorun.inf)\$" || true)
    [ -z "$extra" ] || fail "the disc differs from its folder: $extra"

    # The image: its label, Joliet names as Windows shows them, then its Rock Ridge tree read back.
    xorriso -indev "$work/demo.iso" -pvd_info 2>/dev/null | grep -q "^Volume Id *: DEMO_DISC\$" ||
        fail "the image's volume label is not DEMO_DISC"
    xorriso -read_fs norock -indev "$work/demo.iso" -find / -name autorun.ini 2>/dev/null |
        grep -q "^'/Contents/autorun.ini'\$" || fail "the image has no Joliet tree with the disc's names"
    xorriso -osirrox on -indev "$work/demo.iso" -extract / "$work/read" 2>/dev/null || fail "the image cannot be read"
    [[ -x "$work/read/velmora" && -x "$work/read/autorun.sh" ]] || fail "the image lost the programs' modes"
    cmp -s "$demo/Contents/autorun.ini" "$work/read/Contents/autorun.ini" || fail "the image's main page differs"

    # The sandbox: the system's library folder without any Qt library or plugin.
    syslib=/usr/lib/x86_64-linux-gnu
    mkdir -p "$work/syslib"
    hide=(--ro-bind "$syslib" "$work/syslib" --tmpfs "$syslib")
    for entry in "$syslib"/*; do
        name=${entry##*/}
        case $name in libQt6* | qt6) continue ;; esac
        hide+=(--symlink "$work/syslib/$name" "$syslib/$name")
    done
    [ ! -d /usr/lib/qt6 ] || hide+=(--tmpfs /usr/lib/qt6)
    # Without the bundle, the menu cannot start in it: the sandbox really hides Qt.
    bare=$(timeout 10 bwrap --dev-bind / / "${hide[@]}" -- "$build/velmora" "$demo" 2>&1 || true)
    echo "$bare" | grep -q "error while loading shared libraries: libQt6" ||
        fail "the sandbox does not hide the system's Qt: $bare"

    make_opener
    cd /
    # shellcheck disable=SC2016 # the inner shell writes its own process number and runs its argument
    env -u QT_PLUGIN_PATH -u LD_LIBRARY_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH PATH="$work/bin:$PATH" VELMORA_TRACE=1 \
        bwrap --dev-bind / / "${hide[@]}" -- /bin/sh -c 'echo $$ >"$1"; exec "$2"' sh "$work/pid" "$work/read/velmora" \
        2>"$work/trace" &
    wait_for "$work/trace" "page complete" || { cat "$work/trace" >&2; fail "the main page did not come on screen"; }
    menu_pid=$(cat "$work/pid")
    # Every Qt library and plugin the menu mapped is the disc's.
    qt_maps=$(grep -E 'libQt6|libqxcb' "/proc/$menu_pid/maps" | awk '{ print $6 }' | sort -u)
    [ -n "$qt_maps" ] || fail "no Qt library is mapped"
    outside=$(echo "$qt_maps" | grep -v "^$work/read/velmora-linux/" || true)
    [ -z "$outside" ] || fail "Qt libraries from outside the disc: $outside"
    echo "$qt_maps" | grep -q "/plugins/platforms/libqxcb.so\$" || fail "the X11 plugin is not the disc's"

    window=$(window_of "$menu_pid")
    [ -n "$window" ] || fail "no window"
    sleep 0.5
    import -window root "$build/disc-image-test.png"
    echo "screenshot: $build/disc-image-test.png"
    click_web_item "$window"
    wait_for "$work/opened" "index.htm" || fail "the click did not reach the opener"
    grep -qx "$work/read/Docs/index.htm" "$work/opened" || fail "opened $(cat "$work/opened"), not the disc's page"
    ;;

autorun)
    "$build/velmora-disc" "$demo" "$work/disc" >/dev/null || fail "velmora-disc failed"
    make_opener
    mkdir -p "$work/elsewhere"
    cd "$work/elsewhere"
    PATH="$work/bin:$PATH" VELMORA_TRACE=1 sh -c 'echo $$ >"$1"; exec "$2"' sh "$work/pid" "$work/disc/autorun.sh" \
        2>"$work/trace" &
    wait_for "$work/trace" "page complete" || { cat "$work/trace" >&2; fail "the menu did not show its page"; }
    menu_pid=$(cat "$work/pid")
    [ "$(readlink "/proc/$menu_pid/exe")" = "$work/disc/velmora" ] || fail "autorun.sh did not start the disc's menu"
    [ "$(readlink "/proc/$menu_pid/cwd")" = "$work/disc" ] || fail "the menu does not run in the disc's root"
    window=$(window_of "$menu_pid")
    [ -n "$window" ] || fail "no window"
    click_web_item "$window"
    wait_for "$work/opened" "index.htm" || fail "the click did not reach the opener"
    grep -qx "$work/disc/Docs/index.htm" "$work/opened" || fail "opened $(cat "$work/opened"), not the disc's page"
    ;;

refusals)
    mkdir -p "$work/notadisc/Docs" "$work/used"
    touch "$work/used/file" "$work/taken.iso"
    # Folders for PATH with every tool velmora-disc calls but one.
    for missing in patchelf xorriso; do
        mkdir -p "$work/no$missing"
        for tool in ldd strip patchelf xorriso cp mkdir mktemp find dirname basename rm rmdir mv tr cut awk du stat \
            sort chmod ls readlink qtpaths6 cat bash env printf; do
            [ "$tool" = "$missing" ] || [ -z "$(command -v "$tool")" ] ||
                ln -sf "$(command -v "$tool")" "$work/no$missing/$tool"
        done
    done
    # name | arguments | PATH | what the message says
    while IFS='|' read -r name args path says; do
        eval "set -- $args"
        status=0
        PATH=${path:-$PATH} "$build/velmora-disc" "$@" >"$work/out" 2>&1 || status=$?
        [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
        grep -q -- "$says" "$work/out" || fail "$name: the message '$(cat "$work/out")' does not say '$says'"
        [[ ! -e "$work/new" && ! -e "$work/new.iso" ]] || fail "$name: something was written"
        [ -z "$(find "$work" -maxdepth 1 -name '.velmora-disc*')" ] || fail "$name: a half-made disc is left"
        [ "$(ls -A "$work/used")" = file ] || fail "$name: the used folder was touched"
        echo "ok: $name"
    done <<CASES
NoMainPage|"$work/notadisc" "$work/new"||no Contents/autorun.ini
OutputNotEmpty|"$demo" "$work/used"||exists and is not an empty folder
ImageExists|"$demo" "$work/new" --iso "$work/taken.iso"||exists; give a new name
PatchelfMissing|"$demo" "$work/new"|$work/nopatchelf|'patchelf' is missing
XorrisoMissing|"$demo" "$work/new" --iso "$work/new.iso"|$work/noxorriso|'xorriso' is missing
MenuMissing|"$demo" "$work/new" --menu "$work/nomenu"||the menu
CASES
    ;;

package)
    # The package of this build, made the way `make package` makes it.
    (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    deb=$(ls "$work"/pkg/velmora_*_amd64.deb)
    contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for file in ./usr/bin/velmora ./usr/bin/velmora-disc ./usr/bin/velmora-check ./usr/bin/velmora-render \
        ./usr/share/man/man1/velmora.1.gz ./usr/share/man/man1/velmora-disc.1.gz ./usr/share/man/man1/velmora-check.1.gz \
        ./usr/share/man/man1/velmora-render.1.gz ./usr/share/velmora/demo-disc/Contents/autorun.ini; do
        echo "$contents" | grep -qx -- "$file" || fail "the package lacks $file"
    done
    # The dependencies are the ones dpkg-shlibdeps finds in what the programs link.
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libuemf0; do
        echo "$depends" | grep -q "\b$package (>= " || fail "Depends lacks $package: $depends"
    done
    # Unpacked into a scratch root, its menu shows its demo disc.
    dpkg-deb -x "$deb" "$work/root"
    VELMORA_TRACE=1 "$work/root/usr/bin/velmora" "$work/root/usr/share/velmora/demo-disc" 2>"$work/trace" &
    menu_pid=$!
    wait_for "$work/trace" "page complete" || { cat "$work/trace" >&2; fail "the demo's main page did not come on screen"; }
    sleep 0.5
    import -window root "$build/package-demo.png"
    echo "screenshot: $build/package-demo.png"
    ;;

*)
    fail "unknown case"
    ;;
esac
echo "ok: $case_name"
