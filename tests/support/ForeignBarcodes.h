#pragma once

#include <string>

// Barcodes as other programs write them in SVG, made by running those
// programs, for tests only: files the stand-in host must open and save
// without loss, and that the reading is to find.
//
// What each generator lacks: GNU barcode, and so the PDF route, and
// reportlab have no ITF-14 (reportlab's Interleaved 2 of 5 with bearers is
// not labelled as one); every other pair is made. The PDF route is GNU
// barcode's PostScript, turned into PDF by ghostscript and into SVG by
// pdftocairo, as files from a PDF workflow arrive.
namespace foreign {

enum class Generator { kZint, kGnuBarcode, kReportlab, kJsBarcode, kBwipJs, kPdf };

inline constexpr Generator kEveryGenerator[] = {
    Generator::kZint,      Generator::kGnuBarcode, Generator::kReportlab,
    Generator::kJsBarcode, Generator::kBwipJs,     Generator::kPdf,
};

enum class Symbology {
    kEan13,
    kUpcA,
    kEan8,
    kCode128,
    kCode39,
    kInterleaved2of5,
    kItf14,
    kCodabar,
};

inline constexpr Symbology kEverySymbology[] = {
    Symbology::kEan13,   Symbology::kUpcA,    Symbology::kEan8,
    Symbology::kCode128, Symbology::kCode39,  Symbology::kInterleaved2of5,
    Symbology::kItf14,   Symbology::kCodabar,
};

// Names made of letters and digits only, so that they can name test rows.
const char* NameOf(Generator generator);
const char* NameOf(Symbology symbology);

bool Makes(Generator generator, Symbology symbology);

// Writes the barcode of `code` as the generator draws it (its default size
// and text) to the SVG file at `path`. The code is given as it is printed,
// check digits of EAN/UPC and ITF-14 included (generators that compute them
// get the code without); Codabar with its start and stop characters. No
// optional check character is added. Empty, or why there is no file: the
// generator lacks the symbology, refused the code, or is not installed
// (scripts/install-deps.sh installs every generator).
std::string MakeSvg(Generator generator, Symbology symbology, const std::string& code,
                    const std::string& path);

}  // namespace foreign
