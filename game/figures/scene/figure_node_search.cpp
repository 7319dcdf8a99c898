#include "game/figures/scene/figure_node_search.h"

#include <strings.h>

#include "engine/core/scene/ni_node.h"

NiAVObject* FindObjectNoCase(NiAVObject* pkRoot, const char* pcName)
{
    if (!pkRoot || !pcName)
        return nullptr;
    const char* pcOwn = pkRoot->GetName();
    if (pcOwn && strcasecmp(pcOwn, pcName) == 0)
        return pkRoot;
    NiNode* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkRoot));
    if (!pkNode)
        return nullptr;
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
        if (NiAVObject* pkFound = FindObjectNoCase(pkNode->GetChildAt(i), pcName))
            return pkFound;
    }
    return nullptr;
}

NiNode* FindNodeNoCase(NiAVObject* pkRoot, const char* pcName)
{
    return NiDynamicCast<NiNode>(static_cast<NiObject*>(FindObjectNoCase(pkRoot, pcName)));
}

std::size_t NoCaseHash::operator()(std::string_view kText) const
{
    std::size_t uiHash = 1469598103934665603ull;
    for (char c : kText)
        uiHash = (uiHash ^ static_cast<unsigned char>(c | 0x20)) * 1099511628211ull;
    return uiHash;
}

bool NoCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void IndexNamedNodes(NiAVObject* pkRoot, FigureNodeIndex& kIndex)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkRoot));
    if (!pkNode)
        return;
    if (pkNode->GetName())
        kIndex.emplace(pkNode->GetName(), pkNode);
    for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
        IndexNamedNodes(pkNode->GetChildAt(i), kIndex);
}

NiNode* FindIndexedNode(const FigureNodeIndex& kIndex, const char* pcName)
{
    const auto kFound = pcName ? kIndex.find(pcName) : kIndex.end();
    return kFound != kIndex.end() ? kFound->second : nullptr;
}
