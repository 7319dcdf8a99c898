// Arbitrary bytes loaded as a NIF file of geometry: the load either fails
// cleanly, or every triangle, normal and skinned vertex of the loaded graph
// can be reached without leaving its tables, and the graph saves and loads
// again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_based_geom.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "fuzz/engine/object_stream_fuzz.h"

namespace {

// Fetches every triangle's corners, deforms a skinned mesh into scratch tables, then recomputes
// the normals. Normals come last so that the skinning sees them as they were loaded.
void Exercise(NiGeometry& kGeometry)
{
    NiGeometryData* pkData = kGeometry.GetModelData();
    if (!pkData) {
        return;
    }
    if (auto* pkTriangles = NiDynamicCast<NiTriBasedGeom>(&kGeometry)) {
        const auto* pkTriData = NiDynamicCast<NiTriBasedGeomData>(pkData);
        // Data that is not triangle based leaves pkTriData null, and the loop then runs zero
        // times.
        for (uint16_t t = 0; pkTriData && t < pkTriData->GetTriangleCount(); ++t) {
            NiVec3* apkCorner[3] = {};
            pkTriangles->GetTriangle(t, apkCorner[0], apkCorner[1], apkCorner[2]);
        }
    }
    const uint16_t usVertices = pkData->GetVertexCount();
    if (pkData->GetVertices() && kGeometry.GetSkinInstance()) {
        std::vector<NiVec3> kPositions(usVertices);
        std::vector<NiVec3> kNormals(usVertices);
        // The output tables hold one tightly packed NiVec3 per vertex, hence the stride. Without
        // model normals the normal output is null too.
        kGeometry.DeformSkin(pkData->GetVertices(), pkData->GetNormals(), usVertices, kPositions.data(),
                             pkData->GetNormals() ? kNormals.data() : nullptr, nullptr, nullptr, sizeof(NiVec3));
    }
    kGeometry.ComputeNormals();
}

// Walks the graph depth first and accepts null, so empty child slots need no check. Depths 0 to 64
// are visited; the limit ends the recursion even if a node is its own descendant.
void Visit(NiObject* pkObject, int iDepth)
{
    if (!pkObject || iDepth > 64) {
        return;
    }
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(pkObject)) {
        Exercise(*pkGeometry);
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
            Visit(pkNode->GetChildAt(i), iDepth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    StartEngineOnce();
    // LoadBuffer gets a 32-bit size, so a longer input would be cut by the cast.
    if (uiSize > 0xFFFFFFFFu) {
        return 0;
    }
    NiObjectStream kStream;
    if (!kStream.LoadBuffer(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize))) {
        return 0;
    }
    for (uint32_t i = 0; i < kStream.GetTopCount(); ++i) {
        NiObject* pkTop = kStream.GetTopObject(i);
        if (auto* pkAV = NiDynamicCast<NiAVObject>(pkTop)) {
            // The update comes before the visit, so the geometry is exercised in its updated
            // state.
            pkAV->RunUpdate(0.0f, false);
        }
        Visit(pkTop, 0);
    }
    // Saving comes after the exercises, so the graph must survive with whatever they changed in
    // it.
    RequireSaveAndReload(kStream);
    return 0;
}
