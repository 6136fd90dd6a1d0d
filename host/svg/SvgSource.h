#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SvgTree.h"
#include "SvgValues.h"
#include "document/DocumentStore.h"

namespace standin {

// What a document read from an SVG file keeps of the file: the file's tree,
// and where each piece of art came from, so that saving writes every
// element whose art has not changed as the file had it, the elements the
// host does not turn into art in their places, and changed or new art as
// the host draws it.
class SvgSource final : public DocumentSource {
public:
    // How art stands for its element: as the element itself; as the clip
    // group made around a clipped shape, text or image (the element's own
    // art inside it); or as art the element's content draws elsewhere
    // (through a <use>, or as a clip), which saving cannot write back.
    enum class Role : std::uint8_t { kElement, kWrapper, kDerived };
    struct Origin {
        svg::NodeIndex node;
        Role role;
    };
    // Paint that the host keeps only as its kind (a gradient or a pattern):
    // the element's paint as the file gave it.
    struct PaintReferences {
        std::string fill;
        std::string stroke;
    };

    explicit SvgSource(std::unique_ptr<svg::Tree> tree) : tree_(std::move(tree)) {}

    const svg::Tree& Tree() const { return *tree_; }
    // Where the art came from, or none for art made since.
    const Origin* OriginOf(host::Art art) const {
        const auto found = std::lower_bound(
            origins.begin(), origins.end(), art.token,
            [](const auto& origin, std::uint64_t token) { return origin.first < token; });
        return found != origins.end() && found->first == art.token ? &found->second : nullptr;
    }

    // Art changed since the document was read has this revision or a later one.
    std::uint64_t loadedRevision = 0;
    // Generated elements state their properties in style attributes, which
    // the file's style sheet does not override.
    bool styleSheet = false;
    // The custom colours the file defines.
    std::size_t customColors = 0;
    // The art drawn as derived, which must all be there unchanged.
    std::size_t derivedArt = 0;
    // By art token, in order (the reader sorts them once it is done).
    std::vector<std::pair<std::uint64_t, Origin>> origins;
    // Which elements were drawn as art of their own (by node).
    std::vector<bool> drawn;
    // What maps the user space of a container's content to document points.
    std::unordered_map<svg::NodeIndex, svg::Matrix> spaces;
    std::unordered_map<svg::NodeIndex, PaintReferences> paints;
    // The element each layer was read from: a layer group of the host's own,
    // or the root for the layer that holds the art of a file without them.
    std::unordered_map<std::uint64_t, svg::NodeIndex> layers;  // by layer token

private:
    std::unique_ptr<svg::Tree> tree_;
};

}  // namespace standin
