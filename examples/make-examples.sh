#!/usr/bin/env bash
# Makes the shipped example document with the driver program itself: three
# barcodes on two layers, each added into the document the one before
# wrote. Run from the repository root after a build.
set -euo pipefail
host=${1:-build/host/tools/strivelo-host}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefs=$work/prefs
out=examples/three-barcodes.svg
"$host" --prefs "$prefs" make "$work/one.svg" --layer Etiketten --at 60,620 \
    --type eanD --code 4-006381-333931 --bwr 0.02
"$host" --prefs "$prefs" make "$work/two.svg" --into "$work/one.svg" --layer Etiketten \
    --at 320,620 --type upca --code 0-36000-29145-2 --bwr 0.02
"$host" --prefs "$prefs" make "$out" --into "$work/two.svg" --layer Versand --at 60,400 \
    --type c128 --code STRIVELO-2024 --bwr 0.02
