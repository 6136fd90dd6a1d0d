#pragma once

#include <string>

// Barcodes as other programs write them in SVG, made by running those
// programs, for tests only: files the stand-in host must open and save
// without loss, and that the reading is to find.
//
// What each generator lacks: GNU barcode, and so the PDF route, and
// reportlab have no ITF-14 (reportlab's Interleaved 2 of 5 with bearers is
// not labelled as one); reportlab and JsBarcode draw no EAN-13 with an
// add-on in one symbol (JsBarcode only as two barcodes placed side by
// side by the caller); every other pair is made. The PDF route is GNU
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
    // EAN-13 with an add-on of 2 or 5 digits.
    kEan13AddOn2,
    kEan13AddOn5,
};

// The symbologies without add-ons.
inline constexpr Symbology kEverySymbology[] = {
    Symbology::kEan13,   Symbology::kUpcA,    Symbology::kEan8,
    Symbology::kCode128, Symbology::kCode39,  Symbology::kInterleaved2of5,
    Symbology::kItf14,   Symbology::kCodabar,
};

inline constexpr Symbology kEveryAddOn[] = {Symbology::kEan13AddOn2, Symbology::kEan13AddOn5};

// What the tests make of each symbology, as printed (an add-on after a
// blank), and zbar's name of the symbology (of the main symbol).
struct Sample {
    Symbology symbology;
    const char* code;
    const char* zbarType;
};
const Sample& SampleOf(Symbology symbology);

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
