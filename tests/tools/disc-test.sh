#!/usr/bin/env bash
# velmora-disc as a publisher and a user meet it.
#   disc-test.sh CASE SOURCE_DIR BUILD_DIR [WINDOWS_MENU]
# image:    the demo disc's image, read back with xorriso, starts the menu with the system's Qt
#           hidden (a bubblewrap sandbox); the main page comes on screen and a document click
#           reaches the desktop's opener
# autorun:  autorun.sh starts the menu from the disc's root when run from another folder
# refusals: a folder that is not a disc, a used output or a missing tool: a message, status 1, nothing
#           written (bad use, status 2, is in the command-line tables)
# package:  the Debian package holds what it should, declares what it links, and its menu shows
#           the demo disc
# sign:     WINDOWS_MENU signed with certificates the test makes: the disc's velmora.exe verifies
#           against the test's own root and starts under Wine, a time stamp from a server of the test
#           verifies, and a table of refusals (status 1, one line, nothing written); status 77 (skipped)
#           when the Windows menu is not built
set -euo pipefail

case_name=$1
source_dir=$(cd -- "$2" && pwd)
build=$(cd -- "$3" && pwd)
demo=$source_dir/examples/demo-disc
work=$(mktemp -d)
menu_pid='' server_pid='' wineserver=
cleanup() {
    [ -z "$menu_pid" ] || kill "$menu_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    [ -z "$wineserver" ] || "$wineserver" -k 2>/dev/null || true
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

# Certificates of a test authority of our own, in $work/ca: its root (root.pem), a code-signing
# certificate with its key in signer.p12, others for the refusals, and a time-stamping certificate.
# The PKCS#12 files take the password in $work/password.
make_certificates() {
    local ca=$work/ca
    mkdir -p "$ca"
    cat >"$ca/ca.cnf" <<CONF
[ca]
default_ca = test_ca
[test_ca]
database = $ca/index.txt
serial = $ca/serial
new_certs_dir = $ca
certificate = $ca/root.pem
private_key = $ca/root.key
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
[req]
distinguished_name = name
prompt = no
[name]
CN = Velmora Test
[root]
basicConstraints = critical,CA:true
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[code_signing]
basicConstraints = critical,CA:false
keyUsage = critical,digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[time_stamping]
basicConstraints = critical,CA:false
keyUsage = critical,digitalSignature
extendedKeyUsage = critical,timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CONF
    : >"$ca/index.txt"
    echo 01 >"$ca/serial"
    for root in root other-root; do
        openssl req -x509 -new -newkey rsa:2048 -nodes -keyout "$ca/$root.key" -out "$ca/$root.pem" -days 30 \
            -subj "/CN=Velmora Test $root" -config "$ca/ca.cnf" -extensions root 2>/dev/null
    done
    # name | extensions | validity
    while IFS='|' read -r name extensions validity; do
        openssl req -new -newkey rsa:2048 -nodes -keyout "$ca/$name.key" -out "$ca/$name.csr" \
            -subj "/CN=Velmora Test $name" -config "$ca/ca.cnf" 2>/dev/null
        # shellcheck disable=SC2086
        openssl ca -batch -config "$ca/ca.cnf" -extensions "$extensions" $validity -in "$ca/$name.csr" \
            -out "$ca/$name.pem" 2>/dev/null
        openssl pkcs12 -export -inkey "$ca/$name.key" -in "$ca/$name.pem" -certfile "$ca/root.pem" \
            -out "$ca/$name.p12" -passout "file:$work/password"
    done <<CERTIFICATES
signer|code_signing|-days 7
expired|code_signing|-startdate 20200101000000Z -enddate 20200201000000Z
not-yet-valid|code_signing|-startdate $(date -u -d '+1 year' +%Y%m%d000000Z) -enddate $(date -u -d '+2 years' +%Y%m%d000000Z)
time-stamps|time_stamping|-days 7
CERTIFICATES
    cat >"$ca/ts.cnf" <<CONF
[tsa]
default_tsa = test_tsa
[test_tsa]
serial = $ca/ts-serial
signer_cert = $ca/time-stamps.pem
signer_key = $ca/time-stamps.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha1, sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_chain = no
CONF
    echo 01 >"$ca/ts-serial"
}

# Fails when any process's command line shows the password while velmora-disc runs: the lines of
# every process are read again and again until $work/stop appears.
watch_command_lines() {
    while [ ! -e "$work/stop" ]; do
        grep -l -a -F -f "$work/password" /proc/[0-9]*/cmdline 2>/dev/null >>"$work/seen" || true
    done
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
        ./usr/bin/velmora-web ./usr/share/man/man1/velmora.1.gz ./usr/share/man/man1/velmora-disc.1.gz \
        ./usr/share/man/man1/velmora-check.1.gz ./usr/share/man/man1/velmora-render.1.gz \
        ./usr/share/man/man1/velmora-web.1.gz ./usr/share/velmora/demo-disc/Contents/autorun.ini; do
        echo "$contents" | grep -qx -- "$file" || fail "the package lacks $file"
    done
    # The dependencies are the ones dpkg-shlibdeps finds in what the programs link.
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libuemf0 fonts-liberation2; do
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

sign)
    windows_menu=${4:-}
    if [ ! -f "$windows_menu" ]; then
        echo "skipped: no Windows menu at '$windows_menu' to sign (make windows builds it)"
        exit 77
    fi
    printf 'correct horse battery\n' >"$work/password"
    make_certificates
    ca=$work/ca

    # Signed with the password from a file, then written into the image: the password is on no
    # command line, in no output and in nothing written.
    watch_command_lines &
    watcher=$!
    "$build/velmora-disc" "$demo" "$work/disc" --iso "$work/demo.iso" --windows "$windows_menu" \
        --sign "$ca/signer.p12" --sign-password-file "$work/password" >"$work/made" 2>&1 ||
        { cat "$work/made" >&2; fail "velmora-disc did not sign"; }
    touch "$work/stop"
    wait "$watcher"
    cat "$work/made"
    [ ! -s "$work/seen" ] || fail "the password was on a command line: $(sort -u "$work/seen" | head -3)"
    ! grep -q -F -f "$work/password" "$work/made" || fail "velmora-disc printed the password"
    ! grep -r -q -a -F -f "$work/password" "$work/disc" "$work/demo.iso" || fail "the password was written on the disc"
    grep -q "signed by CN=Velmora Test signer" "$work/made" || fail "velmora-disc does not say who signed"

    osslsigncode verify -in "$work/disc/velmora.exe" -CAfile "$ca/root.pem" >"$work/verify" 2>&1 ||
        { cat "$work/verify" >&2; fail "the signature does not verify against the test's root"; }
    grep -q "^Message digest algorithm *: SHA256" "$work/verify" || fail "the signature is not SHA-256"
    grep -q "^Signature verification: ok" "$work/verify" || fail "the signature is not ok"
    ! osslsigncode verify -in "$work/disc/velmora.exe" -CAfile "$ca/other-root.pem" >/dev/null 2>&1 ||
        fail "the signature verifies against any root"
    # What the image holds is the signed program.
    xorriso -osirrox on -indev "$work/demo.iso" -extract /velmora.exe "$work/from-image.exe" 2>/dev/null
    cmp -s "$work/disc/velmora.exe" "$work/from-image.exe" || fail "the image's velmora.exe is not the signed one"
    ! cmp -s "$work/disc/velmora.exe" "$windows_menu" || fail "velmora.exe was copied unsigned"

    # The signed program starts under Wine from the disc's root, its folder the disc, and shows
    # the main page (the window's name is the page's first text).
    wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
    export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot -i >/dev/null 2>&1
        "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
    fi
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    "$wine" "$work/disc/velmora.exe" >/dev/null 2>&1 &
    menu_pid=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Velmora – .' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the signed velmora.exe did not show its page under Wine"
    echo "under Wine: $(xdotool getwindowname "$window")"
    "$wineserver" -k
    wait "$menu_pid" 2>/dev/null || true
    menu_pid=

    # A time stamp from the test's own server, the password from the environment this time.
    "$source_dir/tests/tools/time-stamp-server.py" "$ca/ts.cnf" "$work/port" "$work/stamps" 60 5 &
    server_pid=$!
    wait_for "$work/port" "[0-9]" || fail "the time-stamp server did not start"
    stamp_url="http://127.0.0.1:$(cat "$work/port")/"
    IFS= read -r VELMORA_TEST_PASSWORD <"$work/password"
    export VELMORA_TEST_PASSWORD
    "$build/velmora-disc" "$demo" "$work/stamped" --windows "$windows_menu" --sign "$ca/signer.p12" \
        --sign-password-env VELMORA_TEST_PASSWORD --timestamp "$stamp_url" >"$work/made" 2>&1 ||
        { cat "$work/made" >&2; fail "velmora-disc did not sign with a time stamp"; }
    grep -q "time-stamped by $stamp_url" "$work/made" || fail "velmora-disc does not say it was time-stamped"
    grep -q "application/timestamp-query .*answered" "$work/stamps" || fail "the server was not asked for a time stamp"
    osslsigncode verify -in "$work/stamped/velmora.exe" -CAfile "$ca/root.pem" -TSA-CAfile "$ca/root.pem" \
        >"$work/verify" 2>&1 || { cat "$work/verify" >&2; fail "the time-stamped signature does not verify"; }
    grep -q "^Timestamp Server Signature verification: ok" "$work/verify" ||
        { cat "$work/verify" >&2; fail "the time stamp does not verify against the test's root"; }
    osslsigncode verify -in "$work/stamped/velmora.exe" -CAfile "$ca/root.pem" -TSA-CAfile "$ca/other-root.pem" \
        2>&1 | grep -q "^Timestamp Server Signature verification: failed" || fail "the time stamp verifies against any root"
    kill "$server_pid" 2>/dev/null || true
    server_pid=

    # The refusals: status 1, one line on standard error, nothing written.
    printf 'not the password\n' >"$work/wrong-password"
    head -c 300 /dev/urandom >"$work/not-a-certificate.p12"
    mkdir -p "$work/a-folder.p12" "$work/no-osslsigncode"
    # Every tool velmora-disc calls but osslsigncode.
    for tool in ldd strip patchelf xorriso cp mkdir mktemp find dirname basename rm rmdir mv tr cut awk du stat sort \
        chmod ls readlink qtpaths6 cat bash env printf openssl date grep sed head; do
        [ -z "$(command -v "$tool")" ] || ln -sf "$(command -v "$tool")" "$work/no-osslsigncode/$tool"
    done
    unset VELMORA_UNSET_PASSWORD
    # shellcheck disable=SC2034 # read by the eval of each case's arguments
    sign=(--windows "$windows_menu" --sign)
    # name | arguments after SOURCE OUTPUT | PATH | what the message says
    while IFS='|' read -r name args path says; do
        eval "set -- $args"
        status=0
        PATH=${path:-$PATH} "$build/velmora-disc" "$demo" "$work/new" --iso "$work/new.iso" "$@" \
            >"$work/out" 2>"$work/err" || status=$?
        [ "$status" -eq 1 ] || fail "$name: status $status, not 1: $(cat "$work/err")"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "$name: standard output has $(cat "$work/out")"
        grep -q -- "$says" "$work/err" || fail "$name: the message '$(cat "$work/err")' does not say '$says'"
        [[ ! -e $work/new && ! -e $work/new.iso ]] || fail "$name: something was written"
        [ -z "$(find "$work" -maxdepth 1 -name '.velmora-disc*')" ] || fail "$name: a half-made disc is left"
        echo "ok: $name"
    done <<CASES
WrongPassword|"\${sign[@]}" "$ca/signer.p12" --sign-password-file "$work/wrong-password"||the password does not open
NoPasswordGiven|"\${sign[@]}" "$ca/signer.p12"||needs its password
CertificateMissing|"\${sign[@]}" "$work/missing.p12" --sign-password-file "$work/password"||is not there
CertificateNotPkcs12|"\${sign[@]}" "$work/not-a-certificate.p12" --sign-password-file "$work/password"||cannot be read as a PKCS#12
CertificateIsAFolder|"\${sign[@]}" "$work/a-folder.p12" --sign-password-file "$work/password"||cannot be read
CertificateExpired|"\${sign[@]}" "$ca/expired.p12" --sign-password-file "$work/password"||expired on 2020-02-01
CertificateNotYetValid|"\${sign[@]}" "$ca/not-yet-valid.p12" --sign-password-file "$work/password"||is not valid before
PasswordFileMissing|"\${sign[@]}" "$ca/signer.p12" --sign-password-file "$work/missing-password"||password file
PasswordVariableUnset|"\${sign[@]}" "$ca/signer.p12" --sign-password-env VELMORA_UNSET_PASSWORD||is not set
TimeStampServerDown|"\${sign[@]}" "$ca/signer.p12" --sign-password-file "$work/password" --timestamp http://127.0.0.1:9/||could not sign
OsslsigncodeMissing|"\${sign[@]}" "$ca/signer.p12" --sign-password-file "$work/password"|$work/no-osslsigncode|'osslsigncode' is missing
CASES
    ;;

*)
    fail "unknown case"
    ;;
esac
echo "ok: $case_name"
