/*
 * Opens one page full of content the host does not draw and checks three things about saving it.
 * An unchanged document writes back byte for byte, apart from one added namespace declaration, and
 * reopens to the same form. Edited and new art is written in place while everything else in the
 * file survives verbatim. Edits the file cannot represent make the save fail with a message before
 * the file on disk is touched. Each test builds its own SvgScene, finds art through the source's
 * origin table and ends with ExpectNoViolations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DocumentForm.h"
#include "SvgScene.h"
#include "SvgSource.h"

// Saving a document read from a file writes back what the host does not
// draw, in its place, and the art as the document now has it.
namespace {

using storetest::kCall;
using svgtest::SvgScene;

// A page as other programs write it, with what the host does not draw.
const std::string kPage = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<!-- made elsewhere -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:x="urn:other" width="200pt" height="100pt" viewBox="0 0 200 100" x:version="7">
  <title>page</title>
  <style><![CDATA[ .bar{fill:#000} ]]></style>
  <defs>
    <linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
    <filter id="f"><feGaussianBlur stdDeviation="1"/></filter>
    <clipPath id="c"><rect width="100" height="50"/></clipPath>
    <symbol id="s" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/></symbol>
    <marker id="m" markerWidth="4" markerHeight="4"><path d="M0 0 L4 2 L0 4 Z"/></marker>
  </defs>
  <!-- the bars -->
  <g id="bars" clip-path="url(#c)" transform="translate(10 10)">
    <rect id="b1" class="bar" x="0" y="0" width="2" height="40"/>
    <rect id="b2" class="bar" x="4" y="0" width="4" height="40" x:note="kept"/>
  </g>
  <g id="other"><rect width="1" height="1"/></g>
  <circle id="dot" cx="150" cy="50" r="10" fill="url(#g)" filter="url(#f)"/>
  <image id="pic" x="120" y="70" width="8" height="8" xlink:href="data:image/png;base64,iVBORw0KGgo="/>
  <use id="u" xlink:href="#s" x="170" y="10" width="20" height="20"/>
  <path id="arrow" d="M100 90 L140 90" stroke="#000" marker-end="url(#m)"/>
  <x:thing x:a="1"><x:inner>text &amp; more</x:inner></x:thing>
  <foreignObject x="0" y="80" width="50" height="20"><p xmlns="http://www.w3.org/1999/xhtml">hi</p></foreignObject>
  <?app data?>
  <text x="10" y="95" font-size="8">a  &lt;b&gt;</text>
</svg>
)svg";

// The page as the host saves it unchanged: its own namespace declared.
std::string SavedUnchanged() {
    // The expected declaration is spliced in directly after the xmlns:x attribute on the root,
    // where the saved root carries it; every other character must match kPage exactly.
    std::string saved = kPage;
    const std::string root = R"( xmlns:x="urn:other")";
    saved.insert(saved.find(root) + root.size(), R"( xmlns:strivelo="urn:x-strivelo:svg")");
    return saved;
}

// The art the element of that id drew.
host::Art ArtOf(const SvgScene& scene, standin::DocumentId document, const std::string& id) {
    // The cast is to a reference, so a document whose source is not an SvgSource throws
    // std::bad_cast here rather than yielding null.
    const auto& source =
        dynamic_cast<const standin::SvgSource&>(*scene.store.Document(document).source);
    // The element's node is found by id, and then the origin table is scanned for the token whose
    // origin is that node in the element role.
    const standin::svg::NodeIndex node = source.Tree().FindId(id);
    for (const auto& [token, origin] : source.origins) {
        // Art derived from the same node, drawn through a use or as a clip, has another role and
        // is skipped.
        if (origin.node == node && origin.role == standin::SvgSource::Role::kElement) {
            return host::Art{token};
        }
    }
    // With no match, a non-fatal failure is recorded and a default Art is returned, so the calling
    // test keeps running and fails further on.
    ADD_FAILURE() << "no art of #" << id;
    return {};
}

// The art of the file the element drew elsewhere (through a use, as a clip).
std::vector<host::Art> DerivedArt(const SvgScene& scene, standin::DocumentId document) {
    const auto& source =
        dynamic_cast<const standin::SvgSource&>(*scene.store.Document(document).source);
    std::vector<host::Art> derived;
    // Every token whose origin has the derived role is collected, in the order the origins
    // container yields them.
    for (const auto& [token, origin] : source.origins) {
        if (origin.role == standin::SvgSource::Role::kDerived) {
            derived.push_back(host::Art{token});
        }
    }
    return derived;
}

TEST(SvgKeeps, WritesAnUnchangedFileBackAsItWas) {
    SvgScene scene;
    // A null id means the text did not open, and the assert ends the test there.
    const standin::DocumentId opened = scene.OpenText(kPage);
    ASSERT_TRUE(opened);
    const std::string saved = ReadFile(scene.Save(opened, "saved.svg"));
    // The saved file is expected to be kPage plus one namespace declaration, with nothing
    // reordered or reformatted.
    EXPECT_EQ(saved, SavedUnchanged());
    // Reopening the saved file and comparing forms checks that the save lost nothing the host
    // reads; FirstDifference returns an empty string when the two forms agree.
    const standin::DocumentId again = scene.Open(scene.folder / "saved.svg").document;
    EXPECT_EQ(documentform::FirstDifference(documentform::FormOf(scene.store, opened),
                                            documentform::FormOf(scene.store, again)),
              "");
    // Saving the reopened document must reproduce the first save exactly, so a second round trip
    // adds nothing, not even a second namespace declaration.
    EXPECT_EQ(ReadFile(scene.Save(again, "again.svg")), saved);
    scene.ExpectNoViolations();
}

TEST(SvgKeeps, WritesChangedAndNewArtWhereTheDocumentHasIt) {
    SvgScene scene;
    const standin::DocumentId opened = scene.OpenText(kPage);
    ASSERT_TRUE(opened);
    const host::Art b1 = ArtOf(scene, opened, "b1");
    const host::Art b2 = ArtOf(scene, opened, "b2");
    // A tag changes no geometry but still counts as a change to b1, so b1 must be rewritten as
    // well.
    EXPECT_EQ(scene.store.SetTag(kCall, b1, "k", {"string", "v"}), host::kNoError);
    // Segments 2 and 3 of b2 get anchors one unit further in h, and their handles are collapsed
    // onto the anchors so the edges stay straight lines.
    std::vector<host::PathSegment> wider = scene.Record(b2).segments;
    wider[2].anchor.h += 1;
    wider[3].anchor.h += 1;
    wider[2].in = wider[2].out = wider[2].anchor;
    wider[3].in = wider[3].out = wider[3].anchor;
    // The edited list replaces b2's segments starting at index 0.
    EXPECT_EQ(scene.store.SetSegments(kCall, b2, 0, wider), host::kNoError);
    // New art goes into the group of the document's first layer; the new rectangle has no element
    // in the file and must be written as a new one.
    const host::Art layer = scene.store.PeekLayer(scene.store.Document(opened).layers.at(0))->group;
    scene.MakePath(layer, storetest::Rectangle(50, 10, 52, 30));
    const std::string saved = ReadFile(scene.Save(opened, "saved.svg"));
    // What the host does not draw stays as it was, and the ids of changed art.
    for (const std::string kept :
         {"<!-- the bars -->", "<![CDATA[ .bar{fill:#000} ]]>",
          R"(<filter id="f"><feGaussianBlur stdDeviation="1"/></filter>)",
          R"(<x:thing x:a="1"><x:inner>text &amp; more</x:inner></x:thing>)",
          R"(<p xmlns="http://www.w3.org/1999/xhtml">hi</p>)",
          R"(xlink:href="data:image/png;base64,iVBORw0KGgo=")",
          R"(<use id="u" xlink:href="#s" x="170" y="10" width="20" height="20"/>)", "<?app data?>",
          R"(<path id="b1" class="bar")", R"(<path id="b2" class="bar" x:note="kept")"}) {
        // Each fragment must appear verbatim, and the whole saved text is printed on failure. The
        // last two fragments show that changed rects are written as path elements that keep id,
        // class and b2's foreign attribute, in that order.
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    }
    // The sheet would paint over attributes: the changed art says its paint
    // in its style.
    EXPECT_NE(saved.find("fill:#000000;"), std::string::npos) << saved;
    // A fill attribute would lose to the sheet's .bar rule, so finding one means the saved file
    // would show a different paint than the document has.
    EXPECT_EQ(saved.find(R"(fill="#000000")"), std::string::npos) << saved;
    // Reading the saved file back must give the edited document's form, new rectangle included.
    const standin::DocumentId again = scene.Open(scene.folder / "saved.svg").document;
    EXPECT_EQ(documentform::FirstDifference(documentform::FormOf(scene.store, opened),
                                            documentform::FormOf(scene.store, again)),
              "");
    scene.ExpectNoViolations();
}

// What the file cannot keep is refused before anything is written.
TEST(SvgKeeps, RefusesWhatTheFileCannotKeep) {
    // Each case names a change, applies it to a freshly opened document and gives a fragment that
    // the save's error text must contain.
    struct Case {
        const char* what;
        std::function<void(SvgScene&, standin::DocumentId)> change;
        std::string error;
    };
    // The segment's anchor is shifted one unit in h and both handles are set to the new anchor, so
    // any path this is applied to changes shape.
    const auto move = [](host::PathSegment segment) {
        segment.anchor.h += 1;
        segment.in = segment.out = segment.anchor;
        return segment;
    };
    const Case cases[] = {
        {"art a use draws, changed",
         [&](SvgScene& s, standin::DocumentId id) {
             // Of the derived art, only paths that are not clip masks are edited, so this case
             // leaves the clip alone.
             for (const host::Art art : DerivedArt(s, id)) {
                 if (s.Record(art).type == host::ArtType::kPath && !s.Record(art).clipMask) {
                     const host::PathSegment moved = move(s.Record(art).segments[0]);
                     EXPECT_EQ(s.store.SetSegments(kCall, art, 0, {&moved, 1}), host::kNoError);
                 }
             }
         },
         "drawn through a <use> or as a clip"},
        {"art a use draws, removed",
         [&](SvgScene& s, standin::DocumentId id) {
             for (const host::Art art : DerivedArt(s, id)) {
                 if (s.Record(art).type == host::ArtType::kPath && !s.Record(art).clipMask) {
                     // Derived art exists only through its shared definition in the file, and
                     // disposing it is reported as removed.
                     EXPECT_EQ(s.store.DisposeArt(kCall, art), host::kNoError);
                 }
             }
         },
         "was removed"},
        {"a clip changed",
         [&](SvgScene& s, standin::DocumentId id) {
             // The first child of the bars clip group is its clip mask, built from the clipPath's
             // rect.
             const host::Art mask = s.Children(ArtOf(s, id, "bars")).at(0);
             const host::PathSegment moved = move(s.Record(mask).segments[0]);
             EXPECT_EQ(s.store.SetSegments(kCall, mask, 0, {&moved, 1}), host::kNoError);
         },
         "drawn through a <use> or as a clip"},
        {"a group moved into another",
         [&](SvgScene& s, standin::DocumentId id) {
             // Reordering bars inside other would change how the file's elements nest.
             EXPECT_EQ(s.store.ReorderArt(kCall, ArtOf(s, id, "bars"),
                                          host::PaintOrder::kInsideOnTop, ArtOf(s, id, "other")),
                       host::kNoError);
         },
         "moved into another element"},
        {"the file's own layer hidden",
         [&](SvgScene& s, standin::DocumentId id) {
             // The first layer stands for the file itself; hiding it through its visible field is
             // one of the layer changes the save refuses.
             EXPECT_EQ(s.store.SetLayerFlag(kCall, s.store.Document(id).layers.at(0),
                                            &standin::LayerRecord::visible, false),
                       host::kNoError);
         },
         "renamed, hidden or locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SvgScene scene;
        const standin::DocumentId opened = scene.OpenText(kPage);
        ASSERT_TRUE(opened);
        c.change(scene, opened);
        const std::string path = scene.folder / "in.svg";
        // SaveSvgDocument is called directly because it returns the error text; an empty string
        // would fail the find below.
        const std::string error = standin::SaveSvgDocument(scene.store, scene.fonts, opened, path);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The file at the path must still read exactly as the page, which shows the refusal came
        // before any byte was written.
        EXPECT_EQ(ReadFile(path), kPage);
        scene.ExpectNoViolations();
    }
}

}  // namespace
