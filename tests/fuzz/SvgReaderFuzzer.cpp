// Reads arbitrary bytes as an SVG file. Nothing may crash or record a
// violation. What opens saves again as the same document, whose text opens
// and saves to the same text; and once its art is all changed (so that it
// is written as the host draws it, not as the file had it), what saves
// opens again with as much art.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "DocumentForm.h"
#include "SvgReader.h"
#include "SvgSource.h"
#include "SvgWriter.h"

namespace {

constexpr const char* kPath = "fuzz.svg";
constexpr const char* kCall = "fuzzer";

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::size_t ArtCount(const documentform::DocumentForm& form) {
    return form.art.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    standin::Violations violations;
    standin::InstalledFonts fonts(violations, standin::DefaultFontCatalogue());
    standin::DocumentStore store(violations, fonts);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const standin::SvgOpened opened = standin::ReadSvgDocument(store, fonts, bytes, kPath);
    Check(violations.Empty());
    Check(opened.document ? opened.error.empty() : !opened.error.empty());
    if (!opened.document) {
        Check(store.OpenDocuments().empty());
        return 0;
    }
    const standin::SvgWritten first = standin::WriteSvgDocument(store, fonts, opened.document);
    Check(first.error.empty());
    const standin::SvgOpened again = standin::ReadSvgDocument(store, fonts, first.text, kPath);
    Check(again.error.empty() && again.skippedElements == opened.skippedElements &&
          again.skippedStyleRules == opened.skippedStyleRules);
    const documentform::DocumentForm form = documentform::FormOf(store, opened.document);
    Check(documentform::FormOf(store, again.document) == form);
    Check(standin::WriteSvgDocument(store, fonts, again.document).text == first.text);

    // Every piece of art the file's elements drew, changed to what it is.
    const auto& source =
        dynamic_cast<const standin::SvgSource&>(*store.Document(opened.document).source);
    for (const auto& [token, origin] : source.origins) {
        const host::Art art{token};
        if (origin.role == standin::SvgSource::Role::kElement) {
            store.SetOpacity(kCall, art, store.PeekArt(art)->opacity);
        }
    }
    violations.Clear();
    const standin::SvgWritten changed = standin::WriteSvgDocument(store, fonts, opened.document);
    if (changed.error.empty()) {
        const standin::SvgOpened reread =
            standin::ReadSvgDocument(store, fonts, changed.text, kPath);
        Check(reread.error.empty());
        Check(ArtCount(documentform::FormOf(store, reread.document)) == ArtCount(form));
    }
    Check(violations.Empty());
    return 0;
}
