# shellcheck shell=bash
# What the scripts share: installing missing packages and building. Sourced, not run.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

wanted_packages() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$root/scripts/packages.txt"
}

# install_packages [PACKAGE...]: those of packages.txt, and any that a script needs beyond them.
install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system. If the build fails, install its equivalents of:" $(wanted_packages) >&2
        return
    fi

    local missing
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]})) || return 0

    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Please have these packages installed: ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    # Two of these scripts started side by side take turns, and the second installs only what the first left out.
    local lock
    mkdir -p "$package_lock_folder"
    exec {lock}>"$package_lock_folder/packages.lock"
    if ! flock --nonblock "$lock"; then
        echo "Waiting for another of the project's scripts to finish installing packages" >&2
        flock "$lock"
    fi
    mapfile -t missing < <(missing_packages "$@")
    if ((${#missing[@]})); then
        echo "Installing ${missing[*]}" >&2
        apt_update
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            -o DPkg::Lock::Timeout="$apt_lock_seconds" "${missing[@]}"
    fi
    exec {lock}>&-
}

# How long the package step waits for apt's locks, held by an installation or an update of another program's.
apt_lock_seconds=${VELMORA_APT_LOCK_SECONDS:-600}
package_lock_folder=${XDG_CACHE_HOME:-$HOME/.cache}/velmora

# apt_update: apt-get update, as root. apt waits for a dpkg that another program runs, but not for the lists of
# another program's apt-get update: that is tried again until it lets go.
apt_update() {
    local as_root=() waited=0 said
    ((EUID == 0)) || as_root=(sudo)
    until said=$("${as_root[@]}" env LC_ALL=C apt-get update -qq 2>&1); do
        if [[ $said != *"Could not get lock"* ]] || ((waited >= apt_lock_seconds)); then
            echo "$said" >&2
            exit 1
        fi
        sleep 2
        ((waited += 2))
    done
    [[ -z $said ]] || echo "$said" >&2
}

# missing_packages [PACKAGE...]: those of packages.txt and the arguments that are not installed, one a line.
missing_packages() {
    local package
    for package in $(wanted_packages) "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || echo "$package"
    done
}

# build PRESET [TARGET...]: builds what is stale, into build/PRESET.
build() {
    local preset=$1
    shift
    install_packages
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" ${1:+--target "$@"} >&2
}
