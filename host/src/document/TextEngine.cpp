/*
 * Implements ranges over a text frame, character feature sets and font references, each kept as a
 * handle in its own table and looked up against the call that uses it. A range starts out spanning
 * its frame's whole text. Features set on an empty range are held in the range as pending.
 * InsertAfter applies those pending features, or else the features of the character before the
 * range's end, and then extends the range past the new text. Outstanding sums the live handles of
 * all three tables.
 */
#include "TextEngine.h"

#include <string>

namespace standin {

namespace {

// True when either the font or the size is set; InsertAfter falls back to the preceding
// character's features only when this is false.
bool Any(const TextFeatures& features) {
    return features.font || features.size;
}

// The later features where they are set.
TextFeatures Merged(const TextFeatures& earlier, const TextFeatures& later) {
    // Merged: for example, if earlier has a font and a size and later sets only a size, the result
    // keeps earlier's font with later's size.
    return {later.font ? later.font : earlier.font, later.size ? later.size : earlier.size};
}

}  // namespace

TextEngine::TextEngine(Violations& violations, DocumentStore& store, InstalledFonts& fonts)
    : violations_(violations),
      store_(store),
      fonts_(fonts),
      ranges_(violations, "text range"),
      features_(violations, "character features"),
      fontRefs_(violations, "text font") {}

host::Error TextEngine::NewRange(CallId call, host::Art frame, host::TextRange* range) {
    const ArtRecord* record = store_.FindArt(frame, call);
    if (record == nullptr) {
        return host::kErrorBadHandle;
    }
    if (record->type != host::ArtType::kTextFrame) {
        return host::kErrorWrongKind;
    }
    *range = ranges_.Issue({frame, 0, record->text.characters.size(), {}});
    return host::kNoError;
}

host::Error TextEngine::SetLocalFeatures(CallId call, host::TextRange range,
                                         host::CharFeatures features) {
    // Both handles are looked up before either is checked.
    Range* found = ranges_.Find(range, call);
    const TextFeatures* set = features_.Find(features, call);
    if (found == nullptr || set == nullptr) {
        return host::kErrorBadHandle;
    }
    // An empty range has nothing in the store to restyle, so the features wait in the range; the
    // frame is still checked, so a range whose frame is gone fails as a bad handle.
    if (found->begin == found->end) {
        if (store_.FindArt(found->frame, call) == nullptr) {
            return host::kErrorBadHandle;
        }
        found->pending = Merged(found->pending, *set);
        return host::kNoError;
    }
    return store_.SetTextFeatures(call, found->frame, found->begin, found->end, *set);
}

host::Error TextEngine::InsertAfter(CallId call, host::TextRange range, std::u16string_view text) {
    Range* found = ranges_.Find(range, call);
    if (found == nullptr) {
        return host::kErrorBadHandle;
    }
    const ArtRecord* frame = store_.FindArt(found->frame, call);
    if (frame == nullptr) {
        return host::kErrorBadHandle;
    }
    // Pending features win; otherwise a range ending at 3 takes the font and size of character 2.
    // The bound check guards against a frame whose text became shorter than the range's end.
    TextFeatures features = found->pending;
    const std::vector<TextCharacter>& characters = frame->text.characters;
    if (!Any(features) && found->end > 0 && found->end <= characters.size()) {
        const TextCharacter& before = characters[found->end - 1];
        features = {before.font, before.size};
    }
    const host::Error error = store_.InsertText(call, found->frame, found->end, text, features);
    if (error == host::kNoError) {
        // The end moves only on success and begin stays put, so the range grows to cover the
        // inserted UTF-16 units.
        found->end += text.size();
    }
    return error;
}

host::Error TextEngine::ReleaseRange(CallId call, host::TextRange range) {
    return ranges_.Retire(range, call) ? host::kNoError : host::kErrorBadHandle;
}

host::Error TextEngine::NewFeatures(host::CharFeatures* features) {
    *features = features_.Issue({});
    return host::kNoError;
}

host::Error TextEngine::SetFont(CallId call, host::CharFeatures features, host::TextFont font) {
    TextFeatures* found = features_.Find(features, call);
    const host::Font* key = fontRefs_.Find(font, call);
    if (found == nullptr || key == nullptr) {
        return host::kErrorBadHandle;
    }
    found->font = *key;
    return host::kNoError;
}

host::Error TextEngine::SetSize(CallId call, host::CharFeatures features, float size) {
    TextFeatures* found = features_.Find(features, call);
    if (found == nullptr) {
        return host::kErrorBadHandle;
    }
    // Written as a negated test so that NaN is rejected along with zero and negative sizes.
    if (!(size > 0)) {
        violations_.Record(ViolationKind::kBadArgument, call, "font size " + std::to_string(size));
        return host::kErrorBadArgument;
    }
    found->size = size;
    return host::kNoError;
}

host::Error TextEngine::ReleaseFeatures(CallId call, host::CharFeatures features) {
    return features_.Retire(features, call) ? host::kNoError : host::kErrorBadHandle;
}

host::Error TextEngine::NewFont(CallId call, host::Font key, host::TextFont* font) {
    // A key no longer in the installed fonts gets no reference; the found place itself is not
    // used.
    if (!fonts_.FindFont(key, call)) {
        return host::kErrorBadHandle;
    }
    *font = fontRefs_.Issue(key);
    return host::kNoError;
}

host::Error TextEngine::ReleaseFont(CallId call, host::TextFont font) {
    return fontRefs_.Retire(font, call) ? host::kNoError : host::kErrorBadHandle;
}

std::size_t TextEngine::Outstanding() const {
    return ranges_.LiveCount() + features_.LiveCount() + fontRefs_.LiveCount();
}

}  // namespace standin
