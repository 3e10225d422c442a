#!/usr/bin/env bash
# The page built twice from the same sources is the same bytes: its package, its typefaces and every .gz beside them,
# which the game server sends as they are. Usage: same_page_twice.sh BUILD_FOLDER BUILD_COMMAND... Exits 1 only if the
# page was built again and read whole, and the two differ; 2 if anything else went wrong, as when the page could not be
# built again: what the build wrote is shown then, and the folder holds a page half built, which no case should be run
# against.
set -euo pipefail
trap 'exit 2' ERR
if (($# < 2)); then
    echo "usage: same_page_twice.sh BUILD_FOLDER BUILD_COMMAND..." >&2
    exit 2
fi
build=$1
shift
sums() { (cd "$build/page" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(sums)
# The package is made again, and with it the program's link, its .gz files and the page's version.
rm -f "$build/package.stamp"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
if ! "$@" >"$output" 2>&1; then
    cat "$output" >&2
    echo "The page could not be built again: $*" >&2
    exit 2
fi
after=$(sums)
if [[ $after != "$before" ]]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    echo "The page built again from the same sources differs in the files above" >&2
    exit 1
fi
echo "The page built twice: $(echo "$before" | wc -l) files, the same bytes"
