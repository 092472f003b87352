#!/usr/bin/env bash
# tests/tools/package-test.sh SOURCE_DIR BUILD_DIR
# The Debian package of BUILD_DIR as Debian's own tools judge it, case by case:
#   lintian                lintian finds no error and no warning (its other findings are shown)
#   copyright-format       the copyright file is in the machine-readable format: a header naming
#                          the format, each Files paragraph with its Copyright and License, and
#                          the text of every licence a paragraph names only by its short name
#   copyright-font-licence the fonts built into the programs are there under their licence, with
#                          its text
#   changelog-version      the changelog's newest entry is the package's version
set -euo pipefail

source_dir=$(cd -- "$1" && pwd)
build=$(cd -- "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

failures=0
fail() {
    echo "FAIL ($case_name): $*" >&2
    failures=$((failures + 1))
}

command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (Debian: apt-get install lintian)" >&2; exit 1; }

# The package of this build, made the way `make package` makes it.
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
deb=$(ls "$work"/pkg/velmora_*_amd64.deb)
dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/velmora
echo "package: $source_dir -> ${deb##*/}"

case_lintian() {
    local status=0
    lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian" 2>&1 || status=$?
    grep -v '^running with root privileges' "$work/lintian" || true
    [ "$status" -eq 0 ] || fail "lintian finds errors or warnings: $(grep -E '^[EW]: ' "$work/lintian" | tr '\n' ' ')"
}

# Prints what is wrong with a copyright file in the machine-readable format, nothing when it is right.
copyright_problems() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
text = open(sys.argv[1], encoding="utf-8").read()
paragraphs = []
for block in re.split(r"\n[ \t]*\n", text.strip("\n")):
    fields, name = {}, None
    for line in block.split("\n"):
        if line[:1] in (" ", "\t") and name:
            fields[name] += "\n" + line.strip()
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name.lower()] = value.strip()
            name = name.lower()
        else:
            print(f"not a field or a continuation: {line!r}")
    paragraphs.append(fields)
header, body = paragraphs[0], paragraphs[1:]
if header.get("format") != FORMAT:
    print(f"the first paragraph does not name the format: {header.get('format')!r}")
licence_texts = {}
for p in body:
    if "license" not in p:
        print(f"a paragraph without License: {p}")
        continue
    short, _, licence_text = p["license"].partition("\n")
    if "files" in p:
        if not p.get("copyright"):
            print(f"Files: {p['files']} has no Copyright")
    elif not licence_text:
        print(f"the licence paragraph {short} has no text")
    if licence_text:
        licence_texts[short] = licence_text
for p in body:
    short = p.get("license", "").partition("\n")[0]
    if "files" in p and short not in licence_texts:
        print(f"Files: {p['files']} names the licence {short}, whose text is nowhere")
PYTHON
}

case_copyright_format() {
    [ -f "$doc/copyright" ] || { fail "no $doc/copyright"; return; }
    local problems
    problems=$(copyright_problems "$doc/copyright")
    [ -z "$problems" ] || fail "$problems"
}

case_copyright_font_licence() {
    local face
    for face in Regular Bold Italic BoldItalic; do
        grep -q "LiberationSans-$face\.ttf" "$doc/copyright" || fail "the copyright file does not name LiberationSans-$face.ttf"
    done
    grep -q '^License: OFL-1.1$' "$doc/copyright" || fail "no paragraph of the fonts' licence, OFL-1.1"
    grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$doc/copyright" || fail "the copyright file lacks the text of the fonts' licence"
    grep -q 'Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation' "$doc/copyright" ||
        fail "the copyright file lacks the fonts' copyright notice"
}

case_changelog_version() {
    [ -f "$doc/changelog.gz" ] || { fail "no $doc/changelog.gz"; return; }
    gzip -dc "$doc/changelog.gz" >"$work/changelog"
    local version newest
    version=$(dpkg-deb -f "$deb" Version)
    newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
    [ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, the package is $version (packaging/changelog)"
}

for case_name in lintian copyright-format copyright-font-licence changelog-version; do
    echo "--- $case_name"
    "case_${case_name//-/_}"
done
[ "$failures" -eq 0 ] || exit 1
echo "the package passes"
