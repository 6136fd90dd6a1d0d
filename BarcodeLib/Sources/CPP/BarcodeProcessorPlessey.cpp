/*
 * Reads and draws the Plessey and MSI family, whose digits are four equal bit cells, each holding
 * one wide or narrow bar. BarcodeProcessorBase2 holds what the layouts share. HasFrame checks the
 * edge count and the frame bars and keeps its answer in the identification scratch. ReadBars sorts
 * bars into wide and narrow, builds ideal edges and turns each group of four bits into a
 * character. CommitBars then commits that reading, and Generate draws start, data, stop and
 * closing bars one cell apart. The subclasses add only check-character rules and the Belgian user
 * form. BeginDecode must run before Decode, since ReadBars takes its per-bar letters from the
 * buffer it reserves.
 */
#include "BarcodeProcessorPlessey.h"
#include "BarcodeLimits.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "BarcodeEdgeView.h"
#include "BarcodeIdentificationScratch.h"
#include "BarcodeText.h"

namespace Strivelo {

namespace {

using Layout = BarcodeProcessorBase2::Layout;

constexpr std::uint32_t kBitsPerCharacter = 4;
constexpr std::uint32_t kEdgesPerBar = 2;
// Four bars of two edges each make 8 edges a character; HasFrame and ReadBars divide the edges
// left over after the frame by this.
constexpr std::uint32_t kEdgesPerCharacter = kBitsPerCharacter * kEdgesPerBar;

// The bars around the characters in drawing order, one a cell: '1' wide, '0'
// narrow. Closing bars follow the stop at the start of further cells, which
// lie in the right quiet zone and do not count in the width. No standard
// specifies Plessey or MSI; these are the frames their readers expect.
struct BarFrame {
    std::string_view start;
    std::string_view stop;
    std::string_view closing;
    bool leastSignificantBitFirst;
};

// The Plessey frame has 4 start, 4 stop and 1 closing bar, so 9 bars or 18 edges; a 3-digit symbol
// has 18 + 3 × 8 = 42 edges.
constexpr BarFrame kPlesseyFrame{
    .start = "1101", .stop = "1001", .closing = "1", .leastSignificantBitFirst = true};
// The MSI frame has one start and two stop bars and no closing bar, so 3 bars or 6 edges.
constexpr BarFrame kMSIFrame{
    .start = "1", .stop = "00", .closing = "", .leastSignificantBitFirst = false};

const BarFrame& FrameOf(Layout layout) {
    return layout == Layout::kPlessey ? kPlesseyFrame : kMSIFrame;
}

// The closing bars count here because their edges are measured, while TotalWidthCells leaves them
// out.
std::uint32_t FrameBarCount(const BarFrame& frame) {
    return static_cast<std::uint32_t>(frame.start.size() + frame.stop.size() +
                                      frame.closing.size());
}

// Bit j of a character, in drawing order, has this value.
unsigned BitValue(const BarFrame& frame, std::uint32_t j) {
    // For Plessey, j = 0 gives 1 and j = 3 gives 8; for MSI, j = 0 gives 8 and j = 3 gives 1. So
    // the digit 1 draws wide-narrow-narrow-narrow in Plessey and narrow-narrow-narrow-wide in MSI.
    return frame.leastSignificantBitFirst ? 1u << j : (1u << (kBitsPerCharacter - 1)) >> j;
}

// A 3-digit Plessey symbol is 4 + 12 + 4 + 8 quiet cells = 28 cells; its closing bar adds nothing.
double TotalWidthCells(const BarFrame& frame, std::size_t characters) {
    return static_cast<double>(frame.start.size() + kBitsPerCharacter * characters +
                               frame.stop.size()) +
           2.0 * BarcodeProcessorBase2::kQuietZoneCells;
}

double BarWidthCells(bool wide) {
    return wide ? BarcodeProcessorBase2::kWideBarCells : BarcodeProcessorBase2::kNarrowBarCells;
}

// Non-empty and digits only; gives the length.
bool IsDigitText(const char* text, std::size_t* length) {
    // A null text returns false before length is written.
    if (text == nullptr) {
        return false;
    }
    *length = std::strlen(text);
    return *length > 0 && AllDigits(text, *length);
}

// Copies text into buffer (kCodeCapacity characters and the terminator) when
// it is all digits and fits.
bool CopyDigits(const char* text, char* buffer, std::size_t* length) {
    return IsDigitText(text, length) && CopyIfFits(text, buffer, BarcodeProcessor::kCodeCapacity);
}

// The MSI mod 10 rule digit by digit: doubling the number formed by the last
// digit and every second one before it and summing the product's digits is
// summing the digits of each doubled digit, at any length.
char Mod10Check(const char* digits, std::size_t count) {
    // For "1234", counting from the last digit: 4 doubles to 8, then 3, then 2 doubles to 4, then
    // 1. The sum is 16, and the check is (10 - 6) % 10 = 4.
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned digit = static_cast<unsigned>(digits[count - 1 - i] - '0');
        if (i % 2 == 0) {
            digit *= 2;
            if (digit > 9) {
                // Doubling 7 gives 14, and 14 - 9 = 5, the same as 1 + 4.
                digit -= 9;
            }
        }
        sum += digit;
    }
    // The outer % 10 turns a sum that is a multiple of ten into '0' instead of ten.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Weights from the last digit backwards, repeating.
constexpr unsigned kMod11Weights[] = {2, 3, 4, 5, 6, 7};

// False when the check would be 10, which no digit carries.
bool Mod11Check(const char* digits, std::size_t count, char* check) {
    // For "12": 2 × 2 + 1 × 3 = 7, and (11 - 7) % 11 = 4. A seventh digit from the end takes
    // weight 2 again.
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += static_cast<unsigned>(digits[count - 1 - i] - '0') *
               kMod11Weights[i % std::size(kMod11Weights)];
    }
    const unsigned value = (11 - sum % 11) % 11;
    if (value == 10) {
        return false;
    }
    *check = static_cast<char>('0' + value);
    return true;
}

// The reflected CCITT polynomial 0x1021.
constexpr std::uint16_t kPlesseyCrcPolynomial = 0x8408;

// The CRC register after the digits, each fed as four bits with the bit of
// value 8 first; its two low nibbles give the check characters, which only
// digits may spell.
bool PlesseyCheckCharacters(const char* digits, std::size_t count, char* checks) {
    // The register starts at zero and is shifted right. Each fed bit is XORed into its low bit,
    // and the polynomial is applied when the result was set.
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned value = static_cast<unsigned>(digits[i] - '0');
        for (int bit = kBitsPerCharacter - 1; bit >= 0; --bit) {
            const bool feedback = ((crc ^ (value >> bit)) & 1u) != 0;
            crc >>= 1;
            if (feedback) {
                crc ^= kPlesseyCrcPolynomial;
            }
        }
    }
    // Only the low byte of the 16-bit register is used. A low byte of 0x3A gives nibbles 3 and 10,
    // and the 10 fails.
    const unsigned high = (crc >> 4) & 0xFu;
    const unsigned low = crc & 0xFu;
    if (high > 9 || low > 9) {
        return false;
    }
    checks[0] = static_cast<char>('0' + high);
    checks[1] = static_cast<char>('0' + low);
    return true;
}

// The CRC variant needs at least one data digit besides these two.
constexpr std::size_t kPlesseyCheckCount = 2;

// A genuine wide bar is wider than its space while a narrow bar is at most a
// third of its space; symbols failing both are something else.
constexpr double kWideBarToSpaceMinimum = 1.0;
constexpr double kNarrowBarToSpaceMaximum = 1.0 / 3.0;

// The scratch keeps the layouts' readings apart, MSI's second.
std::size_t LayoutIndex(BarcodeProcessorBase2::Layout layout) {
    // The layouts get separate scratch slots because the same edges are framed and read
    // differently by each.
    return layout == BarcodeProcessorBase2::Layout::kMSI ? 1 : 0;
}

}  // namespace

bool BarcodeProcessorBase2::BeginDecode(const double* /*edges*/, std::uint32_t count) {
    // Reserves one letter per bar, that is half the edge count.
    return decodeBuffer_.Reserve(count / kEdgesPerBar);
}

bool BarcodeProcessorBase2::EndDecode() {
    // Releases the per-bar letters once decoding is over.
    decodeBuffer_.Free();
    return true;
}

// Bar k runs from edge 2k to edge 2k + 1, element 2k + 1 of the shared
// thresholds.
bool BarcodeProcessorBase2::HasFrame(const BarcodeEdgeView& edges, Layout layout,
                                     BarcodeIdentificationScratch* scratch,
                                     double* barThresholdMm) {
    const BarFrame& frame = FrameOf(layout);
    const std::uint32_t count = edges.GetCount();
    const std::uint32_t frameEdges = kEdgesPerBar * FrameBarCount(frame);
    // With 42 edges, Plessey leaves 24 after its 18-edge frame, or 3 characters; 41 or 43 edges
    // fail. More characters than kCodeCapacity would not fit BarReading::text.
    if (count < frameEdges + kEdgesPerCharacter || (count - frameEdges) % kEdgesPerCharacter != 0 ||
        (count - frameEdges) / kEdgesPerCharacter > kCodeCapacity) {
        return false;
    }
    // The screens and decodings of every member of a layout ask this of the
    // same list within an identification; the answer is kept for each layout
    // and direction.
    FrameMemo* const memo =
        scratch != nullptr ? &scratch->plesseyFrames[LayoutIndex(layout)] : nullptr;
    const bool reversed = edges.IsReadReversed();
    // The answer is kept per direction, since read backwards the list shows different bars at its
    // start and end.
    if (const Frame* const kept = memo != nullptr ? memo->Find(reversed) : nullptr) {
        *barThresholdMm = kept->thresholdMm;
        return kept->framed;
    }
    const std::uint32_t bars = count / kEdgesPerBar;
    // One bar threshold serves the whole list, and it is kept together with the answer.
    const double threshold = FindWideNarrowThresholds(edges, 0, scratch).barMm;
    const auto framed = [&edges, threshold](std::string_view bits, std::uint32_t firstBar) {
        for (std::uint32_t i = 0; i < bits.size(); ++i) {
            const std::uint32_t bar = firstBar + i;
            // A bar is wide exactly when its width exceeds the threshold, and each frame bar's
            // class must match its '1' or '0'.
            if ((edges[2 * bar + 1] - edges[2 * bar] > threshold) != (bits[i] == '1')) {
                return false;
            }
        }
        return true;
    };
    const auto closingBars = static_cast<std::uint32_t>(frame.closing.size());
    const auto stopBars = static_cast<std::uint32_t>(frame.stop.size());
    *barThresholdMm = threshold;
    // The stop bars sit just before the closing ones. With 21 Plessey bars, the stop is bars 16 to
    // 19 and the closing bar is 20. MSI's empty closing part always matches.
    const bool found = framed(frame.start, 0) &&
                       framed(frame.stop, bars - closingBars - stopBars) &&
                       framed(frame.closing, bars - closingBars);
    if (memo != nullptr) {
        // A failed frame is kept as well, so later screens of the same list skip the check.
        memo->Keep(reversed) = {.framed = found, .thresholdMm = threshold};
    }
    return found;
}

bool BarcodeProcessorBase2::Decode(const double* edges, std::uint32_t count, bool reversed,
                                   BarcodeIdentificationScratch* scratch) {
    const BarcodeEdgeView view(edges, count, reversed);
    double threshold = 0.0;
    if (!HasFrame(view, layout_, scratch, &threshold)) {
        return false;
    }
    // ReadBars fills a BarReading and CommitBars commits it for this processor. The layout's
    // scratch slot lets the members of one layout share the reading.
    return DecodeSharing(
        scratch != nullptr ? &scratch->plesseyBars[LayoutIndex(layout_)] : nullptr, reversed,
        [&](BarReading* reading) { return ReadBars(view, threshold, reading); },
        [this](const BarReading& reading, DecodingMeasures* shared) {
            return CommitBars(reading, shared);
        });
}

bool BarcodeProcessorBase2::CommitBars(const BarReading& reading, DecodingMeasures* shared) {
    // The measured cell is set against the nominal bit cell, and the narrowest element is the
    // narrow bar fraction.
    DecodeResult result = WholeSymbolResult(reading.text, reading.cellMm, kBitCellMm);
    result.narrowestElementModules = kNarrowBarCells;
    return CommitDecoding(result, shared);
}

bool BarcodeProcessorBase2::ReadBars(const BarcodeEdgeView& view, double threshold,
                                     BarReading* reading) {
    if (!PrepareDecoding(view)) {
        return false;
    }
    const std::uint32_t count = view.GetCount();
    const BarFrame& frame = FrameOf(layout_);
    const std::uint32_t characters =
        (count - kEdgesPerBar * FrameBarCount(frame)) / kEdgesPerCharacter;
    const std::uint32_t bars = count / kEdgesPerBar;
    BarcodeEdgeList& list = GetDecodingEdges();
    const double* const measured = list.GetMeasured();
    double* const ideal = list.GetIdeal();
    // This comes from the buffer that BeginDecode reserved; without it, decoding fails.
    char* const letters = decodeBuffer_.GetFor(bars);
    if (letters == nullptr) {
        return false;
    }

    // The start and stop bars put at least one bar, with its space, in every
    // group.
    WidthMean barMeans[2];
    WidthMean spaceAfterMeans[2];
    for (std::uint32_t bar = 0; bar < bars; ++bar) {
        const double width = measured[2 * bar + 1] - measured[2 * bar];
        const bool wide = width > threshold;
        letters[bar] = wide ? '1' : '0';
        barMeans[wide].Add(width);
        if (bar + 1 < bars) {
            // The last bar has no following space in the list.
            spaceAfterMeans[wide].Add(measured[2 * bar + 2] - measured[2 * bar + 1]);
        }
    }
    // A symbol is rejected only when both tests fail. Wide bars 0.5 mm over spaces of 0.6 give
    // 0.83 < 1, and narrow bars 0.3 over 0.8 give 0.375 > 1/3, so it is rejected.
    if (barMeans[true].Get() / spaceAfterMeans[true].Get() < kWideBarToSpaceMinimum &&
        barMeans[false].Get() / spaceAfterMeans[false].Get() > kNarrowBarToSpaceMaximum) {
        return false;
    }
    // Bar starts lie one cell apart, so the span from the first to the last bar start is divided
    // by bars - 1 gaps. With 21 bars spanning 20.32 mm, the cell is 1.016 mm.
    const double cell = (measured[count - 2] - measured[0]) / (bars - 1);
    double barStart = measured[0];
    for (std::uint32_t bar = 0; bar < bars; ++bar) {
        if (bar > 0) {
            barStart += cell;
        }
        // The ideal edges put each bar at a whole cell, with its nominal wide or narrow width.
        ideal[2 * bar] = barStart;
        ideal[2 * bar + 1] = barStart + BarWidthCells(letters[bar] == '1') * cell;
    }

    char* const text = reading->text;
    // The start bars are skipped, and the stop and closing bars after the last character are not
    // read.
    const char* const bits = letters + frame.start.size();
    for (std::uint32_t c = 0; c < characters; ++c) {
        unsigned value = 0;
        for (std::uint32_t j = 0; j < kBitsPerCharacter; ++j) {
            if (bits[kBitsPerCharacter * c + j] == '1') {
                value |= BitValue(frame, j);
            }
        }
        // The value can reach 15; kHexDigits maps it to the stored character.
        text[c] = kHexDigits[value];
    }
    text[characters] = '\0';
    reading->cellMm = cell;
    return true;
}

bool BarcodeProcessorBase2::Generate() {
    const double width = ComputeWidth();
    // ComputeWidth gives 0 for an invalid code and -1 for a non-positive cell, and this test
    // catches both.
    if (!(width > 0.0) || !EmitFont(GetFont(), false)) {
        return false;
    }
    const double cell = GetModuleWidth();
    // A bar height of zero draws the default height.
    const double height = GetBarHeight() != 0.0 ? GetBarHeight() : kDefaultBarHeightMm;
    const double textY = GetTextBaselineMm();
    // The frame starts one cell below the text baseline, so it encloses the text as well as the
    // bars.
    if ((GetEmitFrame() && !EmitFrame(0.0, width, textY - cell, height + cell, 0.0)) ||
        (GetHumanReadable() && !EmitQuietZoneMarks(0.0, width, textY, textY, true, true))) {
        return false;
    }
    // Every bar advances the pen one full cell whatever its width, so the rest of the cell is the
    // space after it.
    SetRunningX(kQuietZoneCells * cell);
    const auto emitBar = [this, cell, height](bool wide) {
        const double x = GetRunningX();
        SetRunningX(x + cell);
        return EmitBar(x, x + BarWidthCells(wide) * cell, 0.0, height);
    };
    const auto emitBars = [&emitBar](std::string_view bits) {
        for (const char bit : bits) {
            if (!emitBar(bit == '1')) {
                return false;
            }
        }
        return true;
    };
    const BarFrame& frame = FrameOf(layout_);
    if (!emitBars(frame.start)) {
        return false;
    }
    const char* const code = GetEncodedCode();
    for (const char* c = code; *c != '\0'; ++c) {
        // ComputeWidth has already run IsEncodedValid, which accepts digits only in each processor
        // here.
        const auto value = static_cast<unsigned>(*c - '0');
        for (std::uint32_t j = 0; j < kBitsPerCharacter; ++j) {
            if (!emitBar((value & BitValue(frame, j)) != 0)) {
                return false;
            }
        }
    }
    // The closing bars land past the stop, in the right quiet zone that the width leaves out.
    if (!emitBars(frame.stop) || !emitBars(frame.closing)) {
        return false;
    }
    return !GetHumanReadable() || EmitCharacters(code);
}

double BarcodeProcessorBase2::ComputeWidth() {
    const char* const code = GetEncodedCode();
    if (!IsEncodedValid(code)) {
        return 0.0;
    }
    // At magnification 0.625 the cell is 1.016 × 0.625 = 0.635 mm.
    const double cell = kBitCellMm * GetMagnification();
    SetModuleWidth(cell);
    if (!(cell > 0.0)) {
        return -1.0;
    }
    // A 3-digit MSI code is 1 + 12 + 2 + 8 = 23 cells, or 23.368 mm at magnification 1.
    const double width = cell * TotalWidthCells(FrameOf(layout_), std::strlen(code));
    SetTotalWidth(width);
    return width;
}

bool BarcodeProcessorBase2::IsBarWidthReductionValid() const {
    const double cell = kBitCellMm * GetMagnification();
    const double reduction = GetBarWidthReduction();
    // A negative reduction widens bars, up to half the space after a wide bar. A positive one
    // thins them, up to half a narrow bar; at magnification 1 that is about 0.0887 mm.
    if (reduction < 0.0) {
        return IsAtMost(-reduction, kSpaceAfterWideBarCells * cell / 2.0);
    }
    return IsAtMost(reduction, kNarrowBarCells * cell / 2.0);
}

bool BarcodeProcessorBase2::IsMagnificationValid() const {
    return IsWithin(GetMagnification(), kMinimumMagnification, kMaximumMagnification);
}

bool BarcodeProcessorBase2::IsBarHeightValid() const {
    // The bar height must be at least 8.382 / 1.005, about 8.34 mm.
    return kBarHeightTolerance * GetBarHeight() >= kDefaultBarHeightMm;
}

bool BarcodeProcessorBase2::HasOption(std::int32_t optionCode) const {
    return optionCode == kBarcodeOptionFont || optionCode == kBarcodeOptionCenterAlign;
}

double BarcodeProcessorBase2::GetTextSizeMm() const {
    return kTextSizeMm * GetMagnification() * GetFontScaling();
}

double BarcodeProcessorBase2::GetTextBaselineMm() const {
    // The baseline sits below the bar bottom at 0 by the text size plus one cell.
    return -GetTextSizeMm() - GetModuleWidth();
}

bool BarcodeProcessorBase2::EmitCharacters(const char* text) {
    const double cell = GetModuleWidth();
    return EmitTextLine(text, std::strlen(text),
                        {.quietZoneMm = kQuietZoneCells * cell,
                         .baselineMm = GetTextBaselineMm(),
                         .sizeMm = GetTextSizeMm(),
                         .centred = GetCenterAlign(),
                         .centredPitchMm = kCentredTextPitchCells * cell});
}

bool BarcodeProcessorPlessey::IsEncodedValid(const char* encoded) const {
    std::size_t length = 0;
    return IsDigitText(encoded, &length);
}

bool BarcodeProcessorPlessey::CorrectCode(M7LString& code) const {
    return IsCodeValid(code.CStr());
}

bool BarcodeProcessorPlesseyCRC::IsEncodedValid(const char* encoded) const {
    std::size_t length = 0;
    char checks[kPlesseyCheckCount];
    // The check needs at least one data digit. The CRC runs over all digits but the last two,
    // which must then match.
    return IsDigitText(encoded, &length) && length > kPlesseyCheckCount &&
           PlesseyCheckCharacters(encoded, length - kPlesseyCheckCount, checks) &&
           std::memcmp(checks, encoded + length - kPlesseyCheckCount, kPlesseyCheckCount) == 0;
}

bool BarcodeProcessorPlesseyCRC::CorrectCode(M7LString& code) const {
    char digits[kCodeCapacity + 1];
    std::size_t length = 0;
    // The code is given to StoreText only after every step has succeeded.
    return CopyDigits(code.CStr(), digits, &length) && length > kPlesseyCheckCount &&
           PlesseyCheckCharacters(digits, length - kPlesseyCheckCount,
                                  digits + length - kPlesseyCheckCount) &&
           StoreText(code, digits);
}

// Modes with two check characters need a data digit before them.
bool BarcodeProcessorMSI::CorrectDigits(char* code, std::size_t length) const {
    // If nothing is left for data, the check positions cannot be filled.
    const std::size_t checks = mode_ == CheckMode::kMod10 ? 1 : 2;
    if (length <= checks) {
        return false;
    }
    if (mode_ == CheckMode::kMod10Mod10) {
        // Both checks are mod 10: the first over the data, the second over the data and the first
        // check. "12300" becomes "12302".
        code[length - 2] = Mod10Check(code, length - 2);
    } else if (mode_ == CheckMode::kMod11Mod10 &&
               !Mod11Check(code, length - 2, &code[length - 2])) {
        return false;
    }
    // Every mode ends with a mod-10 check over all the digits before it.
    code[length - 1] = Mod10Check(code, length - 1);
    return true;
}

bool BarcodeProcessorMSI::IsEncodedValid(const char* encoded) const {
    char expected[kCodeCapacity + 1];
    std::size_t length = 0;
    // A code is valid when recomputing its checks leaves it unchanged.
    return CopyDigits(encoded, expected, &length) && CorrectDigits(expected, length) &&
           std::strcmp(expected, encoded) == 0;
}

bool BarcodeProcessorMSI::CorrectCode(M7LString& code) const {
    char digits[kCodeCapacity + 1];
    std::size_t length = 0;
    return CopyDigits(code.CStr(), digits, &length) && CorrectDigits(digits, length) &&
           StoreText(code, digits);
}

namespace {

// User form "DDDD-DDC", encoded form the seven digits and a second check.
constexpr std::size_t kBelgPharmaLength = 8;
constexpr std::size_t kBelgPharmaHyphen = 4;
constexpr std::size_t kBelgPharmaDigits = 7;
constexpr std::size_t kBelgPharmaDataDigits = 6;

}  // namespace

bool BarcodeProcessorBelgPharma::CodeToEncoded(const char* code, char* encoded,
                                               std::size_t capacity) const {
    if (code == nullptr || capacity < kBelgPharmaLength || std::strlen(code) != kBelgPharmaLength ||
        code[kBelgPharmaHyphen] != '-') {
        return false;
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < kBelgPharmaLength; ++i) {
        if (i == kBelgPharmaHyphen) {
            continue;
        }
        if (!IsDigit(code[i])) {
            return false;
        }
        encoded[n++] = code[i];
    }
    // n is 7 here, so the second check goes eighth. "1234-566" encodes as "12345666".
    encoded[n] = Mod10Check(encoded, n);
    encoded[n + 1] = '\0';
    return true;
}

bool BarcodeProcessorBelgPharma::EncodedToCode(const char* encoded, char* code,
                                               std::size_t capacity) const {
    std::size_t length = 0;
    if (capacity < kBelgPharmaLength || !IsDigitText(encoded, &length) ||
        length != kBelgPharmaLength) {
        return false;
    }
    // The second check is dropped: four digits, the hyphen, then digits five to seven. "12345666"
    // gives "1234-566".
    std::memcpy(code, encoded, kBelgPharmaHyphen);
    code[kBelgPharmaHyphen] = '-';
    std::memcpy(code + kBelgPharmaHyphen + 1, encoded + kBelgPharmaHyphen,
                kBelgPharmaDigits - kBelgPharmaHyphen);
    code[kBelgPharmaLength] = '\0';
    return true;
}

bool BarcodeProcessorBelgPharma::IsEncodedValid(const char* encoded) const {
    // Digit seven must be the mod 10 of the first six, and digit eight the mod 10 of the first
    // seven.
    return encoded != nullptr && std::strlen(encoded) == kBelgPharmaLength &&
           BarcodeProcessorMSIMod10Mod10::IsEncodedValid(encoded);
}

// Both check positions of the encoded form start as placeholders.
bool BarcodeProcessorBelgPharma::CorrectCode(M7LString& code) const {
    char encoded[kBelgPharmaLength + 1] = {};
    std::size_t digits = 0;
    for (const char* c = code.CStr(); *c != '\0'; ++c) {
        if (*c == '-') {
            continue;
        }
        // An eighth digit is rejected.
        if (!IsDigit(*c) || digits == kBelgPharmaDigits) {
            return false;
        }
        encoded[digits++] = *c;
    }
    if (digits < kBelgPharmaDataDigits) {
        return false;
    }
    // With six digits, this fills the empty seventh position; with seven, it overwrites the typed
    // check. The eighth position holds the second check.
    encoded[kBelgPharmaDigits - 1] = '0';
    encoded[kBelgPharmaLength - 1] = '0';
    char corrected[kBelgPharmaLength + 1];
    // EncodedToCode is given exactly 8 as capacity, which passes its check, and corrected holds
    // the terminator too.
    return CorrectDigits(encoded, kBelgPharmaLength) &&
           EncodedToCode(encoded, corrected, kBelgPharmaLength) && StoreText(code, corrected);
}

// The family draws the bars without text; the user's form follows with its
// marks.
bool BarcodeProcessorBelgPharma::Generate() {
    const bool humanReadable = GetHumanReadable();
    // With text turned off, the family's Generate draws only the bars, not the encoded digits with
    // the second check; the setting is restored right after.
    SetHumanReadable(false);
    const bool drawn = BarcodeProcessorMSIMod10Mod10::Generate();
    SetHumanReadable(humanReadable);
    if (!drawn || !humanReadable) {
        return drawn;
    }
    const double y = GetTextBaselineMm();
    // The text is the user's form from GetCode, hyphen included, placed at the family's baseline.
    return EmitQuietZoneMarks(0.0, GetTotalWidth(), y, y, true, true) && EmitCharacters(GetCode());
}

}  // namespace Strivelo
