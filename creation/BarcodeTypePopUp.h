#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "BarcodeDialogItem.h"
#include "BarcodeFourCC.h"
#include "M7LSymbologies.h"
#include "host/HostHandles.h"

// The symbology popup: entry i (menu id i + 1) stands for the type of the
// table; a choice makes a processor of that type the palette's.
class BarcodeTypePopUp : public BarcodeDialogItem {
public:
    static constexpr std::int32_t kMenuId = 16002;
    // ISBN-13 with dual numbering, a type of the popup only.
    static constexpr std::int32_t kDualNumberingType = Strivelo::FourCC(kM7LDualNumberingCode);
    static constexpr std::int32_t kSeparator = Strivelo::FourCC("----");
    static constexpr auto kTypes = [] {
        std::array<std::int32_t, std::size(kM7LSymbologies)> types{};
        for (std::size_t i = 0; i < types.size(); ++i) {
            types[i] = M7LIsSeparator(kM7LSymbologies[i])
                           ? kSeparator
                           : Strivelo::FourCC(kM7LSymbologies[i].code);
        }
        return types;
    }();

    // Loads the menu and selects EAN-8.
    explicit BarcodeTypePopUp(BarcodeDialog* palette);

    // A separator chosen changes nothing.
    void Notify(host::AdmNotifier notifier) override;
    // Selects the first entry of the type; false for a type not listed.
    bool SelectType(std::int32_t type) const;

private:
    host::List list_;
};
