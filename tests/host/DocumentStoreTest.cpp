/*
 * Tests a document store of layered art and a text engine that edits the store's text frames. The
 * tests cover placing and reordering art, walking siblings, refusing bad calls, bounds, revisions,
 * undo, selection, message change tracking, handle staleness, several documents, text features and
 * outlines. Each case builds a fresh StoreScene, so no state crosses cases. Names maps the short
 * names a case uses to art handles. Place makes art from Placement steps in order, and Names::Tree
 * renders a layer's art as text for comparison. Nearly every case ends by requiring that the scene
 * recorded no violation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreScene.h"
#include "document/TextEngine.h"

namespace {

using standin::ViolationKind;
using storetest::Corner;
using storetest::kCall;
using storetest::Rectangle;
using storetest::StoreScene;

// Art named by the tests, and the layer's group as "layer".
class Names {
public:
    // The map starts with "layer" bound to the scene's layer group, so any Placement step can use
    // "layer" as the art it places by. The scene is held by reference, so a Names must not outlive
    // its scene.
    explicit Names(StoreScene& scene) : scene_(scene) { art_["layer"] = scene.LayerGroup(); }

    // at() throws std::out_of_range for a name never added. A mistyped name in a case therefore
    // fails the test instead of yielding an empty handle.
    host::Art operator[](const std::string& name) const { return art_.at(name); }
    // Add overwrites an earlier binding of the same name. Place calls it once for each art it
    // makes.
    void Add(const std::string& name, host::Art art) { art_[name] = art; }

    // The children of the art by name, a container with its own in brackets;
    // walked, as the host's suites find them: the first child, then each
    // one's next sibling.
    std::string Tree(host::Art art, bool walked = false) const {
        // For a layer holding path a and group g that holds d and e, the result is "a g(d e)".
        // Each name after the first is preceded by one space.
        std::string text;
        // With walked set, the children come from following NextSibling. Otherwise they come from
        // the scene's children vector. The tests compare both renderings, so the store's sibling
        // links must agree with its child lists.
        for (const host::Art child : walked ? Walk(art) : scene_.Children(art)) {
            text += (text.empty() ? "" : " ") + NameOf(child);
            // Only kGroup art recurses in brackets. A compound path prints as a plain name even
            // when it holds paths.
            if (scene_.Record(child).type == host::ArtType::kGroup) {
                text += "(" + Tree(child, walked) + ")";
            }
        }
        return text;
    }

private:
    // The walk starts at the first held child and follows NextSibling until it returns an empty
    // handle. A container with no children starts from a default Art and yields an empty list.
    std::vector<host::Art> Walk(host::Art art) const {
        std::vector<host::Art> children;
        const std::vector<host::Art>& held = scene_.Record(art).children;
        for (host::Art child = held.empty() ? host::Art{} : held.front(); child;
             child = scene_.store.NextSibling(child)) {
            children.push_back(child);
        }
        return children;
    }

    // Reverse lookup by linear scan. Art the test never named, such as an outline made by the
    // store, renders as "?". If two names share a handle, the alphabetically first wins because
    // the map is ordered.
    std::string NameOf(host::Art art) const {
        for (const auto& [name, named] : art_) {
            if (named == art) {
                return name;
            }
        }
        return "?";
    }

    // Not owned. The scene must outlive this object.
    StoreScene& scene_;
    // Ordered by name, which decides which name NameOf finds first when names share a handle.
    std::map<std::string, host::Art> art_;
};

// One step of building a scene. Make art of this type at this paint order relative to the art
// named by, then register it under name. The name in by must be "layer" or a name made by an
// earlier step.
struct Placement {
    const char* name;
    host::ArtType type;
    host::PaintOrder order;
    const char* by;
};

// Short aliases keep the case tables to one row per step.
constexpr host::ArtType kPath = host::ArtType::kPath;
constexpr host::ArtType kGroup = host::ArtType::kGroup;
constexpr host::PaintOrder kOnTop = host::PaintOrder::kInsideOnTop;
constexpr host::PaintOrder kAbove = host::PaintOrder::kAbove;
constexpr host::PaintOrder kBelow = host::PaintOrder::kBelow;

// Steps run in list order, so a step may refer to any art made before it. An unknown by throws
// from Names::operator[] before any store call is made.
void Place(StoreScene& scene, Names& names, const std::vector<Placement>& steps) {
    for (const Placement& step : steps) {
        names.Add(step.name, scene.Make(step.type, step.order, names[step.by]));
    }
}

// Children are kept back to front: "inside, on top" appends, "above" puts
// the art directly after the other, "below" directly before it.
TEST(DocumentStore, PlacesNewArtInPaintOrder) {
    // Each case holds the steps and the rendering the layer must show after them.
    struct Case {
        const char* what;
        std::vector<Placement> steps;
        std::string tree;
    };
    // Trace of "above goes directly after": a and b are appended, giving "a b". Then c is placed
    // above a, so it lands right after a: "a c b". "below goes directly before" reaches the same
    // order by inserting before b.
    const Case cases[] = {
        {"inside on top appends",
         {{"a", kPath, kOnTop, "layer"},
          {"b", kPath, kOnTop, "layer"},
          {"c", kPath, kOnTop, "layer"}},
         "a b c"},
        {"above goes directly after",
         {{"a", kPath, kOnTop, "layer"}, {"b", kPath, kOnTop, "layer"}, {"c", kPath, kAbove, "a"}},
         "a c b"},
        {"above the last is on top",
         {{"a", kPath, kOnTop, "layer"}, {"b", kPath, kOnTop, "layer"}, {"c", kPath, kAbove, "b"}},
         "a b c"},
        {"below goes directly before",
         {{"a", kPath, kOnTop, "layer"}, {"b", kPath, kOnTop, "layer"}, {"c", kPath, kBelow, "b"}},
         "a c b"},
        {"inside a group",
         {{"g", kGroup, kOnTop, "layer"},
          {"a", kPath, kOnTop, "g"},
          {"b", kPath, kOnTop, "layer"},
          {"c", kPath, kOnTop, "g"}},
         "g(a c) b"},
        {"above art in a group stays in the group",
         {{"g", kGroup, kOnTop, "layer"},
          {"a", kPath, kOnTop, "g"},
          {"b", kPath, kOnTop, "g"},
          {"c", kPath, kAbove, "a"}},
         "g(a c b)"},
    };
    // A new scene per case keeps handles and art from one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        Place(scene, names, c.steps);
        EXPECT_EQ(names.Tree(names["layer"]), c.tree);
        for (const Placement& step : c.steps) {
            // New art is either inside the art it was placed by (on top inside a container) or a
            // sibling of it (above or below). Its parent is therefore one of those two.
            const host::Art parent = scene.Record(names[step.name]).parent;
            EXPECT_TRUE(parent == names[step.by] || parent == scene.Record(names[step.by]).parent);
        }
        // Besides the tree shape, no placement may have recorded a violation.
        scene.ExpectNoViolations();
    }
}

// "a b c g(d e)".
const std::vector<Placement> kSample = {
    {"a", kPath, kOnTop, "layer"},  {"b", kPath, kOnTop, "layer"}, {"c", kPath, kOnTop, "layer"},
    {"g", kGroup, kOnTop, "layer"}, {"d", kPath, kOnTop, "g"},     {"e", kPath, kOnTop, "g"},
};

// ReorderArt moves art within or across containers, and a group carries its children along. Every
// case starts from kSample, "a b c g(d e)".
TEST(DocumentStore, ReordersArtWithWhatItHolds) {
    struct Case {
        const char* what;
        const char* art;
        host::PaintOrder order;
        const char* by;
        std::string tree;
    };
    // Trace of "above a later sibling": a is taken out, leaving "b c g(d e)", and reinserted right
    // after c, giving "b c a g(d e)". In "below the next sibling stays", a is already directly
    // before b, so nothing changes.
    const Case cases[] = {
        {"above a later sibling", "a", kAbove, "c", "b c a g(d e)"},
        {"above the next sibling", "a", kAbove, "b", "b a c g(d e)"},
        {"below the next sibling stays", "a", kBelow, "b", "a b c g(d e)"},
        {"below an earlier sibling", "c", kBelow, "a", "c a b g(d e)"},
        {"into a group, on top", "b", kOnTop, "g", "a c g(d e b)"},
        {"out of a group, above", "d", kAbove, "a", "a d b c g(e)"},
        {"a group with its art", "g", kBelow, "a", "g(d e) a b c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        Place(scene, names, kSample);
        // Every move in this table is valid, so each must answer kNoError.
        EXPECT_EQ(scene.store.ReorderArt(kCall, names[c.art], c.order, names[c.by]),
                  host::kNoError);
        EXPECT_EQ(names.Tree(names["layer"]), c.tree);
        // The moved art's parent pointer and that parent's child list must agree. The art must
        // appear among the children of the parent it names.
        const host::Art parent = scene.Record(names[c.art]).parent;
        EXPECT_NE(
            std::find(scene.Children(parent).begin(), scene.Children(parent).end(), names[c.art]),
            scene.Children(parent).end());
        scene.ExpectNoViolations();
    }
}

// Walking siblings follows every change of the paint order, also after the
// positions the store keeps have gone out of date.
TEST(DocumentStore, WalksSiblingsAfterEveryChange) {
    // change mutates a scene built from kSample. tree is the expected rendering by both the
    // sibling walk and the child vectors.
    struct Case {
        const char* what;
        std::function<void(StoreScene&, Names&)> change;
        std::string tree;
    };
    // Returns a closure holding its own copy of the steps, so each case's change is independent of
    // the temporary list it was built from.
    const auto place = [](std::vector<Placement> steps) {
        return [steps](StoreScene& s, Names& n) { Place(s, n, steps); };
    };
    // Captures by value, so the name pointers and order stay valid when the case runs later. The
    // move itself must succeed.
    const auto reorder = [](const char* art, host::PaintOrder order, const char* by) {
        return [=](StoreScene& s, Names& n) {
            EXPECT_EQ(s.store.ReorderArt(kCall, n[art], order, n[by]), host::kNoError);
        };
    };
    // Trace of "inserted twice in the middle": x above a gives "a x b c". Then y below c gives "a
    // x b y c". The walk must follow both insertions even though positions the store keeps shift
    // after each one.
    const Case cases[] = {
        {"inserted above the first", place({{"x", kPath, kAbove, "a"}}), "a x b c g(d e)"},
        {"inserted below the first", place({{"x", kPath, kBelow, "a"}}), "x a b c g(d e)"},
        {"inserted twice in the middle",
         place({{"x", kPath, kAbove, "a"}, {"y", kPath, kBelow, "c"}}), "a x b y c g(d e)"},
        {"appended", place({{"x", kPath, kOnTop, "layer"}}), "a b c g(d e) x"},
        {"disposed from the middle",
         [](StoreScene& s, Names& n) { EXPECT_EQ(s.store.DisposeArt(kCall, n["b"]), 0); },
         "a c g(d e)"},
        {"moved to the top", reorder("a", kAbove, "g"), "b c g(d e) a"},
        {"moved down", reorder("c", kBelow, "a"), "c a b g(d e)"},
        {"moved into a group", reorder("b", kBelow, "e"), "a c g(d b e)"},
        {"moved out of a group", reorder("e", kAbove, "a"), "a e b c g(d)"},
        {"undone",
         [](StoreScene& s, Names& n) {
             // Everything from here to UndoPress forms one press and is reverted as a whole.
             s.store.BeginPress();
             // The order is now "x a b c g(d e)".
             Place(s, n, {{"x", kPath, kBelow, "a"}});
             // Disposing c leaves "x a b g(d e)".
             EXPECT_EQ(s.store.DisposeArt(kCall, n["c"]), 0);
             // Moving a into g leaves "x b g(d e a)", so b's next sibling is now g.
             EXPECT_EQ(s.store.ReorderArt(kCall, n["a"], kOnTop, n["g"]), 0);
             // Checked mid-press, so the walk is right before the undo too, not only after it.
             EXPECT_EQ(s.store.NextSibling(n["b"]), n["g"]);
             // The undo restores the sample, including c and a's old place. The expected tree is
             // the untouched sample.
             s.store.UndoPress();
             s.store.EndPress();
         },
         "a b c g(d e)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        Place(scene, names, kSample);
        // The walk must match the sample before any change, so a later mismatch is caused by the
        // change.
        EXPECT_EQ(names.Tree(names["layer"], true), "a b c g(d e)");
        c.change(scene, names);
        // The walk and the child vectors must both show the expected tree after the change.
        EXPECT_EQ(names.Tree(names["layer"], true), c.tree);
        EXPECT_EQ(names.Tree(names["layer"]), c.tree);
        // The layer's group has no sibling, so a walk from the layer group ends immediately.
        EXPECT_FALSE(scene.store.NextSibling(names["layer"]));
        scene.ExpectNoViolations();
    }
}

// A call the store treats as the caller's fault. act returns the store's answer, kind is the
// violation expected to be recorded, and answer is the expected error code.
struct Mistake {
    const char* what;
    std::function<host::Error(StoreScene&, Names&)> act;
    ViolationKind kind;
    host::Error answer;
};

// Each mistake is answered with the error and recorded once; the document
// stays as it was.
TEST(DocumentStore, RefusesMistakesAsViolations) {
    // The starting scene has a path a, a group g holding path d, and a compound path cp, all on
    // the layer.
    const std::vector<Placement> start = {
        {"a", kPath, kOnTop, "layer"},
        {"g", kGroup, kOnTop, "layer"},
        {"d", kPath, kOnTop, "g"},
        {"cp", host::ArtType::kCompoundPath, kOnTop, "layer"},
    };
    // Builds a NewArt call for one case. A null by passes a default Art, and the art made, if any,
    // is discarded.
    const auto make = [](host::ArtType type, host::PaintOrder order, const char* by) {
        return [type, order, by](StoreScene& s, Names& n) {
            host::Art art;
            return s.store.NewArt(kCall, type, order, by ? n[by] : host::Art{}, &art);
        };
    };
    // Each row differs from valid use in one respect. The loop requires exactly one violation for
    // every row.
    const Mistake cases[] = {
        {"new art by no art", make(kPath, kOnTop, nullptr), ViolationKind::kForeignHandle,
         host::kErrorBadHandle},
        {"new art inside a path", make(kPath, kOnTop, "a"), ViolationKind::kBadArgument,
         host::kErrorBadArgument},
        {"new art beside a layer's group", make(kPath, kAbove, "layer"),
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"a group into a compound path", make(kGroup, kOnTop, "cp"), ViolationKind::kBadArgument,
         host::kErrorBadArgument},
        {"text frame made as plain art", make(host::ArtType::kTextFrame, kOnTop, "layer"),
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"unknown paint order", make(kPath, host::PaintOrder{0}, "layer"),
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"group moved into art it holds",
         [](StoreScene& s, Names& n) { return s.store.ReorderArt(kCall, n["g"], kAbove, n["d"]); },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"art placed by itself",
         [](StoreScene& s, Names& n) { return s.store.ReorderArt(kCall, n["a"], kAbove, n["a"]); },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"layer's group disposed",
         [](StoreScene& s, Names& n) { return s.store.DisposeArt(kCall, n["layer"]); },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"disposed art disposed again",
         [](StoreScene& s, Names& n) {
             // The first dispose is valid and must record nothing, since the loop allows one
             // violation in total.
             s.store.DisposeArt(kCall, n["a"]);
             // The handle is now stale, so this is the one violation, recorded as kStaleHandle
             // with kErrorBadHandle.
             return s.store.DisposeArt(kCall, n["a"]);
         },
         ViolationKind::kStaleHandle, host::kErrorBadHandle},
        {"art inside a disposed group",
         [](StoreScene& s, Names& n) {
             // Disposing the group also ends the art it holds, so the inner path's handle becomes
             // stale too.
             s.store.DisposeArt(kCall, n["g"]);
             return s.store.SetSelected(kCall, n["d"], true);
         },
         ViolationKind::kStaleHandle, host::kErrorBadHandle},
        {"segments beyond the count",
         [](StoreScene& s, Names& n) {
             // Path a was made by Place with no segments set. Writing one segment at index 0
             // therefore runs past the count.
             const host::PathSegment segment = Corner(1, 2);
             // The segment span holds one element built from a single local.
             return s.store.SetSegments(kCall, n["a"], 0, {&segment, 1});
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"negative segment count",
         [](StoreScene& s, Names& n) { return s.store.SetSegmentCount(kCall, n["a"], -1); },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"opacity above 1",
         [](StoreScene& s, Names& n) { return s.store.SetOpacity(kCall, n["a"], 1.5); },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"unknown blend mode",
         [](StoreScene& s, Names& n) {
             // A value outside the blend modes the store accepts.
             return s.store.SetBlendMode(kCall, n["a"], host::BlendMode{16});
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"a paint's opacity above 1",
         [](StoreScene& s, Names& n) {
             // Only the stroke's opacity is out of range. The rest of the default style is valid,
             // so that field alone causes the refusal.
             host::PathStyle style = standin::DefaultPathStyle();
             style.stroke.opacity = 1.5f;
             return s.store.SetPathStyle(kCall, n["a"], style);
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"the selection set as how art prints",
         [](StoreScene& s, Names& n) {
             // The selected bit is refused through drawing attributes. Other tests change
             // selection with SetSelected.
             return s.store.SetDrawingAttributes(kCall, n["a"], host::kArtSelected,
                                                 host::kArtSelected);
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"a path made a clip group",
         [](StoreScene& s, Names& n) {
             // The clip group attribute is refused on a path.
             return s.store.SetDrawingAttributes(kCall, n["a"], host::kArtClipGroup,
                                                 host::kArtClipGroup);
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
        {"zoom beyond the range",
         [](StoreScene& s, Names&) {
             // at(0) takes the document's first view and would throw if it had none.
             const host::DocumentView view = s.store.Document(s.document).views.at(0);
             // Twice the maximum zoom is out of range whatever that maximum is.
             return s.store.SetViewZoom(kCall, view, host::kMaxViewZoom * 2);
         },
         ViolationKind::kBadArgument, host::kErrorBadArgument},
    };
    for (const Mistake& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        Place(scene, names, start);
        // The answer must match, and exactly one violation must be recorded. The whole list is
        // printed if the count differs.
        EXPECT_EQ(c.act(scene, names), c.answer);
        const auto& all = scene.violations.All();
        ASSERT_EQ(all.size(), 1u) << testing::PrintToString(all);
        EXPECT_EQ(all[0].kind, c.kind) << all[0];
        // The violation must carry the call identity passed in, so each one is tied to the call
        // that caused it.
        EXPECT_EQ(all[0].call, kCall);
    }
}

// Answers that are no mistake of the caller: art of another kind, a locked
// or hidden layer, a path too long. Nothing is recorded, nothing changes.
TEST(DocumentStore, AnswersErrorsThatAreNoMistake) {
    // Each case has an act whose error is a legitimate answer rather than a misuse.
    struct Case {
        const char* what;
        bool lock;  // the layer locked after the art was made
        std::function<host::Error(StoreScene&, Names&)> act;
        host::Error answer;
    };
    // A valid style, copied into the lambdas that need it.
    const host::PathStyle style = standin::DefaultPathStyle();
    const Case cases[] = {
        {"segments of a group", false,
         [](StoreScene& s, Names& n) { return s.store.SetSegmentCount(kCall, n["g"], 4); },
         host::kErrorWrongKind},
        {"style of a group", false,
         [style](StoreScene& s, Names& n) { return s.store.SetPathStyle(kCall, n["g"], style); },
         host::kErrorWrongKind},
        {"more segments than a path holds", false,
         [](StoreScene& s, Names& n) {
             // One past the store's segment limit is an answer (kErrorTooManySegments), not a
             // violation.
             return s.store.SetSegmentCount(kCall, n["a"], host::kMaxPathSegments + 1);
         },
         host::kErrorTooManySegments},
        {"new art on a locked layer", true,
         [](StoreScene& s, Names& n) {
             host::Art art;
             // NewArt into the layer's group once the layer is locked.
             return s.store.NewArt(kCall, kPath, kOnTop, n["layer"], &art);
         },
         host::kErrorLayerLockedOrHidden},
        {"segments on a locked layer", true,
         [](StoreScene& s, Names& n) { return s.store.SetSegmentCount(kCall, n["a"], 4); },
         host::kErrorLayerLockedOrHidden},
        {"style on a locked layer", true,
         [style](StoreScene& s, Names& n) { return s.store.SetPathStyle(kCall, n["a"], style); },
         host::kErrorLayerLockedOrHidden},
        {"art moved on a locked layer", true,
         [](StoreScene& s, Names& n) { return s.store.ReorderArt(kCall, n["a"], kAbove, n["g"]); },
         host::kErrorLayerLockedOrHidden},
        {"art disposed on a locked layer", true,
         [](StoreScene& s, Names& n) { return s.store.DisposeArt(kCall, n["a"]); },
         host::kErrorLayerLockedOrHidden},
        {"tag on a locked layer", true,
         [](StoreScene& s, Names& n) {
             // Tagging counts as an edit, so it is refused on a locked layer like segments and
             // style.
             return s.store.SetTag(kCall, n["a"], "Name", {"string", "value"});
         },
         host::kErrorLayerLockedOrHidden},
        {"selection on a locked layer", true,
         [](StoreScene& s, Names& n) { return s.store.SetSelected(kCall, n["a"], true); },
         host::kNoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        // The art is made before any lock, so locking affects only the act under test.
        Place(scene, names, {{"a", kPath, kOnTop, "layer"}, {"g", kGroup, kOnTop, "layer"}});
        if (c.lock) {
            // The flag is addressed as a pointer to member of LayerRecord. Setting editable to
            // false locks the layer.
            scene.store.SetLayerFlag(kCall, scene.Layer(), &standin::LayerRecord::editable, false);
        }
        // The act is bracketed as one message. EndMessage reports whether the documents changed.
        scene.store.BeginMessage();
        EXPECT_EQ(c.act(scene, names), c.answer);
        // A change is reported exactly when the act succeeded. Refused edits leave everything as
        // it was, while the selection case on a locked layer changes it.
        EXPECT_EQ(scene.store.EndMessage(), c.answer == host::kNoError);
        // None of these answers may be recorded as a violation.
        scene.ExpectNoViolations();
    }
}

// Hidden layers are not edited either; a document being built is, whatever
// its layers.
TEST(DocumentStore, EditsArtOfHiddenLayersOnlyWhileBuilding) {
    // The scene's one layer is hidden, so making art on it is refused even though the caller did
    // nothing wrong.
    StoreScene scene({{"Versteckt", false, true}});
    host::Art art;
    EXPECT_EQ(scene.store.NewArt(kCall, kPath, kOnTop, scene.LayerGroup(), &art),
              host::kErrorLayerLockedOrHidden);
    // NewDocument builds a document without opening it. Its only layer is locked.
    const standin::DocumentId built =
        scene.store.NewDocument({"", 100, 100, {{"Gesperrt", true, false}}});
    // The group of the built document's first layer, found through the layer record.
    const host::Art group = scene.store.PeekLayer(scene.store.Document(built).layers[0])->group;
    // While the document is only built, the locked layer does not stop edits.
    EXPECT_EQ(scene.store.NewArt(kCall, kPath, kOnTop, group, &art), host::kNoError);
    // Once opened, the same document's locks apply.
    scene.store.Open(built);
    // The path made during building is now on a locked layer, so changing it is refused.
    EXPECT_EQ(scene.store.SetSegmentCount(kCall, art, 2), host::kErrorLayerLockedOrHidden);
    scene.ExpectNoViolations();
}

// One bounds case. bounds is {left, top, right, bottom} with top the larger y, as the
// filled-rectangle row shows: its top 228.34646 is the rectangle's higher edge.
struct BoundsCase {
    const char* what;
    std::vector<host::PathSegment> segments;
    bool closed;
    bool filled;
    float strokeWidth;  // 0: not stroked
    host::LineCap cap;
    host::RealRect bounds;
};

// The stroke is painted only for a positive width, so a width of 0 also turns stroking off. The
// fill follows filled.
host::PathStyle StyleOf(const BoundsCase& c) {
    host::PathStyle style = standin::DefaultPathStyle();
    style.fillPaint = c.filled;
    style.strokePaint = c.strokeWidth > 0;
    style.stroke.width = c.strokeWidth;
    style.stroke.cap = c.cap;
    return style;
}

// A path's bounds are its anchors' box (exactly, for the rectangles the
// generator draws), the curve's where it has handles; a stroke widens them
// across each segment by half its width, and along a two-point line only
// for caps that reach beyond its ends.
TEST(DocumentStore, MeasuresPathBounds) {
    // Short aliases for the three line caps the cases use.
    constexpr host::LineCap kButt = host::LineCap::kButt;
    constexpr host::LineCap kRound = host::LineCap::kRound;
    constexpr host::LineCap kProjecting = host::LineCap::kProjecting;
    // Start anchor at the origin with a handle straight up to (0, 40).
    const host::PathSegment bulge = {{0, 0}, {0, 0}, {0, 40}, true};
    // End anchor at (100, 0) with its handle also at height 40. The cubic peaks at its midpoint:
    // 0.375*40 + 0.375*40 = 30. So the top is 30, above the anchors at 0 and below the handles at
    // 40.
    const host::PathSegment bulgeEnd = {{100, 0}, {100, 40}, {100, 0}, true};
    // Stroke traces: width 2 on Rectangle(10, 20, 30, 60) moves each side out by 1, giving {9, 61,
    // 31, 19}. Width 3 butt caps on the vertical line widen x by 1.5 only. Round caps also reach
    // 1.5 past each end, giving 8.5 and 71.5. Closing the two-point line adds no caps.
    const BoundsCase cases[] = {
        {"filled rectangle",
         Rectangle(100.1f, 200.3f, 101.41732f, 228.34646f),
         true,
         true,
         0,
         kButt,
         {100.1f, 228.34646f, 101.41732f, 200.3f}},
        {"open filled rectangle",
         Rectangle(10, 20, 30, 60),
         false,
         true,
         0,
         kButt,
         {10, 60, 30, 20}},
        {"stroked rectangle", Rectangle(10, 20, 30, 60), true, false, 2, kButt, {9, 61, 31, 19}},
        {"vertical line, butt caps",
         {Corner(50, 10), Corner(50, 70)},
         false,
         false,
         3,
         kButt,
         {48.5f, 70, 51.5f, 10}},
        {"vertical line, round caps",
         {Corner(50, 10), Corner(50, 70)},
         false,
         false,
         3,
         kRound,
         {48.5f, 71.5f, 51.5f, 8.5f}},
        {"horizontal line, projecting caps",
         {Corner(10, 50), Corner(70, 50)},
         false,
         false,
         4,
         kProjecting,
         {8, 52, 72, 48}},
        {"closed two-point line, as the feedback line",
         {Corner(50, 10), Corner(50, 70)},
         true,
         false,
         1,
         kButt,
         {49.5f, 70, 50.5f, 10}},
        {"unstroked line",
         {Corner(50, 10), Corner(50, 70)},
         false,
         false,
         0,
         kRound,
         {50, 70, 50, 10}},
        {"curve reaching beyond its anchors",
         {bulge, bulgeEnd},
         false,
         true,
         0,
         kButt,
         {0, 30, 100, 0}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        // A path with the case's segments, open or closed, placed on the layer.
        const host::Art path = scene.MakePath(scene.LayerGroup(), c.segments, c.closed);
        ASSERT_EQ(scene.store.SetPathStyle(kCall, path, StyleOf(c)), host::kNoError);
        // Zero-initialised so a Bounds call that wrote nothing would not pass by chance.
        host::RealRect bounds{};
        ASSERT_EQ(scene.store.Bounds(kCall, path, &bounds), host::kNoError);
        // Exact float equality. The rectangles must come back bit for bit, not merely nearly.
        EXPECT_EQ(bounds, c.bounds)
            << bounds.left << " " << bounds.top << " " << bounds.right << " " << bounds.bottom;
        scene.ExpectNoViolations();
    }
}

// A container's bounds are the union of its children's; without geometry
// there are none.
TEST(DocumentStore, MeasuresContainersAsTheUnionOfTheirArt) {
    // Tests union bounds. A group's box is its children's, including a compound path's member
    // paths, and art without geometry has no box.
    StoreScene scene;
    host::PathStyle filled = standin::DefaultPathStyle();
    filled.strokePaint = false;
    // Paths made after this carry no stroke, so each one's bounds are just its anchors' box.
    scene.store.SetCurrentPathStyle(scene.document, filled);
    const host::Art group = scene.Make(kGroup, kOnTop, scene.LayerGroup());
    const host::Art empty = scene.Make(kGroup, kOnTop, scene.LayerGroup());
    const host::Art emptyPath = scene.Make(kPath, kOnTop, scene.LayerGroup());
    const host::Art legacy = scene.Make(host::ArtType::kLegacyText, kOnTop, scene.LayerGroup());
    // The compound path goes inside the group.
    const host::Art compound = scene.Make(host::ArtType::kCompoundPath, kOnTop, group);
    scene.MakePath(compound, Rectangle(10, 20, 30, 60));
    // Union of the two member paths: left -5, bottom 20, right 30, top 60, giving {-5, 60, 30,
    // 20}.
    scene.MakePath(compound, Rectangle(-5, 30, 0, 35));
    // Adding (40, 0)-(45, 50) widens the group to {-5, 60, 45, 0}.
    scene.MakePath(group, Rectangle(40, 0, 45, 50));
    scene.Make(kGroup, kOnTop, group);  // empty, adds nothing
    // The layer group gives the same box as the group, because empty, emptyPath and legacy add
    // nothing.
    for (const host::Art art : {scene.LayerGroup(), group}) {
        host::RealRect bounds{};
        ASSERT_EQ(scene.store.Bounds(kCall, art, &bounds), host::kNoError);
        EXPECT_EQ(bounds, (host::RealRect{-5, 60, 45, 0}));
    }
    host::RealRect bounds{};
    ASSERT_EQ(scene.store.Bounds(kCall, compound, &bounds), host::kNoError);
    EXPECT_EQ(bounds, (host::RealRect{-5, 60, 30, 20}));
    // A sentinel that shows Bounds leaves its output untouched when it answers kErrorNoGeometry.
    const host::RealRect untouched{1, 2, 3, 4};
    // An empty group, a path with no segments and legacy text each have no geometry.
    for (const host::Art art : {empty, emptyPath, legacy}) {
        bounds = untouched;
        EXPECT_EQ(scene.store.Bounds(kCall, art, &bounds), host::kErrorNoGeometry);
        EXPECT_EQ(bounds, untouched);
    }
    scene.ExpectNoViolations();
}

// Bounds asked once stay right after any change below: of the art itself,
// of what it holds, of where it is, an undo, and the fonts text is laid out
// with.
TEST(DocumentStore, KeepsBoundsUpToDateWithEveryChange) {
    // The art each case may change, built the same way every time.
    struct Parts {
        host::Art group;  // holding inner and wide
        host::Art inner;  // holding bar
        host::Art bar;
        host::Art wide;
        host::Art text;  // in the layer, beside the group
    };
    // group and layer are the expected bounds of parts.group and of the layer's group after the
    // change.
    struct Case {
        const char* what;
        std::function<void(StoreScene&, const Parts&)> change;
        host::RealRect group;
        host::RealRect layer;
    };
    // "II" at 10 pt from (60, 100) in a Helvetica whose I is 1 em wide.
    const standin::FontCatalogue wideI = {
        {"Helvetica", {{"Helvetica", "Regular", standin::DefaultFontMetrics(), 1.0f}}}};
    // Point text sits on its baseline at y 100, and its top is the cap height in ems times the 10
    // pt size.
    constexpr float kTextTop = 100 + host::kDefaultCapHeightEm * 10.0f;
    const auto addI = [](StoreScene& s, host::Art frame, std::size_t at) {
        return s.store.InsertText(kCall, frame, at, u"II", {s.fonts.FontNamed("Helvetica"), 10.0f});
    };
    // Starting box: group from bar and wide is {10, 60, 45, 0}. Text at x 60 with two 10-wide I's
    // reaches 80. So the layer is {10, kTextTop, 80, 0}.
    const Case cases[] = {
        {"nothing", [](StoreScene&, const Parts&) {}, {10, 60, 45, 0}, {10, kTextTop, 80, 0}},
        {"a bar's segments",
         [](StoreScene& s, const Parts& p) {
             s.store.SetSegments(kCall, p.bar, 0, Rectangle(0, 20, 30, 60));
         },
         {0, 60, 45, 0},
         {0, kTextTop, 80, 0}},
        {"a stroke widening a path",
         [](StoreScene& s, const Parts& p) {
             // A stroke of width 2 pushes wide's box out by 1 on each side, to (39, -1)-(46, 51).
             // The group becomes {10, 60, 46, -1}.
             host::PathStyle style = standin::DefaultPathStyle();
             style.stroke.width = 2;
             s.store.SetPathStyle(kCall, p.wide, style);
         },
         {10, 60, 46, -1},
         {10, kTextTop, 80, -1}},
        {"a path made deep inside",
         [](StoreScene& s, const Parts& p) { s.MakePath(p.inner, Rectangle(100, 100, 110, 120)); },
         {10, 120, 110, 0},
         {10, 120, 110, 0}},
        {"a path disposed",
         [](StoreScene& s, const Parts& p) { s.store.DisposeArt(kCall, p.bar); },
         {40, 50, 45, 0},
         {40, kTextTop, 80, 0}},
        {"a path moved out of the group",
         [](StoreScene& s, const Parts& p) {
             // The group loses bar, but the layer still holds it, so the layer's box is unchanged.
             s.store.ReorderArt(kCall, p.bar, kOnTop, s.LayerGroup());
         },
         {40, 50, 45, 0},
         {10, kTextTop, 80, 0}},
        {"text moved into the group",
         [](StoreScene& s, const Parts& p) { s.store.ReorderArt(kCall, p.text, kOnTop, p.inner); },
         {10, kTextTop, 80, 0},
         {10, kTextTop, 80, 0}},
        {"text inserted",
         [addI](StoreScene& s, const Parts& p) { addI(s, p.text, 2); },
         {10, 60, 45, 0},
         {10, kTextTop, 100, 0}},
        {"a change undone",
         [](StoreScene& s, const Parts& p) {
             s.store.BeginPress();
             s.store.SetSegments(kCall, p.bar, 0, Rectangle(0, 20, 30, 60));
             host::RealRect moved{};
             // Bounds are asked mid-press so the changed box is what is known. The undo must not
             // leave that box in place.
             s.store.Bounds(kCall, p.group, &moved);
             s.store.UndoPress();
             s.store.EndPress();
         },
         {10, 60, 45, 0},
         {10, kTextTop, 80, 0}},
        {"the fonts replaced, the text's font gone",
         [](StoreScene& s, const Parts&) { s.fonts.SetCatalogue(standin::DefaultFontCatalogue()); },
         {10, 60, 45, 0},
         {10, kTextTop, 60 + 2 * host::kDefaultAdvanceEm * 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        scene.fonts.SetCatalogue(wideI);
        host::PathStyle filled = standin::DefaultPathStyle();
        filled.strokePaint = false;
        // New paths carry no stroke, so their boxes are exactly their rectangles.
        scene.store.SetCurrentPathStyle(scene.document, filled);
        Parts parts{};
        parts.group = scene.Make(kGroup, kOnTop, scene.LayerGroup());
        parts.inner = scene.Make(kGroup, kOnTop, parts.group);
        parts.bar = scene.MakePath(parts.inner, Rectangle(10, 20, 30, 60));
        parts.wide = scene.MakePath(parts.group, Rectangle(40, 0, 45, 50));
        // Point text anchored at (60, 100) on the layer, beside the group.
        ASSERT_EQ(
            scene.store.NewPointText(kCall, kOnTop, scene.LayerGroup(),
                                     host::TextOrientation::kHorizontal, {60, 100}, &parts.text),
            host::kNoError);
        ASSERT_EQ(addI(scene, parts.text, 0), host::kNoError);
        host::RealRect bounds{};
        // Every part's bounds are asked before the change, so each one has already been measured
        // once. The last asked is the text, whose box is checked next.
        for (const host::Art art :
             {scene.LayerGroup(), parts.group, parts.inner, parts.bar, parts.wide, parts.text}) {
            ASSERT_EQ(scene.store.Bounds(kCall, art, &bounds), host::kNoError);
        }
        EXPECT_EQ(bounds, (host::RealRect{60, kTextTop, 80, 100}));
        // Only the two outer containers are measured after the change. Any change deep below must
        // still reach them.
        c.change(scene, parts);
        ASSERT_EQ(scene.store.Bounds(kCall, parts.group, &bounds), host::kNoError);
        EXPECT_EQ(bounds, c.group);
        ASSERT_EQ(scene.store.Bounds(kCall, scene.LayerGroup(), &bounds), host::kNoError);
        EXPECT_EQ(bounds, c.layer);
        scene.ExpectNoViolations();
    }
}

// Art takes a new revision when what it draws changes (a compound path's
// paths are its drawing), not when it is selected or moved, nor a group when
// its children change; undo brings the old revision back.
TEST(DocumentStore, KeepsTheRevisionOfWhatArtDraws) {
    // Each case has the name of the art whose revision is watched, a change, and whether that
    // change must raise the revision.
    struct Case {
        const char* what;
        const char* art;
        std::function<void(StoreScene&, Names&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"segments", "a",
         [](StoreScene& s, Names& n) {
             s.store.SetSegments(kCall, n["a"], 0, std::vector{Corner(0, 1)});
         },
         true},
        {"a tag", "a", [](StoreScene& s, Names& n) { s.store.SetTag(kCall, n["a"], "t", {}); },
         true},
        {"the opacity", "g",
         [](StoreScene& s, Names& n) { s.store.SetOpacity(kCall, n["g"], 0.5); }, true},
        {"hidden", "a",
         [](StoreScene& s, Names& n) {
             s.store.SetDrawingAttributes(kCall, n["a"], host::kArtHidden, host::kArtHidden);
         },
         true},
        {"a path into a compound path", "cp",
         [](StoreScene& s, Names& n) { s.Make(kPath, kOnTop, n["cp"]); }, true},
        {"a path out of a compound path", "cp",
         [](StoreScene& s, Names& n) { s.store.ReorderArt(kCall, n["p"], kOnTop, n["layer"]); },
         true},
        {"selected", "a", [](StoreScene& s, Names& n) { s.store.SetSelected(kCall, n["a"], true); },
         false},
        {"moved", "a",
         [](StoreScene& s, Names& n) { s.store.ReorderArt(kCall, n["a"], kOnTop, n["g"]); }, false},
        {"art into a group", "g", [](StoreScene& s, Names& n) { s.Make(kPath, kOnTop, n["g"]); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        Names names(scene);
        Place(scene, names,
              {{"a", kPath, kOnTop, "layer"},
               {"g", kGroup, kOnTop, "layer"},
               {"cp", host::ArtType::kCompoundPath, kOnTop, "layer"},
               {"p", kPath, kOnTop, "cp"}});
        // Gives a one segment, so the "segments" case writes within the count rather than past it.
        scene.store.SetSegmentCount(kCall, names["a"], 1);
        // Revision before the press. Undo must restore exactly this value.
        const std::uint64_t before = scene.Record(names[c.art]).revision;
        scene.store.BeginPress();
        c.change(scene, names);
        // The revision must rise for every change flagged drawn, and only for those.
        EXPECT_EQ(scene.Record(names[c.art]).revision > before, c.drawn);
        // No art may carry a revision the store has not yet handed out. NextRevision() - 1 is the
        // latest issued.
        EXPECT_LE(scene.Record(names[c.art]).revision, scene.store.NextRevision() - 1);
        scene.store.UndoPress();
        scene.store.EndPress();
        // After UndoPress the art has its old revision again, even when the change raised it.
        EXPECT_EQ(scene.Record(names[c.art]).revision, before);
        scene.ExpectNoViolations();
    }
}

// Undoing a press reverts everything since it, layer flags included: the
// document is the one before the press, its art under the same handles;
// what was made during the press is gone for good.
TEST(DocumentStore, UndoesAPressWhole) {
    // The second layer starts hidden and locked. The press unhides and unlocks it before drawing
    // there.
    StoreScene scene({{"Hintergrund"}, {"Barcodes", false, false}});
    const host::Art group = scene.Make(kGroup, kOnTop, scene.LayerGroup(0));
    const host::Art kept = scene.MakePath(group, Rectangle(0, 0, 10, 10));
    const host::Art disposed = scene.MakePath(group, Rectangle(20, 0, 30, 10));
    const host::Art moved = scene.MakePath(scene.LayerGroup(0), Rectangle(40, 0, 50, 10));
    // Selecting before the snapshot makes the selection part of the state the undo must restore.
    scene.store.SetSelected(kCall, kept, true);
    const storetest::Content before = scene.Snapshot();

    scene.store.BeginPress();
    scene.store.SetLayerFlag(kCall, scene.Layer(1), &standin::LayerRecord::visible, true);
    scene.store.SetLayerFlag(kCall, scene.Layer(1), &standin::LayerRecord::editable, true);
    // Made on the second layer only after the press made it visible and editable.
    const host::Art feedback = scene.MakePath(scene.LayerGroup(1), {Corner(0, 0), Corner(0, 100)});
    host::PathStyle style = standin::DefaultPathStyle();
    style.fillPaint = false;
    EXPECT_EQ(scene.store.SetPathStyle(kCall, kept, style), host::kNoError);
    EXPECT_EQ(scene.store.SetSegments(kCall, kept, 1, std::vector{Corner(0, 20)}), host::kNoError);
    EXPECT_EQ(scene.store.SetTag(kCall, kept, "Name", {"string", "Wert"}), host::kNoError);
    EXPECT_EQ(scene.store.DisposeArt(kCall, disposed), host::kNoError);
    // Made right after the dispose. After the undo this handle must be stale, while the disposed
    // path's own handle finds it again.
    const host::Art inDisposedSlot = scene.Make(kPath, kOnTop, group);
    EXPECT_EQ(scene.store.ReorderArt(kCall, moved, kOnTop, group), host::kNoError);
    scene.store.DeselectLayer(kCall, scene.Layer(0));
    // Reverts every step since BeginPress, including both layer flags and the deselection.
    scene.store.UndoPress();

    // Content is compared whole, so any leftover from the press fails here.
    EXPECT_TRUE(scene.Snapshot() == before);
    EXPECT_EQ(scene.store.PeekArt(feedback), nullptr);
    EXPECT_EQ(scene.store.PeekArt(inDisposedSlot), nullptr);
    EXPECT_EQ(scene.Record(disposed).parent, group);
    EXPECT_EQ(scene.Record(moved).parent, scene.LayerGroup(0));
    // A second undo within the same press has nothing left to revert.
    scene.store.UndoPress();  // nothing pending any more
    EXPECT_TRUE(scene.Snapshot() == before);
    scene.store.EndPress();
    scene.ExpectNoViolations();
}

// A press that ended leaves nothing to undo. A later UndoPress must not revert the selection made
// after it.
TEST(DocumentStore, UndoesNothingOutsideAPress) {
    StoreScene scene;
    const host::Art path = scene.MakePath(scene.LayerGroup(), Rectangle(0, 0, 10, 10));
    scene.store.BeginPress();
    scene.store.EndPress();
    scene.store.SetSelected(kCall, path, true);
    const storetest::Content before = scene.Snapshot();
    scene.store.UndoPress();
    EXPECT_TRUE(scene.Snapshot() == before);
    scene.ExpectNoViolations();
}

// Deselecting a layer clears exactly the selected art that is on the layer
// then: art moved onto it or brought back selected by an undo included, art
// moved off it, disposed, undone or closed with its document left out.
TEST(DocumentStore, DeselectsTheArtSelectedOnALayer) {
    // inner sits inside group on the first layer. other is on the second layer.
    struct Parts {
        host::Art group;  // on the first layer, holding inner
        host::Art inner;
        host::Art other;  // on the second layer
    };
    struct Case {
        const char* what;
        std::function<void(StoreScene&, const Parts&)> act;
        // Whether inner and other may still be selected after the first layer is deselected.
        bool innerSelected;  // after deselecting the first layer
        bool otherSelected;
    };
    // Selects art through the regular selection call.
    const auto select = [](StoreScene& s, host::Art art) { s.store.SetSelected(kCall, art, true); };
    // Runs press inside a press that is then undone, so its effects are reverted before
    // deselecting.
    const auto undone = [](StoreScene& s, const std::function<void()>& press) {
        s.store.BeginPress();
        press();
        s.store.UndoPress();
        s.store.EndPress();
    };
    // Trace of "moved off the layer": inner is selected and moved above other onto the second
    // layer. Deselecting the first layer leaves inner selected. other was never selected.
    const Case cases[] = {
        {"selected on both layers",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.inner);
             select(s, p.other);
         },
         false, true},
        {"moved onto the layer",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.other);
             s.store.ReorderArt(kCall, p.other, kOnTop, p.group);
         },
         false, false},
        {"moved off the layer",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.inner);
             s.store.ReorderArt(kCall, p.inner, kAbove, p.other);
         },
         true, false},
        {"deselected in a press that was undone",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.inner);
             // The undo brings inner back selected. The later deselection of the layer must clear
             // it.
             undone(s, [&] { s.store.DeselectLayer(kCall, s.Layer(0)); });
         },
         false, false},
        {"disposed in a press that was undone",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.inner);
             // The undo restores the group and inner, still selected, so the deselection must find
             // them on the layer.
             undone(s, [&] { s.store.DisposeArt(kCall, p.group); });
         },
         false, false},
        {"made and selected in a press that was undone",
         [&](StoreScene& s, const Parts&) {
             undone(s, [&] { select(s, s.Make(kPath, kOnTop, s.LayerGroup(0))); });
         },
         false, false},
        {"disposed, its slot taken by new art",
         [&](StoreScene& s, const Parts& p) {
             select(s, p.inner);
             s.store.DisposeArt(kCall, p.group);
             // New art made after the dispose must not inherit inner's selection.
             s.Make(kPath, kOnTop, s.LayerGroup(0));
         },
         false, false},
        {"in a document closed since",
         [&](StoreScene& s, const Parts&) {
             // A second document with one layer, which is closed again before the deselection.
             const standin::DocumentId closed = s.store.OpenNew({"", 100, 100, {{"A"}}});
             const host::Layer layer = s.store.Document(closed).layers[0];
             select(s, s.Make(kPath, kOnTop, s.store.PeekLayer(layer)->group));
             // Its selected art goes with it, so the first scene's deselection has nothing of it
             // to clear.
             s.store.Close(closed);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene({{"Hintergrund"}, {"Barcodes"}});
        Parts parts{};
        parts.group = scene.Make(kGroup, kOnTop, scene.LayerGroup(0));
        parts.inner = scene.MakePath(parts.group, Rectangle(0, 0, 10, 10));
        parts.other = scene.MakePath(scene.LayerGroup(1), Rectangle(20, 0, 30, 10));
        c.act(scene, parts);
        EXPECT_EQ(scene.store.DeselectLayer(kCall, scene.Layer(0)), host::kNoError);
        // inner may have been disposed. Its flag is checked only while its handle still finds art.
        if (scene.store.PeekArt(parts.inner) != nullptr) {
            EXPECT_EQ(scene.Record(parts.inner).selected, c.innerSelected);
        }
        EXPECT_EQ(scene.Record(parts.other).selected, c.otherSelected);
        scene.ExpectNoViolations();
    }
}

// A message changed the documents when something is different after it,
// not merely touched.
TEST(DocumentStore, TellsWhetherAMessageChangedTheDocuments) {
    struct Case {
        const char* what;
        std::function<void(StoreScene&, host::Art)> act;
        bool changed;
    };
    // Changes are judged by their net effect. Selecting and then deselecting, or showing a layer
    // already shown, counts as no change. A view zoom is not counted as a document change either.
    const Case cases[] = {
        {"nothing", [](StoreScene&, host::Art) {}, false},
        {"selected", [](StoreScene& s, host::Art a) { s.store.SetSelected(kCall, a, true); }, true},
        {"selected and deselected",
         [](StoreScene& s, host::Art a) {
             s.store.SetSelected(kCall, a, true);
             s.store.SetSelected(kCall, a, false);
         },
         false},
        {"a layer shown that was shown",
         [](StoreScene& s, host::Art) {
             s.store.SetLayerFlag(kCall, s.Layer(), &standin::LayerRecord::visible, true);
         },
         false},
        {"a layer locked",
         [](StoreScene& s, host::Art) {
             s.store.SetLayerFlag(kCall, s.Layer(), &standin::LayerRecord::editable, false);
         },
         true},
        {"art made and disposed",
         [](StoreScene& s, host::Art) {
             // Art made and disposed within one message leaves the documents as they were.
             s.store.DisposeArt(kCall, s.Make(kPath, kOnTop, s.LayerGroup()));
         },
         false},
        {"art disposed", [](StoreScene& s, host::Art a) { s.store.DisposeArt(kCall, a); }, true},
        {"a press undone within the message",
         [](StoreScene& s, host::Art) {
             s.store.BeginPress();
             s.Make(kPath, kOnTop, s.LayerGroup());
             // The press is undone before the message ends, so nothing remains changed.
             s.store.UndoPress();
         },
         false},
        {"a view zoomed",
         [](StoreScene& s, host::Art) {
             s.store.SetViewZoom(kCall, s.store.Document(s.document).views[0], 2.0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        // A path on the layer for acts that select or dispose it, made before the message begins.
        const host::Art path = scene.MakePath(scene.LayerGroup(), Rectangle(0, 0, 10, 10));
        scene.store.BeginMessage();
        c.act(scene, path);
        EXPECT_EQ(scene.store.EndMessage(), c.changed);
        scene.ExpectNoViolations();
    }
}

// Tokens are kept by the plug-in across messages: through any number of
// makes, disposes and undos a kept token finds its own art or is stale.
TEST(DocumentStore, KeepsHandlesExactOrStale) {
    // Number of make-and-dispose rounds run before the handles are checked.
    constexpr int kRounds = 70000;
    StoreScene scene;
    const host::Art kept = scene.MakePath(scene.LayerGroup(), Rectangle(0, 0, 1, 1));
    // A tag whose value must survive every round, proving kept still finds its own record.
    scene.store.SetTag(kCall, kept, "Name", {"string", "kept"});
    std::vector<host::Art> gone;
    for (int i = 0; i < kRounds; ++i) {
        gone.push_back(scene.Make(kPath, kOnTop, scene.LayerGroup()));
        // Each round's path is disposed at once, so its handle must be stale by the end.
        scene.store.DisposeArt(kCall, gone.back());
    }
    scene.store.BeginPress();
    const host::Art undone = scene.Make(kPath, kOnTop, scene.LayerGroup());
    // Art made in an undone press also counts as gone.
    scene.store.UndoPress();
    gone.push_back(undone);
    // Made last, after all the disposals. Its handle must find a group, not any of the earlier
    // paths.
    const host::Art later = scene.Make(host::ArtType::kGroup, kOnTop, scene.LayerGroup());
    for (const host::Art art : gone) {
        ASSERT_EQ(scene.store.PeekArt(art), nullptr) << art.token;
    }
    EXPECT_EQ(scene.Record(kept).tags.at("Name").value, "kept");
    EXPECT_EQ(scene.Record(later).type, host::ArtType::kGroup);
    // Only kept and later remain on the layer, in that paint order.
    EXPECT_EQ(scene.Children(scene.LayerGroup()), (std::vector<host::Art>{kept, later}));
    scene.ExpectNoViolations();
}

// Records the store's open and close notifications as text, so the test can compare their order.
class RecordingEvents : public standin::DocumentEvents {
public:
    void DocumentOpened(standin::DocumentId document) override {
        // The document token identifies which document the event was for.
        log.push_back("opened " + std::to_string(document.token));
    }
    void DocumentClosed(standin::DocumentId document) override {
        log.push_back("closed " + std::to_string(document.token));
    }
    std::vector<std::string> log;
};

// Several documents: the last opened is current; closing one makes its
// handles stale and the last opened of the others current; a document
// never opened is discarded unheard.
TEST(DocumentStore, KeepsSeveralDocuments) {
    StoreScene scene;
    RecordingEvents events;
    // Installed after the scene's own document opened, so that opening is not in the log, though
    // its closing is.
    scene.store.SetEvents(&events);
    const host::Art first = scene.Make(kPath, kOnTop, scene.LayerGroup());
    const standin::DocumentId second = scene.store.OpenNew({"", 100, 100, {{"A"}}});
    const standin::DocumentId third = scene.store.OpenNew({"", 100, 100, {{"B"}}});
    // Built but never opened, so it produces no event when opened or closed.
    const standin::DocumentId built = scene.store.NewDocument({"", 100, 100, {{"C"}}});
    EXPECT_EQ(scene.store.Current(), third);
    // Making second current and then closing it leaves the last opened of the others, third,
    // current.
    scene.store.SetCurrent(second);
    scene.store.Close(second);
    EXPECT_EQ(scene.store.Current(), third);
    // Closing the never opened document reports nothing.
    scene.store.Close(built);
    scene.store.Close(third);
    // With second and third closed, the scene's document is current again.
    EXPECT_EQ(scene.store.Current(), scene.document);
    EXPECT_EQ(scene.Record(first).document, scene.document);
    const host::Layer layer = scene.Layer();
    scene.store.Close(scene.document);
    // With every document closed, Current() returns the empty id.
    EXPECT_EQ(scene.store.Current(), standin::DocumentId{});
    // Closing a document makes its art and layer handles stale.
    EXPECT_EQ(scene.store.PeekArt(first), nullptr);
    EXPECT_EQ(scene.store.PeekLayer(layer), nullptr);
    const auto token = [](standin::DocumentId d) { return std::to_string(d.token); };
    // Opens in opening order, then closes in closing order, with the built document absent.
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"opened " + token(second), "opened " + token(third),
                                        "closed " + token(second), "closed " + token(third),
                                        "closed " + token(scene.document)}));
    // The test expects Open of this freshly built document to throw std::logic_error.
    EXPECT_THROW(scene.store.Open(scene.store.NewDocument({})), std::logic_error);
    scene.ExpectNoViolations();
}

// Features set on an empty range go to the text inserted after it, also
// to more inserted later; set on text, they change it. Without them,
// inserted text takes the features of the character before it, or the
// defaults. Every reference is released.
TEST(TextEngine, GivesInsertedTextTheFeaturesOfItsRange) {
    // before is the text already in the frame. font and size are what is set on a range over it.
    // The expected values apply to every character afterwards.
    struct Case {
        const char* what;
        std::u16string before;  // in the frame already, in Helvetica 10 pt
        const char* font;       // set on the range over the frame's text, or none
        float size;             // set on that range, or 0
        const char* expectedFont;
        float expectedSize;
    };
    const Case cases[] = {
        {"font and size on the empty range", u"", "OCRB", 20, "OCRB", 20},
        {"size only on the empty range", u"", nullptr, 8, nullptr, 8},
        {"nothing set", u"", nullptr, 0, nullptr, host::kDefaultTextSizePoints},
        {"nothing set, after text", u"A", nullptr, 0, "Helvetica", 10},
        {"size set on the text before", u"A", nullptr, 7, "Helvetica", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScene scene;
        // A text engine over the scene's violations, store and fonts.
        standin::TextEngine text(scene.violations, scene.store, scene.fonts);
        host::Art frame;
        ASSERT_EQ(scene.store.NewPointText(kCall, kOnTop, scene.LayerGroup(),
                                           host::TextOrientation::kHorizontal, {10, 20}, &frame),
                  host::kNoError);
        // Puts the case's starting text into the frame at 10 pt. An empty string leaves the frame
        // empty.
        scene.store.InsertText(kCall, frame, 0, c.before,
                               {scene.fonts.FontNamed("Helvetica"), 10.0f});
        host::TextRange range;
        host::CharFeatures features;
        host::TextFont font;
        // The range spans the frame's text, which is empty in the first three cases.
        ASSERT_EQ(text.NewRange(kCall, frame, &range), host::kNoError);
        ASSERT_EQ(text.NewFeatures(&features), host::kNoError);
        if (c.font != nullptr) {
            ASSERT_EQ(text.NewFont(kCall, scene.fonts.FontNamed(c.font), &font), host::kNoError);
            ASSERT_EQ(text.SetFont(kCall, features, font), host::kNoError);
            // The font reference is released straight after SetFont, while the features must still
            // carry the font.
            ASSERT_EQ(text.ReleaseFont(kCall, font), host::kNoError);
        }
        if (c.size > 0) {
            ASSERT_EQ(text.SetSize(kCall, features, c.size), host::kNoError);
        }
        // Applies the features to the range. On an empty range they are kept for text inserted
        // there.
        ASSERT_EQ(text.SetLocalFeatures(kCall, range, features), host::kNoError);
        ASSERT_EQ(text.ReleaseFeatures(kCall, features), host::kNoError);
        // Two insertions after the same range. The second must take the same features as the
        // first.
        ASSERT_EQ(text.InsertAfter(kCall, range, u"1"), host::kNoError);
        ASSERT_EQ(text.InsertAfter(kCall, range, u"2"), host::kNoError);
        ASSERT_EQ(text.ReleaseRange(kCall, range), host::kNoError);
        // Every range, features and font object the engine handed out has been released.
        EXPECT_EQ(text.Outstanding(), 0u);
        const std::vector<standin::TextCharacter>& characters = scene.Record(frame).text.characters;
        ASSERT_EQ(characters.size(), c.before.size() + 2);
        // An empty Font is expected where no font was set and there was no text before.
        const host::Font expected =
            c.expectedFont ? scene.fonts.FontNamed(c.expectedFont) : host::Font{};
        // Trace of "size set on the text before": "A" is Helvetica 10. The range over it is set to
        // 7, so A becomes 7, and "1" and "2" take A's features, giving three Helvetica 7
        // characters.
        for (const standin::TextCharacter& character : characters) {
            EXPECT_EQ(character.font, expected);
            EXPECT_EQ(character.size, c.expectedSize);
        }
        scene.ExpectNoViolations();
    }
}

// Outlines are one group directly above the frame, with one group per
// glyph that has ink, each holding one closed non-rectangular polygon
// filled with the text colour; only text brought up to date since it last
// changed is outlined.
TEST(DocumentStore, OutlinesTextAsOneGroupOfPolygonsPerGlyph) {
    // Outlines are made only from text brought up to date, and are placed directly above the
    // frame.
    StoreScene scene;
    const host::Art group = scene.Make(kGroup, kOnTop, scene.LayerGroup());
    // Paths made before and after the frame fix its neighbours, so the outline's position among
    // the group's children can be checked.
    const host::Art before = scene.MakePath(group, Rectangle(0, 0, 1, 1));
    host::Art frame;
    ASSERT_EQ(scene.store.NewPointText(kCall, kOnTop, group, host::TextOrientation::kHorizontal,
                                       {100, 200}, &frame),
              host::kNoError);
    const host::Art after = scene.MakePath(group, Rectangle(0, 0, 1, 1));
    const host::Font helvetica = scene.fonts.FontNamed("Helvetica");
    ASSERT_EQ(scene.store.InsertText(kCall, frame, 0, u"A1 -", {helvetica, 10.0f}), host::kNoError);
    host::Art outline;
    // Text not yet brought up to date is refused. Here the refusal is also recorded as one
    // kBadArgument violation.
    EXPECT_EQ(scene.store.CreateOutline(kCall, frame, &outline), host::kErrorTextNotComposed);
    ASSERT_EQ(scene.violations.Count(ViolationKind::kBadArgument), 1u);
    // Cleared so the count later in the test starts from zero again.
    scene.violations.Clear();

    scene.store.BringArtUpToDate(scene.document);
    ASSERT_EQ(scene.store.CreateOutline(kCall, frame, &outline), host::kNoError);
    // The outline group sits directly above the frame, between the frame and the path made after
    // it.
    EXPECT_EQ(scene.Children(group), (std::vector<host::Art>{before, frame, outline, after}));
    const std::vector<host::Art> glyphs = scene.Children(outline);
    // Four characters give three glyph groups, since only glyphs with ink get one.
    ASSERT_EQ(glyphs.size(), 3u);  // "A", "1" and "-": the blank has no ink
    // Each glyph spans its advance: A 0.6 em, 1 0.556 em, blank 0.278 em.
    const float lefts[] = {100, 106, 114.34f};
    const float rights[] = {106, 111.56f, 120.34f};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.Record(glyphs[i]).type, kGroup);
        ASSERT_EQ(scene.Children(glyphs[i]).size(), 1u);
        const standin::ArtRecord& path = scene.Record(scene.Children(glyphs[i])[0]);
        EXPECT_EQ(path.type, kPath);
        EXPECT_TRUE(path.closed);
        // Six segments, where a rectangle would have four.
        EXPECT_EQ(path.segments.size(), 6u);
        EXPECT_TRUE(path.style.fillPaint);
        // The fill takes the frame's text colour, checked below to be gray 1.0.
        EXPECT_EQ(path.style.fill.color, scene.Record(frame).text.color);
        EXPECT_FALSE(path.style.strokePaint);
        host::RealRect bounds{};
        ASSERT_EQ(scene.store.Bounds(kCall, glyphs[i], &bounds), host::kNoError);
        EXPECT_NEAR(bounds.left, lefts[i], 1e-3);
        EXPECT_NEAR(bounds.right, rights[i], 1e-3);
        // Each glyph rests on the baseline at y 200 and reaches up to the cap height in ems times
        // 10 pt.
        EXPECT_EQ(bounds.bottom, 200);
        EXPECT_NEAR(bounds.top, 200 + host::kDefaultCapHeightEm * 10, 1e-4);
    }
    EXPECT_EQ(scene.Record(frame).text.color.kind, host::ColorKind::kGray);
    EXPECT_EQ(scene.Record(frame).text.color.gray, 1.0f);

    // Appending "2" at index 4, the end, changes the text after it was brought up to date.
    scene.store.InsertText(kCall, frame, 4, u"2", {helvetica, 10.0f});
    // The changed text must be brought up to date again before outlining. The refusal records one
    // new violation.
    EXPECT_EQ(scene.store.CreateOutline(kCall, frame, &outline), host::kErrorTextNotComposed);
    EXPECT_EQ(scene.violations.Count(ViolationKind::kBadArgument), 1u);
}

}  // namespace
