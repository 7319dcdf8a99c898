#pragma once

#include "engine/render/skin/ni_skin_partition.h"

class NiDX9GeometryBufferData;
class NiEffectSet;
class NiGeometry;
class NiPropertySet;
class NiSkinInstance;
class NiSphere;
class NiXform;

// What every step of a shader's pipeline is given for one draw: the
// geometry (null for screen draws), its skin instance and the partition being
// drawn (or null), the renderer's packed buffers, the property and effect
// states, and the world transform and bound.
struct NiD3DShaderArgs {
    NiGeometry* m_pkGeometry = nullptr;
    NiSkinInstance* m_pkSkin = nullptr;
    NiSkinPartition::Partition* m_pkPartition = nullptr;
    NiDX9GeometryBufferData* m_pkBufferData = nullptr;
    NiPropertySet* m_pkProperties = nullptr;
    NiEffectSet* m_pkEffects = nullptr;
    const NiXform* m_pkWorld = nullptr;
    const NiSphere* m_pkBound = nullptr;
};
