/*
 * Picks the meshes of a part model whose material number is in a list, or those whose number is
 * not, and makes one skinned mesh of them. The name of each direct child mesh is parsed for its
 * number and the chosen ones are collected in child order. A single one is copied, while several
 * are folded together pair by pair through MergeSkinnedMeshes. The part model keeps its meshes,
 * and the caller gets a new object placed like the first chosen one.
 */
#include "game/figures/skins/material_filter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "game/figures/skins/skin_merging.h"

namespace {

// The material number of a mesh named "<node name>:<number>", or -1.
int MaterialOf(const NiAVObject& kMesh, const std::string& kPrefix)
{
    const char* pcName = kMesh.GetName();
    const char* pcAt = pcName ? std::strstr(pcName, kPrefix.c_str()) : nullptr;
    if (!pcAt)
        return -1;
    // The prefix is cut out and the rest is read as a number: with the prefix "hair:", "hair:12"
    // gives 12, while "hair:x" gives 0 because atoi yields 0 for text without leading digits.
    std::string kRest(pcName, static_cast<std::size_t>(pcAt - pcName));
    kRest += pcAt + kPrefix.size();
    return std::atoi(kRest.c_str());
}

}  // namespace

ObjectRef<NiTriShape> BuildMaterialFilteredPart(NiNode* pkSkeleton, const FigureNodeIndex& kBones, NiNode* pkPart,
                                                const char* pcNodeName, const std::vector<int>& kList,
                                                bool bKeepListed)
{
    if (!pkPart || !pcNodeName)
        return nullptr;
    const std::string kPrefix = std::string(pcNodeName) + ":";
    std::vector<NiTriShape*> kChosen;
    for (uint32_t i = 0; i < pkPart->GetArrayCount(); ++i) {
        auto* pkMesh = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(pkPart->GetChildAt(i)));
        if (!pkMesh)
            continue;
        const int iMaterial = MaterialOf(*pkMesh, kPrefix);
        if (iMaterial < 0)
            continue;
        const bool bListed = std::find(kList.begin(), kList.end(), iMaterial) != kList.end();
        if (bListed == bKeepListed)
            kChosen.push_back(pkMesh);
    }
    if (kChosen.empty())
        return nullptr;
    ObjectRef<NiTriShape> spResult;
    if (kChosen.size() == 1) {
        spResult = NiDynamicCast<NiTriShape>(kChosen[0]->Copy());
    } else {
        spResult = new NiTriShape;
        MergeSkinnedMeshes(pkSkeleton, kBones, *kChosen[0], *kChosen[1], *spResult, {}, {}, false);
        // The result so far is copied first, so that a merge does not read from the mesh it is
        // writing.
        for (std::size_t i = 2; i < kChosen.size(); ++i) {
            ObjectRef<NiTriShape> spSoFar = NiDynamicCast<NiTriShape>(spResult->Copy());
            MergeSkinnedMeshes(pkSkeleton, kBones, *spSoFar, *kChosen[i], *spResult, {}, {}, false);
        }
    }
    if (!spResult)
        return nullptr;
    spResult->m_localRotate = kChosen[0]->m_localRotate;
    spResult->m_localTranslate = kChosen[0]->m_localTranslate;
    spResult->m_fLocalScale = std::fabs(kChosen[0]->m_fLocalScale);
    spResult->RunUpdate(0.0f, false);
    return spResult;
}
