# shellcheck shell=bash
# apply_qt_patch SOURCE PATCH: applies PATCH to the tree SOURCE exactly where it was written, or changes nothing and
# fails. A hunk whose context has changed, or that would land some lines away, means another release of Qt: the change
# may then be needed elsewhere, or not at all, and only a person can tell. Sourced, not run.
apply_qt_patch() {
    local source=$1 file said
    file=$(realpath "$2")
    local options=(--forward --fuzz=0 --batch --no-backup-if-mismatch -p1 -d "$source" -i "$file")
    if ! said=$(LC_ALL=C patch --dry-run "${options[@]}" 2>&1) ||
        grep -qE 'offset|fuzz|FAILED|ignored|Reversed' <<<"$said"; then
        echo "The patch ${file##*/} does not apply to this Qt exactly where it was written:" >&2
        echo "$said" >&2
        echo "Bring the patch up to date with this release of Qt before building the page." >&2
        return 1
    fi
    LC_ALL=C patch --quiet "${options[@]}" || return 1
    # Taking the patch back out must fit as exactly: then every line that it changes is there as it says.
    if ! LC_ALL=C patch --dry-run --reverse --fuzz=0 --batch -p1 -d "$source" -i "$file" >/dev/null 2>&1; then
        echo "The patch ${file##*/} was applied, but its lines are not all in the source afterwards." >&2
        return 1
    fi
}
