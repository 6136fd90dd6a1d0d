#pragma once

#include <string_view>

// The symbologies as the barcode palette's type popup lists them, with the
// names it shows. The check palette's popup and the driver's type names
// follow it, and the engine registers exactly these types.
struct M7LSymbology {
    char code[5];      // the type code's four characters; "" for a separator
    const char* name;  // UTF-8; "" for a separator
    // The check's list and reports, where they spell the name otherwise.
    const char* checkName = nullptr;
};

inline constexpr M7LSymbology kM7LSymbologies[] = {
    {"ean8", "EAN 8"},
    {"eanD", "EAN 13"},
    {"c128", "Code 128"},
    {"upca", "UPC/A"},
    {"upce", "UPC/E"},
    {"2of5", "ITF (Interleaved 2 of 5)", "ITF (interleaved 2 of 5)"},
    {"e128", "UCC/EAN 128"},
    {"3of9", "Code 39 (3 of 9)"},
    {"itff", "ITF14"},
    {"jan8", "JAN 8"},
    {"janD", "JAN 13"},
    {"ples", "Plessey"},
    {"plec", "Plessey CRC"},
    {"msit", "MSI Modulo 10"},
    {"msie", "MSI Modulo 11"},
    {"msiq", "MSI Modulo 10-10"},
    {"coda", "Codabar"},
    {"codt", "Traditional Codabar"},
    {"", ""},
    {"isbn", "ISBN (Bookland)"},
    {"isbe", "ISBN-13 (Bookland EAN)"},
    {"isbd", "ISBN-13 (Dual Numbering)"},
    {"BePh", "Belgian Pharma"},
    {"issn", "ISSN"},
    {"eCou", "EAN13 Coupon"},
    {"uCou", "UPC/A Coupon"},
    {"", ""},
    {"ms7b", "Marks & Spencer 7B"},
};

// ISBN-13 with dual numbering: a type of the barcode palette's popup only,
// which makes an ISBN-13 symbol; the check palette and the engine do not
// know it.
inline constexpr char kM7LDualNumberingCode[] = "isbd";

constexpr bool M7LIsSeparator(const M7LSymbology& symbology) {
    return symbology.code[0] == '\0';
}

constexpr bool M7LIsDualNumbering(const M7LSymbology& symbology) {
    return std::string_view(symbology.code) == kM7LDualNumberingCode;
}
