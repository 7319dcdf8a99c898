#pragma once

#include <string_view>
#include <unordered_map>

class NiAVObject;
class NiNode;

// The first object named pcName in the subtree of pkRoot, the root included,
// searched depth first with names compared without case; none for a null
// root or name.
NiAVObject* FindObjectNoCase(NiAVObject* pkRoot, const char* pcName);
// The same, only when the object found is a node.
NiNode* FindNodeNoCase(NiAVObject* pkRoot, const char* pcName);

struct NoCaseHash {
    std::size_t operator()(std::string_view kText) const;
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};
// The nodes of a subtree by name, without case; the first of a name in
// depth-first order wins. The names stay owned by the nodes.
using FigureNodeIndex = std::unordered_map<std::string_view, NiNode*, NoCaseHash, NoCaseEqual>;
void IndexNamedNodes(NiAVObject* pkRoot, FigureNodeIndex& kIndex);
NiNode* FindIndexedNode(const FigureNodeIndex& kIndex, const char* pcName);
