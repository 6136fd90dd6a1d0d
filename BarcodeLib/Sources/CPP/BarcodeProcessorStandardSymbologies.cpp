/*
 * Builds the standard registry entries at compile time in fixed groups and registers them in
 * order, with EAN-13 placed before or after the UPC group. A static_assert checks those groups
 * against the kM7LSymbologies palette. RegisterSymbologies reads the current order back from the
 * registry and empties it first when a different order is requested, because registering a code
 * again keeps its old position. Each registering function carries on past a failed entry and
 * reports whether all of them succeeded.
 */
#include "BarcodeProcessorStandardSymbologies.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "BarcodeProcessor2of5.h"
#include "BarcodeProcessor3of9.h"
#include "BarcodeProcessorCodabar.h"
#include "BarcodeProcessorEAN128.h"
#include "BarcodeProcessorEAN13.h"
#include "BarcodeProcessorEAN13Coupon.h"
#include "BarcodeProcessorISBN.h"
#include "BarcodeProcessorMS7B.h"
#include "BarcodeProcessorPlessey.h"
#include "BarcodeProcessorRegistry.h"
#include "BarcodeProcessorUPCA.h"
#include "M7LSymbologies.h"

namespace Strivelo {

namespace {

// Both directions, as DecodeEdges reads them.
template <typename Symbology>
bool ScreenEdges(const double* edges, std::uint32_t count, BarcodeIdentificationScratch* scratch) {
    // Tries the forward view first and stops at the first direction that might decode; both calls
    // share the same scratch.
    return Symbology::MightDecode(BarcodeEdgeView(edges, count, false), scratch) ||
           Symbology::MightDecode(BarcodeEdgeView(edges, count, true), scratch);
}

// Every symbology here decodes through a Decode whose first checks its
// MightDecode makes, its own or that of the class it inherits Decode from.
template <typename Symbology>
constexpr BarcodeProcessorRegistryEntry Entry(std::int32_t typeCode) {
    // Binds the factory and screen instantiations for one symbology; being constexpr, the arrays
    // below are filled at compile time.
    return {typeCode, MakeBarcodeProcessor<Symbology>, ScreenEdges<Symbology>};
}

// Each family goes into its group in the standard order; only EAN-13 moves
// with the UPC option.
// EAN-128, the coupons, ISBN-EAN, ISBN, ISSN, ITF14, JAN-8, JAN-13, EAN-8.
constexpr std::array<BarcodeProcessorRegistryEntry, 10> kBeforeEAN13{{
    Entry<BarcodeProcessorEAN128>(kBarcodeTypeEAN128),
    Entry<BarcodeProcessorEAN13Coupon>(kBarcodeTypeEAN13Coupon),
    Entry<BarcodeProcessorUPCACoupon>(kBarcodeTypeUPCACoupon),
    Entry<BarcodeProcessorISBNEAN>(kBarcodeTypeISBNEAN),
    Entry<BarcodeProcessorISBN>(kBarcodeTypeISBN),
    Entry<BarcodeProcessorISSN>(kBarcodeTypeISSN),
    Entry<BarcodeProcessorITF14>(kBarcodeTypeITF14),
    Entry<BarcodeProcessorJAN8>(kBarcodeTypeJAN8),
    Entry<BarcodeProcessorJAN13>(kBarcodeTypeJAN13),
    Entry<BarcodeProcessorEAN8>(kBarcodeTypeEAN8),
}};
// EAN-13 sits alone so that it can be registered on either side of kUPC.
constexpr std::array<BarcodeProcessorRegistryEntry, 1> kEAN13{{
    Entry<BarcodeProcessorEAN13>(kBarcodeTypeEAN13),
}};
// UPC-A, UPC-E.
constexpr std::array<BarcodeProcessorRegistryEntry, 2> kUPC{{
    Entry<BarcodeProcessorUPCA>(kBarcodeTypeUPCA),
    Entry<BarcodeProcessorUPCE>(kBarcodeTypeUPCE),
}};
// 2 of 5, 3 of 9, Code-128, Plessey-CRC, Plessey, Belgium-Pharma,
// MSI-Mod10-Mod10, MSI-Mod11, MSI-Mod10, Codabar, Traditional-Codabar.
constexpr std::array<BarcodeProcessorRegistryEntry, 11> kAfterUPC{{
    Entry<BarcodeProcessor2of5>(kBarcodeType2of5),
    Entry<BarcodeProcessor3of9>(kBarcodeType3of9),
    Entry<BarcodeProcessorCode128>(kBarcodeTypeCode128),
    Entry<BarcodeProcessorPlesseyCRC>(kBarcodeTypePlesseyCRC),
    Entry<BarcodeProcessorPlessey>(kBarcodeTypePlessey),
    Entry<BarcodeProcessorBelgPharma>(kBarcodeTypeBelgPharma),
    Entry<BarcodeProcessorMSIMod10Mod10>(kBarcodeTypeMSIMod10Mod10),
    Entry<BarcodeProcessorMSIMod11>(kBarcodeTypeMSIMod11),
    Entry<BarcodeProcessorMSIMod10>(kBarcodeTypeMSIMod10),
    Entry<BarcodeProcessorCodabar>(kBarcodeTypeCodabar),
    Entry<BarcodeProcessorTraditionalCodabar>(kBarcodeTypeTraditionalCodabar),
}};
// Kept apart so that RegisterMS7B can append it after every standard group.
constexpr std::array<BarcodeProcessorRegistryEntry, 1> kMS7B{{
    Entry<BarcodeProcessorMS7B>(kBarcodeTypeMS7B),
}};

// The palettes list the types registered here, each once, and no other.
constexpr bool RegistersTheListedTypes() {
    // The groups hold 10 + 1 + 2 + 11 + 1 = 25 entries in all.
    const std::array<std::span<const BarcodeProcessorRegistryEntry>, 5> groups = {
        kBeforeEAN13, kEAN13, kUPC, kAfterUPC, kMS7B};
    std::size_t registered = 0;
    for (const std::span<const BarcodeProcessorRegistryEntry> group : groups) {
        registered += group.size();
    }
    std::size_t listed = 0;
    for (const M7LSymbology& symbology : kM7LSymbologies) {
        // Separator and dual-numbering palette entries are not registered symbologies, so they are
        // neither counted nor looked up.
        if (M7LIsSeparator(symbology) || M7LIsDualNumbering(symbology)) {
            continue;
        }
        ++listed;
        std::size_t found = 0;
        for (const std::span<const BarcodeProcessorRegistryEntry> group : groups) {
            found += static_cast<std::size_t>(std::count_if(
                group.begin(), group.end(),
                [&](const auto& entry) { return entry.typeCode == FourCC(symbology.code); }));
        }
        // A count of zero means a listed type is missing, and two or more means it is registered
        // in more than one place.
        if (found != 1) {
            return false;
        }
    }
    // Along with each listed type being found once, comparing the counts catches group entries
    // beyond the listed types.
    return listed == registered;
}
static_assert(RegistersTheListedTypes(), "the registry must hold exactly the listed symbologies");

bool RegisterAll(std::span<const BarcodeProcessorRegistryEntry> entries) {
    bool registered = true;
    for (const BarcodeProcessorRegistryEntry& entry : entries) {
        // RegisterSymbology is called before the && so that an earlier failure does not skip the
        // remaining entries.
        registered = RegisterSymbology(entry.typeCode, entry.factory, entry.screen) && registered;
    }
    return registered;
}

}  // namespace

// With upcBeforeEan false, EAN-13 takes index 10 and UPC-A index 11. With it true, UPC-A takes 10,
// UPC-E 11 and EAN-13 12, so the UPC types win ties against EAN-13.
bool RegisterStandardSymbologies(bool upcBeforeEan) {
    bool registered = RegisterAll(kBeforeEAN13);
    if (!upcBeforeEan) {
        registered = RegisterAll(kEAN13) && registered;
    }
    registered = RegisterAll(kUPC) && registered;
    if (upcBeforeEan) {
        registered = RegisterAll(kEAN13) && registered;
    }
    return RegisterAll(kAfterUPC) && registered;
}

bool RegisterMS7B() {
    return RegisterAll(kMS7B);
}

bool IsUPCBeforeEAN() {
    // The first of EAN-13 or UPC-A in registry order decides the answer.
    for (std::uint32_t index = 0; index < GetRegisteredCount(); ++index) {
        const std::int32_t type = GetRegisteredType(index);
        if (type == kBarcodeTypeEAN13 || type == kBarcodeTypeUPCA) {
            return type == kBarcodeTypeUPCA;
        }
    }
    // Reached for an empty registry or one holding neither type.
    return false;
}

bool RegisterSymbologies(bool upcBeforeEan) {
    // When the orders already match, registering again only updates the entries in place. On an
    // empty registry with true, the answer false differs, so FreeRegistry runs on an empty list
    // without effect.
    if (IsUPCBeforeEAN() != upcBeforeEan) {
        FreeRegistry();
    }
    const bool registered = RegisterStandardSymbologies(upcBeforeEan);
    // MS-7B goes in after the standard groups so it is last on a fresh build. It is called before
    // the && so it is registered even when a standard entry failed.
    return RegisterMS7B() && registered;
}

}  // namespace Strivelo
