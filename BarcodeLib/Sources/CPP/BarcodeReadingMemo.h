#pragma once

#include <optional>

namespace Strivelo {

// The first reading of one edge list in each direction, kept for the readers
// after the first: members of a family read the same bars the same way, so
// only the first of them need read them.
template <typename Reading>
class BarcodeReadingMemo {
public:
    // The reading kept for that direction; null while none is.
    Reading* Find(bool reversed) {
        std::optional<Reading>& slot = slots_[reversed ? 1 : 0];
        return slot.has_value() ? &*slot : nullptr;
    }
    // A fresh reading for that direction, kept in place of any before it.
    Reading& Keep(bool reversed) { return slots_[reversed ? 1 : 0].emplace(); }
    // Forgets the reading of that direction, as one that could not be kept
    // whole.
    void Drop(bool reversed) { slots_[reversed ? 1 : 0].reset(); }

private:
    std::optional<Reading> slots_[2];
};

}  // namespace Strivelo
