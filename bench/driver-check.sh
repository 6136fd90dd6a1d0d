#!/usr/bin/env bash
# Times the check run over documents of 1,000 and 2,000 barcodes through
# the driver program, and the read of every barcode of the same documents:
# ten barcodes are made once with the driver, each in its group, and
# copied in rows of ten, a hundred or two hundred rows, then
# `strivelo-host check` and `strivelo-host read` run on each document. The
# driver tells the check's own time; the whole runs, with loading the SVG
# and starting the plug-in, are timed here, and their ratios shown: read
# against check, and each at twice the barcodes.
# Run from the repository root after a Release build; the first argument
# names the driver program.
set -euo pipefail
host=${1:-build/host/tools/strivelo-host}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$host" --prefs "$work/prefs" "$@"; }

source "$(dirname "$0")/driver-page.sh"
driver_ten "$host" "$work"
page() { driver_page "$work" "$1"; }

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
declare -A checks reads
for rows in 100 200; do
    page "$rows" > "$work/page.svg"
    echo "document: $(grep -c '^    <g transform' "$work/page.svg") barcodes," \
         "$(( $(stat -c %s "$work/page.svg") / 1024 )) KiB"
    start=$(date +%s.%N)
    run check "$work/page.svg" --profile examples/retail.bcp --report "$work/report.xml" \
        > "$work/rows.txt" 2> "$work/messages.txt" || true
    end=$(date +%s.%N)
    checks[$rows]=$(seconds "$start" "$end")
    grep -E 'the check took' "$work/messages.txt"
    grep -E '^barcodes found' "$work/rows.txt"
    echo "whole check run (start, load the SVG, check, report, save preferences):" \
         "${checks[$rows]} s"

    start=$(date +%s.%N)
    run read "$work/page.svg" > "$work/read.txt" 2> "$work/read-messages.txt"
    end=$(date +%s.%N)
    reads[$rows]=$(seconds "$start" "$end")
    echo "barcodes read: $(grep -c '^code: ' "$work/read.txt")"
    echo "whole read run (start, load the SVG, check, transfer each row, save preferences):" \
         "${reads[$rows]} s"
    echo "read / check: $(ratio "${reads[$rows]}" "${checks[$rows]}")"
done
echo "twice the barcodes (2.0 is linear): check $(ratio "${checks[200]}" "${checks[100]}")" \
     "times, read $(ratio "${reads[200]}" "${reads[100]}") times"
