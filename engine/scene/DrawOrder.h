// The drawing order of a node and its children, which drawing and touch dispatch both follow
// (the topmost drawn node hears a touch first): the children of negative z, the node itself,
// then its other children. A node keeps its children sorted by z, arrival breaking ties.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"

namespace fq {

/// Calls `child(c)` for each child `c` of `node` and `self()` once, in drawing order.
template <class Child, class Self>
void inDrawOrder(const Node& node, Child&& child, Self&& self) {
    const std::vector<Node*>& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) child(children[i]);
    self();
    for (; i < children.size(); ++i) child(children[i]);
}

}  // namespace fq
