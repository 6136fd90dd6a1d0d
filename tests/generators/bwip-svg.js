// Writes a barcode as bwip-js draws it in SVG: node bwip-svg.js BCID DATA OUT.svg
// (BCID is bwip-js's own name: ean13, upca, ean8, code128, code39, interleaved2of5, itf14,
// rationalizedCodabar). The human-readable text is drawn too, as glyph paths.
'use strict';
const fs = require('fs');
const bwipjs = require('bwip-js');

const [bcid, text, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: node bwip-svg.js BCID DATA OUT.svg');
    process.exit(2);
}
try {
    fs.writeFileSync(out, bwipjs.toSVG({ bcid, text, includetext: true, textxalign: 'center' }));
} catch (error) {
    console.error(`bwip-js refuses ${bcid} "${text}": ${error.message || error}`);
    process.exit(1);
}
