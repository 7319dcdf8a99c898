/*
 * Gathers the leaf data rewritten in a frame and flags each once in MarkAll. It holds plain
 * pointers, so the data must outlive that call.
 */
#include "game/environment/trees/tree_leaf_changes.h"

#include <algorithm>

#include "engine/render/geometry/ni_geometry_data.h"

namespace {

constexpr uint16_t kVerticesChanged = 0x0001;

}  // namespace

void TreeLeafChanges::Add(NiGeometryData* pkData)
{
    if (pkData && !Contains(pkData))
        m_kData.push_back(pkData);
}

void TreeLeafChanges::MarkAll()
{
    for (NiGeometryData* pkData : m_kData)
        MarkVerticesChanged(pkData);
    m_kData.clear();
}

bool TreeLeafChanges::Contains(const NiGeometryData* pkData) const
{
    return std::find(m_kData.begin(), m_kData.end(), pkData) != m_kData.end();
}

void MarkVerticesChanged(NiGeometryData* pkData)
{
    // Or-ed in, so that other changes already waiting on the data are kept.
    pkData->SetDirtyFlags(uint16_t(pkData->GetDirtyFlags() | kVerticesChanged));
}
