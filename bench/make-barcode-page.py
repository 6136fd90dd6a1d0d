#!/usr/bin/env python3
"""Writes the benchmark documents of bench/driver-scaling.sh.

  make-barcode-page.py barcodes OUT.svg --count N|max --layout flat|grouped
  make-barcode-page.py rectangles OUT.svg --count N

`barcodes`: EAN-13 symbols drawn by zint (one SVG per distinct code, a
hundred codes used in turn), laid out column by column on one page with
their coordinates written out: `grouped` keeps each symbol in a group of its
own, `flat` puts every rectangle and text of every symbol straight on the
layer (the bars take SVG's default fill, black). `--count max` is the most symbols that the reader's limits take
(the file size and the pieces of art, whichever is reached first).
`rectangles`: a flat layer of small squares in a grid.
"""

import argparse
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SVG = "{http://www.w3.org/2000/svg}"
# The reader's limits (host::kMaxSvgFileBytes, host::kMaxSvgArt).
MAX_FILE_BYTES = 64 << 20
MAX_ART = 1_000_000
DISTINCT_CODES = 100
ROWS_PER_COLUMN = 200
CELL_WIDTH = 240
CELL_HEIGHT = 130


def ean13(n):
    digits = f"{400000000000 + n:012d}"
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(digits))
    return digits + str((10 - total % 10) % 10)


def zint_symbol(code, work):
    """The shapes of one symbol: (tag, attributes, text) in paint order."""
    out = Path(work) / f"{code}.svg"
    subprocess.run(["zint", "-b", "EANX", "-d", code, "--filetype=svg", "-o", str(out)],
                   check=True, stdout=subprocess.DEVNULL)
    shapes = []
    for element in ET.parse(out).getroot().iter():
        tag = element.tag.removeprefix(SVG)
        if tag in ("rect", "text"):
            shapes.append((tag, dict(element.attrib), (element.text or "").strip()))
    return shapes


def number(value):
    return f"{value:g}"


def place(shapes, dx, dy):
    """The symbol's elements moved by (dx, dy), as lines of SVG."""
    lines = []
    for tag, attributes, text in shapes:
        moved = dict(attributes)
        for name, value in moved.items():
            if name in ("x", "y", "width", "height"):
                moved[name] = number(float(value))
        moved["x"] = number(float(moved.get("x", "0")) + dx)
        moved["y"] = number(float(moved.get("y", "0")) + dy)
        attrs = " ".join(f'{k}="{v}"' for k, v in moved.items())
        lines.append(f"<{tag} {attrs}>{text}</{tag}>" if tag == "text" else f"<{tag} {attrs}/>")
    return lines


def barcodes(out, count, layout):
    with tempfile.TemporaryDirectory() as work:
        symbols = [zint_symbol(ean13(i), work) for i in range(DISTINCT_CODES)]
    art_per_symbol = len(symbols[0]) + (1 if layout == "grouped" else 0)
    limit = count == "max"
    wanted = sys.maxsize if limit else int(count)
    # The page's size is written last; its text has room for any size.
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="{:<9}" height="{:<9}">\n')
    tail = "</svg>\n"
    body = []
    size = len(head.format(0, 0)) + len(tail)
    art = 0
    made = 0
    while made < wanted:
        column, row = divmod(made, ROWS_PER_COLUMN)
        lines = place(symbols[made % DISTINCT_CODES], column * CELL_WIDTH, row * CELL_HEIGHT)
        if layout == "grouped":
            lines = ["<g>"] + lines + ["</g>"]
        block = "\n".join(lines) + "\n"
        if limit and (size + len(block) > MAX_FILE_BYTES or art + art_per_symbol > MAX_ART):
            break
        body.append(block)
        size += len(block)
        art += art_per_symbol
        made += 1
    columns = (made + ROWS_PER_COLUMN - 1) // ROWS_PER_COLUMN
    rows = min(made, ROWS_PER_COLUMN)
    page = head.format(columns * CELL_WIDTH, rows * CELL_HEIGHT)
    Path(out).write_text(page + "".join(body) + tail)
    print(f"{made} barcodes, {art} pieces of art, {size} bytes")


def rectangles(out, count):
    side = int(count ** 0.5) + 1
    with open(out, "w") as file:
        file.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{side * 2}" '
                   f'height="{side * 2}">\n')
        for i in range(count):
            row, column = divmod(i, side)
            file.write(f'<rect x="{column * 2}" y="{row * 2}" width="1" height="1"/>\n')
        file.write("</svg>\n")
    print(f"{count} rectangles")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["barcodes", "rectangles"])
    parser.add_argument("out")
    parser.add_argument("--count", required=True)
    parser.add_argument("--layout", choices=["flat", "grouped"], default="grouped")
    options = parser.parse_args()
    if options.kind == "barcodes":
        barcodes(options.out, options.count, options.layout)
    else:
        rectangles(options.out, int(options.count))


if __name__ == "__main__":
    main()
