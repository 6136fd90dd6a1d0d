#!/usr/bin/env bash
# Installs with apt-get whatever a fresh Debian machine lacks for building and
# testing (test oracles, the benchmark's libraries and fuzzing tools included),
# and with npm the barcode generators the tests run from tests/generators.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Besides the oracles, other programs' SVG files come from reportlab (Debian's
# Python), GNU barcode's PostScript through ghostscript and pdftocairo, and
# the Node generators; libpng decodes what rsvg-convert renders.
packages=(cmake make g++ clang clang-format libclang-rt-dev git libgtest-dev libgmock-dev
          libbenchmark-dev libxml2-utils zint libzint-dev libzxing-dev locales
          libxml2-dev barcode librsvg2-bin zbar-tools zxing-cpp-tools
          python3-reportlab python3-renderpm ghostscript poppler-utils libpng-dev)
# A Node installed from elsewhere brings its own npm; Debian's would clash.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Number formatting is tested under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
    echo "generating locale de_DE.UTF-8"
    sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
fi

# The Node generators at the versions of their lock file, when not there yet.
generators="$root/tests/generators"
if [ ! -f "$generators/node_modules/.package-lock.json" ]; then
    echo "installing the Node barcode generators"
    (cd "$generators" && npm ci --no-audit --no-fund)
fi
