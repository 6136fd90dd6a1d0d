#!/usr/bin/env bash
# Compares the check of a page of 1,000 barcodes by the program as it was
# before it read the ten lines across every barcode (commit 933ba05, built
# here in a temporary work tree) with the driver built now: the two run in
# turn, 25 times each, on the same page, and the check's own time, as each
# driver tells it, is given as medians and their ratio.
# Run from the repository root after a Release build; the first argument
# names the driver program, the second the commit to compare with.
set -euo pipefail
host=${1:-build/host/tools/strivelo-host}
before=${2:-933ba05}
runs=25
work=$(mktemp -d)
tree="$work/before"
trap 'git worktree remove --force "$tree" 2> /dev/null || true; rm -rf "$work"' EXIT

git worktree add -q --detach "$tree" "$before"
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$tree/build" -j"$(nproc)" --target strivelo-host strivelo-cs3 > /dev/null
old="$tree/build/host/tools/strivelo-host"

source "$(dirname "$0")/driver-page.sh"
driver_ten "$host" "$work"
driver_page "$work" 100 > "$work/page.svg"

# The check's own time of one run of the driver, in seconds.
took() {
    "$1" --prefs "$work/prefs" check "$work/page.svg" --profile examples/retail.bcp \
        --report "$work/report.xml" 2>&1 > /dev/null |
        sed -n 's/.*the check took \([0-9.]*\) s/\1/p' || true
}
for _ in $(seq "$runs"); do
    echo "before $(took "$old")"
    echo "now $(took "$host")"
done > "$work/times"
median() { grep "^$1 " "$work/times" | cut -d' ' -f2 | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
b=$(median before)
n=$(median now)
echo "the check of 1,000 barcodes, medians of $runs runs each in turn:" \
     "before the lines $b s, now $n s," \
     "$(awk -v b="$b" -v n="$n" 'BEGIN { printf "%.2f", n / b }') times"
