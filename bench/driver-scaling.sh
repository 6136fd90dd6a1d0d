#!/usr/bin/env bash
# Times the driver's check over pages of 1,000, 10,000 and the most EAN-13
# barcodes that the SVG reader's limits take (about 28,500: a million
# pieces of art), each laid out grouped (a group per barcode) and flat (all
# bars straight on the layer), and over a flat layer of a million small
# squares. Each file is also parsed by `xmllint --noout` in the same run:
# the driver's whole run (start, read the SVG, check, write the report,
# print the rows) is given as a ratio to that. The check's own time is the
# one the driver reports. Every time is the best of three runs.
# Run from the repository root after a Release build; the first argument
# names the driver program.
set -euo pipefail
host=${1:-build/host/tools/strivelo-host}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=3

# The best of three wall times of the command, in seconds.
best() {
    local least=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null 2>&1 || true
        end=$(date +%s.%N)
        least=$(awk -v a="$start" -v b="$end" -v l="$least" \
            'BEGIN { t = b - a; print (l == "" || t < l) ? t : l }')
    done
    echo "$least"
}

check() {
    "$host" --prefs "$work/prefs" check "$1" --profile examples/retail.bcp \
        --report "$work/report.xml"
}

# The check's own time as the driver tells it, best of three.
check_time() {
    local least=""
    for _ in $(seq "$runs"); do
        local took
        took=$(check "$1" 2>&1 >/dev/null | sed -n 's/.*the check took \([0-9.]*\) s/\1/p')
        least=$(awk -v t="$took" -v l="$least" 'BEGIN { print (l == "" || t < l) ? t : l }')
    done
    echo "$least"
}

printf '%-22s %8s %9s %9s %9s %7s %12s %12s\n' document barcodes "xmllint s" "check s" \
    "whole s" ratio "us/barcode" "check us/bc"
row() {
    local name=$1 file=$2
    local found xmllint whole took
    found=$(check "$file" 2>/dev/null | sed -n 's/^barcodes found: //p' || true)
    xmllint=$(best xmllint --noout "$file")
    whole=$(best check "$file")
    took=$(check_time "$file")
    awk -v n="$name" -v f="${found:-0}" -v x="$xmllint" -v w="$whole" -v c="$took" 'BEGIN {
        per = f > 0 ? sprintf("%12.1f", 1e6 * w / f) : sprintf("%12s", "-")
        perCheck = f > 0 ? sprintf("%12.1f", 1e6 * c / f) : sprintf("%12s", "-")
        printf "%-22s %8d %9.3f %9.3f %9.3f %7.2f %s %s\n", n, f, x, c, w, w / x, per, perCheck
    }'
}

for count in 1000 10000 max; do
    for layout in grouped flat; do
        file="$work/$layout-$count.svg"
        python3 "$here/make-barcode-page.py" barcodes "$file" --count "$count" \
            --layout "$layout" > /dev/null
        row "$layout $count" "$file"
        rm -f "$file"
    done
done
python3 "$here/make-barcode-page.py" rectangles "$work/squares.svg" --count 1000000 > /dev/null
row "1,000,000 squares" "$work/squares.svg"
