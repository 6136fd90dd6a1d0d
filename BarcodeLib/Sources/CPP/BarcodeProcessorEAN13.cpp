/*
 * Decodes EAN-8, EAN-13, JAN-8 and JAN-13 symbols from bar edges into their hyphenated digit text,
 * checks and corrects that text, and draws symbols from it. A decode first reads the bars and
 * digits, then tests the guard grid and the check digit, and only then commits the text and module
 * width. For EAN-13, the sets chosen for the left-half digits carry the leading digit, which
 * kLeadingDigitParity maps both ways. The JAN classes reuse the EAN tests and corrections and add
 * the 45 or 49 prefix rule. Generate calls ComputeWidth first, so an invalid code draws nothing.
 */
#include "BarcodeProcessorEAN13.h"

#include <algorithm>
#include <cstring>

#include "BarcodeEANUPCText.h"
#include "BarcodeText.h"

namespace Strivelo {

namespace {

// Sets of the six left-half digits of an EAN-13 by its leading digit, which
// ISO/IEC 15420 encodes in their choice.
constexpr const char* kLeadingDigitParity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

constexpr double kTextSizeMm = 2.8;
// Digits start after the three elements of the start guard (bar, space, bar).
constexpr std::uint32_t kFirstDigitElement = 3;

// EAN-8: 7 quiet-zone modules, guard, four digits of set A, centre guard,
// four of set C, guard, 7 quiet-zone modules.
constexpr EANUPCCodeForm kEAN8Form{.hyphens = {4, 0, 0, 0},
                                   .maxLength = 10,
                                   .dataDigits = 7,
                                   .lengths = {9, 0, 0},
                                   .cutToLength = true,
                                   .checkIndex = 8,
                                   .blankEndsAt = 0};
// Nine characters: four digits, a hyphen and four digits, with the check digit last at index 8.
constexpr const char* kEAN8Pattern = "DDDD-DDDD";
constexpr std::size_t kEAN8CheckIndex = 8;
// 3 guard elements, plus 4×4 digit elements, plus 5 centre guard elements, plus 4×4 digit
// elements, plus 3 guard elements, gives 43 elements and so 44 edges.
constexpr std::uint32_t kEAN8Edges = 44;
// 3 + 4×7 + 5 + 4×7 + 3 = 67 bar modules; adding 7 quiet-zone modules on each side gives the 81
// total.
constexpr int kEAN8Modules = 67;
constexpr int kEAN8TotalModules = 81;
constexpr int kEAN8QuietZoneModules = 7;
// 3 + 4×4 = 19, so the centre guard follows the left digits; adding its 5 elements gives 24, where
// the right half begins.
constexpr std::uint32_t kEAN8CentreElement = 19;
constexpr std::uint32_t kEAN8RightElement = 24;
constexpr std::int32_t kEAN8HeightBarEdge = 4;

// EAN-13: 11 quiet-zone modules, guard, six digits of sets A and B (whose
// choice carries the leading digit), centre guard, six of set C, guard, 7
// quiet-zone modules, then the add-on.
constexpr EANUPCCodeForm kEAN13Form{.hyphens = {1, 8, 15, 0},
                                    .maxLength = 22,
                                    .dataDigits = 12,
                                    .lengths = {15, 18, 21},
                                    .cutToLength = true,
                                    .checkIndex = 14,
                                    .blankEndsAt = 0};
// Fifteen characters, "D-" and two groups of six, with the check digit last at index 14; an add-on
// may follow.
constexpr const char* kEAN13Pattern = "D-DDDDDD-DDDDDD";
constexpr std::size_t kEAN13Length = 15;
constexpr std::size_t kEAN13CheckIndex = 14;
// 11 + 95 bar modules + 7 = 113.
constexpr int kEAN13TotalModules = 113;
constexpr int kEAN13LeftQuietZoneModules = 11;
constexpr int kEAN13RightQuietZoneModules = 7;

// Turns the prefix of a regrouped code into 45 or 49: a first digit other
// than 4 becomes 4, a second one that is neither 5 nor 9 becomes 5 below 7
// and 9 from 7 on.
void ForceJANPrefix(M7LString& code, std::size_t secondIndex) {
    char* const text = code.Buffer();
    if (text == nullptr) {
        return;
    }
    // The regrouped code always has its first digit at index 0. For example, "0-612345-..."
    // becomes "4-512345-..." with secondIndex 2, since '6' is below '7'.
    text[0] = '4';
    // A text too short to reach secondIndex gets only the first digit changed.
    if (std::strlen(text) > secondIndex) {
        char& second = text[secondIndex];
        if (second != '5' && second != '9') {
            second = second < '7' ? '5' : '9';
        }
    }
}

// The EAN correction, the prefix forced on its result, and the correction
// again for the check digit. A text refused for its characters is left alone
// rather than given a prefix.
template <typename Correct>
bool CorrectWithJANPrefix(M7LString& code, std::size_t secondIndex, Correct correct) {
    // The first pass regroups the text, so secondIndex points at the second digit before the
    // prefix is written. The second pass then recomputes the check digit for the new prefix.
    if (correct(code) == EANUPCCorrection::kRefused) {
        return false;
    }
    ForceJANPrefix(code, secondIndex);
    return correct(code) == EANUPCCorrection::kCorrected;
}

bool HasJANPrefix(const char* encoded, std::size_t secondIndex) {
    // Reads encoded[secondIndex] without a length check; both callers test it only after the EAN
    // validity test has fixed the length.
    return encoded[0] == '4' && (encoded[secondIndex] == '5' || encoded[secondIndex] == '9');
}

// What HasJANPrefix asks of an EAN-13 form.
constexpr std::string_view kJAN13Prefixes[] = {"4-5", "4-9"};

// The leading digit that the sets of the left half carry; 10 for none.
int LeadingDigit(const char* letters) {
    int leading = 0;
    // Example: "ABABAB" matches entry 7. If no entry matches, the loop ends with 10.
    while (leading < 10 && std::memcmp(letters, kLeadingDigitParity[leading], 6) != 0) {
        ++leading;
    }
    return leading;
}

}  // namespace

bool BarcodeProcessorEAN8::MightDecode(const BarcodeEdgeView& edges,
                                       BarcodeIdentificationScratch* /*scratch*/) {
    // Accepts only the exact EAN-8 edge count together with a start guard fitting 67 modules.
    return edges.GetCount() == kEAN8Edges && HasMainStart(edges, kEAN8Edges, kEAN8Modules);
}

bool BarcodeProcessorEAN8::Decode(const double* edges, std::uint32_t count, bool reversed,
                                  BarcodeIdentificationScratch* /*scratch*/) {
    if (count != kEAN8Edges) {
        return false;
    }
    double module = 0.0;
    // Ten bytes: four digits, a hyphen, four digits and the terminator.
    char text[kEAN8CheckIndex + 2];
    // The right half goes to text + 5, leaving index 4 for the hyphen. The grid and the check
    // digit are tested only after both halves have been read.
    if (!BeginMainDecoding(BarcodeEdgeView(edges, count, reversed), kEAN8Edges, kEAN8Modules,
                           &module) ||
        !DecodeDigits(kFirstDigitElement, 4, true, 'A', 7, module, text, nullptr) ||
        !DecodeDigits(kEAN8RightElement, 4, false, 0, 3, module, text + 5, nullptr) ||
        !EndMainGrid(kEAN8Edges, kEAN8Modules, kEAN8CentreElement) ||
        !TestCheckDigit(DigitValue(text[kEAN8CheckIndex]))) {
        return false;
    }
    // The hyphen and terminator are written only once every test has passed.
    text[4] = '-';
    text[kEAN8CheckIndex + 1] = '\0';
    return CommitMainDecoding(text, module, kEAN8Edges, kEAN8HeightBarEdge, nullptr);
}

bool BarcodeProcessorEAN8::Generate() {
    const double width = ComputeWidth();
    // The negated test also rejects a NaN width. ComputeWidth returns 0 for an invalid code.
    if (!(width > 0.0)) {
        return false;
    }
    const char* const code = GetEncodedCode();
    const Layout layout = ComputeLayout(kTextSizeMm);
    double leftBox = 0.0;
    double rightBox = 0.0;
    if (!BeginSymbol(layout, GetFont(), width, true, true, layout.textBaseline,
                     kEAN8QuietZoneModules) ||
        !DrawHalves(layout, code, "AAAA", code + 5, 4, &leftBox, &rightBox)) {
        return false;
    }
    // Succeeds without drawing text when human-readable text is off.
    return !GetHumanReadable() || (EmitDigitTexts(layout, code, 4, leftBox, layout.textSize) &&
                                   EmitDigitTexts(layout, code + 5, 4, rightBox, layout.textSize));
}

double BarcodeProcessorEAN8::ComputeWidth() {
    if (!IsEncodedValid(GetEncodedCode())) {
        return 0.0;
    }
    // No add-on is passed: an EAN-8 code has none.
    return ComputeSymbolWidth(kEAN8TotalModules, nullptr, kEAN8QuietZoneModules, true);
}

bool BarcodeProcessorEAN8::IsEncodedValid(const char* encoded) const {
    return encoded != nullptr && std::strlen(encoded) == kEAN8CheckIndex + 1 &&
           MatchesForm(encoded, kEAN8Pattern) && HasGS1CheckDigitAt(encoded, kEAN8CheckIndex);
}

bool BarcodeProcessorEAN8::CorrectCode(M7LString& code) const {
    // Only kCorrected counts as success; a refused or otherwise answered correction returns false.
    return CorrectGroupedCode(code, kEAN8Form) == EANUPCCorrection::kCorrected;
}

bool BarcodeProcessorEAN8::HasOption(std::int32_t optionCode) const {
    // The font is the only option this processor reports.
    return optionCode == kBarcodeOptionFont;
}

bool BarcodeProcessorEAN13::Decode(const double* edges, std::uint32_t count, bool reversed,
                                   BarcodeIdentificationScratch* scratch) {
    EAN13Bars bars;
    DecodingMeasures* measures = nullptr;
    if (!DecodeEAN13Bars(edges, count, reversed, 0, scratch, &bars, &measures)) {
        return false;
    }
    // A left half whose sets match no parity entry is not EAN-13.
    const int leading = LeadingDigit(bars.letters);
    if (leading == 10) {
        return false;
    }
    // The leading digit has no bars of its own, so it is added to the check before the last
    // right-half digit is tested.
    AddCheckDigit(leading, 12);
    if (!TestCheckDigit(DigitValue(bars.right[5]))) {
        return false;
    }
    // The 15 main characters, then the add-on copied with its terminator by strcpy.
    char text[kEAN13Length + kAddOnCapacity + 1];
    text[0] = DigitCharacter(leading);
    text[1] = '-';
    std::memcpy(text + 2, bars.left, 6);
    text[8] = '-';
    std::memcpy(text + 9, bars.right, 6);
    std::strcpy(text + kEAN13Length, bars.addOn);
    return CommitMainDecoding(text, bars.moduleMm, kEAN13Edges, kEAN13HeightBarEdge, measures);
}

bool BarcodeProcessorEAN13::AcceptsLeftHalf(const EAN13Bars& bars) const {
    // Keeps the left half only if it starts with one of this processor's encoded prefixes.
    return HasEncodedPrefix(bars, GetEncodedPrefixes());
}

bool BarcodeProcessorEAN13::MightBeMember(const BarcodeEdgeView& edges,
                                          std::span<const std::string_view> prefixes,
                                          BarcodeIdentificationScratch* scratch) {
    if (!MightBeEAN13Bars(edges, scratch)) {
        return false;
    }
    const EAN13Bars* const bars = FindSharedEAN13Bars(edges, scratch);
    // When no shared reading of the bars exists yet, the prefix cannot rule the symbol out, so it
    // stays a candidate.
    return bars == nullptr || HasEncodedPrefix(*bars, prefixes);
}

// The leading digit, a hyphen and the left half begin the encoded form.
bool BarcodeProcessorEAN13::HasEncodedPrefix(const EAN13Bars& bars,
                                             std::span<const std::string_view> prefixes) {
    // An empty prefix list accepts every symbol.
    if (prefixes.empty()) {
        return true;
    }
    const int leading = LeadingDigit(bars.letters);
    if (leading == 10) {
        return false;
    }
    char begin[2 + sizeof bars.left];
    begin[0] = DigitCharacter(leading);
    begin[1] = '-';
    std::memcpy(begin + 2, bars.left, sizeof bars.left);
    // The buffer has no terminator, so the view takes its size explicitly. Example: leading digit
    // 4 and left half "912345" give "4-912345", which starts with the prefix "4-9".
    const std::string_view beginning(begin, sizeof begin);
    return std::any_of(prefixes.begin(), prefixes.end(), [beginning](std::string_view prefix) {
        return beginning.starts_with(prefix);
    });
}

bool BarcodeProcessorEAN13::Generate() {
    const double width = ComputeWidth();
    if (!(width > 0.0)) {
        return false;
    }
    const char* const code = GetEncodedCode();
    const char* const addOn = AddOnAfter(code, kEAN13Length);
    const Layout layout = ComputeLayout(kTextSizeMm);
    // With an add-on, the right mark is placed at the add-on's text baseline instead of the main
    // one.
    const double rightMarkY =
        addOn != nullptr ? AddOnTextBaseline(layout.addOnReference) : layout.textBaseline;
    double leftBox = 0.0;
    double rightBox = 0.0;
    if (!BeginSymbol(layout, GetFont(), width, false, true, rightMarkY,
                     kEAN13LeftQuietZoneModules) ||
        !DrawHalves(layout, code + 2, kLeadingDigitParity[DigitValue(code[0])], code + 9, 6,
                    &leftBox, &rightBox)) {
        return false;
    }
    // Moves past the right quiet zone, so the add-on is drawn after it.
    SetRunningX(GetRunningX() + kEAN13RightQuietZoneModules * layout.module);
    if (addOn != nullptr &&
        !DrawAddOn(addOn, kEAN13RightQuietZoneModules, layout.addOnReference, true)) {
        return false;
    }
    return !GetHumanReadable() || (EmitDigitTexts(layout, code, 1, 0.0, layout.textSize) &&
                                   EmitDigitTexts(layout, code + 2, 6, leftBox, layout.textSize) &&
                                   EmitDigitTexts(layout, code + 9, 6, rightBox, layout.textSize));
}

double BarcodeProcessorEAN13::ComputeWidth() {
    const char* const code = GetEncodedCode();
    if (!IsEncodedValid(code)) {
        return 0.0;
    }
    return ComputeSymbolWidth(kEAN13TotalModules, AddOnAfter(code, kEAN13Length),
                              kEAN13RightQuietZoneModules, true);
}

bool BarcodeProcessorEAN13::IsEncodedValid(const char* encoded) const {
    if (encoded == nullptr || !MatchesForm(encoded, kEAN13Pattern) ||
        !HasGS1CheckDigitAt(encoded, kEAN13CheckIndex)) {
        return false;
    }
    const char* const addOn = AddOnAfter(encoded, kEAN13Length);
    // Anything after the 15 main characters must be a whole add-on.
    return addOn == nullptr || IsWholeAddOn(addOn);
}

// The regrouped add-on consists of digits, so it passes as it is.
bool BarcodeProcessorEAN13::CorrectCode(M7LString& code) const {
    return CorrectGroupedCode(code, kEAN13Form) == EANUPCCorrection::kCorrected;
}

bool BarcodeProcessorEAN13::HasOption(std::int32_t optionCode) const {
    return optionCode == kBarcodeOptionFont;
}

bool BarcodeProcessorJAN8::IsEncodedValid(const char* encoded) const {
    // In "DDDD-DDDD", the second digit is at index 1.
    return BarcodeProcessorEAN8::IsEncodedValid(encoded) && HasJANPrefix(encoded, 1);
}

bool BarcodeProcessorJAN8::CorrectCode(M7LString& code) const {
    return CorrectWithJANPrefix(
        code, 1, [](M7LString& text) { return CorrectGroupedCode(text, kEAN8Form); });
}

bool BarcodeProcessorJAN13::IsEncodedValid(const char* encoded) const {
    // In "D-DDDDDD-DDDDDD", the hyphen sits at index 1, so the second digit is at index 2.
    return BarcodeProcessorEAN13::IsEncodedValid(encoded) && HasJANPrefix(encoded, 2);
}

std::span<const std::string_view> BarcodeProcessorJAN13::EncodedPrefixes() {
    // Lets identification reject an EAN-13 reading whose text does not begin with "4-5" or "4-9".
    return kJAN13Prefixes;
}

bool BarcodeProcessorJAN13::CorrectCode(M7LString& code) const {
    return CorrectWithJANPrefix(
        code, 2, [](M7LString& text) { return CorrectGroupedCode(text, kEAN13Form); });
}

}  // namespace Strivelo
