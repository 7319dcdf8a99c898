/*
 * Keeps an object's collision state in step with its scene object and runs the box tree tests on
 * it. UpdateWorldData places the world volume at once but only marks the world vertices and
 * normals dirty; the matching update methods recompute them on demand, and do nothing until the
 * matching create method has made the array. CreateBoxTree builds on the world vertices, and the
 * tree keeps pointing into that array, so the tree must go before the array does. TestBoxTrees
 * then hands both trees their motion and starts the search, while CallCollideCallbacks passes a
 * contact to both roots.
 */
#include "engine/collision/collision/ni_collision_data.h"

#include <vector>

#include "engine/collision/tree/ni_box_tree.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"

NI_IMPLEMENT_CLASS(NiCollisionData, NiCollisionObject)
NI_IMPLEMENT_CREATE(NiCollisionData)

bool NiCollisionData::ms_bComputeWorldVelocity = false;

namespace {

NiGeometryData* GeometryDataOf(const NiAVObject* pkObject)
{
    const NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
    return pkGeometry ? pkGeometry->GetModelData() : nullptr;
}

}  // namespace

// The constructors and destructor are defined here because the header only declares NiBoxTree, and
// unique_ptr needs the complete type to delete it.
NiCollisionData::NiCollisionData() = default;

NiCollisionData::NiCollisionData(NiAVObject* pkSceneObject) : NiCollisionObject(pkSceneObject) {}

NiCollisionData* NiCollisionData::FromObject(const NiAVObject* pkObject)
{
    return pkObject ? NiDynamicCast<NiCollisionData>(static_cast<NiObject*>(pkObject->GetCollisionObject()))
                    : nullptr;
}

NiCollisionData::~NiCollisionData()
{
    // The tree goes first because its leaves point into the world vertices. Left to the compiler,
    // members would be destroyed in reverse order of declaration, the vertices before the tree.
    m_pkBoxTree.reset();
    m_pkWorldVertices.reset();
    m_pkWorldNormals.reset();
    m_pkModelABV.reset();
    m_pkWorldABV.reset();
}

// Takes ownership of the volume and replaces both volumes together, which is why RefreshWorldABV
// tests only the model one before using the world one. The new world volume is not placed yet; a
// null volume clears both.
void NiCollisionData::StoreModelABV(NiBoundingVolume* pkVolume)
{
    m_pkModelABV.reset(pkVolume);
    m_pkWorldABV.reset(pkVolume ? pkVolume->Create() : nullptr);
}

void NiCollisionData::SetModelABV(NiBoundingVolume* pkVolume)
{
    // Setting the volume already held must do nothing: reset with the same pointer would delete
    // the volume and keep the dangling pointer.
    if (pkVolume == m_pkModelABV.get())
        return;
    StoreModelABV(pkVolume);
    RefreshWorldABV();
}

void NiCollisionData::RefreshWorldABV()
{
    if (m_pkModelABV && GetSceneObject())
        m_pkWorldABV->UpdateWorldData(*m_pkModelABV, GetSceneObject()->GetWorldTransform());
}

void NiCollisionData::UpdateWorldData()
{
    RefreshWorldABV();
    if (ms_bComputeWorldVelocity) {
        // The parent's world velocity is read as it stands, so the parent must be updated before
        // its children. The local velocity is turned by the parent's rotation only, without scale:
        // with no rotation, a local (0,1,0) under a parent moving at (2,0,0) gives (2,1,0).
        const NiNode* pkParent = GetSceneObject() ? GetSceneObject()->GetParent() : nullptr;
        const NiCollisionData* pkParentData = FromObject(pkParent);
        if (pkParentData) {
            m_kWorldVelocity = pkParent->GetWorldTransform().m_kRotate.Apply(m_kLocalVelocity) +
                               pkParentData->m_kWorldVelocity;
        } else {
            m_kWorldVelocity = m_kLocalVelocity;
        }
    }
    // The copies are only marked here, so an object whose vertices are not needed costs no
    // transform loop.
    m_bWorldVerticesDirty = true;
    m_bWorldNormalsDirty = true;
}

void NiCollisionData::ConvertOldRecord(const OldRecord& kRecord)
{
    // The scene object must be set first, since SetModelABV places the world volume by its
    // transform.
    SetSceneObject(kRecord.m_pkSceneObject);
    // Only the low 16 bits hold the mode: 0x00030002 becomes 2, USE_OBBS.
    m_ePropagate = CollisionMode(kRecord.m_uiPropagation & 0xFFFF);
    if (kRecord.m_bHasBoundingVolume && kRecord.m_pkStream)
        SetModelABV(NiBoundingVolume::ReadVolume(*kRecord.m_pkStream));
}

// Only allocates; the dirty flag makes the next UpdateWorldVertices fill the array. Nothing
// happens if the array exists already or the geometry has no vertices, so callers must test the
// pointer afterwards.
void NiCollisionData::CreateWorldVertices()
{
    const NiGeometryData* pkData = GeometryDataOf(GetSceneObject());
    if (!pkData || m_pkWorldVertices || pkData->GetVertexCount() == 0 || !pkData->GetVertices())
        return;
    m_usNumWorldVertices = pkData->GetVertexCount();
    m_pkWorldVertices = std::make_unique<NiVec3[]>(m_usNumWorldVertices);
    m_bWorldVerticesDirty = true;
}

void NiCollisionData::UpdateWorldVertices()
{
    const NiGeometryData* pkData = GeometryDataOf(GetSceneObject());
    if (!pkData || !m_pkWorldVertices || !m_bWorldVerticesDirty)
        return;
    // The array follows the geometry when its vertex count has changed; the
    // box tree, whose leaves point into it, is built anew on its next use.
    if (pkData->GetVertexCount() != m_usNumWorldVertices) {
        m_pkBoxTree.reset();
        // CreateWorldVertices returns early while an array exists, so the old one must be released
        // first. The zero count then agrees with the null array if no new one can be made.
        m_pkWorldVertices.reset();
        m_usNumWorldVertices = 0;
        CreateWorldVertices();
        if (!m_pkWorldVertices)
            return;
    }
    const NiXform kWorld = GetSceneObject()->GetWorldTransform();
    const NiVec3* pkModel = pkData->GetVertices();
    for (uint16_t i = 0; i < m_usNumWorldVertices; ++i)
        m_pkWorldVertices[i] = kWorld.Apply(pkModel[i]);
    m_bWorldVerticesDirty = false;
}

void NiCollisionData::CreateWorldNormals()
{
    const NiGeometryData* pkData = GeometryDataOf(GetSceneObject());
    if (!pkData || m_pkWorldNormals || pkData->GetVertexCount() == 0 || !pkData->GetNormals())
        return;
    m_usNumWorldNormals = pkData->GetVertexCount();
    m_pkWorldNormals = std::make_unique<NiVec3[]>(m_usNumWorldNormals);
    m_bWorldNormalsDirty = true;
}

void NiCollisionData::UpdateWorldNormals()
{
    const NiGeometryData* pkData = GeometryDataOf(GetSceneObject());
    if (!pkData || !m_pkWorldNormals || !m_bWorldNormalsDirty)
        return;
    if (pkData->GetVertexCount() != m_usNumWorldNormals) {
        m_pkWorldNormals.reset();
        m_usNumWorldNormals = 0;
        CreateWorldNormals();
        if (!m_pkWorldNormals)
            return;
    }
    // Normals take the rotation alone: translation has no meaning for a direction, and scale would
    // change its length.
    const NiMat3x3 kRotate = GetSceneObject()->GetWorldTransform().m_kRotate;
    const NiVec3* pkModel = pkData->GetNormals();
    for (uint16_t i = 0; i < m_usNumWorldNormals; ++i)
        m_pkWorldNormals[i] = kRotate.Apply(pkModel[i]);
    m_bWorldNormalsDirty = false;
}

// The pointers lead into the world vertex array and hold only until it is replaced. The dirty flag
// is not looked at here, so call UpdateWorldVertices first when current positions matter.
bool NiCollisionData::GetWorldTriangle(uint16_t usTriangle, NiVec3*& pkP0, NiVec3*& pkP1, NiVec3*& pkP2) const
{
    pkP0 = pkP1 = pkP2 = nullptr;
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(GeometryDataOf(GetSceneObject()));
    if (!m_pkWorldVertices || !pkData)
        return false;
    uint16_t usI0 = 0, usI1 = 0, usI2 = 0;
    if (!pkData->GetTriangleIndices(usTriangle, usI0, usI1, usI2))
        return false;
    if (usI0 == usI1 || usI1 == usI2 || usI0 == usI2)
        return false;
    // The indices come from the geometry, whose vertex count may have changed since the world
    // array was sized.
    if (usI0 >= m_usNumWorldVertices || usI1 >= m_usNumWorldVertices || usI2 >= m_usNumWorldVertices)
        return false;
    pkP0 = &m_pkWorldVertices[usI0];
    pkP1 = &m_pkWorldVertices[usI1];
    pkP2 = &m_pkWorldVertices[usI2];
    return true;
}

void NiCollisionData::CreateBoxTree(uint32_t uiLeafSize)
{
    const auto* pkGeometry = NiDynamicCast<NiTriBasedGeom>(GetSceneObject());
    if (m_pkBoxTree || !pkGeometry)
        return;
    const bool bShape = NiIsKindOf(&NiTriShape::ms_kClassInfo, pkGeometry);
    if (!bShape && !NiIsKindOf(&NiTriStrips::ms_kClassInfo, pkGeometry))
        return;
    const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(pkGeometry->GetModelData());
    if (!pkData || !pkData->GetVertices() || pkData->GetTriangleCount() == 0)
        return;
    if (!m_pkWorldVertices) {
        // Creation leaves the array unfilled and dirty, so the update must follow before the tree
        // uses it.
        CreateWorldVertices();
        UpdateWorldVertices();
    }
    if (!m_pkWorldVertices)
        return;
    // Every index must address a world vertex; triangles come from the
    // shape's list or, for strips, one query per triangle.
    const uint32_t uiCount = pkData->GetTriangleCount();
    // Three indices per triangle, stored one after another: triangle 2 fills entries 6 to 8. The
    // size_t product keeps the sum from overflowing on 64-bit builds.
    std::vector<uint16_t> kIndices(3 * size_t(uiCount));
    for (uint32_t t = 0; t < uiCount; ++t) {
        uint16_t* pusTriple = &kIndices[3 * size_t(t)];
        // One unreadable triangle or index out of range gives up the whole tree. m_pkBoxTree then
        // stays null, so a later call tries again and TestBoxTrees returns 0.
        if (!pkData->GetTriangleIndices(uint16_t(t), pusTriple[0], pusTriple[1], pusTriple[2]))
            return;
        for (int i = 0; i < 3; ++i) {
            // Both counts are checked because the tree is given the model vertices as well as the
            // world ones, and the two arrays can differ in length.
            if (pusTriple[i] >= m_usNumWorldVertices || pusTriple[i] >= pkData->GetVertexCount())
                return;
        }
    }
    m_pkBoxTree = std::make_unique<NiBoxTree>(uiCount, kIndices.data(), pkData->GetVertices(),
                                              m_pkWorldVertices.get(), int(uiLeafSize));
}

int NiCollisionData::TestBoxTrees(float fStep, NiCollisionData& kOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                                  NiAVObject* pkObject0, NiAVObject* pkObject1, uint32_t uiMaxDepth0,
                                  uint32_t uiMaxDepth1)
{
    if (!m_pkBoxTree || !kOther.m_pkBoxTree || !GetSceneObject() || !pkObject1)
        return 0;
    // Both trees keep the step, velocity and transform of their last test, so all three are set
    // anew on each side before the search starts.
    m_pkBoxTree->m_fTimeStep = fStep;
    m_pkBoxTree->m_kVelocity = m_kWorldVelocity;
    m_pkBoxTree->SetWorldTransform(GetSceneObject()->GetWorldTransform());
    kOther.m_pkBoxTree->m_fTimeStep = fStep;
    kOther.m_pkBoxTree->m_kVelocity = kOther.m_kWorldVelocity;
    kOther.m_pkBoxTree->SetWorldTransform(pkObject1->GetWorldTransform());
    return m_pkBoxTree->FindCollisions(kOther.m_pkBoxTree.get(), pkRoot0, pkRoot1, pkObject0, pkObject1,
                                       int(uiMaxDepth0), int(uiMaxDepth1));
}

// Both callbacks run even when the first asks to stop, and either can end the tests: results 0 and
// 5 give 1. A root without collision data or a callback counts as 0.
int NiCollisionData::CallCollideCallbacks(NiCollisionIntersect& kIntersect)
{
    int iResult0 = 0;
    int iResult1 = 0;
    if (const NiCollisionData* pkData0 = FromObject(kIntersect.m_pkRoot0)) {
        if (pkData0->m_pfnCollideCallback)
            iResult0 = pkData0->m_pfnCollideCallback(kIntersect);
    }
    if (const NiCollisionData* pkData1 = FromObject(kIntersect.m_pkRoot1)) {
        if (pkData1->m_pfnCollideCallback) {
            // Swapped so that the second callback also finds its own root and normal under index
            // 0. The swap is undone afterwards, since the caller still holds the same record.
            std::swap(kIntersect.m_pkRoot0, kIntersect.m_pkRoot1);
            std::swap(kIntersect.m_kNormal0, kIntersect.m_kNormal1);
            iResult1 = pkData1->m_pfnCollideCallback(kIntersect);
            std::swap(kIntersect.m_pkRoot0, kIntersect.m_pkRoot1);
            std::swap(kIntersect.m_kNormal0, kIntersect.m_kNormal1);
        }
    }
    return (iResult0 != 0 || iResult1 != 0) ? 1 : 0;
}

char* NiCollisionData::GetModeName(const char* pcName, uint32_t uiMode)
{
    // The order must follow the CollisionMode values, which index this table. A number beyond it
    // is printed as it is, so 7 gives "<name> = UNKNOWN (7)".
    static const char* const apcFormats[] = {"%s = NONE", "%s = USE_TRIANGLES", "%s = USE_OBBS", "%s = CONTINUE",
                                             "%s = NO_TEST"};
    if (uiMode < sizeof(apcFormats) / sizeof(apcFormats[0]))
        return NiDescribeFormat(apcFormats[uiMode], pcName);
    return NiDescribeFormat("%s = UNKNOWN (%u)", pcName, uiMode);
}

void NiCollisionData::CopyMembers(NiCollisionData* pkCopy, NiCopyContext& kContext) const
{
    NiCollisionObject::CopyMembers(pkCopy, kContext);
    pkCopy->m_ePropagate = m_ePropagate;
    // The clone gives the copy a volume of its own, as SetModelABV takes ownership; sharing the
    // pointer would delete it twice.
    if (m_pkModelABV)
        pkCopy->SetModelABV(m_pkModelABV->Clone());
    // A tree cannot be shared, because its leaves point into its owner's world vertices. The copy
    // therefore gets its own vertices first and then a tree over them, with leaf size 1 whatever
    // size the source used.
    if (m_pkBoxTree) {
        pkCopy->CreateWorldVertices();
        pkCopy->UpdateWorldVertices();
        pkCopy->CreateBoxTree(1);
    }
}

NiObject* NiCollisionData::MakeCopy(NiCopyContext& kContext) const
{
    NiCollisionData* pkCopy = new NiCollisionData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiCollisionData::ReadBody(NiObjectStream& kStream)
{
    NiCollisionObject::ReadBody(kStream);
    uint32_t uiMode = 0;
    uint8_t ucHasVolume = 0;
    kStream.Read(uiMode);
    m_ePropagate = CollisionMode(uiMode);
    // Without a stored volume, the volumes already held stay as they are.
    if (!kStream.Read(ucHasVolume) || ucHasVolume == 0)
        return;
    NiBoundingVolume* pkVolume = NiBoundingVolume::ReadVolume(kStream);
    // A volume from a failed read is still owned here, so it is deleted and the current one stays.
    if (kStream.Failed()) {
        delete pkVolume;
        return;
    }
    // StoreModelABV rather than SetModelABV: the world volume is made but stays unplaced until the
    // next RefreshWorldABV or UpdateWorldData.
    StoreModelABV(pkVolume);
}

// Must mirror ReadBody: base body, 32-bit mode, one presence byte, then the volume if there is
// one. Velocities, the callback and the world copies are run-time state and are not written.
void NiCollisionData::WriteBody(NiObjectStream& kStream) const
{
    NiCollisionObject::WriteBody(kStream);
    kStream.Write(uint32_t(m_ePropagate));
    kStream.Write(uint8_t(m_pkModelABV ? 1 : 0));
    if (m_pkModelABV)
        m_pkModelABV->SaveBinary(kStream);
}

bool NiCollisionData::Matches(const NiObject* pkOther) const
{
    if (!NiCollisionObject::Matches(pkOther))
        return false;
    const auto* pkData = NiDynamicCast<NiCollisionData>(pkOther);
    if (!pkData || pkData->m_ePropagate != m_ePropagate)
        return false;
    // Two missing volumes match, one missing does not. Present volumes are compared by type alone,
    // so their sizes and positions play no part.
    if (!m_pkModelABV || !pkData->m_pkModelABV)
        return !m_pkModelABV && !pkData->m_pkModelABV;
    return m_pkModelABV->Type() == pkData->m_pkModelABV->Type();
}

void NiCollisionData::DescribeOwn(NiTextList& kTexts) const
{
    NiCollisionObject::DescribeOwn(kTexts);
    kTexts.Add(NiDescribeHeader("NiCollisionData"));
    kTexts.Add(GetModeName("m_ePropagate", m_ePropagate));
    if (m_pkModelABV)
        m_pkModelABV->Describe("m_pkModelABV->Type", kTexts);
    kTexts.Add(m_kLocalVelocity.Describe("m_kLocalVelocity"));
    kTexts.Add(m_kWorldVelocity.Describe("m_kWorldVelocity"));
}
