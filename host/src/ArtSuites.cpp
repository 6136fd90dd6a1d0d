// The art suites: thin adapters over the document store.
#include <span>

#include "DocumentSuites.h"

namespace standin {

// Checks the call through Enter, then requires a current document and hands back its record. An
// error from Enter wins over kErrorNoDocument. With no document open, *document is left untouched
// and the caller must not read it.
host::Error DocumentCalls::EnterDocument(std::string_view function, bool argumentsPresent,
                                         const DocumentRecord** document) const {
    if (const host::Error error = Enter(function, argumentsPresent)) {
        return error;
    }
    // A default (empty) current id stands for "no document", so every call that works on the
    // current document fails here until one is opened.
    if (!store_.Current()) {
        return host::kErrorNoDocument;
    }
    *document = &store_.Document(store_.Current());
    return host::kNoError;
}

// Records a kOtherDocument violation under the function's name and answers kErrorBadHandle. The
// message gives both tokens, for example "the current document is 3, the object's 2".
host::Error DocumentCalls::OtherDocument(std::string_view function, DocumentId document) const {
    GetViolations().Record(ViolationKind::kOtherDocument, Name(function),
                           "the current document is " + std::to_string(store_.Current().token) +
                               ", the object's " + std::to_string(document.token));
    return host::kErrorBadHandle;
}

// Validates the call, then looks the layer up by handle. An unknown layer answers kErrorBadHandle.
// A known layer must also belong to the current document. *record is set before the document
// check, so on an InCurrent error it may still point at the layer; callers read it only on
// kNoError.
host::Error DocumentCalls::EnterLayer(std::string_view function, bool argumentsPresent,
                                      host::Layer layer, const LayerRecord** record) const {
    if (const host::Error error = Enter(function, argumentsPresent)) {
        return error;
    }
    *record = store_.FindLayer(layer, Name(function));
    // The ternary keeps the null check ahead of the dereference in InCurrent.
    return *record == nullptr ? host::kErrorBadHandle : InCurrent(function, (*record)->document);
}

// Like EnterLayer, but the view record is not passed back: the call only learns whether the view
// is known and belongs to the current document.
host::Error DocumentCalls::EnterView(std::string_view function, bool argumentsPresent,
                                     host::DocumentView view) const {
    if (const host::Error error = Enter(function, argumentsPresent)) {
        return error;
    }
    const ViewRecord* record = store_.FindView(view, Name(function));
    return record == nullptr ? host::kErrorBadHandle : InCurrent(function, record->document);
}

// Registers the art suite with the core under its name. The calls_ helper carries the suite's
// identity, which the entry checks use for their function names.
AiArtAdapter::AiArtAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiArtSuite, store) {
    // The table is a function-local static, built once on first construction, so the pointer given
    // to Provide stays valid after the constructor returns. Aggregate initialisation is
    // positional: the entries must stay in the field order of host::AiArtSuite, or a plug-in
    // calling one field would reach another method.
    static const host::AiArtSuite suite{
        &Forward<&AiArtAdapter::NewArt>::Call,
        &Forward<&AiArtAdapter::DisposeArt>::Call,
        &Forward<&AiArtAdapter::ReorderArt>::Call,
        &Forward<&AiArtAdapter::GetArtType>::Call,
        &Forward<&AiArtAdapter::GetArtParent>::Call,
        &Forward<&AiArtAdapter::GetArtFirstChild>::Call,
        &Forward<&AiArtAdapter::GetArtSibling>::Call,
        &Forward<&AiArtAdapter::GetArtBounds>::Call,
        &Forward<&AiArtAdapter::SetArtUserAttr>::Call,
        &Forward<&AiArtAdapter::GetFirstArtOfLayer>::Call,
        &Forward<&AiArtAdapter::GetArtUserAttr>::Call,
        &Forward<&AiArtAdapter::IsPointClippedAway>::Call,
    };
    core.Provide(host::kAiArtSuite.name, &suite);
}

// prep is checked like any other art, so a null or stale prep fails in EnterArt. This is why the
// suite says a null prep is an error rather than "anywhere".
host::Error AiArtAdapter::NewArt(host::ArtType type, host::PaintOrder order, host::Art prep,
                                 host::Art* art) {
    static constexpr std::string_view kFunction = "NewArt";
    const ArtRecord* by = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, art != nullptr, prep, &by)) {
        return error;
    }
    // Only containers and paths are made here. Text frames come from the text frame suite, and
    // other kinds are refused as bad arguments. For example, type 20 (kPlacedImage) gives the
    // message "new art of type 20".
    if (type != host::ArtType::kGroup && type != host::ArtType::kPath &&
        type != host::ArtType::kCompoundPath) {
        return calls_.BadArgument(
            kFunction, "new art of type " + std::to_string(static_cast<std::int32_t>(type)));
    }
    // Placement by order relative to prep, and the layer lock rules, are left to the store.
    return calls_.Store().NewArt(calls_.Name(kFunction), type, order, prep, art);
}

host::Error AiArtAdapter::DisposeArt(host::Art art) {
    static constexpr std::string_view kFunction = "DisposeArt";
    const ArtRecord* record = nullptr;
    // The record is fetched only to validate the handle; the store does the disposal and any
    // cascading to children.
    if (const host::Error error = calls_.EnterArt(kFunction, true, art, &record)) {
        return error;
    }
    return calls_.Store().DisposeArt(calls_.Name(kFunction), art);
}

host::Error AiArtAdapter::ReorderArt(host::Art art, host::PaintOrder order, host::Art prep) {
    static constexpr std::string_view kFunction = "ReorderArt";
    const ArtRecord* record = nullptr;
    const ArtRecord* by = nullptr;
    // The moved art is checked before prep, so when both are bad the caller sees the art's error.
    if (const host::Error error = calls_.EnterArt(kFunction, true, art, &record)) {
        return error;
    }
    if (const host::Error error = calls_.EnterArt(kFunction, true, prep, &by)) {
        return error;
    }
    return calls_.Store().ReorderArt(calls_.Name(kFunction), art, order, prep);
}

host::Error AiArtAdapter::GetArtType(host::Art art, host::ArtType* type) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt("GetArtType", type != nullptr, art, &record)) {
        return error;
    }
    *type = record->type;
    return host::kNoError;
}

host::Error AiArtAdapter::GetArtParent(host::Art art, host::Art* parent) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetArtParent", parent != nullptr, art, &record)) {
        return error;
    }
    *parent = record->parent;
    return host::kNoError;
}

host::Error AiArtAdapter::GetArtFirstChild(host::Art art, host::Art* child) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetArtFirstChild", child != nullptr, art, &record)) {
        return error;
    }
    *child = record->children.empty() ? host::Art{} : record->children.front();
    return host::kNoError;
}

host::Error AiArtAdapter::GetArtSibling(host::Art art, host::Art* sibling) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetArtSibling", sibling != nullptr, art, &record)) {
        return error;
    }
    *sibling = calls_.Store().NextSibling(art);
    return host::kNoError;
}

host::Error AiArtAdapter::GetArtBounds(host::Art art, host::RealRect* bounds) {
    static constexpr std::string_view kFunction = "GetArtBounds";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, bounds != nullptr, art, &record)) {
        return error;
    }
    // Computing the rectangle, and refusing art that has no geometry, are both left to the store.
    return calls_.Store().Bounds(calls_.Name(kFunction), art, bounds);
}

host::Error AiArtAdapter::SetArtUserAttr(host::Art art, std::int32_t mask,
                                         std::int32_t attributes) {
    static constexpr std::string_view kFunction = "SetArtUserAttr";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, true, art, &record)) {
        return error;
    }
    // Only the selection bit may be set through this call. Any other bit in mask is refused, even
    // one the document itself sets: mask 0x4 (kArtHidden) gives "attribute mask 4".
    if ((mask & ~host::kArtSelected) != 0) {
        return calls_.BadArgument(kFunction, "attribute mask " + std::to_string(mask));
    }
    // An empty mask changes nothing, but the art has already been validated, so a stale handle
    // still fails.
    if (mask == 0) {
        return host::kNoError;
    }
    // Only the selection bit of attributes is read. With mask 1 and attributes 0x5, the art
    // becomes selected and the hidden bit is ignored.
    return calls_.Store().SetSelected(calls_.Name(kFunction), art,
                                      (attributes & host::kArtSelected) != 0);
}

host::Error AiArtAdapter::GetFirstArtOfLayer(host::Layer layer, host::Art* art) {
    const LayerRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterLayer("GetFirstArtOfLayer", art != nullptr, layer, &record)) {
        return error;
    }
    *art = record->group;
    return host::kNoError;
}

host::Error AiArtAdapter::GetArtUserAttr(host::Art art, std::int32_t mask,
                                         std::int32_t* attributes) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetArtUserAttr", attributes != nullptr, art, &record)) {
        return error;
    }
    *attributes = DocumentStore::UserAttributes(*record) & mask;
    return host::kNoError;
}

host::Error AiArtAdapter::IsPointClippedAway(host::Art art, host::RealPoint point, bool* clipped) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("IsPointClippedAway", clipped != nullptr, art, &record)) {
        return error;
    }
    *clipped = calls_.Store().ClippedAway(art, point);
    return host::kNoError;
}

AiPathAdapter::AiPathAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiPathSuite, store) {
    // Positional like the art table: entries must follow the field order of host::AiPathSuite.
    static const host::AiPathSuite suite{
        &Forward<&AiPathAdapter::GetPathSegmentCount>::Call,
        &Forward<&AiPathAdapter::SetPathSegmentCount>::Call,
        &Forward<&AiPathAdapter::GetPathSegments>::Call,
        &Forward<&AiPathAdapter::SetPathSegments>::Call,
        &Forward<&AiPathAdapter::SetPathClosed>::Call,
        &Forward<&AiPathAdapter::GetPathClosed>::Call,
    };
    core.Provide(host::kAiPathSuite.name, &suite);
}

host::Error AiPathAdapter::GetPathSegmentCount(host::Art path, std::int32_t* count) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetPathSegmentCount", count != nullptr, path, &record)) {
        return error;
    }
    // The kind check comes after the handle check, so a stale handle answers kErrorBadHandle, and
    // a compound path or group answers kErrorWrongKind.
    if (record->type != host::ArtType::kPath) {
        return host::kErrorWrongKind;
    }
    *count = static_cast<std::int32_t>(record->segments.size());
    return host::kNoError;
}

host::Error AiPathAdapter::SetPathSegmentCount(host::Art path, std::int32_t count) {
    static constexpr std::string_view kFunction = "SetPathSegmentCount";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, true, path, &record)) {
        return error;
    }
    // Kind, range and kMaxPathSegments checks for the new count are all left to the store.
    return calls_.Store().SetSegmentCount(calls_.Name(kFunction), path, count);
}

host::Error AiPathAdapter::GetPathSegments(host::Art path, std::int32_t start, std::int32_t count,
                                           host::PathSegment* segments) {
    static constexpr std::string_view kFunction = "GetPathSegments";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, segments != nullptr, path, &record)) {
        return error;
    }
    if (record->type != host::ArtType::kPath) {
        return host::kErrorWrongKind;
    }
    const auto held = static_cast<std::int64_t>(record->segments.size());
    // The sum is formed in 64 bits so that a large start cannot wrap. Start 2147483647 with count
    // 1 gives 2147483648, which exceeds any held count instead of going negative. start == held
    // with count 0 passes and copies nothing. Start 3 with count 4 on a 5-segment path gives
    // "segments 3 to 7 of 5".
    if (start < 0 || count < 0 || std::int64_t{start} + count > held) {
        return calls_.BadArgument(kFunction, "segments " + std::to_string(start) + " to " +
                                                 std::to_string(std::int64_t{start} + count) +
                                                 " of " + std::to_string(held));
    }
    // The caller's buffer must hold at least count segments; only the range within the path is
    // checked.
    std::copy_n(record->segments.begin() + start, count, segments);
    return host::kNoError;
}

host::Error AiPathAdapter::SetPathSegments(host::Art path, std::int32_t start, std::int32_t count,
                                           const host::PathSegment* segments) {
    static constexpr std::string_view kFunction = "SetPathSegments";
    const ArtRecord* record = nullptr;
    // segments must be non-null even for a count of 0, since presence is tested before the count.
    if (const host::Error error = calls_.EnterArt(kFunction, segments != nullptr, path, &record)) {
        return error;
    }
    // A negative count is refused before the span is built, because casting it to size_t would
    // give an enormous length.
    if (count < 0) {
        return calls_.BadArgument(kFunction, "segment count " + std::to_string(count));
    }
    // The start range, the kind check and any growth of the path are left to the store.
    return calls_.Store().SetSegments(calls_.Name(kFunction), path, start,
                                      std::span(segments, static_cast<std::size_t>(count)));
}

host::Error AiPathAdapter::SetPathClosed(host::Art path, bool closed) {
    static constexpr std::string_view kFunction = "SetPathClosed";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, true, path, &record)) {
        return error;
    }
    // The store decides the kind check and the layer rules.
    return calls_.Store().SetClosed(calls_.Name(kFunction), path, closed);
}

host::Error AiPathAdapter::GetPathClosed(host::Art path, bool* closed) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetPathClosed", closed != nullptr, path, &record)) {
        return error;
    }
    if (record->type != host::ArtType::kPath) {
        return host::kErrorWrongKind;
    }
    *closed = record->closed;
    return host::kNoError;
}

AiPathStyleAdapter::AiPathStyleAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiPathStyleSuite, store) {
    // Positional: entries must follow host::AiPathStyleSuite's field order.
    static const host::AiPathStyleSuite suite{
        &Forward<&AiPathStyleAdapter::GetCurrentPathStyle>::Call,
        &Forward<&AiPathStyleAdapter::GetPathStyle>::Call,
        &Forward<&AiPathStyleAdapter::SetPathStyle>::Call,
    };
    core.Provide(host::kAiPathStyleSuite.name, &suite);
}

// Reads the style kept on the current document, so it fails with kErrorNoDocument when none is
// open, never with a handle error.
host::Error AiPathStyleAdapter::GetCurrentPathStyle(host::PathStyle* style) {
    const DocumentRecord* document = nullptr;
    if (const host::Error error =
            calls_.EnterDocument("GetCurrentPathStyle", style != nullptr, &document)) {
        return error;
    }
    *style = document->currentStyle;
    return host::kNoError;
}

host::Error AiPathStyleAdapter::GetPathStyle(host::Art art, host::PathStyle* style) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt("GetPathStyle", style != nullptr, art, &record)) {
        return error;
    }
    // Both paths and compound paths carry a style; any other art answers kErrorWrongKind.
    if (record->type != host::ArtType::kPath && record->type != host::ArtType::kCompoundPath) {
        return host::kErrorWrongKind;
    }
    *style = record->style;
    return host::kNoError;
}

host::Error AiPathStyleAdapter::SetPathStyle(host::Art art, const host::PathStyle* style) {
    static constexpr std::string_view kFunction = "SetPathStyle";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, style != nullptr, art, &record)) {
        return error;
    }
    // style is dereferenced only after EnterArt has confirmed that it is non-null.
    return calls_.Store().SetPathStyle(calls_.Name(kFunction), art, *style);
}

AiCustomColorAdapter::AiCustomColorAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiCustomColorSuite, store) {
    static const host::AiCustomColorSuite suite{
        &Forward<&AiCustomColorAdapter::GetCustomColor>::Call,
    };
    core.Provide(host::kAiCustomColorSuite.name, &suite);
}

host::Error AiCustomColorAdapter::GetCustomColor(host::CustomColor color,
                                                 host::CustomColorDefinition* definition) {
    static constexpr std::string_view kFunction = "GetCustomColor";
    // A custom colour is no art, so only the general entry check runs, and then the handle lookup
    // and document check are done here by hand.
    if (const host::Error error = calls_.Enter(kFunction, definition != nullptr)) {
        return error;
    }
    const CustomColorRecord* record = calls_.Store().FindCustomColor(color, calls_.Name(kFunction));
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    // A colour known to the store but belonging to another document is refused, just as foreign
    // art is.
    if (const host::Error error = calls_.InCurrent(kFunction, record->document)) {
        return error;
    }
    *definition = record->definition;
    return host::kNoError;
}

AiTagAdapter::AiTagAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiTagSuite, store) {
    static const host::AiTagSuite suite{
        &Forward<&AiTagAdapter::SetArtTag>::Call,
    };
    core.Provide(host::kAiTagSuite.name, &suite);
}

host::Error AiTagAdapter::SetArtTag(host::Art art, const char* name, const char* type,
                                    const char* value) {
    static constexpr std::string_view kFunction = "SetArtTag";
    const ArtRecord* record = nullptr;
    // All three strings are required; a null in any of them fails the presence check before the
    // art is looked at.
    const bool present = name != nullptr && type != nullptr && value != nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, present, art, &record)) {
        return error;
    }
    // The type and value are passed as a pair, and the store replaces any earlier value under the
    // same name.
    return calls_.Store().SetTag(calls_.Name(kFunction), art, name, {type, value});
}

AiBlendStyleAdapter::AiBlendStyleAdapter(HostCore& core, DocumentStore& store)
    : calls_(core, host::kAiBlendStyleSuite, store) {
    static const host::AiBlendStyleSuite suite{
        &Forward<&AiBlendStyleAdapter::GetBlendingMode>::Call,
        &Forward<&AiBlendStyleAdapter::SetBlendingMode>::Call,
        &Forward<&AiBlendStyleAdapter::GetOpacity>::Call,
        &Forward<&AiBlendStyleAdapter::SetOpacity>::Call,
    };
    core.Provide(host::kAiBlendStyleSuite.name, &suite);
}

host::Error AiBlendStyleAdapter::GetBlendingMode(host::Art art, host::BlendMode* mode) {
    const ArtRecord* record = nullptr;
    if (const host::Error error =
            calls_.EnterArt("GetBlendingMode", mode != nullptr, art, &record)) {
        return error;
    }
    *mode = record->blendMode;
    return host::kNoError;
}

host::Error AiBlendStyleAdapter::SetBlendingMode(host::Art art, host::BlendMode mode) {
    static constexpr std::string_view kFunction = "SetBlendingMode";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, true, art, &record)) {
        return error;
    }
    // Checking the mode's range and the layer rules is left to the store.
    return calls_.Store().SetBlendMode(calls_.Name(kFunction), art, mode);
}

host::Error AiBlendStyleAdapter::GetOpacity(host::Art art, double* opacity) {
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt("GetOpacity", opacity != nullptr, art, &record)) {
        return error;
    }
    *opacity = record->opacity;
    return host::kNoError;
}

host::Error AiBlendStyleAdapter::SetOpacity(host::Art art, double opacity) {
    static constexpr std::string_view kFunction = "SetOpacity";
    const ArtRecord* record = nullptr;
    if (const host::Error error = calls_.EnterArt(kFunction, true, art, &record)) {
        return error;
    }
    // Range handling of the new opacity is left to the store.
    return calls_.Store().SetOpacity(calls_.Name(kFunction), art, opacity);
}

}  // namespace standin
