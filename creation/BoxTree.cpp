/*
 * Builds a box hierarchy depth-first into nodes_: each node holds the union box of a contiguous
 * run of order_, which is permuted so that each subtree's boxes sit together. A leaf's first is
 * the start of its run. For an inner node, the left child is the very next node and first is
 * overwritten with the right child's index.
 */
#include "BoxTree.h"

#include <algorithm>
#include <numeric>

void BoxTree::Build(std::vector<Box> boxes) {
    boxes_ = std::move(boxes);
    order_.resize(boxes_.size());
    std::iota(order_.begin(), order_.end(), 0);
    nodes_.clear();
    if (!boxes_.empty()) {
        Build(0, static_cast<std::uint32_t>(boxes_.size()));
    }
}

// Splits at the median: nth_element puts the half smallest centres first, so 9 boxes become runs
// of 4 and 5. Sums stand in for centres, since doubling keeps the order. centres_ is shared, but
// it is copied back into order_ before the recursion reuses it.
std::uint32_t BoxTree::Build(std::uint32_t first, std::uint32_t count) {
    const auto node = static_cast<std::uint32_t>(nodes_.size());
    Box box = boxes_[order_[first]];
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Box& b = boxes_[order_[i]];
        box = {std::min(box.left, b.left), std::min(box.bottom, b.bottom),
               std::max(box.right, b.right), std::max(box.top, b.top)};
    }
    nodes_.push_back({box, first, count, true});
    if (count <= kBoxesPerLeaf) {
        return node;
    }
    // Halves by the centres along the wider side, each worked out once.
    const bool byX = box.right - box.left >= box.top - box.bottom;
    centres_.clear();
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Box& b = boxes_[order_[i]];
        centres_.emplace_back(byX ? b.left + b.right : b.bottom + b.top, order_[i]);
    }
    const std::uint32_t half = count / 2;
    std::nth_element(centres_.begin(), centres_.begin() + half, centres_.end());
    for (std::uint32_t i = 0; i < count; ++i) {
        order_[first + i] = centres_[i].second;
    }
    Build(first, half);
    const std::uint32_t second = Build(first + half, count - half);
    nodes_[node].leaf = false;
    nodes_[node].first = second;
    return node;
}
