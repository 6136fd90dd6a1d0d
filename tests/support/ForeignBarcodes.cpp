/*
 * Runs external barcode generators to write SVG test files. kSamples gives the code each symbology
 * is tested with. kWays lists, for each generator and each symbology it makes, the generator's own
 * name for it and how the code must be adjusted. MakeSvg finds the row through WayOf, trims or
 * rewrites the code as the row says, builds a shell command with Command and runs it through
 * RunTool beside a fresh temporary folder. An empty return means the file was written; anything
 * else is the reason it was not.
 */
#include "ForeignBarcodes.h"

#include <algorithm>

#include "TempFolder.h"
#include "ToolRun.h"

namespace foreign {

namespace {

// How a generator makes a symbology: its own name of it, whether it
// takes the code without the check digit that it computes itself, and
// whether an add-on follows a '+' instead of a blank.
struct Way {
    Generator generator;
    Symbology symbology;
    const char* name;
    bool withoutCheckDigit;
    bool addOnAfterPlus = false;
};

// Every Symbology value has a row. ITF-14 is read back under zbar's Interleaved 2 of 5 name, and
// the add-on samples reuse the EAN-13 type of their main symbol.
constexpr Sample kSamples[] = {
    {Symbology::kEan13, "5901234123457", "EAN-13"},
    {Symbology::kUpcA, "036000291452", "UPC-A"},
    {Symbology::kEan8, "96385074", "EAN-8"},
    {Symbology::kCode128, "Strivelo-128", "CODE-128"},
    {Symbology::kCode39, "CODE39", "CODE-39"},
    {Symbology::kInterleaved2of5, "12345678", "I2/5"},
    {Symbology::kItf14, "10012345000017", "I2/5"},
    {Symbology::kCodabar, "A40156B", "Codabar"},
    {Symbology::kEan13AddOn2, "5901234123457 12", "EAN-13"},
    {Symbology::kEan13AddOn5, "5901234123457 54495", "EAN-13"},
};

// A pair missing here makes Makes false and makes MakeSvg return a message. GNU barcode has nine
// rows, reportlab seven, JsBarcode eight, and zint and bwip-js ten each. Zint's add-on rows put
// '+' before the add-on; other generators get the blank as it stands in the sample.
constexpr Way kWays[] = {
    // zint counts EAN-8 as EANX of seven digits and takes ITF-14 without
    // its check digit; with it, both are refused or read as another code.
    {Generator::kZint, Symbology::kEan13, "13", false},
    {Generator::kZint, Symbology::kUpcA, "34", false},
    {Generator::kZint, Symbology::kEan8, "13", true},
    {Generator::kZint, Symbology::kCode128, "20", false},
    {Generator::kZint, Symbology::kCode39, "8", false},
    {Generator::kZint, Symbology::kInterleaved2of5, "3", false},
    {Generator::kZint, Symbology::kItf14, "89", true},
    {Generator::kZint, Symbology::kCodabar, "18", false},
    {Generator::kZint, Symbology::kEan13AddOn2, "13", false, true},
    {Generator::kZint, Symbology::kEan13AddOn5, "13", false, true},
    {Generator::kGnuBarcode, Symbology::kEan13, "ean13", false},
    {Generator::kGnuBarcode, Symbology::kUpcA, "upc", false},
    {Generator::kGnuBarcode, Symbology::kEan8, "ean8", false},
    {Generator::kGnuBarcode, Symbology::kCode128, "128", false},
    {Generator::kGnuBarcode, Symbology::kCode39, "39", false},
    {Generator::kGnuBarcode, Symbology::kInterleaved2of5, "i25", false},
    {Generator::kGnuBarcode, Symbology::kCodabar, "cbr", false},
    {Generator::kGnuBarcode, Symbology::kEan13AddOn2, "ean13", false},
    {Generator::kGnuBarcode, Symbology::kEan13AddOn5, "ean13", false},
    {Generator::kReportlab, Symbology::kEan13, "EAN13", false},
    {Generator::kReportlab, Symbology::kUpcA, "UPCA", false},
    {Generator::kReportlab, Symbology::kEan8, "EAN8", false},
    {Generator::kReportlab, Symbology::kCode128, "Code128", false},
    {Generator::kReportlab, Symbology::kCode39, "Standard39", false},
    {Generator::kReportlab, Symbology::kInterleaved2of5, "I2of5", false},
    {Generator::kReportlab, Symbology::kCodabar, "Codabar", false},
    {Generator::kJsBarcode, Symbology::kEan13, "EAN13", false},
    {Generator::kJsBarcode, Symbology::kUpcA, "UPC", false},
    {Generator::kJsBarcode, Symbology::kEan8, "EAN8", false},
    {Generator::kJsBarcode, Symbology::kCode128, "CODE128", false},
    {Generator::kJsBarcode, Symbology::kCode39, "CODE39", false},
    {Generator::kJsBarcode, Symbology::kInterleaved2of5, "ITF", false},
    {Generator::kJsBarcode, Symbology::kItf14, "ITF14", false},
    {Generator::kJsBarcode, Symbology::kCodabar, "codabar", false},
    {Generator::kBwipJs, Symbology::kEan13, "ean13", false},
    {Generator::kBwipJs, Symbology::kUpcA, "upca", false},
    {Generator::kBwipJs, Symbology::kEan8, "ean8", false},
    {Generator::kBwipJs, Symbology::kCode128, "code128", false},
    {Generator::kBwipJs, Symbology::kCode39, "code39", false},
    {Generator::kBwipJs, Symbology::kInterleaved2of5, "interleaved2of5", false},
    {Generator::kBwipJs, Symbology::kItf14, "itf14", false},
    {Generator::kBwipJs, Symbology::kCodabar, "rationalizedCodabar", false},
    {Generator::kBwipJs, Symbology::kEan13AddOn2, "ean13", false},
    {Generator::kBwipJs, Symbology::kEan13AddOn5, "ean13", false},
};

const Way* WayOf(Generator generator, Symbology symbology) {
    // The PDF route starts from GNU barcode.
    const Generator maker = generator == Generator::kPdf ? Generator::kGnuBarcode : generator;
    for (const Way& way : kWays) {
        if (way.generator == maker && way.symbology == symbology) {
            return &way;
        }
    }
    // Null when the generator has no row for the symbology.
    return nullptr;
}

std::string Script(const char* name) {
    // The folder and script are joined before quoting, so a path with blanks stays one argument.
    return ShellQuoted(std::string(STRIVELO_GENERATORS_FOLDER) + "/" + name);
}

// The command line writing the file, or why there is none.
std::string Command(Generator generator, const Way& way, const std::string& code,
                    const std::string& path, const TempFolder& scratch) {
    // Every value passed to the shell is quoted, so codes with blanks, such as the add-on samples,
    // stay one argument.
    const std::string data = ShellQuoted(code);
    const std::string out = ShellQuoted(path);
    const std::string name = ShellQuoted(way.name);
    switch (generator) {
        case Generator::kZint:
            return "zint --filetype=svg -b " + name + " --data=" + data + " -o " + out;
        case Generator::kGnuBarcode:
            // -c: no check character where the symbology leaves it optional.
            return "barcode -c -S -e " + name + " -b " + data + " -o " + out;
        case Generator::kReportlab:
            // reportlab is Debian's, for Debian's own Python.
            return "/usr/bin/python3 " + Script("reportlab-svg.py") + " " + name + " " + data +
                   " " + out;
        case Generator::kJsBarcode:
            return "node " + Script("jsbarcode-svg.js") + " " + name + " " + data + " " + out;
        case Generator::kBwipJs:
            return "node " + Script("bwip-svg.js") + " " + name + " " + data + " " + out;
        // Three tools chained with &&, so a failure at any step stops the chain and gives a
        // non-zero status. The intermediate EPS and PDF go to the scratch folder, and only the SVG
        // goes to path.
        case Generator::kPdf: {
            const std::string eps = ShellQuoted(scratch / "barcode.eps");
            const std::string pdf = ShellQuoted(scratch / "barcode.pdf");
            return "barcode -c -E -e " + name + " -b " + data + " -o " + eps +
                   " && gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -dEPSCrop"
                   " -sOutputFile=" +
                   pdf + " " + eps + " && pdftocairo -svg " + pdf + " " + out;
        }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace

const char* NameOf(Generator generator) {
    switch (generator) {
        case Generator::kZint:
            return "Zint";
        case Generator::kGnuBarcode:
            return "GnuBarcode";
        case Generator::kReportlab:
            return "Reportlab";
        case Generator::kJsBarcode:
            return "JsBarcode";
        case Generator::kBwipJs:
            return "BwipJs";
        case Generator::kPdf:
            return "Pdf";
    }
    // "?" appears only for a value outside the enumerators.
    return "?";
}

const char* NameOf(Symbology symbology) {
    switch (symbology) {
        case Symbology::kEan13:
            return "Ean13";
        case Symbology::kUpcA:
            return "UpcA";
        case Symbology::kEan8:
            return "Ean8";
        case Symbology::kCode128:
            return "Code128";
        case Symbology::kCode39:
            return "Code39";
        case Symbology::kInterleaved2of5:
            return "Interleaved2of5";
        case Symbology::kItf14:
            return "Itf14";
        case Symbology::kCodabar:
            return "Codabar";
        case Symbology::kEan13AddOn2:
            return "Ean13AddOn2";
        case Symbology::kEan13AddOn5:
            return "Ean13AddOn5";
    }
    return "?";
}

const Sample& SampleOf(Symbology symbology) {
    for (const Sample& sample : kSamples) {
        if (sample.symbology == symbology) {
            return sample;
        }
    }
    // Falls back to the first sample for a value without a row; every enumerator has one.
    return kSamples[0];
}

bool Makes(Generator generator, Symbology symbology) {
    return WayOf(generator, symbology) != nullptr;
}

std::string MakeSvg(Generator generator, Symbology symbology, const std::string& code,
                    const std::string& path) {
    const Way* way = WayOf(generator, symbology);
    if (way == nullptr) {
        return std::string(NameOf(generator)) + " has no " + NameOf(symbology);
    }
    // For rows taken without the check digit, the last character is dropped, so zint's EAN-8 gets
    // "9638507" from "96385074". An empty code is passed on unchanged.
    std::string data =
        way->withoutCheckDigit && !code.empty() ? code.substr(0, code.size() - 1) : code;
    if (way->addOnAfterPlus) {
        // For zint, "5901234123457 12" becomes "5901234123457+12".
        std::replace(data.begin(), data.end(), ' ', '+');
    }
    // Made on every call and kept alive until the command ends, although only the PDF route writes
    // into it.
    const TempFolder scratch;
    const ToolRun run = RunTool(Command(generator, *way, data, path, scratch));
    if (run.status != 0) {
        // The message shows the code as given, not as trimmed, along with the status and the
        // tool's error output.
        return std::string(NameOf(generator)) + " made no " + NameOf(symbology) + " of \"" + code +
               "\" (status " + std::to_string(run.status) + "; scripts/install-deps.sh installs" +
               " the generators): " + run.errors;
    }
    return {};
}

}  // namespace foreign
