/*
 * Draws and decodes Interleaved 2 of 5 and ITF-14 on top of a shared wide/narrow base. Generate
 * lays out the frame, the quiet zones, the start pattern, the digit pairs, the stop pattern, the
 * bearer bars and the text. In each pair the first digit's elements are the bars and the second
 * digit's are the spaces. Decode first checks the edge count and the start and stop patterns
 * cheaply. It then letters every element wide or narrow, looks each ten-letter pair up by its bit
 * pattern, fits the edges and commits. The rules fit the magnification and the ratio to whole
 * device units. ITF-14 narrows this to 14 digits with a GS1 check digit, asks a larger minimum
 * ratio and always draws bearer bars.
 */
#include "BarcodeProcessor2of5.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "BarcodeGS1CheckSum.h"
#include "BarcodeIdentificationScratch.h"
#include "BarcodeText.h"

namespace Strivelo {

namespace {

// The digits' patterns of narrow and wide elements, 0 to 9, of ISO/IEC 16390.
constexpr const char* kDigitPatterns[10] = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN",
};

// Each digit pattern has five elements, of which exactly two are wide.
constexpr std::size_t kElementsPerDigit = 5;
constexpr std::size_t kElementsPerPair = 2 * kElementsPerDigit;

using PairRow = std::array<char, kElementsPerPair>;

// Row 10 a + b holds the pair (a, b): a's elements are the bars, b's the
// spaces between them.
constexpr std::array<PairRow, 100> MakePairTable() {
    // Even positions come from the tens digit and odd ones from the units digit. For example, row
    // 37 interleaves "WWNNN" with "NNNWW" and gives "WNWNNNNWNW".
    std::array<PairRow, 100> table{};
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (std::size_t i = 0; i < kElementsPerDigit; ++i) {
            table[row][2 * i] = kDigitPatterns[row / 10][i];
            table[row][2 * i + 1] = kDigitPatterns[row % 10][i];
        }
    }
    return table;
}

constexpr std::array<PairRow, 100> TwoOfFivePairTable = MakePairTable();

// The pair row of each pattern of ten elements, bit k set for a wide element
// k; -1 where no pair has the pattern.
constexpr std::array<std::int8_t, 1U << kElementsPerPair> kPairRowByPattern = [] {
    // This maps all 1024 ten-bit patterns to a row. Every other pattern keeps -1, so a pattern
    // that is not a pair is refused by a single lookup. Row 37 has wide elements 0, 2, 7 and 9, so
    // it sits at pattern 1 + 4 + 128 + 512 = 645.
    std::array<std::int8_t, 1U << kElementsPerPair> rows{};
    rows.fill(-1);
    for (std::size_t row = 0; row < TwoOfFivePairTable.size(); ++row) {
        std::size_t pattern = 0;
        for (std::size_t k = 0; k < kElementsPerPair; ++k) {
            pattern |= TwoOfFivePairTable[row][k] == 'W' ? std::size_t{1} << k : 0;
        }
        rows[pattern] = static_cast<std::int8_t>(row);
    }
    return rows;
}();

// The start and stop patterns of ISO/IEC 16390, bar first.
constexpr std::string_view kStartLetters = "NNNN";
// The stop bar is wide and is followed by a narrow space and a narrow bar.
constexpr std::string_view kStopLetters = "WNN";
// n edges bound n - 1 elements, so the 4 + 3 = 7 start and stop elements need 8 edges.
constexpr std::uint32_t kStartStopEdges = kStartLetters.size() + kStopLetters.size() + 1;
constexpr std::size_t kITF14Length = 14;
// This is 8 + 7 pairs × 10 = 78 edges.
constexpr std::uint32_t kITF14Edges = kStartStopEdges + kITF14Length / 2 * kElementsPerPair;

// ComputeWidth answers widthWithoutModuleMm, so with these rules an unusable module width gives a
// width below zero.
constexpr WideNarrowRules k2of5Rules{.nominalModuleMm = BarcodeProcessor2of5::kModuleMm,
                                     .minimumMagnification = 0.625,
                                     .maximumMagnification = 1.2,
                                     .smallModuleMm = 1.016,
                                     .minimumRatioSmallModule = 2.2,
                                     .minimumRatio = 2.0,
                                     .maximumRatio = 3.0,
                                     .minimumHeightPerWidth = 0.15,
                                     .widthWithoutModuleMm = -1.0};
// Those of Interleaved 2 of 5, but the GS1 General Specifications ask more of
// the wide elements of ITF-14.
constexpr WideNarrowRules kITF14Rules = [] {
    // Only the two minimum ratios change; the magnification and height limits stay those of 2 of
    // 5.
    constexpr double kGS1MinimumRatio = 2.25;
    WideNarrowRules rules = k2of5Rules;
    rules.minimumRatioSmallModule = kGS1MinimumRatio;
    rules.minimumRatio = kGS1MinimumRatio;
    return rules;
}();

constexpr double kDefaultBarHeightMm = 32.0;
constexpr double kTextSizeMm = 8.96;
constexpr double kCenteredTextAdvanceMm = 4.48;
// A bearer bar is two modules thick, unless end bars are asked for, in which case the bearer box
// takes a fixed thickness in mm.
constexpr double kBearerBarThicknessModules = 2.0;
constexpr double kBearerBoxThicknessMm = 4.8;

// Shared by the wide/narrow symbologies.
constexpr double kQuietZoneModules = 10.0;
// For example, a 0.5 mm module gives max(5, 6.35) = 6.35 mm, and a 1.016 mm module gives 10.16 mm.
constexpr double kMinimumQuietZoneMm = 6.35;
constexpr double kMinimumBarHeightMm = 6.35;
// Heights within half a percent of the minimum still count as reaching it.
constexpr double kBarHeightTolerance = 1.005;
// Largest device count of one element the fitting works with; beyond it no
// device exists and whole units would no longer be exact.
constexpr double kLargestDeviceCount = 2147483648.0;

// Whether the elements from firstElement on (element j from edge j - 1 to
// edge j) get these letters against the thresholds.
bool MatchesLetters(const BarcodeEdgeView& edges,
                    const BarcodeProcessor::WideNarrowThresholds& thresholds,
                    std::uint32_t firstElement, std::string_view letters) {
    // firstElement must be at least 1, because element j reads edge j - 1. With 78 edges the 3
    // stop letters start at element 75, and 75 + 3 = 78 fits.
    const std::uint32_t count = edges.GetCount();
    if (count < 2 || firstElement == 0 || firstElement + letters.size() > count) {
        return false;
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::uint32_t element = firstElement + static_cast<std::uint32_t>(i);
        const char letter =
            thresholds.IsWide(element, edges[element] - edges[element - 1]) ? 'W' : 'N';
        // A letter 'I' matches any width.
        if (letters[i] != 'I' && letters[i] != letter) {
            return false;
        }
    }
    return true;
}

// Widest narrow and narrowest wide element of each kind (spaces 0, bars 1)
// among letters from firstElement on; a width that is not a number is left
// out, as no threshold orders it.
struct LetterExtremes {
    // A kind without letters keeps these extremes, so it never blocks Separable.
    double widestNarrow[2] = {-HUGE_VAL, -HUGE_VAL};
    double narrowestWide[2] = {HUGE_VAL, HUGE_VAL};
    bool hasWide[2] = {false, false};

    void Add(const BarcodeEdgeView& edges, std::uint32_t firstElement, std::string_view letters) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::uint32_t element = firstElement + static_cast<std::uint32_t>(i);
            const double width = edges[element] - edges[element - 1];
            const std::uint32_t kind = element % 2;
            if (letters[i] == 'N' && width > widestNarrow[kind]) {
                widestNarrow[kind] = width;
            } else if (letters[i] == 'W' && !std::isnan(width)) {
                narrowestWide[kind] = std::min(narrowestWide[kind], width);
                hasWide[kind] = true;
            }
        }
    }
    // Whether one threshold per kind can part them as lettered.
    bool Separable() const {
        for (std::uint32_t kind = 0; kind < 2; ++kind) {
            // A kind with no wide letter needs nothing parted. Of the start and stop elements only
            // the stop's wide bar is wide, so it must be wider than all three narrow bars.
            if (hasWide[kind] && !(widestNarrow[kind] < narrowestWide[kind])) {
                return false;
            }
        }
        return true;
    }
};

double QuietZone(double moduleMm) {
    return std::max(kQuietZoneModules * moduleMm, kMinimumQuietZoneMm);
}

// The GS1 check digit of the 13 data digits.
char ITF14CheckDigit(const char* digits) {
    // The result is compared with, or written to, the 14th character.
    return DigitCharacter(ComputeGS1CheckDigit(digits, kITF14Length - 1));
}

}  // namespace

// The rule walks the counts one unit at a time; each walk starts next to
// where it ends, so that a magnification or ratio far off the rules does not
// walk long.
bool WideNarrowRules::FitToResolution(double deviceUnitsPerMm, double* magnification,
                                      double* ratio) const {
    // For example, with 10 units per nominal module, magnification 1 and ratio 3.14: the narrow
    // element stays 10, the wide one rounds to 31 and walks down to 30, and the result is a ratio
    // of 3.0.
    const double unitsPerModule = nominalModuleMm * deviceUnitsPerMm;
    // This refuses a resolution that is zero, negative or NaN, and any setting whose widest
    // element could not be counted exactly in device units.
    if (!(deviceUnitsPerMm > 0.0) ||
        !(unitsPerModule * maximumMagnification * maximumRatio < kLargestDeviceCount) ||
        !std::isfinite(unitsPerModule * *magnification) || !std::isfinite(*ratio)) {
        return false;
    }
    const auto fitted = [unitsPerModule](double units) { return units / unitsPerModule; };
    // The clamp leaves the walk down at most one step, however large the magnification asked.
    double narrow = std::max(1.0, std::round(unitsPerModule * *magnification));
    narrow = std::min(narrow, std::floor(maximumMagnification * unitsPerModule) + 1.0);
    // The walk never goes below one unit, so a coarse device can leave the fitted magnification
    // above the maximum; the check after the walks refuses that.
    while (narrow > 1.0 && fitted(narrow) > maximumMagnification) {
        narrow -= 1.0;
    }
    // The walk up starts at most one unit below the lowest legal count.
    narrow = std::max(narrow, std::ceil(minimumMagnification * unitsPerModule) - 1.0);
    while (fitted(narrow) < minimumMagnification) {
        narrow += 1.0;
    }
    const double fittedMagnification = fitted(narrow);
    // With 0.5 units per module, one unit already means magnification 2, so the fit fails here.
    if (!IsMagnificationValid(fittedMagnification)) {
        return false;
    }
    // This is the smallest ratio the rules allow at the fitted magnification.
    const double lowest = MinimumRatioAt(fittedMagnification);
    double wide = std::max(1.0, std::round(narrow * *ratio));
    wide = std::min(wide, std::floor(maximumRatio * narrow) + 1.0);
    // The wide element is kept at no fewer than two units while it walks down.
    while (wide > 2.0 && wide / narrow > maximumRatio) {
        wide -= 1.0;
    }
    wide = std::max(wide, std::ceil(lowest * narrow) - 1.0);
    while (wide / narrow < lowest) {
        wide += 1.0;
    }
    // Adding whole units can overshoot the maximum when the narrow element has few units.
    if (wide / narrow > maximumRatio) {
        return false;
    }
    *magnification = fittedMagnification;
    *ratio = wide / narrow;
    return true;
}

// This reserves one letter for each element between the edges, and ReadSymbol fills them.
bool BarcodeProcessorWideNarrowBase::BeginDecode(const double* /*edges*/, std::uint32_t count) {
    return letters_.Reserve(ElementsBetween(count));
}

bool BarcodeProcessorWideNarrowBase::EndDecode() {
    letters_.Free();
    return true;
}

// Letters alternate bar and space, starting with a bar. Bars are drawn, spaces only advance the
// running x. With X = 0.5 and ratio 2.5, "WNN" draws 1.25, skips 0.5, draws 0.5 and advances 2.25.
bool BarcodeProcessorWideNarrowBase::EmitElements(std::string_view letters, double bottom,
                                                  double top) {
    const double narrow = GetModuleWidth();
    const double wide = GetWideNarrowRatio() * narrow;
    // A bar and the space after it, if any.
    for (std::size_t i = 0; i < letters.size(); i += 2) {
        const double x = GetRunningX();
        const double bar = letters[i] == 'W' ? wide : narrow;
        if (!EmitBar(x, x + bar, bottom, top)) {
            return false;
        }
        SetRunningX(x + bar);
        if (i + 1 < letters.size()) {
            SetRunningX(GetRunningX() + (letters[i + 1] == 'W' ? wide : narrow));
        }
    }
    return true;
}

bool BarcodeProcessorWideNarrowBase::HasStartStop(const BarcodeEdgeView& edges,
                                                  std::uint32_t gapPeriod, std::string_view start,
                                                  std::string_view stop,
                                                  BarcodeIdentificationScratch* scratch) {
    const std::uint32_t count = edges.GetCount();
    // The start and stop elements need one more edge than their letters.
    if (count < start.size() + stop.size() + 1) {
        return false;
    }
    // Any threshold that letters them so puts every wide element above every
    // narrow one of its kind: a look at these few widths turns most foreign
    // lists away before all widths are sorted.
    LetterExtremes extremes;
    const auto stopElement = count - static_cast<std::uint32_t>(stop.size());
    extremes.Add(edges, 1, start);
    extremes.Add(edges, stopElement, stop);
    if (!extremes.Separable()) {
        return false;
    }
    // The thresholds use every element, so the start and stop must still letter correctly against
    // them.
    const WideNarrowThresholds thresholds = FindWideNarrowThresholds(edges, gapPeriod, scratch);
    return MatchesLetters(edges, thresholds, 1, start) &&
           MatchesLetters(edges, thresholds, stopElement, stop);
}

// This reads and commits without a shared reading, measuring the edges itself.
bool BarcodeProcessorWideNarrowBase::DecodeSymbol(const BarcodeEdgeView& edges,
                                                  std::uint32_t gapPeriod, std::size_t textLength,
                                                  BarcodeIdentificationScratch* scratch) {
    SymbolReading reading;
    return ReadSymbol(edges, gapPeriod, textLength, scratch, &reading) && CommitSymbol(reading);
}

bool BarcodeProcessorWideNarrowBase::ReadSymbol(const BarcodeEdgeView& edges,
                                                std::uint32_t gapPeriod, std::size_t textLength,
                                                BarcodeIdentificationScratch* scratch,
                                                SymbolReading* reading) {
    // The terminator is written at text[textLength], so longer texts are refused here.
    if (textLength > kCodeCapacity || !PrepareDecoding(edges)) {
        return false;
    }
    char* const letters = letters_.GetFor(ElementsBetween(edges.GetCount()));
    // The fit also yields the module and ratio that the commit stores, which is why it runs only
    // after the letters decoded.
    if (letters == nullptr || !ClassifyWideNarrow(gapPeriod, scratch, letters) ||
        !DecodeText(reading->text, textLength) ||
        !GetDecodingEdges().FitWideNarrowEdges(letters, &reading->moduleMm, &reading->ratio)) {
        return false;
    }
    reading->text[textLength] = '\0';
    return true;
}

bool BarcodeProcessorWideNarrowBase::CommitSymbol(const SymbolReading& reading,
                                                  DecodingMeasures* shared) {
    DecodeResult result = WholeSymbolResult(reading.text, reading.moduleMm,
                                            GetRules().nominalModuleMm, reading.ratio);
    // Naming the option here spares the commit a run-time lookup.
    result.wideNarrowOption = this;
    return CommitDecoding(result, shared);
}

// Invalid codes are refused before anything is drawn, and the module width is stored even when
// drawing then fails.
bool BarcodeProcessorWideNarrowBase::Generate() {
    const char* const code = GetEncodedCode();
    if (!IsEncodedValid(code)) {
        return false;
    }
    const double moduleMm = GetRules().nominalModuleMm * GetMagnification();
    SetModuleWidth(moduleMm);
    if (!(moduleMm > 0.0) || !EmitFont(GetFont(), false)) {
        return false;
    }
    const std::size_t length = std::strlen(code);
    const double symbolWidth = GetSymbolWidth(length, moduleMm);
    const double quietZone = QuietZone(moduleMm);
    const double totalWidth = symbolWidth + 2.0 * quietZone;
    const Layout layout = GetLayout(symbolWidth);
    // A bar height of 0 picks the layout's default.
    const double barHeight = GetBarHeight() != 0.0 ? GetBarHeight() : layout.defaultBarHeightMm;
    SetTotalWidth(totalWidth);
    // The text baseline sits one module below the text size under y = 0. The frame reaches one
    // more module below it and one module above the bars.
    double textY = -layout.textSizeMm - moduleMm;
    double left = 0.0;
    double right = totalWidth;
    double bottom = textY - moduleMm;
    double top = barHeight + moduleMm;
    // ReserveBearerBars may move the frame bounds through the pointers, and its return shifts the
    // text baseline.
    textY += ReserveBearerBars(&left, &right, &bottom, &top, layout.bearerThicknessMm);
    if ((GetEmitFrame() && !EmitFrame(left, right, bottom, top, 0.0)) ||
        (GetHumanReadable() && !EmitQuietZoneMarks(0.0, totalWidth, textY, textY, true, true))) {
        return false;
    }
    // The first bar starts where the left quiet zone ends.
    SetRunningX(quietZone);
    if (!EmitSymbol(code, barHeight) ||
        !EmitBearerBars(0.0, totalWidth, quietZone, quietZone, 0.0, barHeight,
                        layout.bearerThicknessMm, GetGenerator())) {
        return false;
    }
    if (!GetHumanReadable()) {
        return true;
    }
    // The code, which SetCode keeps within kCodeCapacity, and the frame.
    char printed[kCodeCapacity + 2];
    std::size_t printedCount = 0;
    if (length > kCodeCapacity) {
        return false;
    }
    if (layout.textFrame != '\0') {
        printed[printedCount++] = layout.textFrame;
    }
    std::memcpy(printed + printedCount, code, length);
    printedCount += length;
    if (layout.textFrame != '\0') {
        printed[printedCount++] = layout.textFrame;
    }
    return EmitTextLine(printed, printedCount,
                        {.quietZoneMm = quietZone,
                         .baselineMm = textY,
                         .sizeMm = layout.textSizeMm,
                         .centred = GetCenterAlign(),
                         .centredPitchMm = layout.centeredTextAdvanceMm});
}

// This gives the same geometry as Generate without drawing, answering 0 for an invalid code.
double BarcodeProcessorWideNarrowBase::ComputeWidth() {
    const char* const code = GetEncodedCode();
    if (!IsEncodedValid(code)) {
        return 0.0;
    }
    const double moduleMm = GetRules().nominalModuleMm * GetMagnification();
    SetModuleWidth(moduleMm);
    if (!(moduleMm > 0.0)) {
        return GetRules().widthWithoutModuleMm;
    }
    // For a two-digit code with X = 0.5 and ratio 2.5, the symbol is 12.25 mm and each quiet zone
    // 6.35 mm, for a total of 24.95 mm.
    const double totalWidth =
        GetSymbolWidth(std::strlen(code), moduleMm) + 2.0 * QuietZone(moduleMm);
    SetTotalWidth(totalWidth);
    return totalWidth;
}

// These symbologies carry no check character, so the code is only judged, never changed.
bool BarcodeProcessorWideNarrowBase::CorrectCode(M7LString& code) const {
    return IsCodeValid(code.CStr());
}

// A bar may be drawn up to a quarter of the nominal module narrower or wider.
bool BarcodeProcessorWideNarrowBase::IsBarWidthReductionValid() const {
    // With a 0.5 mm module the reduction may lie between -0.125 and 0.125 mm.
    return IsAtMost(std::fabs(GetBarWidthReduction()),
                    0.25 * GetRules().nominalModuleMm * GetMagnification());
}

bool BarcodeProcessorWideNarrowBase::IsMagnificationValid() const {
    return GetRules().IsMagnificationValid(GetMagnification());
}

// A bar height of 0, meaning the default, fails this check.
bool BarcodeProcessorWideNarrowBase::IsBarHeightValid() const {
    const double moduleMm = GetRules().nominalModuleMm * GetMagnification();
    if (!(moduleMm > 0.0)) {
        return false;
    }
    const double symbolWidth = GetSymbolWidth(std::strlen(GetEncodedCode()), moduleMm);
    // For a 100 mm symbol, 15 mm is needed; 14.93 mm passes, because 14.93 × 1.005 ≥ 15.
    const double height = kBarHeightTolerance * GetBarHeight();
    return height >= GetRules().minimumHeightPerWidth * symbolWidth &&
           height >= kMinimumBarHeightMm;
}

bool BarcodeProcessorWideNarrowBase::FitToResolution(double deviceUnitsPerMm) {
    double magnification = GetMagnification();
    double ratio = GetWideNarrowRatio();
    // Nothing is stored unless both values fit; the magnification is then set before the ratio.
    if (!GetRules().FitToResolution(deviceUnitsPerMm, &magnification, &ratio)) {
        return false;
    }
    SetMagnification(magnification);
    return SetWideNarrowRatio(ratio);
}

bool BarcodeProcessorWideNarrowBase::IsWideNarrowRatioValid() const {
    return GetRules().IsRatioValid(GetMagnification(), GetWideNarrowRatio());
}

bool BarcodeProcessorWideNarrowBase::HasOption(std::int32_t optionCode) const {
    return optionCode == kBarcodeOptionFont || optionCode == kBarcodeOptionCenterAlign ||
           optionCode == kBarcodeOptionFontScaling || optionCode == kBarcodeOptionBearerBars ||
           optionCode == kBarcodeOptionBearerBarEndBars ||
           optionCode == kBarcodeOptionWideNarrowRatio;
}

std::int32_t BarcodeProcessor2of5::GetType() const {
    return kBarcodeType2of5;
}

const char* BarcodeProcessor2of5::GetName() const {
    return "2 of 5";
}

// Bit k is set for a wide letter k. Any letter other than 'W' or 'N' refuses the pair.
bool BarcodeProcessor2of5::DecodeDigitPair(std::uint32_t letterIndex, char* first, char* second) {
    const char* const letters = GetLetters() + letterIndex;
    std::size_t pattern = 0;
    for (std::size_t k = 0; k < kElementsPerPair; ++k) {
        if (letters[k] == 'W') {
            pattern |= std::size_t{1} << k;
        } else if (letters[k] != 'N') {
            return false;
        }
    }
    const int row = kPairRowByPattern[pattern];
    if (row < 0) {
        return false;
    }
    *first = DigitCharacter(row / 10);
    *second = DigitCharacter(row % 10);
    return true;
}

bool BarcodeProcessor2of5::DecodeText(char* text, std::size_t length) {
    // The length is even, so each step fills two characters. Pair i / 2 starts after the four
    // start letters; for i = 4 that is letter 4 + 2 × 10 = 24.
    for (std::size_t i = 0; i < length; i += 2) {
        const auto letterIndex =
            static_cast<std::uint32_t>(kStartLetters.size() + i / 2 * kElementsPerPair);
        if (!DecodeDigitPair(letterIndex, &text[i], &text[i + 1])) {
            return false;
        }
    }
    return true;
}

// 4 start, 10 per pair and 3 stop elements: 10 p + 8 edges for p pairs.
bool BarcodeProcessor2of5::MightDecode(const BarcodeEdgeView& edges,
                                       BarcodeIdentificationScratch* scratch) {
    // Gap period 0 means no element is a gap. 78 edges give 70 / 10 = 7 pairs.
    const std::uint32_t count = edges.GetCount();
    return count > kStartStopEdges && (count - kStartStopEdges) % kElementsPerPair == 0 &&
           HasStartStop(edges, 0, kStartLetters, kStopLetters, scratch);
}

bool BarcodeProcessor2of5::Decode(const double* edges, std::uint32_t count, bool reversed,
                                  BarcodeIdentificationScratch* scratch) {
    const BarcodeEdgeView view(edges, count, reversed);
    if (!MightDecode(view, scratch)) {
        return false;
    }
    // Each pair carries two digits.
    const std::size_t textLength = (count - kStartStopEdges) / kElementsPerPair * 2;
    // ITF-14's Decode calls this one, so within an identification both read a list through the
    // same twoOfFive memo, one reading per direction.
    return DecodeSharing(
        scratch != nullptr ? &scratch->twoOfFive : nullptr, reversed,
        [&](SymbolReading* reading) { return ReadSymbol(view, 0, textLength, scratch, reading); },
        [this](const SymbolReading& reading, DecodingMeasures* shared) {
            return CommitSymbol(reading, shared);
        });
}

bool BarcodeProcessor2of5::EmitDigitPair(char first, char second, double bottom, double top) {
    if (!IsDigit(first) || !IsDigit(second)) {
        return false;
    }
    const PairRow& row = TwoOfFivePairTable[DigitValue(first) * 10 + DigitValue(second)];
    return EmitElements(std::string_view(row.data(), row.size()), bottom, top);
}

// The loop steps two characters at a time, so it relies on Generate's check for an even length, or
// it would step past the terminator.
bool BarcodeProcessor2of5::EmitSymbol(const char* code, double top) {
    if (!EmitElements(kStartLetters, 0.0, top)) {
        return false;
    }
    for (const char* pair = code; pair[0] != '\0'; pair += 2) {
        if (!EmitDigitPair(pair[0], pair[1], 0.0, top)) {
            return false;
        }
    }
    return EmitElements(kStopLetters, 0.0, top);
}

bool BarcodeProcessor2of5::IsEncodedValid(const char* encoded) const {
    if (encoded == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(encoded);
    // The text must be non-empty, even in length and all digits.
    return length > 0 && length % 2 == 0 && AllDigits(encoded, length);
}

const WideNarrowRules& BarcodeProcessor2of5::GetRules() const {
    return k2of5Rules;
}

// Start 4 X, each digit 2 r X + 3 X, stop r X + 2 X.
double BarcodeProcessor2of5::GetSymbolWidth(std::size_t length, double moduleMm) const {
    // This is 4 + (2r + 3) × L + r + 2 modules; with r = 2.5 and L = 2 that is 24.5.
    const double ratio = GetWideNarrowRatio();
    return moduleMm * (ratio + (2.0 * ratio + 3.0) * static_cast<double>(length) + 6.0);
}

BarcodeProcessorWideNarrowBase::Layout BarcodeProcessor2of5::GetLayout(double symbolWidthMm) const {
    const double scaling = GetFontScaling();
    // With end bars the box has a fixed thickness in mm; otherwise it is two modules, scaled by
    // the magnification.
    const double bearerThickness =
        GetBearerBarEndBars() ? kBearerBoxThicknessMm
                              : kBearerBarThicknessModules * kModuleMm * GetMagnification();
    // The default height grows with wide symbols: a 300 mm symbol gets 45 mm instead of 32 mm.
    return {.defaultBarHeightMm =
                std::max(kDefaultBarHeightMm, GetRules().minimumHeightPerWidth * symbolWidthMm),
            .textSizeMm = kTextSizeMm * scaling,
            .centeredTextAdvanceMm = kCenteredTextAdvanceMm * scaling,
            .bearerThicknessMm = bearerThickness,
            .textFrame = '\0'};
}

std::int32_t BarcodeProcessorITF14::GetType() const {
    return kBarcodeTypeITF14;
}

const char* BarcodeProcessorITF14::GetName() const {
    return "ITF14";
}

bool BarcodeProcessorITF14::MightDecode(const BarcodeEdgeView& edges,
                                        BarcodeIdentificationScratch* scratch) {
    // Only the one edge count of 14 digits passes.
    return edges.GetCount() == kITF14Edges && BarcodeProcessor2of5::MightDecode(edges, scratch);
}

bool BarcodeProcessorITF14::Decode(const double* edges, std::uint32_t count, bool reversed,
                                   BarcodeIdentificationScratch* scratch) {
    // Other counts stop here, before any reading or memo is touched.
    return count == kITF14Edges && BarcodeProcessor2of5::Decode(edges, count, reversed, scratch);
}

bool BarcodeProcessorITF14::Generate() {
    // The setting stays on after drawing, since the processor stores it.
    SetBearerBars(true);
    return BarcodeProcessor2of5::Generate();
}

bool BarcodeProcessorITF14::IsEncodedValid(const char* encoded) const {
    // The 14th digit must equal the GS1 check digit of the first 13.
    return encoded != nullptr && std::strlen(encoded) == kITF14Length &&
           AllDigits(encoded, kITF14Length) &&
           encoded[kITF14Length - 1] == ITF14CheckDigit(encoded);
}

bool BarcodeProcessorITF14::CorrectCode(M7LString& code) const {
    const char* const text = code.CStr();
    // The first 13 characters must be digits. Anything after them is dropped, and the check digit
    // is recomputed, so a wrong 14th digit is repaired.
    if (std::strlen(text) < kITF14Length - 1 || !AllDigits(text, kITF14Length - 1)) {
        return false;
    }
    char corrected[kITF14Length + 1];
    std::memcpy(corrected, text, kITF14Length - 1);
    corrected[kITF14Length - 1] = ITF14CheckDigit(corrected);
    corrected[kITF14Length] = '\0';
    return StoreText(code, corrected);
}

bool BarcodeProcessorITF14::HasOption(std::int32_t optionCode) const {
    // Bearer bars are always drawn, so they are not offered as an option.
    return optionCode != kBarcodeOptionBearerBars && BarcodeProcessor2of5::HasOption(optionCode);
}

const WideNarrowRules& BarcodeProcessorITF14::GetRules() const {
    return kITF14Rules;
}

}  // namespace Strivelo
