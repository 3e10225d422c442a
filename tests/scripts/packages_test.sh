#!/usr/bin/env bash
# The scripts' package step, against a stand-in for apt that holds its locks as apt does: an update fails at once on
# the lists of another update, an installation waits for another's dpkg only as long as it is told to.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/installed" "$work/home"

cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Every package is installed but those of the test, until the stand-in apt-get has installed them.
package=${!#}
[[ $package != velmora-test-* || -e $APT_STATE/installed/$package ]] && echo installed || exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
# A lock is a folder; one that exists is held by another apt-get.
wait=0 packages=()
for argument; do
    case $argument in
        DPkg::Lock::Timeout=*) wait=${argument#*=} ;;
        velmora-test-*) packages+=("$argument") ;;
    esac
done
lock=$APT_STATE/lists.lock
[[ $1 == install ]] && lock=$APT_STATE/dpkg.lock
until mkdir "$lock" 2>/dev/null; do
    if [[ $1 == update ]] || ((wait-- <= 0)); then
        echo "E: Could not get lock ${lock##*/}. It is held by process 1 (apt-get)" >&2
        exit 100
    fi
    sleep 1
done
echo "$1 ${packages[*]}" >>"$APT_STATE/runs"
sleep 1
for package in "${packages[@]}"; do touch "$APT_STATE/installed/$package"; done
rmdir "$lock"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin"/*
export PATH=$work/bin:$PATH APT_STATE=$work HOME=$work/home XDG_CACHE_HOME=$work/home/cache

install() { bash -c 'source "$1/../../scripts/common.sh"; install_packages "${@:2}"' - "$here" "$@"; }
failed=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1" >&2; failed=1; fi
}

# Two scripts started side by side, wanting the same package: both go on, and it is installed once.
install velmora-test-a >"$work/first.log" 2>&1 & first=$!
install velmora-test-a >"$work/second.log" 2>&1 & second=$!
check "the first of two scripts side by side installs" "wait $first"
check "the second waits for it instead of failing" "wait $second"
check "the package is installed once" '[[ $(grep -c "^install velmora-test-a" "$work/runs") == 1 ]]'

# Another program's update holds apt's lists for a few seconds: the package step waits for them.
rm -f "$work/runs"
mkdir "$work/lists.lock"
(sleep 3 && rmdir "$work/lists.lock") &
check "an update of another program's is waited for" "install velmora-test-b >'$work/third.log' 2>&1"
check "and the package is then installed" '[[ -e $work/installed/velmora-test-b ]]'
wait

# One that never lets go is not waited for without end.
mkdir "$work/lists.lock"
check "a lock held too long ends the step" "! VELMORA_APT_LOCK_SECONDS=2 install velmora-test-c >'$work/fourth.log' 2>&1"
check "with apt's own reason" "grep -q 'Could not get lock' '$work/fourth.log'"

((failed == 0)) || { tail -n +1 "$work"/*.log >&2; exit 1; }
