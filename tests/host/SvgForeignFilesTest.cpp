#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DocumentForm.h"
#include "ForeignBarcodes.h"
#include "Picture.h"
#include "SvgScene.h"
#include "ToolRun.h"
#include "TurnedSvg.h"
#include "ZbarOracle.h"

// Other programs' SVG files: each opens, saves without loss, and prints the
// same after a save and after the driver changed its bars.
namespace {

using foreign::Generator;
using foreign::Symbology;
using foreign::TurnPrecision;
using storetest::kCall;
using svgtest::SvgScene;

// Four pixels per point: thin bars span several pixels, and the page maps
// onto whole pixels.
constexpr double kDpi = 288;
// zbar wants more pixels per module than the comparison: reportlab's
// Codabar, narrow bars of 0.54 points, reads from 600 dpi on.
constexpr double kZbarDpi = 600;
// Channel levels by which pictures of the same drawing may differ: the
// antialiasing of the same edges rasterised another way. Glyphs hinted at
// another user-space scale (12 units of a point against 16 of a CSS pixel)
// differ by up to 21 levels, a stroke under a quarter-turned transform by
// 9, reportlab's clipped bars by 5. An edge moved by an eighth of a pixel
// (a thirty-second of a point) or more shows.
constexpr int kAntialiasLevels = 32;

// One file: how it is made (written to the path; empty, or why not) and
// what zbar reads from it.
struct Row {
    std::string name;
    std::function<std::string(const std::string& path)> make;
    std::string zbar;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

Row Made(Generator generator, Symbology symbology) {
    const foreign::Sample& sample = foreign::SampleOf(symbology);
    return {std::string(foreign::NameOf(generator)) + "_" + foreign::NameOf(symbology),
            [=](const std::string& path) {
                return foreign::MakeSvg(generator, symbology, sample.code, path);
            },
            std::string(sample.zbarType) + ":" + sample.code};
}

Row Turned(Generator generator, Symbology symbology, int quarterTurns, TurnPrecision precision) {
    Row row = Made(generator, symbology);
    const auto upright = row.make;
    row.name += "_Turned" + std::to_string(quarterTurns * 90) +
                (precision == TurnPrecision::kExact ? "Exact" : "Single");
    row.make = [=](const std::string& path) {
        const std::string made = path + ".upright.svg";
        const std::string error = upright(made);
        return error.empty() ? foreign::TurnSvg(made, path, quarterTurns, precision) : error;
    };
    return row;
}

// A label drawn by hand: a style sheet, a circle, a clip, a filter, a
// gradient, a marker, a used symbol, an embedded picture, another
// namespace, a comment, a foreignObject, and zint's EAN-8 of rects.
Row HandDrawnLabel() {
    return {"HandDrawnLabel",
            [](const std::string& path) {
                std::filesystem::copy_file(STRIVELO_FIXTURES_FOLDER "/foreign-page.svg", path);
                return std::string();
            },
            "EAN-8:96385074"};
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const Generator generator : foreign::kEveryGenerator) {
        for (const Symbology symbology : foreign::kEverySymbology) {
            if (foreign::Makes(generator, symbology)) {
                rows.push_back(Made(generator, symbology));
            }
        }
    }
    // Rects and stroked lines, turned as a document rotated before saving.
    for (const auto& [generator, symbology] :
         {std::pair{Generator::kZint, Symbology::kEan13},
          std::pair{Generator::kGnuBarcode, Symbology::kCode128}}) {
        for (const int turns : {1, 2, 3}) {
            for (const TurnPrecision precision : {TurnPrecision::kExact, TurnPrecision::kSingle}) {
                rows.push_back(Turned(generator, symbology, turns, precision));
            }
        }
    }
    rows.push_back(HandDrawnLabel());
    return rows;
}

// What a file holds beside its art, as far as it is to come back from a
// save unchanged: its comments, its ids, the hrefs of its images, and the
// elements the stand-in does not draw, each as a canonical text of its
// subtree (names with namespaces, attributes sorted, white space trimmed).
struct Markup {
    std::multiset<std::string> comments;
    std::set<std::string> ids;
    std::multiset<std::string> imageHrefs;
    std::multiset<std::string> kept;
};

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

std::string Text(const xmlChar* text) {
    return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string QualifiedName(const xmlChar* name, const xmlNs* ns) {
    std::string qualified(1, '{');
    qualified.append(ns == nullptr ? std::string() : Text(ns->href));
    qualified.append(1, '}');
    return qualified.append(Text(name));
}

std::string Canonical(const xmlNode* node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        return Trimmed(Text(node->content));
    }
    if (node->type == XML_COMMENT_NODE) {
        return "<!--" + Text(node->content) + "-->";
    }
    if (node->type != XML_ELEMENT_NODE) {
        return {};
    }
    std::set<std::string> attributes;
    for (const xmlAttr* attribute = node->properties; attribute != nullptr;
         attribute = attribute->next) {
        xmlChar* value = xmlNodeGetContent(attribute->children);
        attributes.insert(QualifiedName(attribute->name, attribute->ns) + "=\"" + Text(value) +
                          "\"");
        xmlFree(value);
    }
    std::string text = "<" + QualifiedName(node->name, node->ns);
    for (const std::string& attribute : attributes) {
        text += " " + attribute;
    }
    text += ">";
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        text += Canonical(child);
    }
    return text + "</>";
}

// Elements the stand-in turns into no art: what SVG draws only by
// reference or not at all, and every other namespace.
bool KeptWhole(const xmlNode* node) {
    static const std::set<std::string> kNames = {
        "defs", "style",  "filter",   "mask",           "marker",         "foreignObject", "title",
        "desc", "script", "metadata", "linearGradient", "radialGradient", "pattern"};
    return node->ns == nullptr || Text(node->ns->href) != kSvgNamespace ||
           kNames.count(Text(node->name)) > 0;
}

void Gather(const xmlNode* node, Markup& markup) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_COMMENT_NODE) {
            markup.comments.insert(Text(node->content));
            continue;
        }
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (xmlChar* id = xmlGetProp(node, reinterpret_cast<const xmlChar*>("id"))) {
            markup.ids.insert(Text(id));
            xmlFree(id);
        }
        if (Text(node->name) == "image") {
            xmlChar* href = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("href"),
                                         reinterpret_cast<const xmlChar*>(kXlinkNamespace));
            if (href == nullptr) {
                href = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("href"));
            }
            markup.imageHrefs.insert(Text(href));
            xmlFree(href);
        }
        if (KeptWhole(node) && node->parent->type == XML_ELEMENT_NODE) {
            markup.kept.insert(Canonical(node));
        }
        Gather(node->children, markup);
    }
}

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

Markup MarkupOf(const std::string& path) {
    Markup markup;
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE));
    EXPECT_TRUE(document) << path << " does not parse";
    if (document) {
        Gather(document->children, markup);
    }
    return markup;
}

// The parts of the original's markup missing from the saved file's, for a
// failure message; empty when nothing is missing.
std::string Missing(const Markup& original, const Markup& saved) {
    std::string missing;
    const auto check = [&missing](const auto& wanted, const auto& found, const char* what) {
        std::vector<std::string> lost;
        std::set_difference(wanted.begin(), wanted.end(), found.begin(), found.end(),
                            std::back_inserter(lost));
        for (const std::string& item : lost) {
            missing += std::string(what) + ": " + item.substr(0, 200) + "\n";
        }
    };
    check(original.comments, saved.comments, "comment");
    check(original.ids, saved.ids, "id");
    check(original.imageHrefs, saved.imageHrefs, "image href");
    check(original.kept, saved.kept, "element");
    return missing;
}

class ForeignFile : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        const std::string error = GetParam().make(original);
        ASSERT_EQ(error, "");
    }
    // The document of a file, with the test failing when it does not open.
    standin::DocumentId Open(const std::string& path) {
        const standin::SvgOpened opened = scene.Open(path);
        EXPECT_EQ(opened.error, "") << path;
        return opened.document;
    }
    static Picture Render(const std::string& svg) {
        return Picture::Render(svg, kDpi, svg + ".png");
    }
    // How the pictures of two files with the page of a document differ
    // outside the rectangles.
    std::string Compare(const std::string& expected, const std::string& actual,
                        standin::DocumentId page, const std::vector<host::RealRect>& outside = {}) {
        return Render(expected)
            .Compare(Render(actual), scene.store.Document(page).height, outside, kAntialiasLevels)
            .Describe();
    }
    // Runs the driver program on files of the scene's folder.
    ToolRun Driver(const std::string& arguments) {
        return RunTool("cd " + ShellQuoted(scene.folder.Path().string()) + " && " +
                       ShellQuoted(STRIVELO_HOST_PROGRAM) + " --prefs prefs " + arguments);
    }

    SvgScene scene;
    const std::string original = scene.folder / "original.svg";
};

// Saved and opened again, the file is the same document, prints the same
// and keeps what the stand-in does not draw.
TEST_P(ForeignFile, SavesWithoutLoss) {
    const standin::DocumentId opened = Open(original);
    ASSERT_TRUE(opened);
    const std::string saved = scene.Save(opened, "saved.svg");
    const standin::DocumentId reopened = Open(saved);
    ASSERT_TRUE(reopened);
    const documentform::DocumentForm form = documentform::FormOf(scene.store, opened);
    EXPECT_EQ(documentform::FirstDifference(form, documentform::FormOf(scene.store, reopened)), "");
    EXPECT_EQ(Compare(original, saved, opened), "no pixel differs");
    EXPECT_EQ(Missing(MarkupOf(original), MarkupOf(saved)), "");
    scene.ExpectNoViolations();
}

// The driver changes the bar width reduction of the file's barcodes: what
// it writes prints as the original does except where bars changed, and
// opens as the document it saved.
TEST_P(ForeignFile, ChangesOnlyTheBars) {
    const ToolRun run = Driver("change-bwr original.svg --bwr 0.02 changed.svg");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const std::string changed = scene.folder / "changed.svg";
    const standin::DocumentId before = Open(original);
    const standin::DocumentId after = Open(changed);
    ASSERT_TRUE(before && after);
    // Paths are matched by their points and paint: a bar that moved, or
    // left its compound path (which goes when left empty), changed.
    const auto paths = [this](standin::DocumentId document) {
        std::vector<std::pair<host::Art, standin::ArtRecord>> found;
        for (const auto& [art, record] : storetest::Snapshot(scene.store, document).art) {
            if (record.type == host::ArtType::kPath) {
                found.emplace_back(art, record);
            }
        }
        return found;
    };
    const auto was = paths(before);
    const auto is = paths(after);
    ASSERT_EQ(was.size(), is.size()) << documentform::FirstDifference(
        documentform::FormOf(scene.store, before), documentform::FormOf(scene.store, after));
    // The changed bars' bounds widened by a pixel (72 points to the inch).
    constexpr auto kPixel = static_cast<float>(72 / kDpi);
    std::vector<host::RealRect> bars;
    for (const auto& [from, to] : {std::pair(&was, &is), std::pair(&is, &was)}) {
        for (const auto& entry : *from) {
            const auto& [art, record] = entry;
            const bool kept = std::any_of(to->begin(), to->end(), [&entry](const auto& other) {
                return other.second.segments == entry.second.segments &&
                       other.second.style == entry.second.style;
            });
            host::RealRect bounds{};
            if (kept) {
                continue;
            }
            ASSERT_EQ(scene.store.Bounds(kCall, art, &bounds), host::kNoError);
            bars.push_back({bounds.left - kPixel, bounds.top + kPixel, bounds.right + kPixel,
                            bounds.bottom - kPixel});
        }
    }
    RecordProperty("changed_bars", static_cast<int>(bars.size() / 2));
    EXPECT_EQ(Compare(original, changed, before, bars), "no pixel differs")
        << bars.size() / 2 << " bars changed";

    const std::string resaved = scene.Save(after, "resaved.svg");
    const standin::DocumentId reopened = Open(resaved);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(documentform::FirstDifference(documentform::FormOf(scene.store, after),
                                            documentform::FormOf(scene.store, reopened)),
              "");
    scene.ExpectNoViolations();
}

// The outside truth for reading the file: what zbar reads where it is
// printed. The fixture is only worth its row when zbar reads its code.
TEST_P(ForeignFile, ZbarReadsWhatIsPrinted) {
    ASSERT_EQ(Picture::Render(original, kZbarDpi, original + ".png").Error(), "");
    const oracles::ZbarReading reading = oracles::ZbarRead(original + ".png");
    ASSERT_EQ(reading.error, "");
    std::string symbols;
    for (const std::string& symbol : reading.symbols) {
        symbols += (symbols.empty() ? "" : " ") + symbol;
    }
    RecordProperty("zbar", symbols);
    EXPECT_EQ(symbols, GetParam().zbar);
}

// The check palette finds each barcode of the file and reads it as zbar
// reads the printed file (codes compared without hyphens, which the palette
// sets in EAN/UPC codes).
TEST_P(ForeignFile, CheckReadsWhatZbarReads) {
    const ToolRun run = Driver("read original.svg --all");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto unhyphenated = [](std::string code) {
        code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
        return code;
    };
    std::string codes;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("code: ", 0) == 0) {
            codes += (codes.empty() ? "" : " ") + unhyphenated(line.substr(6));
        }
    }
    const std::string& zbar = GetParam().zbar;
    EXPECT_EQ(codes, unhyphenated(zbar.substr(zbar.find(':') + 1))) << run.output;
}

INSTANTIATE_TEST_SUITE_P(SvgForeignFiles, ForeignFile, ::testing::ValuesIn(Rows()),
                         StriveloTest::CaseName<Row>);

}  // namespace
