/*
 * Implements the test symbology on the barcode processor. Decode checks the edge count and
 * prepares the edges. It then either matches them against the spec's fixed pattern or, with no
 * pattern, classifies elements wide or narrow; both paths commit a result carrying the code set
 * with SetDecodedCode. Generate draws the pattern with quiet zones and one text character per
 * module, sized by ComputeWidth, which also stores the module width Generate reads back. DrawFake
 * and DecodedFake build on these to make symbols whose bars, decoding and deviation tests can
 * predict.
 */
#include "FakeSymbology.h"

#include <cmath>
#include <cstring>

#include "BarEdges.h"

namespace StriveloTest {

using Strivelo::BarcodeEdgeView;

namespace {

// Encoded texts of at most this many characters are left to the base class.
constexpr std::size_t kLossyCodeLength = 4;
// A module of 2 mm: every edge of a drawing with a reduction of whole
// binary fractions is exact, and half a module takes any reduction or
// deviation a check asks about.
constexpr double kExactMagnification = 4.0;

}  // namespace

bool FakeSymbology::HasOption(std::int32_t optionCode) const {
    // Offers only the wide/narrow ratio, and only when the spec asks for it.
    return spec_.wideNarrowOption && optionCode == Strivelo::kBarcodeOptionWideNarrowRatio;
}

bool FakeSymbology::EncodedToCode(const char* encoded, char* code, std::size_t capacity) const {
    if (!spec_.lossyCodeForm || encoded == nullptr || std::strlen(encoded) <= kLossyCodeLength) {
        return BarcodeProcessor::EncodedToCode(encoded, code, capacity);
    }
    // Keeps the first four characters, so "ABCDEF" becomes "ABCD".
    std::memcpy(code, encoded, kLossyCodeLength);
    code[kLossyCodeLength] = '\0';
    return true;
}

bool FakeSymbology::BeginDecode(const double* /*edges*/, std::uint32_t count) {
    // Sized once, for the count - 1 elements between count edges, on the first BeginDecode after
    // EndDecode; later calls keep that size.
    if (letters_.empty()) {
        letters_.resize(count - 1);
    }
    return true;
}

bool FakeSymbology::EndDecode() {
    ++endDecodeCalls_;
    letters_.clear();
    return true;
}

bool FakeSymbology::Decode(const double* edges, std::uint32_t count, bool reversed,
                           Strivelo::BarcodeIdentificationScratch* /*scratch*/) {
    // With a pattern, the edge count must match it: the five elements of kFakePattern need six
    // edges.
    if (count < 2 || (!spec_.pattern.empty() && count != spec_.pattern.size() + 1)) {
        return false;
    }
    if (!PrepareDecoding(BarcodeEdgeView(edges, count, reversed))) {
        return false;
    }
    return spec_.pattern.empty() ? Classify(count) : DecodePattern(count);
}

// The module comes from the distance of the outer bar centres, which a bar
// width reduction leaves alone; every edge must lie within half a module of
// its grid place.
bool FakeSymbology::DecodePattern(std::uint32_t count) {
    Strivelo::BarcodeEdgeList& list = GetDecodingEdges();
    const double* const measured = list.GetMeasured();
    double* const ideal = list.GetIdeal();
    std::vector<int> grid(count, 0);
    // grid holds each edge's place in modules. For kFakePattern it is 0, 1, 2, 4, 5, 8, so the
    // outer bar centres lie at 0.5 and 6.5 modules and centreModules is 6.
    for (std::uint32_t i = 1; i < count; ++i) {
        grid[i] = grid[i - 1] + spec_.pattern[i - 1];
    }
    const double centreModules = (grid[count - 2] + grid[count - 1] - grid[0] - grid[1]) / 2.0;
    const double module =
        ((measured[count - 2] + measured[count - 1]) / 2.0 - (measured[0] + measured[1]) / 2.0) /
        centreModules;
    // Also refuses a NaN module, since NaN fails every comparison.
    if (!(module > 0.0)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const double place = measured[0] + grid[i] * module;
        // An edge more than half a module from its grid place rejects the whole symbol.
        if (std::fabs(measured[i] - place) > module / 2.0) {
            return false;
        }
        // The first ideal edge stays on the measured start, so idealOffsetMm shifts every other
        // edge away from its measurement.
        ideal[i] = place + (i == 0 ? 0.0 : spec_.idealOffsetMm);
    }
    DecodeResult result;
    result.encodedCode = decodedCode_.c_str();
    result.magnification = module / kModuleMm;
    result.moduleWidthMm = module;
    result.reductionEdgeCount = count;
    result.heightBarEdge = kHeightBarEdge;
    result.firstSymbolEdge = 0;
    result.lastSymbolEdge = static_cast<std::int32_t>(count - 1);
    return CommitDecoding(result);
}

// Ideal elements are one module narrow and ratio modules wide, fitted to
// the measured ones.
bool FakeSymbology::Classify(std::uint32_t count) {
    double module = 0.0;
    double ratio = 0.0;
    // The letters stay in letters_ even when classification or the fit fails, and GetLetters
    // reports them.
    if (!ClassifyWideNarrow(spec_.gapPeriod, nullptr, letters_.data()) ||
        !GetDecodingEdges().FitWideNarrowEdges(letters_.data(), &module, &ratio)) {
        return false;
    }
    DecodeResult result;
    result.encodedCode = decodedCode_.c_str();
    result.magnification = module;
    result.moduleWidthMm = module;
    result.reductionEdgeCount = count;
    result.firstSymbolEdge = 0;
    result.lastSymbolEdge = static_cast<std::int32_t>(count - 1);
    result.wideNarrowRatio = ratio;
    return CommitDecoding(result);
}

// Frame, marks, bars, text, as every family orders them; stops at the first
// refusal.
bool FakeSymbology::Generate() {
    // ComputeWidth returns 0 when there is nothing to draw and -1 for a non-positive module; both
    // stop here.
    const double width = ComputeWidth();
    if (width <= 0.0) {
        return false;
    }
    const double module = GetModuleWidth();
    const double height = GetBarHeight() != 0.0 ? GetBarHeight() : kDefaultBarHeightMm;
    // Text sits below the bars with a module of space between, and the frame reaches one module
    // lower still. At magnification 1, textY is -2.5.
    const double textY = -kTextSizeMm - module;
    SetTotalWidth(width);
    if (!EmitFont("Fake", false) ||
        (GetEmitFrame() && !EmitFrame(0.0, width, textY - module, height, 0.0)) ||
        (GetHumanReadable() && !EmitQuietZoneMarks(0.0, width, textY, textY, true, true))) {
        return false;
    }
    SetRunningX(kQuietZoneModules * module);
    bool bar = true;
    // Elements alternate bar and space, starting with a bar; spaces only advance the running x.
    for (const int modules : spec_.pattern) {
        const double x = GetRunningX();
        if (bar && !EmitBar(x, x + modules * module, 0.0, height)) {
            return false;
        }
        SetRunningX(x + modules * module);
        bar = !bar;
    }
    if (GetHumanReadable()) {
        const char* const code = GetEncodedCode();
        for (std::size_t i = 0; code[i] != '\0'; ++i) {
            // One character per module, starting where the quiet zone ends.
            if (!EmitText((kQuietZoneModules + i) * module, textY, kTextSizeMm, code[i])) {
                return false;
            }
        }
    }
    return true;
}

double FakeSymbology::ComputeWidth() {
    if (spec_.pattern.empty() || !IsEncodedValid(GetEncodedCode())) {
        return 0.0;
    }
    const double module = kModuleMm * GetMagnification();
    // Stored before the check, so GetModuleWidth reflects even a refused magnification.
    SetModuleWidth(module);
    if (!(module > 0.0)) {
        return -1.0;
    }
    // kFakePattern spans 8 modules. With 4 quiet modules on each side, 16 modules of 0.5 mm give 8
    // mm at magnification 1.
    return (ModuleCount() + 2 * kQuietZoneModules) * module;
}

bool FakeSymbology::IsEncodedValid(const char* encoded) const {
    if (encoded == nullptr || encoded[0] == '\0') {
        return false;
    }
    for (const char* c = encoded; *c != '\0'; ++c) {
        // Only capital letters, digits and '-' pass, so "AB-12" is accepted and "ab" is not.
        if ((*c < 'A' || *c > 'Z') && (*c < '0' || *c > '9') && *c != '-') {
            return false;
        }
    }
    return true;
}

int FakeSymbology::ModuleCount() const {
    int modules = 0;
    for (const int width : spec_.pattern) {
        modules += width;
    }
    return modules;
}

std::vector<RecordedBar> DrawFake(const FakeSpec& spec, double reductionMm, double magnification) {
    FakeSymbology processor(spec);
    processor.SetCode("ABC");
    processor.SetBarWidthReduction(reductionMm);
    processor.SetMagnification(magnification);
    RecordingGenerator generator;
    processor.GenerateInto(&generator);
    return generator.GetBars();
}

std::unique_ptr<FakeSymbology> DecodedFake(const FakeSpec& spec, const SymbolSettings& settings) {
    const double reductionMm = settings.reductionMm.value_or(0.0);
    const std::vector<double> edges =
        EdgesFromBars(DrawFake(spec, reductionMm, kExactMagnification));
    auto fake = std::make_unique<FakeSymbology>(spec);
    // Must come before DecodeEdges, since the committed result points at the decoded code string.
    fake->SetDecodedCode(settings.code.c_str());
    fake->DecodeEdges(edges.data(), static_cast<std::uint32_t>(edges.size()));
    ApplySettings(*fake, settings);
    // Set last, after ApplySettings, so the fake ends with the reduction its bars were drawn with.
    fake->SetBarWidthReduction(reductionMm);
    return fake;
}

}  // namespace StriveloTest
