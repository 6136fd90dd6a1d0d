"""Writes a barcode as reportlab's SVG renderer draws it.

    python3 reportlab-svg.py NAME DATA OUT.svg

NAME is reportlab's own name of the symbology (EAN13, UPCA, EAN8, Code128,
Standard39, I2of5, Codabar). Check characters that a symbology leaves
optional are not added, so the bars hold exactly DATA.
"""
import sys

from reportlab.graphics import renderSVG
from reportlab.graphics.barcode import createBarcodeDrawing

OPTIONAL_CHECK = {"Standard39", "I2of5", "Codabar"}

if len(sys.argv) != 4:
    sys.exit("usage: python3 reportlab-svg.py NAME DATA OUT.svg")
name, data, out = sys.argv[1:]
options = {"checksum": 0} if name in OPTIONAL_CHECK else {}
try:
    drawing = createBarcodeDrawing(name, value=data, **options)
except Exception as error:  # reportlab says why in its own exception types
    sys.exit(f'reportlab refuses {name} "{data}": {error}')
renderSVG.drawToFile(drawing, out)
