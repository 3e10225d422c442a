#!/usr/bin/env bash
# The page's patch to Qt applies only where it was written: a tree whose lines have moved, whose context has changed
# or that has the change already stops the build with a message, and nothing is half applied.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/web-qt/apply-patch.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p original/src changed/src
seq 1 30 >original/src/engine.cpp
sed 's/^15$/15 patched/' original/src/engine.cpp >changed/src/engine.cpp
diff -u original/src/engine.cpp changed/src/engine.cpp |
    sed -e 's#^--- original/#--- a/#' -e 's#^+++ changed/#+++ b/#' -e 's#\t.*##' >change.patch || true

failures=0
expect() {
    local what=$1 outcome=$2 name=$3 said status=0
    said=$(apply_qt_patch "$name" change.patch 2>&1) || status=$?
    if [[ $outcome == applies ]]; then
        if ((status != 0)) || ! grep -qx '15 patched' "$name/src/engine.cpp"; then
            echo "FAIL: $what: not applied: $said"
            ((failures += 1))
        fi
    elif ((status == 0)) || [[ $said != *"does not apply"* ]]; then
        echo "FAIL: $what: taken (status $status): $said"
        ((failures += 1))
    elif ! diff -q "$name/src/engine.cpp" "$name.before" >/dev/null; then
        echo "FAIL: $what: refused, but the file was changed"
        ((failures += 1))
    fi
}
make_tree() {
    mkdir -p "$1/src"
    cat >"$1/src/engine.cpp"
    cp "$1/src/engine.cpp" "$1.before"
}

seq 1 30 | make_tree exact
expect "the release it was written for" applies exact
{ echo moved; echo down; seq 1 30; } | make_tree moved
expect "lines moved two down" refused moved
seq 1 30 | sed 's/^13$/13 rewritten/' | make_tree context
expect "a line of its context rewritten" refused context
cp -r changed already && cp already/src/engine.cpp already.before
expect "the change already there" refused already

if ((failures)); then
    echo "$failures of 4 cases failed"
    exit 1
fi
echo "4 passed, 0 failed"
