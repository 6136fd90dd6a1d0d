/*
 * Reads and writes the preference store as a text file. The file holds a header line, then one
 * line per preference with four tab-separated fields: the kind name, the two parts of its key and
 * the value as text. Each field is escaped so that tabs, line breaks and backslashes survive.
 * LoadPreferenceFile accepts a file only when every line parses, and it tells an unreadable file
 * (error) from malformed content (damage), leaving the store unchanged in both cases. The caller
 * can then move the damaged file away with KeepAside and go on with the defaults, while
 * SavePreferenceFile writes the whole store through ReplaceFile.
 */
#include "PreferenceFile.h"

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "ReplacedFile.h"

namespace standin {

namespace {

constexpr std::string_view kHeader = "strivelo-host preferences 1";
constexpr char kField = '\t';
constexpr char kEscape = '\\';
constexpr std::size_t kFieldCount = 4;
// A damaged file is kept as "PATH.damaged", or "PATH.damaged-N" when
// earlier ones are there.
constexpr const char* kAsideEnding = ".damaged";
// At most this many names are tried: .damaged, then .damaged-2 up to .damaged-100.
constexpr int kAsideAttempts = 100;
// Enough for the shortest text of a double that reads back exactly.
constexpr std::size_t kRealTextBytes = 32;

// The inverse of SplitFields: backslash, tab, carriage return and line feed each become a
// backslash and one letter, so a written field never holds a raw separator or line end.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case kEscape:
                out += "\\\\";
                break;
            case kField:
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Splits a line into its unescaped fields; false on a stray escape.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
    // Starts with one empty field, so an empty line gives one field and a line with n tabs gives
    // n+1 fields.
    fields.assign(1, std::string());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == kField) {
            fields.emplace_back();
        } else if (c != kEscape) {
            fields.back() += c;
        } else if (++i == line.size()) {
            return false;
        } else if (line[i] == kEscape) {
            fields.back() += kEscape;
        } else if (line[i] == 't') {
            fields.back() += kField;
        } else if (line[i] == 'n') {
            fields.back() += '\n';
        } else if (line[i] == 'r') {
            fields.back() += '\r';
        } else {
            return false;
        }
    }
    return true;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    // from_chars must consume the whole text. "12x" and " 12" fail, and so does a value out of the
    // type's range, which sets an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::string ValueText(const PreferenceValue& value) {
    switch (KindOf(value)) {
        case PreferenceKind::kBoolean:
            return std::get<bool>(value) ? "1" : "0";
        case PreferenceKind::kInteger:
            return std::to_string(std::get<std::int32_t>(value));
        case PreferenceKind::kReal: {
            char text[kRealTextBytes];
            const auto [end, error] =
                std::to_chars(text, text + sizeof text, std::get<double>(value));
            // A failed conversion writes "0".
            return error == std::errc{} ? std::string(text, end) : std::string("0");
        }
        case PreferenceKind::kString:
            return std::get<std::string>(value);
        case PreferenceKind::kPoint: {
            const host::Point point = std::get<host::Point>(value);
            // A point is written as h, one blank, then v, such as "3 -4"; ParseValue splits it at
            // the first blank.
            std::string text = std::to_string(point.h);
            text += ' ';
            return text + std::to_string(point.v);
        }
        case PreferenceKind::kFileSpecification:
            return std::get<host::PlatformFileSpecification>(value).path;
    }
    return {};
}

std::optional<PreferenceValue> ParseValue(std::string_view kind, const std::string& text) {
    // Each kind accepts only its exact form. A known kind whose text does not parse, or an unknown
    // kind name, reaches the end and yields nullopt.
    if (kind == Name(PreferenceKind::kBoolean) && (text == "0" || text == "1")) {
        return PreferenceValue(text == "1");
    }
    if (std::int32_t integer = 0;
        kind == Name(PreferenceKind::kInteger) && ParseWhole(text, integer)) {
        return PreferenceValue(integer);
    }
    if (double real = 0; kind == Name(PreferenceKind::kReal) && ParseWhole(text, real)) {
        return PreferenceValue(real);
    }
    if (kind == Name(PreferenceKind::kString)) {
        return PreferenceValue(text);
    }
    if (kind == Name(PreferenceKind::kPoint)) {
        const std::size_t blank = text.find(' ');
        host::Point point{};
        if (blank != std::string::npos &&
            ParseWhole(std::string_view(text).substr(0, blank), point.h) &&
            ParseWhole(std::string_view(text).substr(blank + 1), point.v)) {
            return PreferenceValue(point);
        }
    }
    // The path must leave room for the terminating zero and hold no NUL. The record is
    // value-initialised first, so the copied path ends zero-terminated.
    if (host::PlatformFileSpecification record{};
        kind == Name(PreferenceKind::kFileSpecification) && text.size() < sizeof record.path &&
        text.find('\0') == std::string::npos) {
        std::memcpy(record.path, text.data(), text.size());
        return PreferenceValue(record);
    }
    return std::nullopt;
}

}  // namespace

PreferenceFileRead LoadPreferenceFile(const std::string& path, PreferenceStore& store) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file is not an error: the error text is empty and the store keeps what it had.
        return {
            errno == ENOENT ? std::string() : "cannot read " + path + ": " + std::strerror(errno),
            {}};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return {"cannot read " + path, {}};
    }
    // An empty file holds no preferences yet.
    if (text.empty()) {
        // An empty file clears the store.
        store = PreferenceStore();
        return {};
    }
    PreferenceStore read;
    std::vector<std::string> fields;
    std::size_t number = 1;
    // Every line the writer writes ends in a line break, and none holds a
    // carriage return: a file cut short, or one an editor changed, shows.
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            return {{}, path + ":" + std::to_string(number) + ": the line is cut short"};
        }
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.find('\r') != std::string_view::npos) {
            return {{},
                    path + ":" + std::to_string(number) +
                        ": a carriage return (line ends of another system)"};
        }
        if (number == 1) {
            if (line != kHeader) {
                return {{}, path + " is not a preferences file of strivelo-host"};
            }
            continue;
        }
        std::optional<PreferenceValue> value;
        // fields[0] is the kind, fields[1] and fields[2] the key and fields[3] the value. A bad
        // escape or a field count other than four leaves value empty.
        if (SplitFields(line, fields) && fields.size() == kFieldCount) {
            value = ParseValue(fields[0], fields[3]);
        }
        if (!value) {
            return {{}, path + ":" + std::to_string(number) + ": not a preference"};
        }
        read.Put(fields[1], fields[2], std::move(*value));
    }
    // The store is replaced only after every line parsed, so a damaged file leaves it unchanged.
    store = std::move(read);
    return {};
}

std::string KeepAside(const std::string& path, std::string& aside) {
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        aside = path + kAsideEnding;
        if (attempt > 1) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        // Never over another file: an earlier damaged one stays too.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return {};
        }
        // EEXIST moves on to the next name; any other failure, or the last attempt, gives up with
        // errno's text.
        if (errno != EEXIST) {
            break;
        }
    }
    return "cannot keep " + path + " aside: " + std::strerror(errno);
}

std::string SavePreferenceFile(const std::string& path, const PreferenceStore& store) {
    std::string text(kHeader);
    text += '\n';
    // Lines come in the order store.All() yields them, and the kind name written first is what
    // ParseValue matches when the file is read back.
    for (const auto& [key, value] : store.All()) {
        text += Name(KindOf(value));
        text += kField;
        text += Escape(key.first);
        text += kField;
        text += Escape(key.second);
        text += kField;
        text += Escape(ValueText(value));
        text += '\n';
    }
    // The whole text is handed to ReplaceFile in one call.
    return ReplaceFile(path, text);
}

}  // namespace standin
