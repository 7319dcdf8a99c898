/*
 * Edits an ordered list of terrain layers. The functions that add, remove, clear or swap raise
 * m_bPassesDirty after touching the list, and return before that when there is a null layer to
 * add, an index out of range or nothing to take out.
 */
#include "game/render/shaders/terrain/terrain_layer_set.h"

#include <algorithm>
#include <utility>

TerrainLayerSet::~TerrainLayerSet() = default;

void TerrainLayerSet::ReleaseLayerTextures()
{
    for (const ObjectRef<TerrainLayer>& spLayer : m_kLayers)
        if (spLayer)
            spLayer->ReleaseTextures();
}

void TerrainLayerSetAdd(TerrainLayer* pkLayer, TerrainLayerSet& kSet)
{
    if (!pkLayer)
        return;
    kSet.m_kLayers.emplace_back(pkLayer);
    kSet.m_bPassesDirty = true;
}

// Takes out every entry of the layer, duplicates included, and null entries along with them, so
// the set can become dirty even if pkLayer isn't in it.
void TerrainLayerSetRemove(TerrainLayerSet& kSet, TerrainLayer* pkLayer)
{
    const auto itEnd = std::remove_if(kSet.m_kLayers.begin(), kSet.m_kLayers.end(),
                                      [pkLayer](const ObjectRef<TerrainLayer>& spLayer) {
                                          return !spLayer || spLayer.Get() == pkLayer;
                                      });
    if (itEnd == kSet.m_kLayers.end())
        return;
    kSet.m_kLayers.erase(itEnd, kSet.m_kLayers.end());
    kSet.m_bPassesDirty = true;
}

void TerrainLayerSetRemoveAt(uint32_t uiIndex, TerrainLayerSet& kSet)
{
    if (uiIndex >= kSet.m_kLayers.size())
        return;
    kSet.m_kLayers.erase(kSet.m_kLayers.begin() + uiIndex);
    kSet.m_bPassesDirty = true;
}

void TerrainLayerSetClear(TerrainLayerSet& kSet)
{
    if (kSet.m_kLayers.empty())
        return;
    kSet.m_kLayers.clear();
    kSet.m_bPassesDirty = true;
}

void TerrainLayerSetSwap(TerrainLayerSet& kSet, TerrainLayer* pkA, TerrainLayer* pkB)
{
    // Searches from the back, so of duplicates the last one is swapped. A layer not found gives
    // the list size, which TerrainLayerSetSwapAt rejects.
    auto LastIndexOf = [&kSet](TerrainLayer* pkLayer) {
        for (size_t i = kSet.m_kLayers.size(); i-- > 0;)
            if (kSet.m_kLayers[i].Get() == pkLayer)
                return i;
        return kSet.m_kLayers.size();
    };
    const size_t uiA = LastIndexOf(pkA);
    const size_t uiB = LastIndexOf(pkB);
    // Clamping keeps a large index from wrapping to a small, valid one in the cast.
    TerrainLayerSetSwapAt(uint32_t(std::min(uiA, size_t(UINT32_MAX))), kSet,
                          uint32_t(std::min(uiB, size_t(UINT32_MAX))));
}

void TerrainLayerSetSwapAt(uint32_t uiI, TerrainLayerSet& kSet, uint32_t uiJ)
{
    if (uiI >= kSet.m_kLayers.size() || uiJ >= kSet.m_kLayers.size())
        return;
    std::swap(kSet.m_kLayers[uiI], kSet.m_kLayers[uiJ]);
    kSet.m_bPassesDirty = true;
}
