/*
 * Tests a CSS style sheet for SVG by adding text to a StyleSheet, building an element chain with
 * Chain, matching it through Matched and comparing the declarations that Written renders against
 * an expected string. Skipped gives the number of rules or selectors the sheet dropped, and each
 * table case checks it too. ParseDeclarations, the style attribute parser, is held to the same
 * rendering and the same recovery. The last two tests feed texts that stop in the middle of a
 * construct, and texts whose rules give nothing.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "SvgStyleSheet.h"

namespace {

using standin::svg::Declaration;
using standin::svg::SelectorElement;
using standin::svg::StyleSheet;

// Declarations as "property:value", an important one marked "!", joined by
// "; ".
std::string Written(const std::vector<Declaration>& declarations) {
    // The separator goes only between entries, so an empty list gives "". For fill red and then
    // stroke blue marked important, the result is "fill:red; stroke:blue!".
    std::string text;
    for (const Declaration& declaration : declarations) {
        if (!text.empty()) {
            text += "; ";
        }
        // The property and value are copied into the result string, so the text does not depend on
        // how long the sheet's storage lives.
        text += std::string(declaration.property) + ":" + std::string(declaration.value) +
                (declaration.important ? "!" : "");
    }
    return text;
}

// A chain of elements from the root, "svg/g#a.x.y/rect.bar": names, ids
// and classes, the classes written apart by mixed white space as files
// have them.
class Chain {
public:
    // Each '/'-separated segment becomes one SelectorElement whose parent points at the element
    // built just before it, so the first segment is the root and the last is the matched element.
    // The name and id are views into the caller's path, so that text must outlive the Chain.
    explicit Chain(std::string_view path) {
        const SelectorElement* parent = nullptr;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            std::string_view spec = path.substr(0, slash);
            // The last segment has no slash, so path becomes empty there and the loop ends.
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // The position is clamped to the segment's size, so a segment without classes gives an
            // empty class text instead of npos.
            const std::size_t dot = std::min(spec.find('.'), spec.size());
            // A deque keeps earlier strings in place when it grows, so the class views held by
            // elements built earlier stay valid.
            std::string& classes = texts_.emplace_back();
            for (const char& c : spec.substr(dot)) {
                // Each '.' becomes space, tab and newline. The class part ".x.y" of "g#a.x.y" is
                // stored as " \t\nx \t\ny", so the sheet has to split classes on any white space.
                classes += c == '.' ? std::string_view(" \t\n") : std::string_view(&c, 1);
            }
            spec = spec.substr(0, dot);
            // Without '#' the position is clamped to the size, giving an empty id and the whole
            // remaining text as the name.
            const std::size_t hash = std::min(spec.find('#'), spec.size());
            const std::string_view id =
                hash < spec.size() ? spec.substr(hash + 1) : std::string_view();
            // Growing a deque does not move earlier elements, so the parent pointer taken from the
            // element built before stays valid.
            parent =
                &elements_.emplace_back(SelectorElement{spec.substr(0, hash), id, classes, parent});
        }
    }
    // This is the last and deepest element, and it needs a path with at least one segment.
    const SelectorElement& Element() const { return elements_.back(); }

private:
    std::deque<std::string> texts_;
    std::deque<SelectorElement> elements_;
};

// The Chain temporary lives until the end of the full expression, so the element and its parents
// stay valid for the whole call to Match.
std::string Matched(const StyleSheet& sheet, std::string_view path) {
    std::vector<Declaration> declarations;
    sheet.Match(Chain(path).Element(), declarations);
    return Written(declarations);
}

// What a sheet gives an element, and what it skips: specificity and order,
// combinators, lists, "!important", comments and escapes, and CSS's error
// recovery.
TEST(SvgStyleSheet, GivesElementsTheDeclarationsOfTheRulesThatMatch) {
    // The skipped field holds the value Skipped() is expected to give after this one sheet has
    // been added.
    struct Case {
        const char* what;
        std::string sheet;
        const char* element;
        const char* declarations;
        std::size_t skipped;
    };
    // Expected output lists declarations from the lowest specificity up, with source order
    // breaking ties. For rect#i.a.b that is .a (one class) red, then .a.b (two classes) blue, then
    // #i green. The "malformed selectors" case expects 11, one for each bad rule. In "selectors
    // not supported" each unsupported member of the one list is counted, which gives 10, while .a
    // still matches.
    const std::vector<Case> cases = {
        {"a vector editor's class", "\n\t.st0{fill:#000000;}\n\t.st1{fill:none}", "svg/rect.st0",
         "fill:#000000", 0},
        {"the same specificity in source order", ".b{fill:red} .a{fill:blue}", "rect.a.b",
         "fill:red; fill:blue", 0},
        {"a higher specificity above a later rule", "#i{fill:green} .a.b{fill:blue} .a{fill:red}",
         "rect#i.a.b", "fill:red; fill:blue; fill:green", 0},
        {"a class above a type", ".a{fill:blue} rect{fill:red}", "rect.a", "fill:red; fill:blue",
         0},
        {"universal selectors count nothing", "*.a{fill:red} *{stroke:none} rect{fill:blue}",
         "rect.a", "stroke:none; fill:blue; fill:red", 0},
        {"a compound's every part", "rect.bar{fill:red} g.bar{fill:blue} rect.bar.x{fill:green}",
         "rect.bar", "fill:red", 0},
        {"ids and types", "g#a{fill:red} rect#a{fill:blue} #b{fill:green}", "g#a", "fill:red", 0},
        {"names, classes and ids are case-sensitive", "RECT{fill:red} .A{fill:red} #I{fill:red}",
         "rect#i.a", "", 0},
        {"a declaration list in order, repeats kept", ".a{fill:red;stroke:blue;fill:green}",
         "rect.a", "fill:red; stroke:blue; fill:green", 0},
        {"a rule without declarations", ".a{} .a{;}", "rect.a", "", 0},
        {"a descendant at any depth", "svg rect{fill:red}", "svg/g/g/rect", "fill:red", 0},
        {"a descendant is not the element itself", "rect rect{fill:red}", "svg/rect", "", 0},
        {"a child only of its parent", "svg>rect{fill:red} svg > g{fill:blue}", "svg/g/rect", "",
         0},
        {"a child and a descendant", "svg > g rect{fill:red}", "svg/g/g/rect", "fill:red", 0},
        {"a child below the nearer of two candidates", "svg > g rect{fill:red}", "svg/g/g/g/rect",
         "fill:red", 0},
        {"a match past the nearest ancestor that fits", "a > b c{fill:red}", "a/b/x/b/c",
         "fill:red", 0},
        {"no match with no ancestor that fits", "x rect{fill:red} a > b c{fill:blue}", "a/x/b/c",
         "", 0},
        {"a class on an ancestor only", ".a{fill:red}", "svg/g.a/rect", "", 0},
        {"a comma list", "circle, .a , #b{fill:red}", "rect.a", "fill:red", 0},
        {"a list's rule once, at its highest specificity that matches",
         "#i, rect{fill:red} .a{fill:blue}", "rect#i.a", "fill:blue; fill:red", 0},
        {"a list's rule at the specificity of the selector that matches",
         "#i, rect{fill:red} .a{fill:blue}", "rect.a", "fill:red; fill:blue", 0},
        {"a class written twice", ".a{fill:red}", "rect.a.a", "fill:red", 0},
        {"important", ".a{fill:red !important;stroke:blue!IMPORTANT ;opacity:1}", "rect.a",
         "fill:red!; stroke:blue!; opacity:1", 0},
        {"important only at the end", ".a{fill:red !important x;stroke:f(!important)}", "rect.a",
         "fill:red !important x; stroke:f(!important)", 0},
        {"an important empty value", ".a{fill: ! important}", "rect.a", "fill:!", 0},
        {"comments", "/* .a{fill:red} */.a/**/{fill:/* x */blue/* y */;stroke/**/:/**/red}",
         "rect.a", "fill:blue; stroke:red", 0},
        {"a comment between two values is a space", ".a{stroke-dasharray:1/**/2}", "rect.a",
         "stroke-dasharray:1 2", 0},
        {"a comment's marks inside a string are text", ".a{font-family:'/*'}.b{fill:red}",
         "rect.a.b", "font-family:'/*'; fill:red", 0},
        {"a property in lower case, its value as written", ".a{FILL:Red; Stroke-Width:2PX}",
         "rect.a", "fill:Red; stroke-width:2PX", 0},
        {"escapes in names", ".\\31 23{fill:red} #\\61 b{stroke:blue} .\\41{opacity:1}",
         "rect#ab.123.A", "fill:red; opacity:1; stroke:blue", 0},
        {"an escaped property", ".a{f\\49 ll:red}", "rect.a", "fill:red", 0},
        {"HTML comment marks around a sheet", "<!-- .a{fill:red} -->", "rect.a", "fill:red", 0},
        // Error recovery: a malformed declaration or rule goes, nothing else.
        {"a declaration without a colon", ".a{fill red;stroke:blue}", "rect.a", "stroke:blue", 0},
        {"a declaration that is no name", ".a{1fill:red;'x':y;stroke:blue}", "rect.a",
         "stroke:blue", 0},
        {"semicolons to spare", ".a{;;fill:red;;;stroke:blue;}", "rect.a", "fill:red; stroke:blue",
         0},
        {"a semicolon inside brackets", ".a{fill:f(;stroke:blue) [;];stroke:red}", "rect.a",
         "fill:f(;stroke:blue) [;]; stroke:red", 0},
        {"a string up to its line break", ".a{font-family:'x;\nfill:red}.b{fill:blue}", "rect.a.b",
         "font-family:'x;\nfill:red; fill:blue", 0},
        {"an unquoted URL holding brackets", ".a{fill:url(a{b);stroke:red}", "rect.a",
         "fill:url(a{b); stroke:red", 0},
        {"a block open at the end", ".a{fill:red;stroke:f(x", "rect.a", "fill:red; stroke:f(x", 0},
        {"a rule without a block at the end", ".a{fill:red} .a", "rect.a", "fill:red", 1},
        {"a stray brace takes the next rule", "} .a{fill:red} .a{stroke:blue}", "rect.a",
         "stroke:blue", 1},
        {"a semicolon takes the next rule", "rect; .a{fill:red} .a{stroke:blue}", "rect.a",
         "stroke:blue", 1},
        {"a malformed selector drops its list", ".a, ..b{fill:red} .a{stroke:blue}", "rect.a",
         "stroke:blue", 1},
        {"malformed selectors",
         "#1a{fill:red} .a >{fill:red} > .a{fill:red} .a:{fill:red} "
         ".a: hover{fill:red} .a,{fill:red} {fill:red} .a*{fill:red} .a > > .a{fill:red} "
         ".a!{fill:red} .a|.a{fill:red} .a{stroke:blue}",
         "svg.a/rect#1a.a", "stroke:blue", 11},
        {"selectors not supported, each skipped alone",
         "rect:first-child, a[href], rect + rect, g ~ rect, svg|rect, *|*, |rect, ::selection, "
         ".a:not(.b, .c), & rect, .a{fill:red}",
         "rect.a", "fill:red", 10},
        {"a list with nothing supported", "rect:hover, rect:focus{fill:red}", "rect", "", 2},
        {"at-rules",
         "@import url(x.css); @media print { .a{fill:red} } @font-face{font-family:x}"
         " @charset \"utf-8\"; .a{fill:blue} @unknown x {",
         "rect.a", "fill:blue", 5},
        {"an at-rule in a block", ".a{@media print{fill:red} fill:blue; @x; stroke:red}", "rect.a",
         "fill:blue; stroke:red", 2},
        {"a nested rule", ".a{.b{fill:red} fill:blue; rect{stroke:red} stroke:blue}", "rect.a.b",
         "fill:blue; stroke:blue", 2},
    };
    // Every case gets a fresh sheet, so Skipped counts only that case's text, and SCOPED_TRACE
    // names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StyleSheet sheet;
        sheet.Add(c.sheet);
        EXPECT_EQ(Matched(sheet, c.element), c.declarations);
        EXPECT_EQ(sheet.Skipped(), c.skipped);
    }
}

// Sheets added one after another are one sheet in order; a sheet ends its
// own open blocks. The declarations stay valid while the sheet lives,
// moved or not.
TEST(SvgStyleSheet, AddsSheetsInOrder) {
    // A new sheet reports Empty, and the first Add changes that even though its block is never
    // closed.
    StyleSheet sheet;
    EXPECT_TRUE(sheet.Empty());
    // The block left open here is closed by the end of this Add, so the next text starts at the
    // top level.
    sheet.Add(".a{fill:red");
    EXPECT_FALSE(sheet.Empty());
    // The unclosed "@media x {" at the end of this text is dropped as one at-rule and does not
    // swallow the rule added next.
    sheet.Add(".a{FILL:/**/blue} @media x {");
    sheet.Add("rect.a{stroke:red}");
    // Matching after the move checks that the declarations' texts survive the sheet being moved.
    const StyleSheet moved = std::move(sheet);
    EXPECT_EQ(Matched(moved, "rect.a"), "fill:red; fill:blue; stroke:red");
    // Only the unfinished @media is counted, since the first Add's open block still yields its
    // declaration.
    EXPECT_EQ(moved.Skipped(), 1u);
}

// A sheet whose rules give nothing, or cannot match, is empty for the
// reader.
TEST(SvgStyleSheet, IsEmptyWithoutARuleThatGivesADeclaration) {
    // Each text gives no usable rule: nothing at all, only comments and HTML comment marks, an
    // empty block, an unsupported pseudo-class, a rule inside an at-rule, and a declaration
    // without a colon.
    const std::vector<std::string> sheets = {"",
                                             " <!-- --> /* .a{fill:red} */",
                                             ".a{}",
                                             "rect:hover{fill:red}",
                                             "@media x{.a{fill:red}}",
                                             ".a{fill red}"};
    for (const std::string& text : sheets) {
        SCOPED_TRACE(text);
        StyleSheet sheet;
        sheet.Add(text);
        EXPECT_TRUE(sheet.Empty());
    }
}

// Texts that would make a careless parser read past the end or loop: it
// ends, and keeps what came before.
TEST(SvgStyleSheet, EndsOnEveryUnfinishedConstruct) {
    // Each tail stops in the middle of a comment, escape, string, URL, name, at-keyword or
    // bracket, or has brackets left unbalanced.
    const std::vector<std::string> tails = {
        "/*",  "\\",  "'x\\", "\"",   "url(", "url(x\\", "url(x y", "#",   "@",      "-",
        "-\\", "<!-", "((((", "[[[[", "{{{{", "}}}}",    ")))",     ".a{", "b{x:\\", "a\\",
    };
    for (const std::string& tail : tails) {
        SCOPED_TRACE(tail);
        StyleSheet sheet;
        // The complete rule before the tail must still match, so reaching the end of the text does
        // not throw away what was already parsed.
        sheet.Add(".a{fill:red}" + tail);
        EXPECT_EQ(Matched(sheet, "rect.a"), "fill:red");
        // The declaration parser gets the same tail after a complete declaration and must keep
        // that declaration.
        EXPECT_EQ(Written(standin::svg::ParseDeclarations("fill:red;" + tail).declarations),
                  "fill:red");
    }
}

// A style attribute's declarations in order, with the same recovery as a
// rule's.
TEST(SvgStyleSheet, ParsesAStyleAttribute) {
    struct Case {
        const char* style;
        const char* declarations;
    };
    // Spaces around the colon and the value are trimmed, the property is lowered, an empty value
    // is kept, and a braced block inside the attribute is dropped together with what it holds.
    const std::vector<Case> cases = {
        {"fill:red; stroke : blue ", "fill:red; stroke:blue"},
        {"fill:red!important;fill:blue", "fill:red!; fill:blue"},
        {"Fill:Red", "fill:Red"},
        {"fill:;stroke:blue", "fill:; stroke:blue"},
        {"fill:red;junk;stroke:blue", "fill:red; stroke:blue"},
        {"fill:url(\"a;b\");font-family:'c;d'", "fill:url(\"a;b\"); font-family:'c;d'"},
        {"/* c */fill/* c */:/* c */red/* c */", "fill:red"},
        {"fill:red;{stroke:blue};opacity:0.5", "fill:red; opacity:0.5"},
        {"fill:red;.a{stroke:blue}opacity:0.5", "fill:red; opacity:0.5"},
        {"", ""},
        {"fill", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Only the declarations member of the result is compared, rendered the same way as for
        // sheets.
        EXPECT_EQ(Written(standin::svg::ParseDeclarations(c.style).declarations), c.declarations);
    }
}

}  // namespace
