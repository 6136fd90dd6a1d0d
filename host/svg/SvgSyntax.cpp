/*
 * Writes numbers in their shortest form and scans attribute values, which SVG's reader and writer
 * share. ValueScanner keeps one position into the text: each read skips white space first, and
 * SkipSeparator also takes a single comma. Scan measures a number's extent by SVG's grammar with
 * NumberLength, then converts exactly that slice. A number that does not fit the type yields none
 * but is still consumed. ParseNumber accepts a text only when one number fills it.
 */
#include "SvgSyntax.h"

#include <charconv>

namespace standin::svg {

namespace {

// Room for the shortest form of any double.
constexpr std::size_t kNumberTextBytes = 32;

template <typename Value>
std::string Format(Value value) {
    char text[kNumberTextBytes];
    // With no format or precision given, to_chars writes the shortest form that reads back as the
    // same value, so result.ptr marks the end within the buffer.
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

template <typename Value>
std::optional<Value> Convert(std::string_view text) {
    // from_chars takes no plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    Value value{};
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // Both trailing characters and an out-of-range result give none; "1e999" read as a float, for
    // example, fails with result_out_of_range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Both zeros read back as equal values; one spelling keeps saves alike.
std::string FormatNumber(float value) {
    // -0.0 compares equal to 0, so it is replaced by +0 and written "0" instead of "-0".
    return Format(value == 0 ? 0.0f : value);
}

std::string FormatNumber(double value) {
    return Format(value == 0 ? 0.0 : value);
}

void AppendUtf8(std::string& out, char32_t code) {
    constexpr char32_t kOneByte = 0x80;
    constexpr char32_t kTwoBytes = 0x800;
    constexpr char32_t kThreeBytes = 0x10000;
    constexpr unsigned kBits = 6;
    constexpr char32_t kLow = 0x3F;
    constexpr char32_t kContinuation = 0x80;
    // The length depends on the code point's range. U+00E9 is below 0x800, so it takes two bytes:
    // 0xC0|(0xE9>>6) = 0xC3, then 0x80|0x29 = 0xA9.
    if (code < kOneByte) {
        out += static_cast<char>(code);
    } else if (code < kTwoBytes) {
        out += static_cast<char>(0xC0 | (code >> kBits));
        out += static_cast<char>(kContinuation | (code & kLow));
    } else if (code < kThreeBytes) {
        out += static_cast<char>(0xE0 | (code >> (2 * kBits)));
        out += static_cast<char>(kContinuation | ((code >> kBits) & kLow));
        out += static_cast<char>(kContinuation | (code & kLow));
    } else {
        out += static_cast<char>(0xF0 | (code >> (3 * kBits)));
        out += static_cast<char>(kContinuation | ((code >> (2 * kBits)) & kLow));
        out += static_cast<char>(kContinuation | ((code >> kBits) & kLow));
        out += static_cast<char>(kContinuation | (code & kLow));
    }
}

bool IsSvgSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSvgSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSvgSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void ValueScanner::SkipSpace() {
    while (position_ < text_.size() && IsSvgSpace(text_[position_])) {
        ++position_;
    }
}

void ValueScanner::SkipSeparator() {
    SkipSpace();
    if (position_ < text_.size() && text_[position_] == ',') {
        ++position_;
        SkipSpace();
    }
}

// Skipping white space moves the position, which is why this is not const.
bool ValueScanner::AtEnd() {
    SkipSpace();
    return position_ == text_.size();
}

std::size_t ValueScanner::NumberLength() const {
    std::size_t at = position_;
    // Advances the shared `at` past a run of digits and returns how many there were, so the
    // mantissa's two halves can be summed.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text_.size() && IsDigit(text_[at])) {
            ++at;
        }
        return at - start;
    };
    if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
        ++at;
    }
    std::size_t mantissaDigits = digits();
    if (at < text_.size() && text_[at] == '.') {
        ++at;
        mantissaDigits += digits();
    }
    // No digit on either side of the point means no number: "-" or "." alone returns 0, and
    // nothing is consumed.
    if (mantissaDigits == 0) {
        return 0;
    }
    // An exponent only with its digits: "2em" is a number and a unit.
    if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) {
            ++exponent;
        }
        // The 'e' only joins the number when a digit follows it. In "2em" the length stays 1,
        // which leaves "em" for Word.
        if (exponent < text_.size() && IsDigit(text_[exponent])) {
            at = exponent;
            digits();
        }
    }
    return at - position_;
}

template <typename Value>
std::optional<Value> ValueScanner::Scan() {
    SkipSpace();
    const std::size_t length = NumberLength();
    if (length == 0) {
        return std::nullopt;
    }
    const std::optional<Value> value = Convert<Value>(text_.substr(position_, length));
    position_ += length;
    return value;
}

std::optional<float> ValueScanner::Number() {
    return Scan<float>();
}

std::optional<double> ValueScanner::Double() {
    return Scan<double>();
}

std::optional<bool> ValueScanner::Flag() {
    SkipSpace();
    // Reads exactly one character, so the compact arc form "11" gives two flags in turn.
    if (position_ < text_.size() && (text_[position_] == '0' || text_[position_] == '1')) {
        return text_[position_++] == '1';
    }
    return std::nullopt;
}

char ValueScanner::Command() {
    SkipSpace();
    if (position_ < text_.size() && IsLetter(text_[position_])) {
        return text_[position_++];
    }
    return 0;
}

std::string_view ValueScanner::Word() {
    const std::size_t start = position_;
    // Does not skip white space first, so only a unit that directly follows the number is taken;
    // "%" counts for percentages.
    while (position_ < text_.size() && (IsLetter(text_[position_]) || text_[position_] == '%')) {
        ++position_;
    }
    return text_.substr(start, position_ - start);
}

std::optional<float> ParseNumber(std::string_view text) {
    ValueScanner scanner(text);
    const std::optional<float> value = scanner.Number();
    // " 5 " is accepted, because AtEnd allows white space after the number; "5px" and "5 6" give
    // none.
    return value && scanner.AtEnd() ? value : std::nullopt;
}

}  // namespace standin::svg
