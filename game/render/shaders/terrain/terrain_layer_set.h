#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "game/world/terrain/textures/terrain_layer.h"

// The layer list of a terrain texture set as its shader sees it: the layers
// in drawing order, whether the passes must be planned again, whether the
// programmable passes are used at all and the fixed-function blend mode.
class TerrainLayerSet {
public:
    // Modulate each layer by the vertex colour in the fixed-function passes.
    static constexpr int32_t BLEND_MODULATE = 2;

    TerrainLayerSet() = default;
    virtual ~TerrainLayerSet();
    TerrainLayerSet(const TerrainLayerSet&) = delete;
    TerrainLayerSet& operator=(const TerrainLayerSet&) = delete;

    // Asks every layer, in order, to drop its textures.
    virtual void ReleaseLayerTextures();

    uint32_t GetLayerCount() const { return uint32_t(m_kLayers.size()); }
    TerrainLayer* GetLayer(uint32_t uiIndex) const
    {
        return uiIndex < m_kLayers.size() ? m_kLayers[uiIndex].Get() : nullptr;
    }

    bool m_bUsePrograms = true;
    bool m_bPassesDirty = true;
    int32_t m_iBlendMode = BLEND_MODULATE;
    std::vector<ObjectRef<TerrainLayer>> m_kLayers;
    int32_t m_aiValues[2] = {};
};

// Changes of the layer list; each marks the passes dirty when it changed it.
// Appends a layer (nothing for null).
void TerrainLayerSetAdd(TerrainLayer* pkLayer, TerrainLayerSet& kSet);
// Drops every entry of that layer and every empty entry, keeping the order.
void TerrainLayerSetRemove(TerrainLayerSet& kSet, TerrainLayer* pkLayer);
// Nothing for an index not below the count.
void TerrainLayerSetRemoveAt(uint32_t uiIndex, TerrainLayerSet& kSet);
void TerrainLayerSetClear(TerrainLayerSet& kSet);
// Exchanges the last entries of A and B when both are present.
void TerrainLayerSetSwap(TerrainLayerSet& kSet, TerrainLayer* pkA, TerrainLayer* pkB);
// Exchanges two entries when both indexes are below the count.
void TerrainLayerSetSwapAt(uint32_t uiI, TerrainLayerSet& kSet, uint32_t uiJ);
