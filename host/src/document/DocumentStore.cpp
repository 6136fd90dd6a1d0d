/*
 * Keeps documents, their layers, art, custom colours and views in handle tables, and offers
 * checked calls that report a host error and record a violation instead of throwing. Each layer
 * owns one root group, and art forms a tree through parent and child handles, with each art's
 * index among its siblings kept as a hint. Edits go through Edit or Change: these first journal
 * the record's prior state into whichever press and message journals are active, and clear kept
 * bounds up the ancestor chain. UndoPress rebuilds the state from before the press out of its
 * journal, and EndMessage reports whether anything differs from the state when the message began.
 */
#include "DocumentStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "document/ArtGeometry.h"

namespace standin {

namespace {

// The call the store's own look-ups and releases are made under.
constexpr std::string_view kStoreCall = "document store";

// Defaults for DefaultPathStyle and for the view that each new document gets.
constexpr float kDefaultStrokeWidthPoints = 1.0f;
constexpr float kDefaultMiterLimit = 4.0f;
constexpr double kDefaultZoom = 1.0;

// Builds a gray-kind colour; every other field stays value-initialised.
host::Color Gray(float gray) {
    host::Color color{};
    color.kind = host::ColorKind::kGray;
    color.gray = gray;
    return color;
}

// Levels passed to Gray: the default fill uses kWhite, while the default stroke and new point text
// use kBlack.
constexpr float kWhite = 0.0f;
constexpr float kBlack = 1.0f;

// Only these types accept art placed inside them by kInsideOnTop (see PlaceBy).
bool HoldsArt(host::ArtType type) {
    return type == host::ArtType::kGroup || type == host::ArtType::kCompoundPath;
}

// These types take the document's current style when made, and only they accept SetPathStyle.
bool Styled(host::ArtType type) {
    return type == host::ArtType::kPath || type == host::ArtType::kCompoundPath;
}

// Whether the character leaves a mark (blanks and control characters do
// not).
bool HasInk(char16_t unit) {
    // A unit has ink when it is above 0x20 and outside 0x7F..0xA0 inclusive. For example, 0x41 has
    // ink, while 0x20, 0x7F and 0xA0 do not.
    constexpr char16_t kSpace = 0x20;
    constexpr char16_t kDelete = 0x7F;
    constexpr char16_t kNoBreakSpace = 0xA0;
    return unit > kSpace && (unit < kDelete || unit > kNoBreakSpace);
}

// Whether the clip mask holds the point: a path by the non-zero rule, a
// compound path by the even-odd rule over its paths.
bool ContainsPoint(const DocumentStore& store, const ArtRecord& mask, host::RealPoint point) {
    // A lone path tests nonzero winding against the point.
    if (mask.type == host::ArtType::kPath) {
        return Winding(mask.segments, mask.closed, point) != 0;
    }
    // The windings of all member paths are summed before the parity test. An outer and an inner
    // path that each wind once give 2, so a point in the hole is outside. A sum of -1 gives -1 % 2
    // == -1, which counts as inside.
    int winding = 0;
    for (const host::Art child : mask.children) {
        const ArtRecord& path = *store.PeekArt(child);
        winding += Winding(path.segments, path.closed, point);
    }
    return winding % 2 != 0;
}

// Puts the numeric value of the type into violation messages.
std::string Describe(host::ArtType type) {
    return "art of type " + std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace

// Becomes each new document's currentStyle. Fill and stroke are both painted: a kWhite gray fill,
// and a kBlack stroke 1 point wide with butt caps and miter joins limited at 4.
host::PathStyle DefaultPathStyle() {
    host::PathStyle style{};
    style.fillPaint = true;
    style.fill = {Gray(kWhite), false};
    style.strokePaint = true;
    style.stroke.color = Gray(kBlack);
    style.stroke.width = kDefaultStrokeWidthPoints;
    style.stroke.cap = host::LineCap::kButt;
    style.stroke.join = host::LineJoin::kMiter;
    style.stroke.miterLimit = kDefaultMiterLimit;
    return style;
}

// Each handle table is given the violations sink and the kind name it reports under.
DocumentStore::DocumentStore(Violations& violations, const InstalledFonts& fonts)
    : violations_(violations),
      fonts_(fonts),
      documents_(violations, "document"),
      layers_(violations, "layer"),
      art_(violations, "art"),
      customColors_(violations, "custom colour"),
      views_(violations, "document view") {}

// Delegates to the const overload so that the look-up and its exception are written once.
DocumentRecord& DocumentStore::LiveDocument(DocumentId document) {
    return const_cast<DocumentRecord&>(std::as_const(*this).LiveDocument(document));
}

// Throws on a dead handle. This is for the store's own, unchecked entry points; the checked calls
// go through Find and return errors instead.
const DocumentRecord& DocumentStore::LiveDocument(DocumentId document) const {
    const DocumentRecord* record = documents_.Peek(document);
    if (record == nullptr) {
        throw std::invalid_argument("no live document " + std::to_string(document.token));
    }
    return *record;
}

const DocumentRecord& DocumentStore::Document(DocumentId document) const {
    return LiveDocument(document);
}

// The document is issued closed, with empty layer, view and colour lists and the default style.
// Its one view is centred on the page at zoom 1; for example, width 612 and height 792 give centre
// (306, 396). The layers are added in the order given, and AddLayer makes the first one current.
DocumentId DocumentStore::NewDocument(DocumentSetup setup) {
    const DocumentId document = documents_.Issue(
        {std::move(setup.filePath), setup.width, setup.height, {}, {}, {}, {}, DefaultPathStyle()});
    const host::DocumentView view =
        views_.Issue({document, {setup.width / 2, setup.height / 2}, kDefaultZoom});
    LiveDocument(document).views.push_back(view);
    for (LayerSetup& layer : setup.layers) {
        AddLayer(document, std::move(layer));
    }
    return document;
}

// Throws when the document is already open or has no layers. Otherwise it appends the document to
// open_, makes it current, and notifies the listener if one is set.
void DocumentStore::Open(DocumentId document) {
    DocumentRecord& record = LiveDocument(document);
    if (record.open || record.layers.empty()) {
        throw std::logic_error(record.open ? "the document is open already"
                                           : "a document needs a layer to open");
    }
    record.open = true;
    open_.push_back(document);
    current_ = document;
    if (events_ != nullptr) {
        events_->DocumentOpened(document);
    }
}

// Shorthand for NewDocument then Open, so the setup needs at least one layer or Open throws.
DocumentId DocumentStore::OpenNew(DocumentSetup setup) {
    const DocumentId document = NewDocument(std::move(setup));
    Open(document);
    return document;
}

void DocumentStore::Close(DocumentId document) {
    // A copy, not a reference: record.open is read after the document's slot is retired below.
    const DocumentRecord record = LiveDocument(document);
    // Each layer's whole art tree is destroyed before the layer itself is retired.
    for (const host::Layer layer : record.layers) {
        DestroyTree(layers_.Peek(layer)->group);
        layers_.Retire(layer, kStoreCall);
    }
    for (const host::DocumentView view : record.views) {
        views_.Retire(view, kStoreCall);
    }
    for (const host::CustomColor color : record.customColors) {
        customColors_.Retire(color, kStoreCall);
    }
    // Nothing of the document comes back by an undo.
    for (std::optional<Journal>* journal : {&press_, &message_}) {
        if (*journal) {
            std::erase_if((*journal)->art, [document](const auto& entry) {
                return entry.second && entry.second->document == document;
            });
            std::erase_if((*journal)->layers, [document](const auto& entry) {
                return entry.second && entry.second->document == document;
            });
        }
    }
    documents_.Retire(document, kStoreCall);
    // A document that was never opened has no place in open_ and sends no close event.
    if (!record.open) {
        return;
    }
    std::erase(open_, document);
    // The current document falls back to the most recently opened one still open, or to an empty
    // id when none remains.
    if (current_ == document) {
        current_ = open_.empty() ? DocumentId{} : open_.back();
    }
    if (events_ != nullptr) {
        events_->DocumentClosed(document);
    }
}

// Throws for a document that is closed or dead.
void DocumentStore::SetCurrent(DocumentId document) {
    if (!LiveDocument(document).open) {
        throw std::logic_error("only an open document becomes current");
    }
    current_ = document;
}

void DocumentStore::SetFilePath(DocumentId document, std::string filePath) {
    LiveDocument(document).filePath = std::move(filePath);
}

void DocumentStore::SetSource(DocumentId document, std::shared_ptr<const DocumentSource> source) {
    LiveDocument(document).source = std::move(source);
}

void DocumentStore::SetCurrentPathStyle(DocumentId document, const host::PathStyle& style) {
    LiveDocument(document).currentStyle = style;
}

// Records the violation and returns the error, so callers can return it in one statement.
host::Error DocumentStore::BadArgument(CallId call, std::string detail) {
    violations_.Record(ViolationKind::kBadArgument, call, std::move(detail));
    return host::kErrorBadArgument;
}

// Each active journal (press and message can both be active) keeps only the first state it sees
// for a handle, so a restore always goes back to the state from before the journal began. A handle
// made during the journal, or one no longer live, is stored as nullopt, meaning it did not exist.
template <typename Handle, typename Record>
void DocumentStore::Journalize(Handle handle, const HandleTable<Handle, Record>& table,
                               std::map<std::uint64_t, std::optional<Record>> Journal::*entries,
                               bool made) {
    for (std::optional<Journal>* journal : {&press_, &message_}) {
        if (*journal && !((**journal).*entries).contains(handle.token)) {
            const Record* record = made ? nullptr : table.Peek(handle);
            ((**journal).*entries)
                .emplace(handle.token, record ? std::optional(*record) : std::nullopt);
        }
    }
}

void DocumentStore::Journalize(host::Art art, bool made) {
    Journalize(art, art_, &Journal::art, made);
}

void DocumentStore::Journalize(host::Layer layer, bool made) {
    Journalize(layer, layers_, &Journal::layers, made);
}

// Journals the art and clears kept bounds on it and its ancestors, without a new revision. The
// handle must be live.
ArtRecord& DocumentStore::Edit(host::Art art) {
    Journalize(art);
    ForgetBounds(art);
    return *art_.Peek(art);
}

// Selection does not change geometry, so kept bounds are left alone.
ArtRecord& DocumentStore::EditSelection(host::Art art) {
    Journalize(art);
    return *art_.Peek(art);
}

// Changing a compound path's members changes its shape, so it gets a new revision through Change.
// A group only goes through Edit.
std::vector<host::Art>& DocumentStore::EditChildren(host::Art parent) {
    return (art_.Peek(parent)->type == host::ArtType::kCompoundPath ? Change(parent) : Edit(parent))
        .children;
}

// Each Change gets the next value of one store-wide counter, so revisions rise across all art and
// all documents.
ArtRecord& DocumentStore::Change(host::Art art) {
    ArtRecord& record = Edit(art);
    record.revision = ++revision_;
    return record;
}

// Clears the kept epoch on the art and every ancestor, so BoundsOf, which compares it to the
// current epoch, recomputes them. A group's bounds are the union of its children's.
void DocumentStore::ForgetBounds(host::Art art) {
    for (host::Art at = art; at; at = art_.Peek(at)->parent) {
        art_.Peek(at)->kept.epoch = 0;
    }
}

LayerRecord& DocumentStore::Edit(host::Layer layer) {
    Journalize(layer);
    return *layers_.Peek(layer);
}

// The root group is issued before the layer because the layer record holds the group's handle. The
// group's layer field is only filled in after the layer exists. Both are journaled as made, and
// the first layer added becomes current.
host::Layer DocumentStore::AddLayer(DocumentId document, LayerSetup setup) {
    DocumentRecord& record = LiveDocument(document);
    ArtRecord group{};
    group.type = host::ArtType::kGroup;
    group.document = document;
    const host::Art groupHandle = art_.Issue(std::move(group));
    Journalize(groupHandle, kMade);
    const host::Layer layer = layers_.Issue(
        {document, std::move(setup.name), setup.visible, setup.editable, groupHandle});
    Journalize(layer, kMade);
    art_.Peek(groupHandle)->layer = layer;
    record.layers.push_back(layer);
    if (!record.currentLayer) {
        record.currentLayer = layer;
    }
    return layer;
}

// Throws for a dead layer.
void DocumentStore::SetCurrentLayer(host::Layer layer) {
    const LayerRecord* record = layers_.Peek(layer);
    if (record == nullptr) {
        throw std::invalid_argument("no live layer " + std::to_string(layer.token));
    }
    LiveDocument(record->document).currentLayer = layer;
}

const LayerRecord* DocumentStore::FindLayer(host::Layer layer, CallId call) {
    return layers_.Find(layer, call);
}

// The pointer-to-member lets one method set any bool field of the layer, journaled through Edit.
host::Error DocumentStore::SetLayerFlag(CallId call, host::Layer layer, bool LayerRecord::*flag,
                                        bool value) {
    if (FindLayer(layer, call) == nullptr) {
        return host::kErrorBadHandle;
    }
    Edit(layer).*flag = value;
    return host::kNoError;
}

host::Error DocumentStore::DeselectLayer(CallId call, host::Layer layer) {
    const LayerRecord* record = FindLayer(layer, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    // Handles are collected first because NoteSelection erases from selected_, which the loop over
    // it could not survive.
    std::vector<host::Art> deselected;
    for (const std::uint64_t token : selected_) {
        if (art_.Peek(host::Art{token})->layer == layer) {
            deselected.push_back(host::Art{token});
        }
    }
    for (const host::Art art : deselected) {
        EditSelection(art).selected = false;
        NoteSelection(art);
    }
    return host::kNoError;
}

// Keeps selected_ in step with the record: art that is retired or unselected leaves the set, and
// selected art joins it.
void DocumentStore::NoteSelection(host::Art art) {
    const ArtRecord* record = art_.Peek(art);
    if (record != nullptr && record->selected) {
        selected_.insert(art.token);
    } else {
        selected_.erase(art.token);
    }
}

// Depth-first and pre-order: the art comes before its children, and children go in list order.
void DocumentStore::ForEachArt(host::Art art, const std::function<void(host::Art)>& action) const {
    action(art);
    for (const host::Art child : art_.Peek(art)->children) {
        ForEachArt(child, action);
    }
}

// Only art of an open document can be refused: its layer must be both visible and editable. For
// example, art on a hidden layer of an open document gives kErrorLayerLockedOrHidden, while the
// same art in a closed document passes.
host::Error DocumentStore::Editable(const ArtRecord& art) const {
    const LayerRecord& layer = *layers_.Peek(art.layer);
    const bool open = LiveDocument(art.document).open;
    return open && !(layer.visible && layer.editable) ? host::kErrorLayerLockedOrHidden
                                                      : host::kNoError;
}

// The handle is checked before the kind, so a dead handle reports kErrorBadHandle, never
// kErrorWrongKind.
host::Error DocumentStore::FindOfType(CallId call, host::Art art, host::ArtType type,
                                      const ArtRecord** record) {
    *record = FindArt(art, call);
    if (*record == nullptr) {
        return host::kErrorBadHandle;
    }
    return (*record)->type == type ? host::kNoError : host::kErrorWrongKind;
}

host::Error DocumentStore::FindEditable(CallId call, host::Art art, const ArtRecord** record) {
    *record = FindArt(art, call);
    if (*record == nullptr) {
        return host::kErrorBadHandle;
    }
    return Editable(**record);
}

// Works out the parent and index for new or moved art. Inside-on-top appends to the end of prep's
// children. Above and below use prep's own index: with prep at index 2, above gives 3 and below
// gives 2, pushing prep to 3. A root group has no parent, so only inside works for it. Editability
// is checked on the resulting parent, not on prep.
host::Error DocumentStore::PlaceBy(CallId call, host::PaintOrder order, host::Art prep,
                                   host::ArtType type, Place* place) {
    const ArtRecord* by = FindArt(prep, call);
    if (by == nullptr) {
        return host::kErrorBadHandle;
    }
    if (order == host::PaintOrder::kInsideOnTop) {
        if (!HoldsArt(by->type)) {
            return BadArgument(call, "art inside " + Describe(by->type));
        }
        *place = {prep, by->children.size()};
    } else if (order == host::PaintOrder::kAbove || order == host::PaintOrder::kBelow) {
        if (!by->parent) {
            return BadArgument(call, "art beside a layer's own group");
        }
        const std::size_t index = PositionOf(prep);
        *place = {by->parent, order == host::PaintOrder::kAbove ? index + 1 : index};
    } else {
        return BadArgument(call, "paint order " + std::to_string(static_cast<std::int32_t>(order)));
    }
    const ArtRecord& parent = *art_.Peek(place->parent);
    // A compound path only accepts plain paths, whichever order put the art there.
    if (parent.type == host::ArtType::kCompoundPath && type != host::ArtType::kPath) {
        return BadArgument(call, Describe(type) + " into a compound path");
    }
    return Editable(parent);
}

// New art takes its document and layer from its parent. It is journaled as made before the
// parent's list is changed through EditChildren, which journals the parent and clears its kept
// bounds.
host::Art DocumentStore::Insert(ArtRecord record, const Place& place) {
    const ArtRecord& parent = *art_.Peek(place.parent);
    record.document = parent.document;
    record.layer = parent.layer;
    record.parent = place.parent;
    record.position.index = place.index;
    const host::Art art = art_.Issue(std::move(record));
    Journalize(art, kMade);
    std::vector<host::Art>& children = EditChildren(place.parent);
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(place.index), art);
    return art;
}

// Styled art copies the current style of the parent's document, and every new art gets a fresh
// revision.
host::Error DocumentStore::MakeArt(CallId call, host::PaintOrder order, host::Art prep,
                                   ArtRecord record, host::Art* art) {
    Place place{};
    if (const host::Error error = PlaceBy(call, order, prep, record.type, &place)) {
        return error;
    }
    if (Styled(record.type)) {
        record.style = LiveDocument(art_.Peek(place.parent)->document).currentStyle;
    }
    record.revision = ++revision_;
    *art = Insert(std::move(record), place);
    return host::kNoError;
}

// Only these four types can be made bare; text frames and placed images have their own calls.
host::Error DocumentStore::NewArt(CallId call, host::ArtType type, host::PaintOrder order,
                                  host::Art prep, host::Art* art) {
    if (type != host::ArtType::kGroup && type != host::ArtType::kPath &&
        type != host::ArtType::kCompoundPath && type != host::ArtType::kLegacyText) {
        return BadArgument(call, "new " + Describe(type));
    }
    ArtRecord record{};
    record.type = type;
    return MakeArt(call, order, prep, std::move(record), art);
}

// Point text starts with no characters and a kBlack colour, at the given anchor.
host::Error DocumentStore::NewPointText(CallId call, host::PaintOrder order, host::Art prep,
                                        host::TextOrientation orientation, host::RealPoint anchor,
                                        host::Art* art) {
    if (orientation != host::TextOrientation::kHorizontal &&
        orientation != host::TextOrientation::kVertical) {
        return BadArgument(
            call, "text orientation " + std::to_string(static_cast<std::int32_t>(orientation)));
    }
    ArtRecord record{};
    record.type = host::ArtType::kTextFrame;
    record.text.anchor = anchor;
    record.text.orientation = orientation;
    record.text.color = Gray(kBlack);
    return MakeArt(call, order, prep, std::move(record), art);
}

host::Error DocumentStore::NewPlacedImage(CallId call, host::PaintOrder order, host::Art prep,
                                          host::RealRect bounds, host::Art* art) {
    ArtRecord record{};
    record.type = host::ArtType::kPlacedImage;
    record.imageBounds = bounds;
    return MakeArt(call, order, prep, std::move(record), art);
}

// The kept index is only a hint. If it is out of range or points at another sibling, every sibling
// is renumbered in one pass. For example, art kept at 3 after an earlier sibling was removed finds
// siblings[3] != art and is renumbered to 2. The art must have a parent.
std::size_t DocumentStore::PositionOf(host::Art art) const {
    const ArtRecord& record = *art_.Peek(art);
    const std::vector<host::Art>& siblings = art_.Peek(record.parent)->children;
    const std::size_t kept = record.position.index;
    if (kept >= siblings.size() || siblings[kept] != art) {
        for (std::size_t index = 0; index < siblings.size(); ++index) {
            art_.Peek(siblings[index])->position.index = index;
        }
    }
    return record.position.index;
}

// Returns an empty handle for a root group or for the last child.
host::Art DocumentStore::NextSibling(host::Art art) const {
    const ArtRecord& record = *art_.Peek(art);
    if (!record.parent) {
        return {};
    }
    const std::vector<host::Art>& siblings = art_.Peek(record.parent)->children;
    const std::size_t next = PositionOf(art) + 1;
    return next < siblings.size() ? siblings[next] : host::Art{};
}

// Only removes the art from its parent's list; its parent field is left for the caller to set or
// destroy. Later siblings' kept indices go stale and are fixed by PositionOf when next asked.
void DocumentStore::Unlink(host::Art art) {
    const std::size_t index = PositionOf(art);
    std::vector<host::Art>& siblings = EditChildren(art_.Peek(art)->parent);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
}

// Post-order: children are retired before their parent. Each record is journaled before retirement
// so an undo can restore it, and NoteSelection after retirement drops it from the selection set.
// The art is not unlinked from its parent here.
void DocumentStore::DestroyTree(host::Art art) {
    const std::vector<host::Art> children = art_.Peek(art)->children;
    for (const host::Art child : children) {
        DestroyTree(child);
    }
    Journalize(art);
    art_.Retire(art, kStoreCall);
    NoteSelection(art);
}

// The art must be editable and not a root group; it is unlinked from its parent before its tree is
// destroyed.
host::Error DocumentStore::DisposeArt(CallId call, host::Art art) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindEditable(call, art, &record)) {
        return error;
    }
    if (!record->parent) {
        return BadArgument(call, "disposing a layer's own group");
    }
    Unlink(art);
    DestroyTree(art);
    return host::kNoError;
}

// True when art is ancestor itself or lies anywhere below it.
bool DocumentStore::Holds(host::Art ancestor, host::Art art) const {
    for (host::Art at = art; at; at = art_.Peek(at)->parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

host::Error DocumentStore::ReorderArt(CallId call, host::Art art, host::PaintOrder order,
                                      host::Art prep) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindEditable(call, art, &record)) {
        return error;
    }
    if (!record->parent) {
        return BadArgument(call, "moving a layer's own group");
    }
    // Placing art by itself or by its own descendant would make it its own ancestor. A dead prep
    // is left for PlaceBy to report.
    if (art_.Peek(prep) != nullptr && Holds(art, prep)) {
        return BadArgument(call, "art placed by itself or by art it holds");
    }
    Place place{};
    if (const host::Error error = PlaceBy(call, order, prep, record->type, &place)) {
        return error;
    }
    if (art_.Peek(place.parent)->document != record->document) {
        return BadArgument(call, "art moved into another document");
    }
    // Taking the art out first shifts the place when it was before it.
    if (record->parent == place.parent && PositionOf(art) < place.index) {
        --place.index;
    }
    Unlink(art);
    std::vector<host::Art>& children = EditChildren(place.parent);
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(place.index), art);
    const host::Layer layer = art_.Peek(place.parent)->layer;
    // Moved art takes the new parent's layer. Only records whose layer differs are edited, so art
    // already on that layer is not journaled.
    ForEachArt(art, [this, layer](host::Art moved) {
        if (art_.Peek(moved)->layer != layer) {
            Edit(moved).layer = layer;
        }
    });
    ArtRecord& moved = Edit(art);
    moved.parent = place.parent;
    moved.position.index = place.index;
    return host::kNoError;
}

// The pen starts at anchor.h for horizontal text and anchor.v for vertical. Width is the advance
// in em (the default when the font has none) times size, and height is cap height times size. With
// size 10 and advance 0.5, a glyph at pen 100 spans 100 to 105 along h and anchor.v to anchor.v +
// height along v, and the pen moves to 105. Vertical text moves the pen down by kVerticalAdvanceEm
// times size.
std::vector<host::RealRect> DocumentStore::GlyphBoxes(const TextContent& text) const {
    std::vector<host::RealRect> boxes;
    const bool horizontal = text.orientation == host::TextOrientation::kHorizontal;
    float pen = horizontal ? text.anchor.h : text.anchor.v;
    for (const TextCharacter& character : text.characters) {
        const std::optional<float> advance = fonts_.Advance(character.font, character.unit);
        const float width = advance.value_or(host::kDefaultAdvanceEm) * character.size;
        const float height = fonts_.Metrics(character.font).capHeight * character.size;
        const host::RealRect box =
            horizontal ? host::RealRect{pen, text.anchor.v + height, pen + width, text.anchor.v}
                       : host::RealRect{text.anchor.h, pen, text.anchor.h + width, pen - height};
        // Only characters with a font advance and ink get a box, but the pen moves for every
        // character, so blanks still take space.
        if (advance && HasInk(character.unit)) {
            boxes.push_back(box);
        }
        pen += horizontal ? width : -host::kVerticalAdvanceEm * character.size;
    }
    return boxes;
}

// A change in the installed fonts' revision bumps the epoch, which makes every kept bound stale at
// once. The record keeps its bounds together with the epoch they were computed in.
std::optional<host::RealRect> DocumentStore::BoundsOf(host::Art art) const {
    if (boundsFontRevision_ != fonts_.Revision()) {
        ++boundsEpoch_;
        boundsFontRevision_ = fonts_.Revision();
    }
    const ArtRecord& record = *art_.Peek(art);
    if (record.kept.epoch != boundsEpoch_) {
        record.kept = {boundsEpoch_, ComputeBounds(record)};
    }
    return record.kept.bounds;
}

// Legacy text, empty groups and text with no inked glyphs have no bounds. Groups and compound
// paths skip children without bounds and recurse through BoundsOf, so children's results are kept
// too.
std::optional<host::RealRect> DocumentStore::ComputeBounds(const ArtRecord& art) const {
    switch (art.type) {
        case host::ArtType::kPath:
            return PathBounds(art.segments, art.closed, art.style);
        case host::ArtType::kPlacedImage:
            return art.imageBounds;
        case host::ArtType::kTextFrame: {
            std::optional<host::RealRect> bounds;
            for (const host::RealRect& box : GlyphBoxes(art.text)) {
                bounds = bounds ? Union(*bounds, box) : box;
            }
            return bounds;
        }
        case host::ArtType::kGroup:
        case host::ArtType::kCompoundPath: {
            std::optional<host::RealRect> bounds;
            for (const host::Art child : art.children) {
                if (const auto box = BoundsOf(child)) {
                    bounds = bounds ? Union(*bounds, *box) : *box;
                }
            }
            return bounds;
        }
        case host::ArtType::kLegacyText:
            break;
    }
    return std::nullopt;
}

// Art without geometry gives kErrorNoGeometry, and *bounds is left untouched.
host::Error DocumentStore::Bounds(CallId call, host::Art art, host::RealRect* bounds) {
    if (FindArt(art, call) == nullptr) {
        return host::kErrorBadHandle;
    }
    const std::optional<host::RealRect> found = BoundsOf(art);
    if (!found) {
        return host::kErrorNoGeometry;
    }
    *bounds = *found;
    return host::kNoError;
}

// Selection is allowed on locked or hidden layers and does not clear kept bounds.
host::Error DocumentStore::SetSelected(CallId call, host::Art art, bool selected) {
    if (FindArt(art, call) == nullptr) {
        return host::kErrorBadHandle;
    }
    EditSelection(art).selected = selected;
    NoteSelection(art);
    return host::kNoError;
}

// A tag of the same name is replaced.
host::Error DocumentStore::SetTag(CallId call, host::Art art, const std::string& name, Tag tag) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindEditable(call, art, &record)) {
        return error;
    }
    Change(art).tags.insert_or_assign(name, std::move(tag));
    return host::kNoError;
}

// The handle and editability are checked before the range, so locked art with an out-of-range mode
// reports the lock.
host::Error DocumentStore::SetBlendMode(CallId call, host::Art art, host::BlendMode mode) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindEditable(call, art, &record)) {
        return error;
    }
    if (mode < host::BlendMode::kNormal || mode > host::kLastBlendMode) {
        return BadArgument(call, "blend mode " + std::to_string(static_cast<std::int32_t>(mode)));
    }
    Change(art).blendMode = mode;
    return host::kNoError;
}

host::Error DocumentStore::SetOpacity(CallId call, host::Art art, double opacity) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindEditable(call, art, &record)) {
        return error;
    }
    // Written as a negated range test so that NaN is rejected too.
    if (!(opacity >= 0 && opacity <= 1)) {
        return BadArgument(call, "opacity " + std::to_string(opacity));
    }
    Change(art).opacity = opacity;
    return host::kNoError;
}

// Works without an editability check. Only the four drawing bits may appear in the mask, and the
// clip-group bit may only be set on a group, though clearing it is allowed on any art. For
// example, mask kArtHidden with attributes 0 sets hidden to false and leaves the other three flags
// as they were.
host::Error DocumentStore::SetDrawingAttributes(CallId call, host::Art art, std::int32_t mask,
                                                std::int32_t attributes) {
    constexpr std::int32_t kDrawing = host::kArtHidden | host::kArtIsClipMask |
                                      host::kArtClipGroup | host::kArtPaintedThroughEffect;
    const ArtRecord* record = FindArt(art, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    if ((mask & ~kDrawing) != 0 ||
        ((mask & attributes & host::kArtClipGroup) != 0 && record->type != host::ArtType::kGroup)) {
        return BadArgument(call, "drawing attributes " + std::to_string(attributes) + " in mask " +
                                     std::to_string(mask));
    }
    ArtRecord& changed = Change(art);
    for (const auto& [bit, flag] :
         {std::pair(host::kArtHidden, &ArtRecord::hidden),
          std::pair(host::kArtIsClipMask, &ArtRecord::clipMask),
          std::pair(host::kArtClipGroup, &ArtRecord::clipGroup),
          std::pair(host::kArtPaintedThroughEffect, &ArtRecord::throughEffect)}) {
        if ((mask & bit) != 0) {
            changed.*flag = (attributes & bit) != 0;
        }
    }
    return host::kNoError;
}

// Combines selection with the four drawing flags into one word.
std::int32_t DocumentStore::UserAttributes(const ArtRecord& art) {
    return (art.selected ? host::kArtSelected : 0) | (art.hidden ? host::kArtHidden : 0) |
           (art.clipMask ? host::kArtIsClipMask : 0) | (art.clipGroup ? host::kArtClipGroup : 0) |
           (art.throughEffect ? host::kArtPaintedThroughEffect : 0);
}

// Dead art and clip masks themselves count as clipped away. For each clip-group ancestor, the
// leading children flagged as masks are tested, and the scan stops at the first child that is not
// a mask. The point must lie in at least one of those masks. A clip group with no leading mask
// clips everything, and every clip-group ancestor must pass.
bool DocumentStore::ClippedAway(host::Art art, host::RealPoint point) const {
    const ArtRecord* record = art_.Peek(art);
    if (record == nullptr || record->clipMask) {
        return true;
    }
    for (host::Art at = record->parent; at; at = art_.Peek(at)->parent) {
        const ArtRecord& group = *art_.Peek(at);
        if (!group.clipGroup) {
            continue;
        }
        bool inside = false;
        for (const host::Art child : group.children) {
            const ArtRecord& mask = *art_.Peek(child);
            if (!mask.clipMask) {
                break;
            }
            inside = inside || ContainsPoint(*this, mask, point);
        }
        if (!inside) {
            return true;
        }
    }
    return false;
}

// Checks run in order: handle and kind, then a negative count, then the segment limit, then
// editability. Resizing keeps existing segments and adds default ones.
host::Error DocumentStore::SetSegmentCount(CallId call, host::Art path, std::int32_t count) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, path, host::ArtType::kPath, &record)) {
        return error;
    }
    if (count < 0) {
        return BadArgument(call, "segment count " + std::to_string(count));
    }
    if (count > host::kMaxPathSegments) {
        return host::kErrorTooManySegments;
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    Change(path).segments.resize(static_cast<std::size_t>(count), host::PathSegment{});
    return host::kNoError;
}

host::Error DocumentStore::SetSegments(CallId call, host::Art path, std::int32_t start,
                                       std::span<const host::PathSegment> segments) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, path, host::ArtType::kPath, &record)) {
        return error;
    }
    const std::size_t held = record->segments.size();
    // The length is compared with held - start instead of start + size, so a huge span cannot
    // overflow the sum. For example, with 4 held segments, start 3 and 2 segments, 2 > 1 is
    // rejected. Start equal to held with an empty span passes.
    if (start < 0 || static_cast<std::size_t>(start) > held ||
        segments.size() > held - static_cast<std::size_t>(start)) {
        return BadArgument(call, "segments " + std::to_string(start) + " to " +
                                     std::to_string(start + std::int64_t(segments.size())) +
                                     " of " + std::to_string(held));
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    std::copy(segments.begin(), segments.end(),
              Change(path).segments.begin() + static_cast<std::ptrdiff_t>(start));
    return host::kNoError;
}

host::Error DocumentStore::SetClosed(CallId call, host::Art path, bool closed) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, path, host::ArtType::kPath, &record)) {
        return error;
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    Change(path).closed = closed;
    return host::kNoError;
}

// Kinds outside kGray..kRgb are rejected. A custom colour must be live and belong to the same
// document as the art.
host::Error DocumentStore::CheckColor(CallId call, const host::Color& color, DocumentId document) {
    if (color.kind < host::ColorKind::kGray || color.kind > host::ColorKind::kRgb) {
        return BadArgument(call,
                           "colour kind " + std::to_string(static_cast<std::int32_t>(color.kind)));
    }
    if (color.kind != host::ColorKind::kCustom) {
        return host::kNoError;
    }
    const CustomColorRecord* custom = FindCustomColor(color.custom.color, call);
    if (custom == nullptr) {
        return host::kErrorBadHandle;
    }
    if (custom->document != document) {
        return BadArgument(call, "a custom colour of another document");
    }
    return host::kNoError;
}

// Fill and stroke colours, stroke width (NaN rejected), dash count and both paint opacities are
// all validated before editability. Nothing changes unless every check passes.
host::Error DocumentStore::SetPathStyle(CallId call, host::Art art, const host::PathStyle& style) {
    const ArtRecord* record = FindArt(art, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    if (!Styled(record->type)) {
        return host::kErrorWrongKind;
    }
    const DocumentId document = record->document;
    for (const host::Color* color : {&style.fill.color, &style.stroke.color}) {
        if (const host::Error error = CheckColor(call, *color, document)) {
            return error;
        }
    }
    if (!(style.stroke.width >= 0) || style.stroke.dash.count < 0 ||
        style.stroke.dash.count > host::kMaxDashLengths) {
        return BadArgument(call, "stroke width " + std::to_string(style.stroke.width) + " with " +
                                     std::to_string(style.stroke.dash.count) + " dash lengths");
    }
    for (const float opacity : {style.fill.opacity, style.stroke.opacity}) {
        if (!(opacity >= 0 && opacity <= 1)) {
            return BadArgument(call, "paint opacity " + std::to_string(opacity));
        }
    }
    if (const host::Error error = Editable(*art_.Peek(art))) {
        return error;
    }
    Change(art).style = style;
    return host::kNoError;
}

// The position may equal the character count, which appends. Each unit gets the given font and
// size or their defaults, and the frame is marked uncomposed, so CreateOutline refuses it until
// BringArtUpToDate runs.
host::Error DocumentStore::InsertText(CallId call, host::Art frame, std::size_t position,
                                      std::u16string_view text, const TextFeatures& features) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, frame, host::ArtType::kTextFrame, &record)) {
        return error;
    }
    if (position > record->text.characters.size()) {
        return BadArgument(call, "text position " + std::to_string(position) + " of " +
                                     std::to_string(record->text.characters.size()));
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    std::vector<TextCharacter> inserted;
    for (const char16_t unit : text) {
        inserted.push_back({unit, features.font.value_or(host::Font{}),
                            features.size.value_or(host::kDefaultTextSizePoints)});
    }
    TextContent& content = Change(frame).text;
    content.characters.insert(content.characters.begin() + static_cast<std::ptrdiff_t>(position),
                              inserted.begin(), inserted.end());
    content.composed = false;
    return host::kNoError;
}

// The range is half-open [begin, end). Features not given leave each character's own value. An
// empty range still takes a revision and marks the frame uncomposed.
host::Error DocumentStore::SetTextFeatures(CallId call, host::Art frame, std::size_t begin,
                                           std::size_t end, const TextFeatures& features) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, frame, host::ArtType::kTextFrame, &record)) {
        return error;
    }
    if (begin > end || end > record->text.characters.size()) {
        return BadArgument(call, "text range " + std::to_string(begin) + " to " +
                                     std::to_string(end) + " of " +
                                     std::to_string(record->text.characters.size()));
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    TextContent& content = Change(frame).text;
    for (std::size_t i = begin; i < end; ++i) {
        content.characters[i].font = features.font.value_or(content.characters[i].font);
        content.characters[i].size = features.size.value_or(content.characters[i].size);
    }
    content.composed = false;
    return host::kNoError;
}

// Colour does not affect glyph boxes, so composition is left as it was.
host::Error DocumentStore::SetTextColor(CallId call, host::Art frame, const host::Color& color) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, frame, host::ArtType::kTextFrame, &record)) {
        return error;
    }
    if (const host::Error error = Editable(*record)) {
        return error;
    }
    Change(frame).text.color = color;
    return host::kNoError;
}

// Marks every uncomposed text frame in the document's layers as composed, through Edit so the
// change is journaled.
void DocumentStore::BringArtUpToDate(DocumentId document) {
    for (const host::Layer layer : LiveDocument(document).layers) {
        ForEachArt(layers_.Peek(layer)->group, [this](host::Art art) {
            const ArtRecord& record = *art_.Peek(art);
            if (record.type == host::ArtType::kTextFrame && !record.text.composed) {
                Edit(art).text.composed = true;
            }
        });
    }
}

// The outline is a new group placed above the frame, holding one group per inked glyph, each with
// one closed hexagon path. The paths are filled with the text colour and not stroked; the other
// style fields come from the document's current style. Glyph boxes are taken before any art is
// added, and the frame itself stays.
host::Error DocumentStore::CreateOutline(CallId call, host::Art frame, host::Art* outline) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = FindOfType(call, frame, host::ArtType::kTextFrame, &record)) {
        return error;
    }
    if (!record->text.composed) {
        violations_.Record(ViolationKind::kBadArgument, call,
                           "outlines of text not brought up to date since it changed");
        return host::kErrorTextNotComposed;
    }
    const std::vector<host::RealRect> boxes = GlyphBoxes(record->text);
    host::PathStyle style = LiveDocument(record->document).currentStyle;
    style.fillPaint = true;
    style.fill = {record->text.color, false};
    style.strokePaint = false;
    host::Art group;
    if (const host::Error error =
            NewArt(call, host::ArtType::kGroup, host::PaintOrder::kAbove, frame, &group)) {
        return error;
    }
    for (const host::RealRect& box : boxes) {
        host::Art glyph;
        host::Art path;
        NewArt(call, host::ArtType::kGroup, host::PaintOrder::kInsideOnTop, group, &glyph);
        NewArt(call, host::ArtType::kPath, host::PaintOrder::kInsideOnTop, glyph, &path);
        ArtRecord& shape = Change(path);
        shape.segments = GlyphPolygon(box);
        shape.closed = true;
        shape.style = style;
    }
    *outline = group;
    return host::kNoError;
}

// The colour is listed in the document's record so that Close retires it with the document.
host::CustomColor DocumentStore::NewCustomColor(DocumentId document, std::string name,
                                                const host::CustomColorDefinition& definition) {
    DocumentRecord& record = LiveDocument(document);
    const host::CustomColor color = customColors_.Issue({document, std::move(name), definition});
    record.customColors.push_back(color);
    return color;
}

const CustomColorRecord* DocumentStore::FindCustomColor(host::CustomColor color, CallId call) {
    return customColors_.Find(color, call);
}

const ViewRecord* DocumentStore::FindView(host::DocumentView view, CallId call) {
    return views_.Find(view, call);
}

// Any centre is accepted.
host::Error DocumentStore::SetViewCentre(CallId call, host::DocumentView view,
                                         host::RealPoint centre) {
    ViewRecord* record = views_.Find(view, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    record->centre = centre;
    return host::kNoError;
}

host::Error DocumentStore::SetViewZoom(CallId call, host::DocumentView view, double zoom) {
    ViewRecord* record = views_.Find(view, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    // NaN fails this test as well as values outside the range.
    if (!(zoom >= host::kMinViewZoom && zoom <= host::kMaxViewZoom)) {
        return BadArgument(call, "zoom " + std::to_string(zoom) + " outside the view's range");
    }
    record->zoom = zoom;
    return host::kNoError;
}

// Starts an empty journal and discards any earlier one.
void DocumentStore::BeginPress() {
    press_.emplace();
}

// Drops the journal; the press's changes stay.
void DocumentStore::EndPress() {
    press_.reset();
}

// Does nothing without a press. Otherwise it bumps the epoch, because restored records bring back
// their old kept bounds. The Journalize calls here only reach the message journal, since the press
// journal already holds each token.
void DocumentStore::UndoPress() {
    if (!press_) {
        return;
    }
    ++boundsEpoch_;
    // What was made during the press goes first, so that a slot it took is
    // free for what it replaced.
    for (const auto& [token, before] : press_->art) {
        if (!before && art_.Peek(host::Art{token}) != nullptr) {
            Journalize(host::Art{token});
            art_.Retire(host::Art{token}, kStoreCall);
            NoteSelection(host::Art{token});
        }
    }
    for (const auto& [token, before] : press_->layers) {
        if (!before && layers_.Peek(host::Layer{token}) != nullptr) {
            Journalize(host::Layer{token});
            layers_.Retire(host::Layer{token}, kStoreCall);
        }
    }
    for (const auto& [token, before] : press_->art) {
        if (before) {
            Journalize(host::Art{token});
            art_.Restore(host::Art{token}, *before);
            NoteSelection(host::Art{token});
        }
    }
    for (const auto& [token, before] : press_->layers) {
        if (before) {
            Journalize(host::Layer{token});
            layers_.Restore(host::Layer{token}, *before);
        }
    }
    // A fresh, empty journal follows, so a second undo does nothing until new edits are made, and
    // the undo itself cannot be undone.
    press_.emplace();
}

void DocumentStore::BeginMessage() {
    message_.emplace();
}

// Returns false when no message is active. Otherwise it is true when any journaled art or layer
// now exists or not differently from before, or its record compares unequal. Art made and retired
// within the same message counts as unchanged.
bool DocumentStore::EndMessage() {
    if (!message_) {
        return false;
    }
    const Journal journal = std::move(*message_);
    message_.reset();
    const auto changed = [](const auto& entries, const auto& table, auto handleOf) {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            const auto* now = table.Peek(handleOf(entry.first));
            return entry.second.has_value() != (now != nullptr) ||
                   (now != nullptr && !(*entry.second == *now));
        });
    };
    return changed(journal.art, art_, [](std::uint64_t token) { return host::Art{token}; }) ||
           changed(journal.layers, layers_, [](std::uint64_t token) { return host::Layer{token}; });
}

}  // namespace standin
