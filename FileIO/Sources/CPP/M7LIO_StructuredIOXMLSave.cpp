/*
 * Writes a received structured document as an XML file. BeginDocument checks the root and document
 * type names, opens the replaced file and writes the header. Elements and values then pass through
 * OpenTag, CloseTag and Write, and EndDocument commits the file only if nothing spoilt it and
 * every element was closed. All output goes through Write, which does nothing once spoilt_ is set,
 * so the first failed write or refused value quietly stops all later output and makes the commit
 * drop the temporary file. BeginElement leaves its start tag open (startTagOpen_) so that scalars
 * in attribute mode can be added to it until the next tag closes it.
 */
#include "M7LIO_StructuredIOXMLSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "M7LIO_ScrambledBinary.h"
#include "M7LUtilities.h"

namespace {

// Modes that choose the folder of the document type's system identifier; SelectDtdBase gives the
// local folder for any other value.
constexpr std::int32_t kDtdBaseDevelopMode = 1;
constexpr std::int32_t kDtdBaseWebMode = 2;
constexpr const char* kDtdBaseDevelop = "http://dtd.strivelo.example/Develop/dtd/";
constexpr const char* kDtdBaseWeb = "http://dtd.strivelo.example/dtd/";
constexpr const char* kDtdBaseLocal = "file:/C:/Mor7Lant/DTDs/";

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char* kLineFeed = "\n";
// Room for both header lines; WriteXmlHeader fails rather than truncate when the names make them
// longer.
constexpr std::size_t kHeaderBytes = 512;
// Room for the UTF-8 form of the longest wide string the reader takes back, plus the terminator.
constexpr std::size_t kWideUtf8Bytes = kM7LIO_XMLMaxWideBytes + 1;
// Escaping keeps room for the longest entity and the terminator in reserve.
constexpr std::size_t kEscapeReserveBytes = kM7LIO_XMLLongestEntityBytes + 1;
// All ten digits, a sign and the terminator.
constexpr std::size_t kIntegerTextBytes = std::numeric_limits<std::int32_t>::digits10 + 3;
// The largest double in fixed notation: its integral digits, a sign, the
// point, six decimals and the terminator.
constexpr int kRealDecimals = 6;
// For a double this is 308 + 1 + 2 + 6 + 1 = 318 bytes.
constexpr std::size_t kRealTextBytes =
    std::numeric_limits<double>::max_exponent10 + 1 + 2 + kRealDecimals + 1;
// Each line holds 40 bytes as 80 hex digits.
constexpr std::size_t kHexBytesPerLine = 40;
constexpr const char* kHexDigits = "0123456789abcdef";

// Returns the entity for a character that may not stand raw in text or in a double-quoted
// attribute value, or null for any other character, which is copied as it is.
const char* Replacement(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        // XML readers take a raw carriage return for a line end.
        case '\r':
            return "&#13;";
        default:
            return nullptr;
    }
}

// A name the reader takes back, and an XML name.
bool IsWritableName(const char* name) {
    return name != nullptr && std::strlen(name) <= kM7LIO_XMLMaxNameChars && IsXmlName(name);
}

// Counts UTF-16 units up to the terminator; text must not be null, and PutWideString passes u"" in
// its place.
std::size_t WideLength(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

// Escapes a value of at most maxBytes well-formed XML characters, the
// longest the reader takes back; any such value fits whole.
bool EscapeValue(const char* text, std::size_t maxBytes, std::string& escaped) {
    // A null text is written as an empty value.
    const std::string_view value(text != nullptr ? text : "");
    if (value.size() > maxBytes || !IsXmlText(value)) {
        return false;
    }
    // Any byte may turn into the longest entity, so this size plus the reserve holds every
    // accepted value whole, and EscapeText's early stop is never reached.
    escaped.assign(kM7LIO_XMLLongestEntityBytes * maxBytes + kEscapeReserveBytes, '\0');
    const bool complete =
        M7LIO_StructuredIOXMLSave::EscapeText(value.data(), escaped.data(), escaped.size());
    // Shrinks the buffer to the text EscapeText terminated.
    escaped.resize(std::strlen(escaped.c_str()));
    return complete;
}

}  // namespace

// Null names become empty strings; they are checked only when BeginDocument runs.
M7LIO_StructuredIOXMLSave::M7LIO_StructuredIOXMLSave(const M7L_FileSpecificationNative& target,
                                                     const char* rootName, const char* dtdName,
                                                     std::int32_t dtdBaseMode)
    : dtdBaseMode_(dtdBaseMode),
      rootName_(rootName != nullptr ? rootName : ""),
      dtdName_(dtdName != nullptr ? dtdName : ""),
      target_(target) {}

M7LIO_StructuredIOXMLSave::~M7LIO_StructuredIOXMLSave() {
    AbandonFile();
}

// Strings and binaries are not affected; they are always written as elements.
void M7LIO_StructuredIOXMLSave::SetAttributeMode(bool on) {
    booleanAttribute_ = on;
    integerAttribute_ = on;
    realAttribute_ = on;
    attributeStringAttribute_ = on;
}

void M7LIO_StructuredIOXMLSave::SetEmptyElementMode(bool on) {
    emptyElementMode_ = on;
}

// Because the reserve exceeds the longest entity, any character that starts at or below stopAfter
// fits within last. With outputSize 20 and a reserve of 7, stopAfter is 13: the character that
// takes length to 14 is the last one copied, and the result is true only if it was the text's last
// character.
bool M7LIO_StructuredIOXMLSave::EscapeText(const char* text, char* output, std::size_t outputSize) {
    if (outputSize == 0) {
        return false;
    }
    const std::size_t last = outputSize - 1;
    // For a buffer no larger than the reserve, stopAfter is 0, so the first character ends the
    // copy, if it fits at all.
    const std::size_t stopAfter =
        outputSize > kEscapeReserveBytes ? outputSize - kEscapeReserveBytes : 0;
    std::size_t length = 0;
    const char* in = text != nullptr ? text : "";
    for (; *in != 0; ++in) {
        const char* replacement = Replacement(*in);
        const std::size_t n = replacement != nullptr ? std::strlen(replacement) : 1;
        // Only a buffer smaller than the reserve can get here.
        if (length + n > last) {
            break;
        }
        if (replacement != nullptr) {
            std::memcpy(output + length, replacement, n);
        } else {
            output[length] = *in;
        }
        length += n;
        if (length > stopAfter) {
            // Steps past the character just written, so the return value tells whether it was the
            // last one.
            ++in;
            break;
        }
    }
    output[length] = 0;
    return *in == 0;
}

const char* M7LIO_StructuredIOXMLSave::SelectDtdBase(std::int32_t mode) {
    switch (mode) {
        case kDtdBaseDevelopMode:
            return kDtdBaseDevelop;
        case kDtdBaseWebMode:
            return kDtdBaseWeb;
        default:
            return kDtdBaseLocal;
    }
}

bool M7LIO_StructuredIOXMLSave::WriteXmlHeader(std::int32_t mode, const char* rootName,
                                               const char* dtdName, char* output,
                                               std::size_t outputSize) {
    // snprintf returns the length it needed: a negative result is an error, and a result of
    // outputSize or more means the header was cut short.
    const int length = std::snprintf(output, outputSize, "%s%s<!DOCTYPE %s SYSTEM \"%s%s.dtd\">%s",
                                     kXmlDeclaration, kLineFeed, rootName, SelectDtdBase(mode),
                                     dtdName, kLineFeed);
    return length >= 0 && static_cast<std::size_t>(length) < outputSize;
}

bool M7LIO_StructuredIOXMLSave::BeginDocument() {
    // A second call while a document is open writes nothing and only reports whether the document
    // is still sound.
    if (stream_ != nullptr) {
        return !spoilt_;
    }
    // Set before the checks so that every early return leaves the writer refusing values.
    spoilt_ = true;
    openElements_ = 0;
    startTagOpen_ = false;
    // The document type name goes inside the quoted SYSTEM literal, so a double quote in it is
    // refused.
    if (!IsWritableName(rootName_.c_str()) || dtdName_.size() > kM7LIO_XMLMaxNameChars ||
        !IsXmlText(dtdName_) || dtdName_.find('"') != std::string::npos) {
        return false;
    }
    char header[kHeaderBytes];
    if (!WriteXmlHeader(dtdBaseMode_, rootName_.c_str(), dtdName_.c_str(), header, sizeof header)) {
        return false;
    }
    stream_ = file_.Open(target_.GetAnsiPath());
    if (stream_ == nullptr) {
        return false;
    }
    // Cleared only once the file is open; while spoilt_ is set, Write drops the header.
    spoilt_ = false;
    Write(header);
    return !spoilt_;
}

// The temporary file replaces the target only when everything reached the
// disk; otherwise it goes and the target stays.
bool M7LIO_StructuredIOXMLSave::EndDocument() {
    if (stream_ == nullptr) {
        return false;
    }
    // A spoilt document, or one with unclosed elements, is committed as a failure, so the
    // temporary file goes. Clearing stream_ lets a later BeginDocument start a new document, and
    // spoilt_ records the outcome.
    const bool ok = file_.Commit(!spoilt_ && openElements_ == 0);
    stream_ = nullptr;
    spoilt_ = !ok;
    return ok;
}

// The start tag stays open for attributes. The depth is bounded by elementNames_, and the copy
// fits because IsWritableName limits the name to kM7LIO_XMLMaxNameChars and Name holds one byte
// more.
M7LIO_StructuredIOR* M7LIO_StructuredIOXMLSave::BeginElement(const char* name, int /*extra*/) {
    if (!CanWrite(name)) {
        return nullptr;
    }
    if (openElements_ == elementNames_.size()) {
        Refuse();
        return nullptr;
    }
    OpenTag(name, true);
    std::strcpy(elementNames_[openElements_++].data(), name);
    return this;
}

M7LIO_StructuredIOR* M7LIO_StructuredIOXMLSave::EndElement() {
    // An EndElement with nothing open spoils the document but still returns this.
    if (openElements_ == 0) {
        Refuse();
        return this;
    }
    CloseTag(elementNames_[--openElements_].data());
    return this;
}

bool M7LIO_StructuredIOXMLSave::PutString(const char* name, const char* text) {
    std::string escaped;
    if (!CanWrite(name) || !EscapeValue(text, kM7LIO_XMLMaxStringBytes, escaped)) {
        return Refuse();
    }
    return PutElementText(name, escaped.c_str());
}

// The reader takes back at most kM7LIO_XMLMaxWideUnits units, so longer
// texts are refused even when their UTF-8 form would fit. The conversion
// encodes each unit by itself, so a character beyond the basic plane gives
// no well-formed UTF-8 and is refused too.
bool M7LIO_StructuredIOXMLSave::PutWideString(const char* name, const char16_t* text) {
    const char16_t* wide = text != nullptr ? text : u"";
    char utf8[kWideUtf8Bytes];
    std::string escaped;
    // Any nonzero result from the conversion refuses the value.
    if (!CanWrite(name) || WideLength(wide) > kM7LIO_XMLMaxWideUnits ||
        Utf16ToUtf8(wide, utf8, sizeof utf8) != 0 ||
        !EscapeValue(utf8, kM7LIO_XMLMaxWideBytes, escaped)) {
        return Refuse();
    }
    return PutElementText(name, escaped.c_str());
}

bool M7LIO_StructuredIOXMLSave::PutInteger(const char* name, std::int32_t value) {
    char text[kIntegerTextBytes];
    // The end of the range leaves one byte for the terminator. digits10 is 9, so the buffer has 12
    // bytes: 11 for -2147483648 and one for the terminator.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, value);
    if (!CanWrite(name) || r.ec != std::errc{}) {
        return Refuse();
    }
    *r.ptr = 0;
    return PutScalar(name, text, integerAttribute_);
}

// A value that is not finite has no decimal form the reader accepts.
bool M7LIO_StructuredIOXMLSave::PutReal(const char* name, double value) {
    char text[kRealTextBytes];
    if (!CanWrite(name) || !std::isfinite(value)) {
        return Refuse();
    }
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, kRealDecimals);
    if (r.ec != std::errc{}) {
        return Refuse();
    }
    *r.ptr = 0;
    return PutScalar(name, text, realAttribute_);
}

bool M7LIO_StructuredIOXMLSave::PutBoolean(const char* name, bool value) {
    if (!CanWrite(name)) {
        return false;
    }
    return PutScalar(name, value ? "true" : "false", booleanAttribute_);
}

bool M7LIO_StructuredIOXMLSave::PutAttributeString(const char* name, const char* text) {
    std::string escaped;
    if (!CanWrite(name) || !EscapeValue(text, kM7LIO_XMLMaxStringBytes, escaped)) {
        return Refuse();
    }
    // In attribute mode the escaped text goes between double quotes, which is why EscapeText turns
    // the quote into an entity.
    return PutScalar(name, escaped.c_str(), attributeStringAttribute_);
}

bool M7LIO_StructuredIOXMLSave::PutBinary(const char* name, const std::uint8_t* bytes,
                                          std::size_t count) {
    // A null pointer with a count of zero is allowed and writes an element with no hex lines.
    if (!CanWrite(name) || count > kM7LIO_XMLMaxBinaryBytes || (bytes == nullptr && count > 0)) {
        return Refuse();
    }
    return PutHexLines(name, bytes, count);
}

// The reader restores at most kM7LIO_XMLMaxBinaryBytes bytes from at most
// kM7LIO_XMLMaxScrambledBytes scrambled ones; both limits hold here.
bool M7LIO_StructuredIOXMLSave::PutScrambledBinary(const char* name, const std::uint8_t* bytes,
                                                   std::size_t count) {
    if (!CanWrite(name) || count > kM7LIO_XMLMaxBinaryBytes || (bytes == nullptr && count > 0)) {
        return Refuse();
    }
    std::uint8_t scrambled[kM7LIO_XMLMaxScrambledBytes];
    // No result refuses the value; otherwise *m is the number of scrambled bytes to write.
    const std::optional<std::size_t> m =
        ScrambleBinaryValue(bytes, count, kM7LIO_XMLScrambleKey, scrambled, sizeof scrambled);
    if (!m) {
        return Refuse();
    }
    return PutHexLines(name, scrambled, *m);
}

int M7LIO_StructuredIOXMLSave::GetKindCode() const {
    return 3;
}

void M7LIO_StructuredIOXMLSave::OpenTag(const char* name, bool keepOpen) {
    // Finishes a start tag that BeginElement left open before anything new follows it.
    if (startTagOpen_) {
        Write(">");
        Write(kLineFeed);
        startTagOpen_ = false;
    }
    Write("<");
    Write(name);
    if (keepOpen) {
        startTagOpen_ = true;
    } else {
        Write(">");
    }
}

void M7LIO_StructuredIOXMLSave::CloseTag(const char* name) {
    // A start tag that is still open means the element got no attributes' closing ">" and no
    // content; only elements from BeginElement can reach here that way, because PutElementText
    // closes its own start tag.
    if (startTagOpen_) {
        startTagOpen_ = false;
        if (emptyElementMode_) {
            Write("/>");
            Write(kLineFeed);
            return;
        }
        Write(">");
        Write(kLineFeed);
    }
    Write("</");
    Write(name);
    Write(">");
    Write(kLineFeed);
}

bool M7LIO_StructuredIOXMLSave::AttributeStart(const char* name) {
    // With no open start tag the caller falls back to writing an element. Each attribute starts on
    // its own line, and the line feed separates it from the name before it.
    if (!startTagOpen_) {
        return false;
    }
    Write(kLineFeed);
    Write(name);
    Write("=\"");
    return true;
}

bool M7LIO_StructuredIOXMLSave::AttributeEnd() {
    if (!startTagOpen_) {
        return false;
    }
    Write("\"");
    return true;
}

bool M7LIO_StructuredIOXMLSave::PutScalar(const char* name, const char* valueText,
                                          bool asAttribute) {
    // Attribute mode applies only while a start tag is open; after a child element, or outside any
    // element, the value becomes an element.
    if (asAttribute && AttributeStart(name)) {
        Write(valueText);
        AttributeEnd();
        return !spoilt_;
    }
    return PutElementText(name, valueText);
}

bool M7LIO_StructuredIOXMLSave::PutElementText(const char* name, const char* valueText) {
    OpenTag(name, false);
    Write(valueText);
    CloseTag(name);
    return !spoilt_;
}

bool M7LIO_StructuredIOXMLSave::PutHexLines(const char* name, const std::uint8_t* bytes,
                                            std::size_t count) {
    // Writes the start tag and a line feed, then lines of up to 80 hex digits, each ending in a
    // line feed; 100 bytes give lines of 40, 40 and 20 bytes. The buffer of 81 holds 80 digits and
    // the line feed.
    OpenTag(name, false);
    Write(kLineFeed);
    char line[2 * kHexBytesPerLine + 1];
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        line[length++] = kHexDigits[bytes[i] >> 4];
        line[length++] = kHexDigits[bytes[i] & 0x0F];
        if ((i + 1) % kHexBytesPerLine == 0 || i + 1 == count) {
            line[length++] = '\n';
            Write(line, length);
            length = 0;
        }
    }
    CloseTag(name);
    return !spoilt_;
}

void M7LIO_StructuredIOXMLSave::Write(const char* text) {
    Write(text, std::strlen(text));
}

void M7LIO_StructuredIOXMLSave::Write(const char* bytes, std::size_t count) {
    // Output is dropped silently when no document is open or once it is spoilt; the first failed
    // write spoils the document.
    if (stream_ == nullptr || spoilt_) {
        return;
    }
    if (!file_.Write({bytes, count})) {
        spoilt_ = true;
    }
}

bool M7LIO_StructuredIOXMLSave::CanWrite(const char* name) {
    if (stream_ == nullptr || spoilt_ || !IsWritableName(name)) {
        return Refuse();
    }
    return true;
}

bool M7LIO_StructuredIOXMLSave::Refuse() {
    spoilt_ = true;
    return false;
}

M7LFileProblem M7LIO_StructuredIOXMLSave::Problem() const {
    // When the file reports no problem, the failure came from refused content.
    return file_.Problem() != M7LFileProblem::kNone ? file_.Problem() : M7LFileProblem::kOther;
}

void M7LIO_StructuredIOXMLSave::AbandonFile() {
    file_.Abandon();
    stream_ = nullptr;
}
