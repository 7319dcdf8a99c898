/*
 * Carries a drawable leaf of the scene graph through update, culling and drawing. Property and
 * effect state pushed down the tree is stored on the leaf until a draw needs it. When the leaf is
 * visible, it records the camera's active planes and is offered to the renderer's accumulator, or
 * drawn at once if none takes it. PrepareDraw later hands the stored state and plane mask to the
 * renderer. Vertex data and skin are held by reference and may be shared, so changing them through
 * one leaf changes them for its sharers.
 */
#include "engine/render/geometry/ni_geometry.h"

#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/light/ni_effect_set.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/scene/ni_collision_object.h"
#include "engine/render/accumulator/ni_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "engine/render/shader/ni_shader.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

NI_IMPLEMENT_CLASS(NiGeometry, NiAVObject)

bool NiGeometry::ms_bDefaultShaderDefault = true;
bool NiGeometry::ms_bDropUnresolvedShaders = true;

NiGeometry::NiGeometry() : m_bDefaultShader(ms_bDefaultShaderDefault) {}

NiGeometry::NiGeometry(NiGeometryData* pkData) : m_bDefaultShader(ms_bDefaultShaderDefault), m_spModelData(pkData) {}

NiGeometry::~NiGeometry()
{
    // The destructor body runs before the members are destroyed, so the registry still sees the
    // geometry with its shader in place.
    NiD3DShaderRegistry::DetachShader(this);
}

void NiGeometry::DeformSkin(const NiVec3* pkBindPositions, const NiVec3* pkBindNormals,
                            uint32_t uiVertices, NiVec3* pkPositions, NiVec3* pkNormals,
                            NiVec3* pkBinormals, NiVec3* pkTangents, uint32_t uiStride)
{
    if (m_spSkinInstance) {
        m_spSkinInstance->BlendVertices(pkBindPositions, pkBindNormals, uiVertices, pkPositions,
                                        pkNormals, pkBinormals, pkTangents, uiStride);
    }
}

void NiGeometry::SetData(NiGeometryData* pkData)
{
    // Null is ignored, so this method can replace the data but not remove it.
    if (!pkData) {
        return;
    }
    if (NiCollisionObject* pkCollision = GetCollisionObject()) {
        pkCollision->UpdateWorldData();
    }
    m_spModelData = pkData;
}

void NiGeometry::ComputeNormals()
{
    if (m_spModelData) {
        m_spModelData->ComputeNormals();
    }
}

void NiGeometry::SetSkinInstance(NiSkinInstance* pkSkin) { m_spSkinInstance = pkSkin; }

void NiGeometry::SetShader(NiShader* pkShader) { m_spShader = pkShader; }

// Data stays STATIC only if no controller modifies the geometry and its skin, if it has one, is
// both partitioned and blended by the device. For example, a partitioned skin with
// bHardwareSkinning false is still STATIC when the renderer reports CAPS_HARDWARE_SKINNING, while
// an unpartitioned skin is VOLATILE whatever the device can do.
void NiGeometry::ChooseConsistency(bool bHardwareSkinning)
{
    if (!m_spModelData) {
        return;
    }
    uint16_t usConsistency = NiGeometryData::STATIC;
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        if (pkController->ModifiesGeometry()) {
            usConsistency = NiGeometryData::VOLATILE;
        }
    }
    if (m_spSkinInstance) {
        NiSkinData* pkSkinData = m_spSkinInstance->GetSkinData();
        const bool bPartitioned = pkSkinData && pkSkinData->GetSkinPartition();
        bool bDeviceSkins = bHardwareSkinning;
        if (!bHardwareSkinning) {
            NiRenderer* pkRenderer = NiRenderer::GetRenderer();
            // Without a renderer there is no device to blend the skin, so the result falls to
            // VOLATILE.
            bDeviceSkins = pkRenderer && (pkRenderer->GetFlags() & NiRenderer::CAPS_HARDWARE_SKINNING);
        }
        if (!bPartitioned || !bDeviceSkins) {
            usConsistency = NiGeometryData::VOLATILE;
        }
    }
    m_spModelData->SetConsistency(usConsistency);
}

void NiGeometry::PushPropertyState(NiPropertySet* pkSet)
{
    m_spPropertyState = ApplyProperties(pkSet, true);
}

void NiGeometry::PushEffectState(NiEffectSet* pkSet)
{
    if (!pkSet) {
        m_spEffectState = nullptr;
        return;
    }
    // Only the most recently shared set is compared, so neighbouring leaves with equal effects end
    // up holding one object. For sets pushed in the order A, A, B, A, the second A is shared but
    // the last is not, because B has become the last shared set.
    NiEffectSet* pkLast = NiEffectSet::GetLastShared();
    if (pkLast && pkLast->Equals(*pkSet)) {
        m_spEffectState = pkLast;
        return;
    }
    m_spEffectState = pkSet;
    NiEffectSet::SetLastShared(pkSet);
}

void NiGeometry::ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms, bool& bRigid)
{
    NiAVObject::ComputeSelectiveFlags(bSelectiveUpdate, bSelectiveTransforms, bRigid);
    if (m_spSkinInstance) {
        // Set after the base call so that these values win: bones can move a skinned leaf while
        // its own transform stands still, so it has to take part in selective updates and cannot
        // count as rigid.
        SetFlags(static_cast<uint16_t>(GetFlags() | SELECTIVE_XFORMS_MASK | SELECTIVE_UPDATE_MASK));
        bSelectiveUpdate = true;
        bRigid = false;
    }
}

void NiGeometry::AppendVisible(NiCamera& kCamera)
{
    // Stored now because an accumulator may draw this leaf after culling has moved on, when the
    // camera's active planes may be different.
    m_uiPlaneMask = kCamera.GetActivePlanes();
    NiRenderer* pkRenderer = kCamera.GetRenderer();
    if (!pkRenderer) {
        return;
    }
    NiAccumulator* pkAccumulator = pkRenderer->GetAccumulator();
    if (!pkAccumulator || !pkAccumulator->Collect(this)) {
        DrawNow(pkRenderer);
    }
}

void NiGeometry::DropRendererData(NiRenderer* pkRenderer)
{
    NiAVObject::DropRendererData(pkRenderer);
    if (!pkRenderer) {
        return;
    }
    if (m_spModelData) {
        pkRenderer->PurgeGeometryData(m_spModelData);
    }
    if (m_spSkinInstance) {
        pkRenderer->PurgeSkinInstance(m_spSkinInstance);
        NiSkinData* pkSkinData = m_spSkinInstance->GetSkinData();
        pkRenderer->PurgeSkinPartition(pkSkinData ? pkSkinData->GetSkinPartition() : nullptr);
    }
}

void NiGeometry::ComputeWorldBound()
{
    if (!m_spModelData) {
        return;
    }
    if (m_spSkinInstance) {
        // The skin has to refresh the model bound first, since the world bound below is derived
        // from it.
        m_spSkinInstance->ComputeBound(m_spModelData->GetBound());
    }
    m_kWorldBound.Transform(m_spModelData->GetBound(), GetWorldTransform());
}

// Rewrites the vertices in place and leaves the local transform as it is. A relative bake is given
// in the parent's space and converted to model space, so that the local transform applied
// afterwards yields the requested movement. With no rotation, local translation (10,0,0), scale 2
// and kTranslate (4,0,0), kOffset is (10 + 4 - 10) / 2 = 2 along x, which the scale turns back
// into 4. The local scale must not be zero for this.
void NiGeometry::BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative)
{
    if (!m_spModelData) {
        return;
    }
    NiMat3x3 kMatrix = kRotate;
    NiVec3 kOffset = kTranslate;
    if (bRelative) {
        kMatrix = m_localRotate.TransposeTimes(kRotate.Times(m_localRotate));
        kOffset = m_localRotate.TransposeApply(kRotate.Apply(m_localTranslate) + kTranslate - m_localTranslate) /
                  m_fLocalScale;
    }
    // Normals take the inverse transpose of the matrix, which keeps them perpendicular to the
    // surface under uneven scaling; their length is not restored afterwards.
    NiMat3x3 kInverse;
    kMatrix.Invert(kInverse);
    const uint16_t usVertices = m_spModelData->GetActiveVertexCount();
    if (NiVec3* pkPositions = m_spModelData->GetVertices()) {
        for (uint16_t i = 0; i < usVertices; ++i) {
            pkPositions[i] = kMatrix.Apply(pkPositions[i]) + kOffset;
        }
        m_spModelData->GetBound().FitPoints(usVertices, pkPositions);
    }
    if (NiVec3* pkNormals = m_spModelData->GetNormals()) {
        for (uint16_t i = 0; i < usVertices; ++i) {
            pkNormals[i] = kInverse.TransposeApply(pkNormals[i]);
        }
    }
}

// Needs a non-null renderer, as the pointer is used without a check. Property and effect state are
// set before the controllers' PreDraw calls, so those run with this geometry's state current.
void NiGeometry::PrepareDraw(NiRenderer* pkRenderer)
{
    pkRenderer->SetCurrentPropertyState(m_spPropertyState);
    pkRenderer->SetCurrentEffectState(m_spEffectState);
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        pkController->PreDraw();
    }
    pkRenderer->SetCurrentPlaneMask(m_uiPlaneMask);
}
