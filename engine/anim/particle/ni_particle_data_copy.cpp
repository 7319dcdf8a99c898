/*
 * Duplicates a particle system's data so that the copy can change without touching the source. The
 * arrays are copied first and handed to the constructor of either plain or mesh particle data,
 * depending on the source's class. Radii, sizes and the active count are not constructor arguments
 * and are set afterwards.
 */
#include "engine/anim/particle/ni_particle_data_copy.h"

#include <algorithm>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"

namespace {

// A new[] copy of the first uiCount entries, or null for no source.
template <class T>
T* CopyArray(const T* pkSource, uint32_t uiCount)
{
    if (!pkSource)
        return nullptr;
    T* pkCopy = new T[uiCount];
    std::copy(pkSource, pkSource + uiCount, pkCopy);
    return pkCopy;
}

}  // namespace

NiParticlesData* NiCopyParticleData(const NiParticlesData& kSource)
{
    // The full vertex count is used, not the active count, so the copy keeps room for particles
    // that are not alive yet.
    const uint16_t usCount = kSource.GetVertexCount();
    NiVec3* pkVertices = CopyArray(kSource.GetVertices(), usCount);
    NiVec3* pkNormals = CopyArray(kSource.GetNormals(), usCount);
    NiRGBA* pkColors = CopyArray(kSource.GetColors(), usCount);
    NiQuat* pkRotations = CopyArray(kSource.GetRotations(), usCount);
    const auto* pkMeshSource = NiDynamicCast<NiParticleMeshesData>(&kSource);
    NiParticlesData* pkCopy;
    if (pkMeshSource) {
        auto* pkMeshCopy = new NiParticleMeshesData(usCount, pkVertices, pkNormals, pkColors, pkRotations);
        // Slot i of the copy matches slot i of the source; slots without a mesh are skipped.
        for (uint16_t i = 0; i < usCount; ++i)
            if (const NiAVObject* pkMesh = pkMeshSource->GetContainer()->GetChildAt(i))
                pkMeshCopy->SetMeshAt(i, static_cast<NiAVObject*>(pkMesh->Copy()));
        pkCopy = pkMeshCopy;
    } else {
        pkCopy = new NiParticlesData(usCount, pkVertices, pkNormals, pkColors, pkRotations);
    }
    // Without source radii or sizes the copy keeps whatever its constructor set up.
    if (kSource.GetRadii())
        pkCopy->ReplaceRadii(CopyArray(kSource.GetRadii(), usCount));
    if (kSource.GetSizes())
        pkCopy->ReplaceSizes(CopyArray(kSource.GetSizes(), usCount));
    pkCopy->SetActiveVertexCount(kSource.GetActiveVertexCount());
    return pkCopy;
}
