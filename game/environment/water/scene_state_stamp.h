#pragma once

#include <cstdint>

class NiNode;

// A fingerprint of everything a node's property and effect state is gathered
// from: the objects on its path to the root and in its subtree, their
// properties and the nodes' dynamic effects. While the stamp stays the same,
// refreshing the node's property and effect state would hand every object
// below it the same properties and effects again.
std::uint64_t SceneStateStamp(const NiNode& node);
