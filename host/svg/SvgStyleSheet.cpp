/*
 * Tokenizes CSS text, parses style attributes and style sheets, and matches elements against the
 * sheet's selectors to give declarations in cascade order. A sheet's text is copied into texts_
 * before it is parsed, so every name and value view points into storage the sheet owns; rewritten
 * names and values join it through Keep. AddRule parses a rule's selectors into shared arrays
 * (simples_ inside compounds_ inside selectors_) and its declarations into declarations_, and
 * takes them all back if the rule turns out empty or malformed. Match then finds candidate
 * selectors through id, class and type indexes, checks their compounds from the element outward
 * through its ancestors, and appends each matching rule's declarations once.
 */
#include "SvgStyleSheet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "SvgSyntax.h"
#include "SvgValues.h"

namespace standin::svg {

namespace {

// Tokens as CSS's syntax makes them. Strings, URLs and numbers are "other":
// no rule read here looks inside them, but they must be told apart so that
// their brackets, quotes and comment marks mean nothing.
enum class TokenKind : std::uint8_t {
    kWhitespace,
    kIdent,
    // An identifier directly followed by "(", the parenthesis included; "url(" followed by a quote
    // is one too.
    kFunction,
    kAtKeyword,
    kHash,
    kDelim,
    kColon,
    kSemicolon,
    kComma,
    kOpenSquare,
    kCloseSquare,
    kOpenParen,
    kCloseParen,
    kOpenCurly,
    kCloseCurly,
    kHtmlComment,  // "<!--" or "-->", ignored between a sheet's rules
    // Strings, numbers with their units or "%", and unquoted url(...) tokens, good or bad.
    kOther,
    // Returned at the end of the text without advancing, as often as Next is called there.
    kEnd,
};

struct Token {
    TokenKind kind;
    std::size_t begin;  // offsets into the tokenizer's text
    std::size_t end;
    bool idHash = false;  // a hash whose name could be an id selector's
};

// At returns this past the text; bytes are read as unsigned (0..255), so it never equals a real
// byte.
constexpr int kEndOfText = -1;
// Each byte of a multi-byte UTF-8 sequence is at least this, so non-ASCII names pass byte by byte.
constexpr int kFirstNonAscii = 0x80;
// A hex escape takes at most six digits: in "\1234567" the "7" is ordinary text.
constexpr std::size_t kMaxEscapeDigits = 6;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr int kHexBase = 16;
// Each count gets 20 bits, capped at 2^20-1, so one integer comparison ranks ids over classes over
// types: one id and two classes give 1<<40 | 2<<20.
constexpr unsigned kSpecificityBits = 20;
constexpr std::uint64_t kSpecificityMax = (std::uint64_t{1} << kSpecificityBits) - 1;

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// kEndOfText is never a hex digit; other values are passed to HexDigit as a char.
std::optional<int> HexValue(int c) {
    return c >= 0 ? HexDigit(static_cast<char>(c)) : std::nullopt;
}

bool IsNewline(int c) {
    return c == '\n' || c == '\r' || c == '\f';
}

bool IsCssSpace(int c) {
    return c == ' ' || c == '\t' || IsNewline(c);
}

// A NUL byte stands for U+FFFD, as CSS reads it.
bool IsNameStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= kFirstNonAscii ||
           c == 0;
}

bool IsNameCharacter(int c) {
    return IsNameStart(c) || IsDigit(c) || c == '-';
}

// Control bytes that make an unquoted URL bad; tab, LF, FF and CR are not among them, since they
// read as white space.
bool IsNonPrintable(int c) {
    constexpr int kBackspace = 0x08;
    constexpr int kLineTabulation = 0x0B;
    constexpr int kShiftOut = 0x0E;
    constexpr int kUnitSeparator = 0x1F;
    constexpr int kDelete = 0x7F;
    return (c >= 0 && c <= kBackspace) || c == kLineTabulation ||
           (c >= kShiftOut && c <= kUnitSeparator) || c == kDelete;
}

// Splits a text into CSS tokens, skipping comments. Every token but the
// end takes at least one character, so a loop over tokens ends.
class Tokenizer {
public:
    // Only a view is kept: the text must outlive the tokenizer, and token offsets index that text.
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // Comments are skipped before each token, so none becomes a token. A hash records whether its
    // name after "#" starts like an identifier: "#a1" does, "#1a" does not.
    Token Next() {
        SkipComments();
        const std::size_t begin = position_;
        Token token{Consume(), begin, 0};
        token.end = position_;
        if (token.kind == TokenKind::kHash) {
            token.idHash = StartsIdent(begin + 1);
        }
        return token;
    }

    std::string_view Text(const Token& token) const {
        return text_.substr(token.begin, token.end - token.begin);
    }

private:
    // Reading as unsigned char keeps bytes at 0x80 and above positive and apart from kEndOfText.
    int At(std::size_t i) const {
        return i < text_.size() ? static_cast<unsigned char>(text_[i]) : kEndOfText;
    }

    void SkipComments() {
        while (At(position_) == '/' && At(position_ + 1) == '*') {
            const std::size_t close = text_.find("*/", position_ + 2);
            position_ = close == std::string_view::npos ? text_.size() : close + 2;
        }
    }

    // A backslash before a newline is no escape; a backslash at the very end is one, since At then
    // returns kEndOfText.
    bool IsEscape(std::size_t i) const { return At(i) == '\\' && !IsNewline(At(i + 1)); }

    // "-a", "--" and "-\41" start identifiers; "-1" does not, and Consume reads it as a number
    // first.
    bool StartsIdent(std::size_t i) const {
        const int c = At(i);
        if (c == '-') {
            return IsNameStart(At(i + 1)) || At(i + 1) == '-' || IsEscape(i + 1);
        }
        return IsNameStart(c) || IsEscape(i);
    }

    // "+5", "-.5", ".5" and "7" start numbers; "+." and a lone "." do not.
    bool StartsNumber(std::size_t i) const {
        const int c = At(i);
        if (c == '+' || c == '-') {
            return IsDigit(At(i + 1)) || (At(i + 1) == '.' && IsDigit(At(i + 2)));
        }
        return IsDigit(c) || (c == '.' && IsDigit(At(i + 1)));
    }

    // Past an escape whose backslash is at i.
    std::size_t SkipEscape(std::size_t i) const {
        // A non-hex escape takes the one character after the backslash, or nothing at the end of
        // the text.
        ++i;
        if (!HexValue(At(i))) {
            return At(i) == kEndOfText ? i : i + 1;
        }
        for (std::size_t digits = 0; digits < kMaxEscapeDigits && HexValue(At(i)); ++digits) {
            ++i;
        }
        // One white space character after hex digits ends the escape and belongs to it, CR LF
        // counting as one: "\41 b" stops at "b".
        if (At(i) == '\r' && At(i + 1) == '\n') {
            return i + 2;
        }
        return IsCssSpace(At(i)) ? i + 1 : i;
    }

    // Name characters and escapes, until anything else; a name of zero length returns i unchanged.
    std::size_t SkipName(std::size_t i) const {
        for (;;) {
            if (IsNameCharacter(At(i))) {
                ++i;
            } else if (IsEscape(i)) {
                i = SkipEscape(i);
            } else {
                return i;
            }
        }
    }

    void SkipDigits() {
        while (IsDigit(At(position_))) {
            ++position_;
        }
    }

    // The order of tests matters: numbers come before "-->" and identifiers so "-5" is numeric,
    // and "-->" comes before identifiers since "--" alone would start one and leave ">" as a
    // delim.
    TokenKind Consume() {
        const int c = At(position_);
        if (c == kEndOfText) {
            return TokenKind::kEnd;
        }
        // A whole run of white space is one token.
        if (IsCssSpace(c)) {
            while (IsCssSpace(At(position_))) {
                ++position_;
            }
            return TokenKind::kWhitespace;
        }
        if (StartsNumber(position_)) {
            return Numeric();
        }
        if (c == '-' && At(position_ + 1) == '-' && At(position_ + 2) == '>') {
            position_ += 3;
            return TokenKind::kHtmlComment;
        }
        if (StartsIdent(position_)) {
            return IdentLike();
        }
        // A "#", "@" or "<" that starts nothing special falls through and becomes a one-byte
        // delim.
        switch (c) {
            case '"':
            case '\'':
                return String(c);
            case '#':
                // Digits are name characters, so "#1" is a hash too, with idHash false.
                if (IsNameCharacter(At(position_ + 1)) || IsEscape(position_ + 1)) {
                    position_ = SkipName(position_ + 1);
                    return TokenKind::kHash;
                }
                break;
            case '@':
                if (StartsIdent(position_ + 1)) {
                    position_ = SkipName(position_ + 1);
                    return TokenKind::kAtKeyword;
                }
                break;
            case '<':
                // substr clamps at the end, so "<!-" at the end of the text compares unequal and
                // stays a delim.
                if (text_.substr(position_ + 1, 3) == "!--") {
                    position_ += 4;
                    return TokenKind::kHtmlComment;
                }
                break;
            default:
                break;
        }
        // Every remaining case takes exactly one byte, which keeps each token at least one
        // character long.
        ++position_;
        switch (c) {
            case ':':
                return TokenKind::kColon;
            case ';':
                return TokenKind::kSemicolon;
            case ',':
                return TokenKind::kComma;
            case '[':
                return TokenKind::kOpenSquare;
            case ']':
                return TokenKind::kCloseSquare;
            case '(':
                return TokenKind::kOpenParen;
            case ')':
                return TokenKind::kCloseParen;
            case '{':
                return TokenKind::kOpenCurly;
            case '}':
                return TokenKind::kCloseCurly;
            default:
                return TokenKind::kDelim;
        }
    }

    // Sign, digits, fraction, exponent, then a unit name or "%": "1.5e3px" is one token. In "3em"
    // the "e" has no digit after it, so it starts the unit "em" rather than an exponent.
    TokenKind Numeric() {
        if (At(position_) == '+' || At(position_) == '-') {
            ++position_;
        }
        SkipDigits();
        // A dot without a digit after it is not taken: "2." gives "2" and then a "." delim.
        if (At(position_) == '.' && IsDigit(At(position_ + 1))) {
            ++position_;
            SkipDigits();
        }
        const int e = At(position_);
        const int next = At(position_ + 1);
        if ((e == 'e' || e == 'E') &&
            (IsDigit(next) || ((next == '+' || next == '-') && IsDigit(At(position_ + 2))))) {
            position_ += 2;
            SkipDigits();
        }
        if (StartsIdent(position_)) {
            position_ = SkipName(position_);
        } else if (At(position_) == '%') {
            ++position_;
        }
        return TokenKind::kOther;
    }

    // A name; a "(" right after it makes a function, and "url(" is read further.
    TokenKind IdentLike() {
        const std::size_t begin = position_;
        position_ = SkipName(position_);
        if (At(position_) != '(') {
            return TokenKind::kIdent;
        }
        ++position_;
        // Compared ignoring case, so "URL(" behaves as "url(".
        if (!EqualsIgnoringCase(text_.substr(begin, position_ - 1 - begin), "url")) {
            return TokenKind::kFunction;
        }
        std::size_t i = position_;
        while (IsCssSpace(At(i))) {
            ++i;
        }
        // url("...") is a function holding a string.
        if (At(i) == '"' || At(i) == '\'') {
            return TokenKind::kFunction;
        }
        position_ = i;
        Url();
        return TokenKind::kOther;
    }

    // An unquoted URL after "url(" and white space, through its ")".
    void Url() {
        for (;;) {
            const int c = At(position_);
            if (c == kEndOfText) {
                return;
            }
            if (c == ')') {
                ++position_;
                return;
            }
            // White space inside the URL is allowed only before its ")": "url(a b)" is a bad URL.
            if (IsCssSpace(c)) {
                while (IsCssSpace(At(position_))) {
                    ++position_;
                }
                if (At(position_) == ')' || At(position_) == kEndOfText) {
                    // The next pass sees the ")" or the end and returns.
                    continue;
                }
                break;
            }
            // A quote, "(", a control byte or a backslash before a newline makes the URL bad.
            if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c) ||
                (c == '\\' && !IsEscape(position_))) {
                break;
            }
            position_ = c == '\\' ? SkipEscape(position_) : position_ + 1;
        }
        // A bad URL: its remnants, through the ")".
        for (;;) {
            const int c = At(position_);
            if (c == kEndOfText) {
                return;
            }
            if (c == ')') {
                ++position_;
                return;
            }
            // Escapes are skipped whole, so "\)" does not end the bad URL.
            position_ = IsEscape(position_) ? SkipEscape(position_) : position_ + 1;
        }
    }

    // A string; an unescaped line break ends it (a bad string) before
    // itself.
    TokenKind String(int quote) {
        ++position_;
        for (;;) {
            const int c = At(position_);
            // The newline is not taken, so it opens the next token as white space; the string
            // still counts as one token.
            if (c == kEndOfText || IsNewline(c)) {
                return TokenKind::kOther;
            }
            if (c == quote) {
                ++position_;
                return TokenKind::kOther;
            }
            if (c != '\\') {
                ++position_;
            } else if (At(position_ + 1) == '\r' && At(position_ + 2) == '\n') {
                position_ += 3;
            } else if (IsNewline(At(position_ + 1))) {
                position_ += 2;
            } else {
                // Any other escape, an escaped quote among them, is skipped whole.
                position_ = SkipEscape(position_);
            }
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// A delim is always one byte, so its first character is the whole token.
bool IsDelim(const Tokenizer& tokens, const Token& token, char c) {
    return token.kind == TokenKind::kDelim && tokens.Text(token).front() == c;
}

// The blocks open at a point of a token stream: a bracket waits for its own
// closer, and other closers within it are plain tokens.
class Blocks {
public:
    // A function token holds its "(", so it opens a block just as "(" does.
    void Take(const Token& token) {
        switch (token.kind) {
            case TokenKind::kOpenParen:
            case TokenKind::kFunction:
                closers_.push_back(TokenKind::kCloseParen);
                break;
            case TokenKind::kOpenSquare:
                closers_.push_back(TokenKind::kCloseSquare);
                break;
            case TokenKind::kOpenCurly:
                closers_.push_back(TokenKind::kCloseCurly);
                break;
            default:
                // Only the innermost opener's closer pops it: in "(]" the "]" is a plain token and
                // the "(" stays open.
                if (!closers_.empty() && token.kind == closers_.back()) {
                    closers_.pop_back();
                }
                break;
        }
    }
    bool Open() const { return !closers_.empty(); }

private:
    std::vector<TokenKind> closers_;
};

// Consumes the rest of a block whose opener has been read, through its
// closer or to the end of the text; where its contents end.
std::size_t SkipBlock(Tokenizer& tokens, const Token& opener) {
    Blocks blocks;
    blocks.Take(opener);
    for (;;) {
        const Token token = tokens.Next();
        if (token.kind == TokenKind::kEnd) {
            return token.begin;
        }
        blocks.Take(token);
        if (!blocks.Open()) {
            return token.begin;
        }
    }
}

// Consumes an at-rule whose keyword has been read: through its ";" or its
// block.
void SkipAtRule(Tokenizer& tokens) {
    // A ";" inside brackets does not end it: "@import url(x);" ends at its ";", "@media print { a
    // {} }" at the block's last "}".
    Blocks blocks;
    for (;;) {
        const Token token = tokens.Next();
        if (token.kind == TokenKind::kEnd ||
            (!blocks.Open() && token.kind == TokenKind::kSemicolon)) {
            return;
        }
        if (!blocks.Open() && token.kind == TokenKind::kOpenCurly) {
            SkipBlock(tokens, token);
            return;
        }
        blocks.Take(token);
    }
}

// The string is held by a unique_ptr, so the returned view stays valid when the vector grows.
std::string_view Keep(RewrittenTexts& rewritten, std::string text) {
    rewritten.push_back(std::make_unique<std::string>(std::move(text)));
    return *rewritten.back();
}

// A name as written, its escapes decoded and, for a property, in lower
// case: a view into the text when nothing changes.
std::string_view Name(std::string_view raw, bool lower, RewrittenTexts& rewritten) {
    // Text without escapes, or already in lower case, is returned as a view with nothing
    // allocated.
    const bool changes =
        raw.find('\\') != std::string_view::npos ||
        (lower && std::any_of(raw.begin(), raw.end(), [](char c) { return c != LowerAscii(c); }));
    if (!changes) {
        return raw;
    }
    std::string name;
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '\\') {
            name += lower ? LowerAscii(raw[i]) : raw[i];
            ++i;
            continue;
        }
        ++i;
        // A backslash as the last character stands for U+FFFD.
        if (i == raw.size()) {
            AppendUtf8(name, kReplacementCharacter);
            break;
        }
        // A non-hex escape stands for the character itself: "\." gives ".".
        if (!HexValue(static_cast<unsigned char>(raw[i]))) {
            name += lower ? LowerAscii(raw[i]) : raw[i];
            ++i;
            continue;
        }
        char32_t code = 0;
        for (std::size_t digits = 0; digits < kMaxEscapeDigits && i < raw.size(); ++digits, ++i) {
            const std::optional<int> digit = HexValue(static_cast<unsigned char>(raw[i]));
            if (!digit) {
                break;
            }
            // "\41" gives 0x41, an "A", which a property name then lowers to "a".
            code = code * kHexBase + static_cast<char32_t>(*digit);
        }
        // The white space that ends an escape is part of it.
        if (i < raw.size() && IsCssSpace(static_cast<unsigned char>(raw[i]))) {
            i += raw.substr(i, 2) == "\r\n" ? 2 : 1;
        }
        // Zero, values past U+10FFFF and surrogates all become U+FFFD.
        if (code == 0 || code > kLastCodePoint ||
            (code >= kFirstSurrogate && code <= kLastSurrogate)) {
            code = kReplacementCharacter;
        }
        // Only ASCII A to Z are lowered.
        const bool upper = code >= 'A' && code <= 'Z';
        AppendUtf8(name, lower && upper ? code - 'A' + 'a' : code);
    }
    return Keep(rewritten, std::move(name));
}

// A value's tokens with a space for each comment between them.
std::string WithoutComments(std::string_view text) {
    Tokenizer tokens(text);
    std::string value;
    std::size_t previousEnd = 0;
    for (Token token = tokens.Next(); token.kind != TokenKind::kEnd; token = tokens.Next()) {
        if (token.begin != previousEnd) {
            value += ' ';
        }
        value += tokens.Text(token);
        previousEnd = token.end;
    }
    return value;
}

// One declaration, "name: value [!important]", or nothing when it is
// malformed.
void ParseDeclaration(std::string_view text, std::vector<Declaration>& out,
                      RewrittenTexts& rewritten) {
    Tokenizer tokens(text);
    const Token name = tokens.Next();
    // ParseContents starts the text at a non-space token, so the name must be the first token;
    // "--x" is an identifier and passes.
    if (name.kind != TokenKind::kIdent) {
        return;
    }
    Token token = tokens.Next();
    while (token.kind == TokenKind::kWhitespace) {
        token = tokens.Next();
    }
    if (token.kind != TokenKind::kColon) {
        return;
    }
    // The value's last three tokens other than white space, the latest last,
    // and whether each stands outside any block: "!important" is the last
    // two there.
    struct Seen {
        Token token;
        bool topLevel;
    };
    std::array<Seen, 3> recent{};
    std::size_t seen = 0;
    std::size_t begin = 0;
    // Where the first token after a comment within the value begins.
    std::size_t commented = std::string_view::npos;
    // The gap test needs seen > 0, so comments before the first value token are outside the value
    // and ignored.
    std::size_t previousEnd = token.end;
    Blocks blocks;
    for (token = tokens.Next(); token.kind != TokenKind::kEnd; token = tokens.Next()) {
        if (seen > 0 && token.begin != previousEnd) {
            commented = std::min(commented, token.begin);
        }
        previousEnd = token.end;
        if (token.kind == TokenKind::kWhitespace) {
            continue;
        }
        // The value is written from its first token other than white space.
        begin = seen == 0 ? token.begin : begin;
        // topLevel is read before Take, so an opening bracket itself counts as top level but what
        // it holds does not.
        recent = {recent[1], recent[2], Seen{token, !blocks.Open()}};
        ++seen;
        blocks.Take(token);
    }
    const Seen& bang = recent[1];
    const Seen& word = recent[2];
    const bool important = seen >= 2 && bang.topLevel && word.topLevel &&
                           IsDelim(tokens, bang.token, '!') &&
                           word.token.kind == TokenKind::kIdent &&
                           EqualsIgnoringCase(tokens.Text(word.token), "important");
    // "red ! important" has three tokens: kept is 1 and the value ends with "red"; "!important"
    // alone keeps nothing and gives an empty value.
    const std::size_t kept = important ? seen - 2 : seen;
    const std::size_t end = (important ? recent[0] : word).token.end;
    const std::string_view written =
        kept == 0 ? std::string_view() : text.substr(begin, end - begin);
    const std::string_view value =
        commented < end ? Keep(rewritten, WithoutComments(written)) : written;
    // Property names are decoded and lowered; the value keeps its case.
    out.push_back({Name(tokens.Text(name), true, rewritten), value, important});
}

// The declarations of a block's contents or of a style attribute, appended
// in order. Nested rules and at-rules are skipped; their count.
std::size_t ParseContents(std::string_view text, std::vector<Declaration>& out,
                          RewrittenTexts& rewritten) {
    Tokenizer tokens(text);
    std::size_t skipped = 0;
    for (;;) {
        const Token first = tokens.Next();
        if (first.kind == TokenKind::kEnd) {
            return skipped;
        }
        // Stray semicolons and white space between declarations are passed over.
        if (first.kind == TokenKind::kWhitespace || first.kind == TokenKind::kSemicolon) {
            continue;
        }
        if (first.kind == TokenKind::kAtKeyword) {
            SkipAtRule(tokens);
            ++skipped;
            continue;
        }
        // A declaration runs to a ";" outside any block; one that meets a
        // block in braces first is a nested rule, which runs to the block's
        // end.
        Blocks blocks;
        bool rule = false;
        Token token = first;
        while (token.kind != TokenKind::kEnd) {
            // A ";" inside brackets does not end the declaration, as in "a: f(1;2)".
            if (!blocks.Open() && token.kind == TokenKind::kSemicolon) {
                break;
            }
            if (!blocks.Open() && token.kind == TokenKind::kOpenCurly) {
                SkipBlock(tokens, token);
                rule = true;
                break;
            }
            blocks.Take(token);
            token = tokens.Next();
        }
        if (rule) {
            ++skipped;
        } else {
            // The declaration's text runs from its first token to the ";" or the end, the ";" left
            // out.
            ParseDeclaration(text.substr(first.begin, token.begin - first.begin), out, rewritten);
        }
    }
}

template <typename Visit>
void ForEachClass(std::string_view classes, Visit visit) {
    std::size_t i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && IsCssSpace(static_cast<unsigned char>(classes[i]))) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < classes.size() && !IsCssSpace(static_cast<unsigned char>(classes[i]))) {
            ++i;
        }
        if (i > begin) {
            visit(classes.substr(begin, i - begin));
        }
    }
}

// Compares names exactly, so class matching is case-sensitive.
bool HasClass(std::string_view classes, std::string_view name) {
    bool found = false;
    ForEachClass(classes, [&](std::string_view item) { found = found || item == name; });
    return found;
}

std::uint64_t Specificity(std::uint64_t ids, std::uint64_t classes, std::uint64_t types) {
    return std::min(ids, kSpecificityMax) << (2 * kSpecificityBits) |
           std::min(classes, kSpecificityMax) << kSpecificityBits |
           std::min(types, kSpecificityMax);
}

}  // namespace

// Values that needed no rewrite are views into text, so text must outlive the list; the rest live
// in list.rewritten.
DeclarationList ParseDeclarations(std::string_view text) {
    DeclarationList list;
    ParseContents(text, list.declarations, list.rewritten);
    return list;
}

void StyleSheet::Add(std::string_view text) {
    // Copied first, so every name and value view made below points into storage the sheet owns.
    texts_.push_back(std::make_unique<std::string>(text));
    const std::string_view sheet = *texts_.back();
    Tokenizer tokens(sheet);
    for (;;) {
        const Token first = tokens.Next();
        switch (first.kind) {
            case TokenKind::kEnd:
                return;
            case TokenKind::kWhitespace:
            // HTML comment marks are passed over only here, between rules.
            case TokenKind::kHtmlComment:
                continue;
            case TokenKind::kAtKeyword:
                SkipAtRule(tokens);
                ++skipped_;
                continue;
            default:
                break;
        }
        // A rule's selectors run to a "{" outside any block.
        Blocks blocks;
        Token token = first;
        while (token.kind != TokenKind::kEnd &&
               (blocks.Open() || token.kind != TokenKind::kOpenCurly)) {
            blocks.Take(token);
            token = tokens.Next();
        }
        // Selectors with no block after them are counted as skipped, and the sheet ends there.
        if (token.kind == TokenKind::kEnd) {
            ++skipped_;
            return;
        }
        // contents starts past the "{" and SkipBlock returns where the "}" begins, so the braces
        // are left out.
        const std::size_t contents = token.end;
        const std::size_t contentsEnd = SkipBlock(tokens, token);
        AddRule(sheet.substr(first.begin, token.begin - first.begin),
                sheet.substr(contents, contentsEnd - contents));
    }
}

void StyleSheet::AddRule(std::string_view prelude, std::string_view contents) {
    // What the rule had added when it began, to take back.
    const struct {
        std::size_t simples;
        std::size_t compounds;
        std::size_t selectors;
    } before{simples_.size(), compounds_.size(), selectors_.size()};
    // Restores the arrays to their sizes before the rule, dropping every selector it had added.
    const auto takeBack = [&] {
        simples_.resize(before.simples);
        compounds_.resize(before.compounds);
        selectors_.resize(before.selectors);
    };
    // The selector list, split at commas outside any block. One malformed
    // selector drops the rule; one that is not supported only itself.
    std::size_t unsupported = 0;
    Tokenizer tokens(prelude);
    Blocks blocks;
    std::size_t begin = 0;
    for (Token token = tokens.Next();; token = tokens.Next()) {
        // Commas inside brackets do not split, as in ":is(a, b)".
        if (token.kind != TokenKind::kEnd && (blocks.Open() || token.kind != TokenKind::kComma)) {
            blocks.Take(token);
            continue;
        }
        // The end token closes the last selector of the list.
        switch (ParseSelector(prelude.substr(begin, token.begin - begin))) {
            case SelectorSyntax::kMalformed:
                takeBack();
                ++skipped_;
                return;
            case SelectorSyntax::kUnsupported:
                ++unsupported;
                break;
            case SelectorSyntax::kSupported:
                break;
        }
        if (token.kind == TokenKind::kEnd) {
            break;
        }
        begin = token.end;
    }
    skipped_ += unsupported;
    // With no supported selector nothing is kept and the declarations are not parsed, though
    // unsupported selectors are still counted as skipped.
    if (selectors_.size() == before.selectors) {
        return;
    }
    const std::size_t first = declarations_.size();
    skipped_ += ParseContents(contents, declarations_, texts_);
    // A rule without declarations is dropped with its selectors; nested rules and at-rules inside
    // it still count as skipped.
    if (declarations_.size() == first) {
        takeBack();
        return;
    }
    // ParseSelector gave each selector rules_.size() as its rule, which is this new rule's index.
    rules_.push_back({first, declarations_.size() - first});
    // Each selector is indexed once, by its rightmost compound, which after the reversal is
    // compound 0: by id if it has one, else by class, else by type, else as universal.
    for (std::size_t s = before.selectors; s < selectors_.size(); ++s) {
        const Compound& rightmost = compounds_[selectors_[s].firstCompound];
        const auto simples = std::span(simples_).subspan(rightmost.firstSimple, rightmost.simples);
        const auto named = [&](SimpleKind kind) {
            return std::find_if(simples.begin(), simples.end(),
                                [&](const Simple& simple) { return simple.kind == kind; });
        };
        if (const auto id = named(SimpleKind::kId); id != simples.end()) {
            byId_[id->name].push_back(s);
        } else if (const auto c = named(SimpleKind::kClass); c != simples.end()) {
            byClass_[c->name].push_back(s);
        } else if (const auto type = named(SimpleKind::kType); type != simples.end()) {
            byType_[type->name].push_back(s);
        } else {
            universal_.push_back(s);
        }
    }
}

StyleSheet::SelectorSyntax StyleSheet::ParseSelector(std::string_view text) {
    // A malformed or unsupported selector rolls simples_ and compounds_ back to these sizes.
    const std::size_t firstSimple = simples_.size();
    const std::size_t firstCompound = compounds_.size();
    Tokenizer tokens(text);
    const auto nextBeyondSpace = [&] {
        Token token = tokens.Next();
        while (token.kind == TokenKind::kWhitespace) {
            token = tokens.Next();
        }
        return token;
    };
    const auto malformed = [&] {
        simples_.resize(firstSimple);
        compounds_.resize(firstCompound);
        return SelectorSyntax::kMalformed;
    };
    bool unsupported = false;
    bool child = false;  // the combinator before the next compound
    std::uint64_t ids = 0;
    std::uint64_t classes = 0;
    std::uint64_t types = 0;
    Token token = nextBeyondSpace();
    for (;;) {
        const std::size_t compoundSimples = simples_.size();
        bool any = false;
        // A type or "*", either with a namespace ("svg|rect", "*|*", "|rect").
        const bool named = token.kind == TokenKind::kIdent || IsDelim(tokens, token, '*');
        if (named) {
            const Token type = token;
            token = tokens.Next();
            if (!IsDelim(tokens, token, '|') && type.kind == TokenKind::kIdent) {
                simples_.push_back({SimpleKind::kType, Name(tokens.Text(type), false, texts_)});
                ++types;
            }
            any = true;
        }
        if (IsDelim(tokens, token, '|')) {
            token = tokens.Next();
            if (token.kind != TokenKind::kIdent && !IsDelim(tokens, token, '*')) {
                return malformed();
            }
            token = tokens.Next();
            // Namespaces are not supported, so the selector is dropped, not the rule.
            unsupported = true;
            any = true;
        }
        // The increment runs only when a simple was taken, so any turns true only when the
        // compound holds something.
        for (;; token = tokens.Next(), any = true) {
            if (token.kind == TokenKind::kHash) {
                // A hash whose name cannot start an identifier, such as "#1", is malformed.
                if (!token.idHash) {
                    return malformed();
                }
                const std::string_view hash = tokens.Text(token);
                simples_.push_back({SimpleKind::kId, Name(hash.substr(1), false, texts_)});
                ++ids;
            } else if (IsDelim(tokens, token, '.')) {
                token = tokens.Next();
                if (token.kind != TokenKind::kIdent) {
                    return malformed();
                }
                simples_.push_back({SimpleKind::kClass, Name(tokens.Text(token), false, texts_)});
                ++classes;
            } else if (token.kind == TokenKind::kOpenSquare) {
                // The brackets are skipped whole; attribute selectors are not supported.
                SkipBlock(tokens, token);  // an attribute selector
                unsupported = true;
            } else if (token.kind == TokenKind::kColon) {
                // A pseudo-class, or with two colons a pseudo-element.
                token = tokens.Next();
                if (token.kind == TokenKind::kColon) {
                    token = tokens.Next();
                }
                // A function's arguments are skipped whole, as in ":not(a)".
                if (token.kind == TokenKind::kFunction) {
                    SkipBlock(tokens, token);
                } else if (token.kind != TokenKind::kIdent) {
                    return malformed();
                }
                unsupported = true;
            } else if (IsDelim(tokens, token, '&')) {
                unsupported = true;  // the nesting selector
            } else {
                break;
            }
        }
        // An empty compound is malformed: in "a >" the ">" is followed by the end, which leaves a
        // compound with nothing in it.
        if (!any) {
            return malformed();
        }
        // child is the combinator before this compound, so after the reversal it says that the
        // compound to its left must match the parent.
        compounds_.push_back({compoundSimples, simples_.size() - compoundSimples, child});
        // The combinator to the next compound, or the end.
        const bool space = token.kind == TokenKind::kWhitespace;
        if (space) {
            token = nextBeyondSpace();
        }
        if (token.kind == TokenKind::kEnd) {
            break;
        }
        child = IsDelim(tokens, token, '>');
        const bool sibling = IsDelim(tokens, token, '+') || IsDelim(tokens, token, '~');
        if (child || sibling) {
            unsupported = unsupported || sibling;
            token = nextBeyondSpace();
        } else if (!space) {
            // Two compounds with neither white space nor a combinator between them, such as "a*",
            // are malformed.
            return malformed();
        }
    }
    // The selector is dropped, but the rule keeps its other selectors.
    if (unsupported) {
        simples_.resize(firstSimple);
        compounds_.resize(firstCompound);
        return SelectorSyntax::kUnsupported;
    }
    // Compounds were pushed left to right; reversed, compound 0 is the one tested against the
    // element itself.
    std::reverse(compounds_.begin() + static_cast<std::ptrdiff_t>(firstCompound), compounds_.end());
    // The counts of ids, classes and types give the specificity; rules_.size() is the index
    // AddRule gives the rule when it is kept.
    selectors_.push_back({firstCompound, compounds_.size() - firstCompound,
                          Specificity(ids, classes, types), rules_.size()});
    return SelectorSyntax::kSupported;
}

bool StyleSheet::Matches(const Compound& compound, const SelectorElement& element) const {
    // Every simple must hold; types and ids compare exactly as written, so case counts.
    for (std::size_t i = compound.firstSimple; i < compound.firstSimple + compound.simples; ++i) {
        const Simple& simple = simples_[i];
        const bool matches = simple.kind == SimpleKind::kType ? simple.name == element.name
                             : simple.kind == SimpleKind::kId
                                 ? simple.name == element.id
                                 : HasClass(element.classes, simple.name);
        if (!matches) {
            return false;
        }
    }
    return true;
}

// Tries the ancestors for the compounds further left, nearest first. Once
// the compounds further left failed for all of an element's ancestors, they
// fail for those of any ancestor too, so no other way of matching is tried:
// matching stays linear in the depth.
StyleSheet::Outcome StyleSheet::MatchFrom(const Selector& selector, std::size_t compound,
                                          const SelectorElement& element) const {
    const Compound& here = compounds_[selector.firstCompound + compound];
    if (!Matches(here, element)) {
        return Outcome::kFailed;
    }
    if (compound + 1 == selector.compounds) {
        return Outcome::kMatched;
    }
    for (const SelectorElement* ancestor = element.parent; ancestor != nullptr;
         ancestor = ancestor->parent) {
        const Outcome outcome = MatchFrom(selector, compound + 1, *ancestor);
        if (outcome != Outcome::kFailed) {
            return outcome;
        }
        // For ">" only the parent is tried: one that fails ends the match.
        if (here.child) {
            return Outcome::kFailed;
        }
    }
    // Callers return this as it is, so no ancestor further out is tried.
    return Outcome::kFailedForAncestors;
}

void StyleSheet::Match(const SelectorElement& element, std::vector<Declaration>& out) const {
    struct Matched {
        std::uint64_t specificity;
        std::size_t rule;
    };
    std::vector<Matched> matched;
    // Only kMatched counts; the selector's rule and specificity are kept.
    const auto tryAll = [&](const std::vector<std::size_t>& candidates) {
        for (const std::size_t s : candidates) {
            const Selector& selector = selectors_[s];
            if (MatchFrom(selector, 0, element) == Outcome::kMatched) {
                matched.push_back({selector.specificity, selector.rule});
            }
        }
    };
    const auto tryIndexed = [&](const Index& index, std::string_view key) {
        if (const auto found = index.find(key); found != index.end()) {
            tryAll(found->second);
        }
    };
    // An element without an id skips that index.
    if (!element.id.empty()) {
        tryIndexed(byId_, element.id);
    }
    // A class listed twice on the element tries its selectors twice; the dedup below removes the
    // extra matches.
    ForEachClass(element.classes, [&](std::string_view name) { tryIndexed(byClass_, name); });
    tryIndexed(byType_, element.name);
    tryAll(universal_);
    if (matched.empty()) {
        return;
    }
    // A rule counts once, with the highest specificity of its selectors
    // that match.
    std::sort(matched.begin(), matched.end(), [](const Matched& a, const Matched& b) {
        return a.rule != b.rule ? a.rule < b.rule : a.specificity > b.specificity;
    });
    matched.erase(std::unique(matched.begin(), matched.end(),
                              [](const Matched& a, const Matched& b) { return a.rule == b.rule; }),
                  matched.end());
    // From lowest specificity to highest, ties in sheet order: one rule matched at 1<<20 and an
    // earlier one matched at 1<<40 come out in that order.
    std::sort(matched.begin(), matched.end(), [](const Matched& a, const Matched& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.rule < b.rule;
    });
    for (const Matched& m : matched) {
        const Rule& rule = rules_[m.rule];
        const auto first =
            declarations_.begin() + static_cast<std::ptrdiff_t>(rule.firstDeclaration);
        // Each rule's declarations are appended in the order they were written.
        out.insert(out.end(), first, first + static_cast<std::ptrdiff_t>(rule.declarations));
    }
}

}  // namespace standin::svg
