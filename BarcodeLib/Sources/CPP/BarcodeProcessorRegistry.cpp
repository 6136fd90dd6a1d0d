/*
 * Keeps one ordered, process-wide list of symbology entries keyed by type code, held in a
 * function-local static vector. Registering a new code appends it, while registering a known code
 * updates that entry where it stands, so each entry's position is that of its first registration.
 * Creation, counting and screening reach entries either by a linear search on the type code or by
 * position. Appending or freeing can move or drop the vector's storage, so spans and iterators
 * taken earlier may no longer be valid afterwards.
 */
#include "BarcodeProcessorRegistry.h"

#include <algorithm>
#include <vector>

namespace Strivelo {

namespace {

std::vector<BarcodeProcessorRegistryEntry>& Registry() {
    // A function-local static is built on first use, so registration works before any other code
    // touches the list.
    static std::vector<BarcodeProcessorRegistryEntry> registry;
    return registry;
}

// Linear search that returns end() when the code is absent. Registration never appends a code that
// is already present, so at most one entry matches.
std::vector<BarcodeProcessorRegistryEntry>::iterator Find(std::int32_t typeCode) {
    std::vector<BarcodeProcessorRegistryEntry>& registry = Registry();
    return std::find_if(registry.begin(), registry.end(),
                        [typeCode](const BarcodeProcessorRegistryEntry& entry) {
                            return entry.typeCode == typeCode;
                        });
}

}  // namespace

bool RegisterSymbology(std::int32_t typeCode, BarcodeProcessorFactory factory,
                       BarcodeEdgeScreen screen) {
    if (factory == nullptr) {
        return false;
    }
    // A known code keeps its index, so the try order set by the first registration stays as it is.
    const auto entry = Find(typeCode);
    if (entry != Registry().end()) {
        entry->factory = factory;
        entry->screen = screen;
        return true;
    }
    // push_back gives the strong guarantee, so a bad_alloc leaves the list as it was and is
    // reported as false.
    try {
        Registry().push_back({typeCode, factory, screen});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::unique_ptr<BarcodeProcessor> CreateByType(std::int32_t typeCode) {
    const auto entry = Find(typeCode);
    // The factory itself may also return null when memory runs out.
    return entry == Registry().end() ? nullptr : entry->factory();
}

std::unique_ptr<BarcodeProcessor> CreateByIndex(std::uint32_t index) {
    const std::vector<BarcodeProcessorRegistryEntry>& registry = Registry();
    return index < registry.size() ? registry[index].factory() : nullptr;
}

std::uint32_t GetRegisteredCount() {
    return static_cast<std::uint32_t>(Registry().size());
}

std::span<const BarcodeProcessorRegistryEntry> GetRegisteredEntries() {
    return Registry();
}

std::int32_t GetRegisteredType(std::uint32_t index) {
    const std::vector<BarcodeProcessorRegistryEntry>& registry = Registry();
    return index < registry.size() ? registry[index].typeCode : kBarcodeTypeNull;
}

bool MightDecodeByIndex(std::uint32_t index, const double* edges, std::uint32_t count,
                        BarcodeIdentificationScratch* scratch) {
    const std::vector<BarcodeProcessorRegistryEntry>& registry = Registry();
    if (index >= registry.size()) {
        return false;
    }
    const BarcodeEdgeScreen screen = registry[index].screen;
    // A null screen passes every edge list.
    return screen == nullptr || screen(edges, count, scratch);
}

void FreeRegistry() {
    // Swapping with an empty temporary also releases the capacity, which clear() would keep.
    std::vector<BarcodeProcessorRegistryEntry>().swap(Registry());
}

}  // namespace Strivelo
