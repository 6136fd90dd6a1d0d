#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A bounding volume tree over boxes known by their index: finds the boxes
// that meet another, edges included, at a cost that grows with what it
// finds, not with all the boxes.
class BoxTree {
public:
    struct Box {
        double left;
        double bottom;
        double right;
        double top;
    };

    static bool Meet(const Box& a, const Box& b) {
        return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
    }

    // Builds the tree over the boxes, in place of any before.
    void Build(std::vector<Box> boxes);
    // Hands visit the index of each box that meets the box.
    template <typename Visit>
    void ForEachMeeting(const Box& box, Visit visit) const;

private:
    // A leaf holds this many boxes or fewer.
    static constexpr std::uint32_t kBoxesPerLeaf = 4;
    // Halving a million boxes by four to a leaf goes 18 deep; a walk keeps
    // at most one node waiting per level.
    static constexpr std::size_t kMostWaiting = 64;

    // Its box, and either the boxes order_[first, first + count) or two
    // children, the next node and the one at first.
    struct Node {
        Box box;
        std::uint32_t first;
        std::uint32_t count;
        bool leaf;
    };

    // Makes the node over order_[first, first + count) and those below it;
    // its index.
    std::uint32_t Build(std::uint32_t first, std::uint32_t count);

    std::vector<Box> boxes_;
    std::vector<std::uint32_t> order_;
    std::vector<Node> nodes_;
    // What Build halves by: a box's centre along a side, the box.
    std::vector<std::pair<double, std::uint32_t>> centres_;
};

template <typename Visit>
void BoxTree::ForEachMeeting(const Box& box, Visit visit) const {
    if (nodes_.empty()) {
        return;
    }
    std::array<std::uint32_t, kMostWaiting> waiting;
    std::size_t count = 0;
    waiting[count++] = 0;
    while (count > 0) {
        const std::uint32_t at = waiting[--count];
        const Node& node = nodes_[at];
        if (!Meet(node.box, box)) {
            continue;
        }
        if (!node.leaf) {
            waiting[count++] = at + 1;
            waiting[count++] = node.first;
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            if (Meet(boxes_[order_[i]], box)) {
                visit(order_[i]);
            }
        }
    }
}
