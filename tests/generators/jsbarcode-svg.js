// Writes a barcode as JsBarcode draws it in SVG: node jsbarcode-svg.js FORMAT DATA OUT.svg
// (FORMAT is JsBarcode's own name: EAN13, UPC, EAN8, CODE128, CODE39, ITF, ITF14, codabar).
'use strict';
const fs = require('fs');
const { DOMImplementation, XMLSerializer } = require('@xmldom/xmldom');
const JsBarcode = require('jsbarcode');

const [format, data, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: node jsbarcode-svg.js FORMAT DATA OUT.svg');
    process.exit(2);
}
const document = new DOMImplementation().createDocument('http://www.w3.org/1999/xhtml', 'html', null);
const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
let valid = true;
JsBarcode(svg, data, { xmlDocument: document, format, valid: (ok) => { valid = ok; } });
if (!valid) {
    console.error(`JsBarcode refuses ${format} "${data}"`);
    process.exit(1);
}
fs.writeFileSync(out, new XMLSerializer().serializeToString(svg));
