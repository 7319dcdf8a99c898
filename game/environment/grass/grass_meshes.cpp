/*
 * Keeps the grass meshes in one static table of counted references that loading, lookup and
 * release share. A load takes a triangle shape from a NIF stream, checks that its positions can be
 * copied, sets its render group and stores it as the last step, so a failed load leaves the slot
 * empty. Blade planning reads the table through the lookup to learn a mesh's size.
 */
#include "game/environment/grass/grass_meshes.h"

#include <array>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "game/world/fixtures/nif_packs.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/render_group.h"

namespace {

constexpr int kGrassRenderGroup = 4;

std::array<ObjectRef<NiGeometry>, kGrassMeshSlots>& Meshes()
{
    static std::array<ObjectRef<NiGeometry>, kGrassMeshSlots> s_kMeshes;
    return s_kMeshes;
}

}  // namespace

bool LoadGrassMesh(int iSlot, const char* pcPath)
{
    if (iSlot < 0 || iSlot >= kGrassMeshesLoadable || Meshes()[size_t(iSlot)])
        return false;
    NiObjectStream kStream;
    if (!LoadNifStream(kStream, pcPath, false) || kStream.GetTopCount() == 0)
        return false;
    auto* pkTop = NiDynamicCast<NiAVObject>(kStream.GetTopObject(0));
    auto* pkShape = pkTop ? NiDynamicCast<NiGeometry>(FindFirstTriShape(pkTop)) : nullptr;
    // Blades copy the mesh's positions: a mesh that counts vertices without
    // storing them is refused.
    const auto* pkData = pkShape ? NiDynamicCast<NiTriBasedGeomData>(pkShape->GetModelData()) : nullptr;
    if (!pkData || (pkData->GetVertexCount() != 0 && !pkData->GetVertices()))
        return false;
    SetRenderGroupRecursive(pkShape, kGrassRenderGroup);
    // The counted reference keeps the shape alive once kStream and the rest of the loaded scene go
    // out of scope.
    Meshes()[size_t(iSlot)] = pkShape;
    return true;
}

void ReleaseGrassMeshes()
{
    for (ObjectRef<NiGeometry>& spMesh : Meshes())
        spMesh = nullptr;
}

// The pointer is borrowed from the table: a caller that keeps it past ReleaseGrassMeshes needs its
// own reference.
NiGeometry* GetGrassMesh(int iSlot)
{
    return iSlot >= 0 && iSlot < kGrassMeshSlots ? Meshes()[size_t(iSlot)].Get() : nullptr;
}
