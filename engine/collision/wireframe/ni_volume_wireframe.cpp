/*
 * Builds a drawable node from a bounding volume of any known kind. The entry function checks the
 * kind, creates the node with its collision data, lets AttachMeshes walk the volume, and finally
 * attaches the properties. AttachMeshes calls itself for the children of a union, while MeshOf
 * picks the mesh function for a single volume. The properties go on the top node only, so
 * sub-nodes of nested unions carry none of their own.
 */
#include "engine/collision/wireframe/ni_volume_wireframe.h"

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/collision/volume/ni_union_bv.h"
#include "engine/collision/wireframe/ni_volume_meshes.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"

namespace {

bool IsKnownKind(int iKind)
{
    // A range test on the enumerators: a kind placed after HALFSPACE_BV is refused until this
    // range is widened, even if MeshOf handles it.
    return iKind >= NiBoundingVolume::SPHERE_BV && iKind <= NiBoundingVolume::HALFSPACE_BV;
}

// The mesh of one non-union volume, or null.
NiTriShape* MeshOf(const NiBoundingVolume& kVolume, float fScale, const NiAVObject* pkSizing)
{
    // The casts are unchecked, so Type() must match the object's real class. Unions end in the
    // default branch; AttachMeshes deals with them before calling here.
    switch (kVolume.Type()) {
    case NiBoundingVolume::SPHERE_BV:
        return NiVolumeMeshes::Sphere(static_cast<const NiSphereBV&>(kVolume), fScale);
    case NiBoundingVolume::BOX_BV:
        return NiVolumeMeshes::Box(static_cast<const NiBoxBV&>(kVolume), fScale);
    case NiBoundingVolume::CAPSULE_BV:
        return NiVolumeMeshes::Capsule(static_cast<const NiCapsuleBV&>(kVolume), fScale);
    case NiBoundingVolume::LOZENGE_BV:
        return NiVolumeMeshes::Lozenge(static_cast<const NiLozengeBV&>(kVolume), fScale);
    case NiBoundingVolume::HALFSPACE_BV:
        return pkSizing ? NiVolumeMeshes::HalfSpace(static_cast<const NiHalfSpaceBV&>(kVolume), *pkSizing)
                        : nullptr;
    default:
        return nullptr;
    }
}

// Attaches the volume's mesh, or for a union each child's mesh in order and a
// sub-node for each nested union.
void AttachMeshes(NiNode& kNode, const NiBoundingVolume& kVolume, float fScale, const NiAVObject* pkSizing)
{
    if (kVolume.Type() != NiBoundingVolume::UNION_BV) {
        // A null mesh adds nothing, so a half-space without a sizing object is left out while its
        // siblings in a union still appear.
        if (NiTriShape* pkMesh = MeshOf(kVolume, fScale, pkSizing))
            kNode.AddChild(pkMesh);
        return;
    }
    const auto& kUnion = static_cast<const NiUnionBV&>(kVolume);
    for (uint32_t i = 0; i < kUnion.GetSize(); ++i) {
        const NiBoundingVolume* pkChild = kUnion.GetChild(i);
        if (!pkChild)
            continue;
        if (pkChild->Type() == NiBoundingVolume::UNION_BV) {
            auto* pkSubNode = new NiNode;
            AttachMeshes(*pkSubNode, *pkChild, fScale, pkSizing);
            // The sub-node is attached even when the nested union produced no mesh.
            kNode.AddChild(pkSubNode);
        } else {
            // A plain child takes the early branch above and returns, so its mesh lands directly
            // on this node.
            AttachMeshes(kNode, *pkChild, fScale, pkSizing);
        }
    }
}

// Wireframe on, colour from the material's emissive term alone.
void AttachProperties(NiNode& kNode, const NiColor& kColor)
{
    auto* pkWireframe = new NiWireframeProperty;
    pkWireframe->SetSwitch(true);
    kNode.AddProperty(pkWireframe);

    // The meshes come without vertex colours or normals, so neither can contribute to the colour.
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    kNode.AddProperty(pkVertexColor);

    auto* pkMaterial = new NiMaterialProperty;
    // Advances the revision.
    pkMaterial->SetEmittance(kColor);
    kNode.AddProperty(pkMaterial);
}

}  // namespace

NiNode* CreateVolumeWireframe(const NiBoundingVolume* pkVolume, const NiColor& kColor, float fScale,
                              const NiAVObject* pkSizing)
{
    // Tested before anything is allocated, so a refusal leaves nothing to release.
    if (!pkVolume || !IsKnownKind(pkVolume->Type()))
        return nullptr;
    auto* pkNode = new NiNode;
    auto* pkData = new NiCollisionData(pkNode);
    pkData->SetPropagationMode(NiCollisionData::NO_TEST);
    AttachMeshes(*pkNode, *pkVolume, fScale, pkSizing);
    AttachProperties(*pkNode, kColor);
    // Not null does not mean that something is drawn: an empty union still yields a node with its
    // properties.
    return pkNode;
}
