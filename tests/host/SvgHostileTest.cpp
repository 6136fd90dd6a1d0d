/*
 * Feeds the SVG reader files that break XML or SVG rules or pass its limits, and files that sit
 * exactly at those limits. A failing file must give an error containing an expected piece and
 * leave the store as the scene made it, with the scene's own document the only open one and still
 * current. Limits come from host constants such as kMaxSvgNestingDepth, kMaxSvgAttributes and
 * kMaxSvgFileBytes, or from a smaller SvgLimits set by a case, so most limits are tested once just
 * past their value and once at it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SvgScene.h"

namespace {

using svgtest::SvgScene;

// Declares the prefix s: used by the host's own attributes and elements, such as s:fill, s:art and
// s:tag; each case puts it on the element that uses it.
constexpr const char* kOwn = R"(xmlns:s="urn:x-strivelo:svg")";

// The same wrapper as the reader tests but with a 10 by 10 root; cases that test the root pass
// their own attributes.
std::string File(const std::string& body, const std::string& root = R"(width="10" height="10")") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + root + ">" + body + "</svg>";
}

// Builds long input by concatenation; zero times gives an empty string.
std::string Repeat(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// As many attributes on one element, a1="1" a2="1" ...
std::string Attributes(std::size_t count) {
    std::string attributes;
    for (std::size_t i = 1; i <= count; ++i) {
        // Each attribute begins with a space, so the result can follow an element name directly.
        attributes += " a" + std::to_string(i) + "=\"1\"";
    }
    return attributes;
}

// The file opens nothing: the scene's own document stays the only one, and
// current.
void ExpectNothingOpened(const SvgScene& scene, const standin::SvgOpened& opened) {
    // The failed open returns no document id.
    EXPECT_FALSE(opened.document);
    // The scene keeps its own document open, so the list must hold that one and nothing else.
    EXPECT_EQ(scene.store.OpenDocuments(), std::vector<standin::DocumentId>{scene.document});
    EXPECT_EQ(scene.store.Current(), scene.document);
}

// Files that break the rules or the limits fail with a message naming the
// problem, and open nothing.
TEST(SvgHostile, FailsCleanlyAndOpensNothing) {
    // error is a piece of the message, and limits stays {} unless a case narrows one.
    struct Case {
        const char* what;
        std::string file;
        std::string error;  // a part of the message
        standin::SvgLimits limits = {};
    };
    // The three levels would expand to 8 × 6 = 48 copies of "lol"; the case expects the message to
    // name the reference &lol; rather than any size.
    const std::string laughs = R"(<!DOCTYPE svg [<!ENTITY lol "lol">)"
                               R"(<!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)"
                               R"(<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>)";
    // The <svg> root counts as one nesting level, so kMaxSvgNestingDepth groups inside it go one
    // past the limit, and a depth of 100000 under <defs> fails even though nothing there draws.
    // 1e39 is past a float's largest value; scale(1e30) with a width of 1e10 keeps each number in
    // range but multiplies to 1e40. Offset 2 in "M NaN 0" counts from 0 to the N. Strings with NUL
    // bytes get explicit lengths, 17 and 7, because a C string would end at the first NUL.
    const std::vector<Case> cases = {
        {"a billion laughs", laughs + File("<text>&lol3;</text>"), "the entity reference &lol;"},
        {"an external entity",
         R"(<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)" + File("<text>&x;</text>"),
         "the entity reference &x;"},
        {"an entity in an attribute",
         R"(<!DOCTYPE svg [<!ENTITY w "10">]>)" + File(R"(<rect width="&w;" height="1"/>)"),
         "the entity reference &w;"},
        {"an undeclared entity", File("<text>&nbsp;</text>"), "the entity reference &nbsp;"},
        {"a parameter entity",
         R"(<!DOCTYPE svg [<!ENTITY % p SYSTEM "file:///etc/passwd"> %p;]>)" + File(""),
         "not well-formed XML"},
        {"elements nested one deeper than the limit",
         File(Repeat("<g>", host::kMaxSvgNestingDepth) + Repeat("</g>", host::kMaxSvgNestingDepth)),
         "elements nested deeper than 256"},
        {"elements nested a hundred thousand deep where nothing is read",
         File(Repeat("<defs>", 100000) + Repeat("</defs>", 100000)),
         "elements nested deeper than 256"},
        {"a number past a float's range", File(R"(<rect width="1e39" height="1"/>)"),
         R"(width="1e39": not a length)"},
        {"coordinates past the host's range",
         File(R"(<rect transform='scale(1e30)' width="1e10" height="1"/>)"),
         "a value out of the host's range"},
        {"a long value, shown by its start",
         File(R"(<rect height="1" width=")" + std::string(10000, '9') + R"("/>)"),
         R"(width=")" + std::string(40, '9') + R"(...": not a length)"},
        {"NaN for a length", File(R"(<rect width="NaN" height="1"/>)"),
         R"(width="NaN": not a length)"},
        {"NaN in path data", File(R"(<path d="M NaN 0"/>)"),
         "path data at offset 2: a number missing or out of range"},
        {"infinity in a transform", File(R"(<g transform='scale(inf)'/>)"),
         "transform=\"scale(inf)\": not a transform list"},
        {"a page without a size", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)",
         "the page has no size"},
        {"a page of negative size", File("", R"(width="-5" height="10")"),
         R"(width="-5": not a positive length)"},
        {"a colour the reader does not know",
         File(R"(<rect fill="dark-blue" width="1" height="1"/>)"),
         R"(fill="dark-blue": not a colour the reader takes)"},
        {"a length relative to the font", File(R"(<rect width="5em" height="1"/>)"),
         R"(width="5em": not a length)"},
        {"a rect of negative size", File(R"(<rect width="-1" height="1"/>)"),
         "a rect of negative size"},
        {"a negative stroke width", File(R"(<line stroke-width="-1"/>)"),
         R"(stroke-width="-1": not a length of zero or more)"},
        {"more dash lengths than the host holds",
         File(R"(<line stroke-dasharray="1 2 3 4 5 6 7"/>)"), "not a list of at most 6 lengths"},
        {"a path of more segments than the host holds",
         File(R"(<polyline points=")" + Repeat("1 1 ", 32001) + R"("/>)"),
         "a path of more than 32000 segments"},
        {"path data of more segments than the host holds",
         File(R"(<path d="M0 0)" + Repeat(" L1 1", 32000) + R"("/>)"), "more than 32000 segments"},
        {"a tag without a name", File(R"(<g )" + std::string(kOwn) + R"(><s:tag value="v"/></g>)"),
         "a tag without a name"},
        {"a paint the host does not have",
         File(R"(<rect )" + std::string(kOwn) + R"( s:fill="purple 1" width="1" height="1"/>)"),
         R"(fill="purple 1": not a paint of the host's)"},
        {"a custom colour that is not defined",
         File(R"(<rect )" + std::string(kOwn) + R"( s:fill="custom 0 0.5" width="1" height="1"/>)"),
         "not a paint of the host's"},
        {"a compound path's path of several subpaths",
         File(R"(<path )" + std::string(kOwn) +
              R"( s:art="compound-path"><s:path d="M0 0 L1 1 Z z"/></path>)"),
         "a path of a compound path with several subpaths"},
        {"no XML", "barcode", "not well-formed XML"},
        {"an empty file", "", "the file is empty"},
        {"bytes that the declared encoding cannot read",
         R"(<?xml version="1.0" encoding="Shift_JIS"?>)" +
             File(std::string("<text>\x82\x00\x00\x00</text>", 17)),
         "not well-formed XML"},
        {"binary bytes", std::string("\x00\xff\xfe<svg", 7), "not well-formed XML"},
        {"a cut file", File("<rect").substr(0, 60), "not well-formed XML"},
        {"another root element", "<html/>", "the root element <html> is no <svg>"},
        {"more segments than allowed",
         File(R"(<rect width="1" height="1"/><rect width="1" height="1"/><line/>)"),
         "more than 8 segments",
         {.segments = 8}},
        {"more art than allowed", File("<g/><g/><g/>"), "more than 2 pieces of art", {.art = 2}},
        {"a use of the group it is in", File(R"(<g id="a"><use href="#a"/></g>)"),
         "a <use> of an element it is in"},
        {"uses of each other",
         File(R"(<defs><g id="a"><use href="#b"/></g><g id="b"><use href="#a"/></g></defs>)"
              R"(<use href="#a"/>)"),
         "a <use> that uses itself through other uses"},
        {"uses that double at every step, past the art limit",
         File([] {
             // u0 is one rect and each u i uses u i-1 twice, so u i holds 2^i rects and the final
             // use of u40 would make about 10^12; the reader has to stop at the art limit of 1000
             // set for this case.
             std::string body = R"(<defs><rect id="u0" width="1" height="1"/>)";
             for (int i = 1; i <= 40; ++i) {
                 const std::string before = "#u" + std::to_string(i - 1);
                 body += "<g id=\"u" + std::to_string(i) + "\"><use href=\"" + before +
                         "\"/><use href=\"" + before + "\"/></g>";
             }
             return body + R"(</defs><use href="#u40"/>)";
         }()),
         "more than 1000 pieces of art",
         {.art = 1000}},
        {"a transform in a style",
         File(R"svg(<rect style="transform:scale(2)" width="1" height="1"/>)svg"),
         "a transform in a style is not read"},
        {"an element of more attributes than the host takes, named with its line",
         File("\n\n<rect" + Attributes(host::kMaxSvgAttributes + 1) + "/>"),
         "line 3: <rect> has more than 10000 attributes"},
        {"four hundred thousand attributes, refused before they are parsed",
         File("<g" + Attributes(400'000) + "/>"), "line 1: <g> has more than 10000 attributes"},
        {"more attributes than allowed",
         File(R"(<g id="a" class="b"><rect id="a" class="b" width="1" height="1"/></g>)"),
         "line 1: <rect> has more than 3 attributes",
         {.attributes = 3}},
        {"a larger file than allowed",
         File(Repeat(" ", 100)),
         "larger than 100 bytes",
         {.fileBytes = 100}},
    };
    // Each case opens from text under its own limits; the check is a substring match, so the
    // message may carry more context around the expected piece.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SvgScene scene;
        const standin::SvgOpened opened = scene.OpenFile(c.file, c.limits);
        // When the piece is missing, the whole message is printed.
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << opened.error;
        ExpectNothingOpened(scene, opened);
        scene.ExpectNoViolations();
    }
}

// Within the limits, files load; a missing attribute takes SVG's initial
// value.
TEST(SvgHostile, LoadsUpToTheLimits) {
    struct Case {
        const char* what;
        std::string file;
        std::size_t art;  // of the first layer
        standin::SvgLimits limits = {};
    };
    // kMaxSvgNestingDepth - 1 groups plus the root reach the depth limit exactly, and two rects of
    // four segments each meet a limit of 8. The DOCTYPE, comments, processing instructions, CDATA
    // and quoted values carry equals signs that are not attributes, while each real element holds
    // at most three. 100 - File("").size() spaces make the file exactly 100 bytes. Of the six bare
    // shapes, the rect has width 0 and draws nothing, which leaves 5.
    const std::vector<Case> cases = {
        {"elements nested to the limit",
         File(Repeat("<g>", host::kMaxSvgNestingDepth - 1) +
              Repeat("</g>", host::kMaxSvgNestingDepth - 1)),
         1},
        {"as many segments as allowed",
         File(R"(<rect width="1" height="1"/><rect width="1" height="1"/>)"),
         2,
         {.segments = 8}},
        {"as much art as allowed", File("<g/><g/>"), 2, {.art = 2}},
        {"as many attributes as allowed, with equals signs in values and markup",
         R"(<!DOCTYPE svg PUBLIC "-//a=b=c=d//EN" 'x=y=z>.dtd' [<!-- a=b=c=d> --><?pi a=b=c=d?>]>)" +
             File(R"(<!-- <g a="1" b="2" c="3" d="4"> --><?pi a="1" b="2" c="3" d="4"?>)"
                  R"(<g id="a=b=c=d" class='x="y"=z'><rect width="1" height="1" id="p=q"/>)"
                  R"(<desc><![CDATA[<g a="1" b="2" c="3" d="4">]]></desc></g>)"),
         1,
         {.attributes = 3}},
        {"a file as large as allowed",
         File(Repeat(" ", 100 - File("").size())),
         0,
         {.fileBytes = 100}},
        {"a path of as many segments as the host holds",
         File(R"(<polyline points=")" + Repeat("1 1 ", 32000) + R"("/>)"), 1},
        {"shapes without their attributes", File("<rect/><line/><polyline/><path/><text/><image/>"),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SvgScene scene;
        const standin::SvgOpened opened = scene.OpenFile(c.file, c.limits);
        // ASSERT ends the case on an error, so TopArt is never asked for a document that was not
        // opened.
        ASSERT_EQ(opened.error, "");
        EXPECT_EQ(scene.TopArt(opened.document).size(), c.art);
        scene.ExpectNoViolations();
    }
}

// Ten megabytes of paths load as as many paths.
TEST(SvgHostile, LoadsTenMegabytesOfPaths) {
    SvgScene scene;
    // One path of a moveto and 50 lines; the same element is repeated to fill the file.
    const std::string path = R"(<path d="M0 0)" + Repeat(" L1 1 L2 0", 25) + R"("/>)";
    constexpr std::size_t kFileBytes = 10'000'000;
    // As many whole copies as fit in 10 000 000 bytes; the root's few bytes come on top.
    const std::size_t paths = kFileBytes / path.size();
    const standin::SvgOpened opened = scene.OpenFile(File(Repeat(path, paths)));
    ASSERT_EQ(opened.error, "");
    // Each path element is one top art, so nothing may be merged or dropped.
    EXPECT_EQ(scene.TopArt(opened.document).size(), paths);
    scene.ExpectNoViolations();
}

// The policy's file size: a file of that size is read, one byte more is
// refused before it is parsed.
TEST(SvgHostile, ReadsFilesUpToTheLargestSize) {
    SvgScene scene;
    const std::string start = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1">)";
    const std::string end = "</svg>";
    const std::string filler = Repeat(" ", 1000) + "<desc/>";
    std::string file = start;
    // Adds fillers of 1007 bytes each while one more still leaves room for the closing tag.
    while (file.size() + filler.size() + end.size() <= host::kMaxSvgFileBytes) {
        file += filler;
    }
    // Pads with spaces so that the file, closing tag included, is exactly kMaxSvgFileBytes long.
    file += std::string(host::kMaxSvgFileBytes - file.size() - end.size(), ' ') + end;
    const std::string path = scene.folder / "largest.svg";
    WriteFile(path, file);
    const standin::SvgOpened opened = scene.Open(path);
    ASSERT_EQ(opened.error, "");
    // Closes the first document so the second open is judged on its own.
    scene.store.Close(opened.document);
    // resize_file pads with a zero byte, which parsed as XML would give a different error, so the
    // exact message shows the refusal came from the size.
    std::filesystem::resize_file(path, host::kMaxSvgFileBytes + 1);
    const standin::SvgOpened tooLarge = scene.Open(path);
    EXPECT_EQ(tooLarge.error, "the file is larger than 67108864 bytes");
    ExpectNothingOpened(scene, tooLarge);
    scene.ExpectNoViolations();
}

}  // namespace
