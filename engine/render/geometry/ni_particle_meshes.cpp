/*
 * Drives a container node of meshes from particle data. The container belongs to the model data,
 * so property, effect, visibility and renderer-data calls are passed on to it here explicitly. The
 * update entries store their time before running the base pass, and ComputeWorldTransform later
 * uses it to place the meshes and update the container.
 */
#include "engine/render/geometry/ni_particle_meshes.h"

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"

NI_IMPLEMENT_CLASS(NiParticleMeshes, NiParticles)
NI_IMPLEMENT_CREATE(NiParticleMeshes)

NiNode* NiParticleMeshes::Container() const
{
    // The answer is null when the model data are not mesh particle data, and the callers then skip
    // the container step.
    const auto* pkData = NiDynamicCast<NiParticleMeshesData>(GetModelData());
    return pkData ? pkData->GetContainer() : nullptr;
}

void NiParticleMeshes::PushPropertyState(NiPropertySet* pkSet)
{
    // The base call comes first because the container is given the state that this object holds
    // afterwards, not the raw argument.
    NiParticles::PushPropertyState(pkSet);
    if (NiNode* pkContainer = Container()) {
        pkContainer->PushPropertyState(GetPropertyState());
    }
}

void NiParticleMeshes::PushEffectState(NiEffectSet* pkSet)
{
    NiParticles::PushEffectState(pkSet);
    if (NiNode* pkContainer = Container()) {
        pkContainer->PushEffectState(GetEffectState());
    }
}

void NiParticleMeshes::UpdateDown(float fTime, bool bRunControllers)
{
    // ComputeWorldTransform takes no arguments, so the time and flag must be stored before the
    // base pass that may reach it.
    m_fUpdateTime = fTime;
    m_uiUpdateFlag = bRunControllers ? 1 : 0;
    NiParticles::UpdateDown(fTime, bRunControllers);
}

void NiParticleMeshes::UpdateDownSelective(float fTime)
{
    m_fUpdateTime = fTime;
    NiParticles::UpdateDownSelective(fTime);
}

void NiParticleMeshes::UpdateDownRigid(float fTime)
{
    m_fUpdateTime = fTime;
    NiParticles::UpdateDownRigid(fTime);
}

void NiParticleMeshes::ComputeWorldTransform()
{
    // The base result is needed first: the m_world fields are copied into the container further
    // down.
    NiParticles::ComputeWorldTransform();
    auto* pkData = NiDynamicCast<NiParticleMeshesData>(GetModelData());
    if (!pkData) {
        return;
    }
    NiNode* pkContainer = pkData->GetContainer();
    const NiVec3* pkPositions = pkData->GetVertices();
    const NiQuat* pkRotations = pkData->GetRotations();
    const float* pfRadii = pkData->GetRadii();
    const float* pfSizes = pkData->GetSizes();
    for (uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        // Child i belongs to particle i, and an empty slot is skipped without shifting the later
        // ones.
        NiAVObject* pkMesh = pkContainer->GetChildAt(i);
        if (!pkMesh) {
            continue;
        }
        if (pkPositions) {
            pkMesh->m_localTranslate = pkPositions[i];
        }
        if (pkRotations) {
            pkMesh->m_localRotate = pkRotations[i].ToRotation();
        }
        // A missing array counts as 1 and the sign is dropped: radius 2 with size -0.5 gives scale
        // 1.
        pkMesh->m_fLocalScale = std::fabs((pfRadii ? pfRadii[i] : 1.0f) * (pfSizes ? pfSizes[i] : 1.0f));
    }
    pkContainer->m_localRotate = m_worldRotate;
    pkContainer->m_localTranslate = m_worldTranslate;
    pkContainer->m_fLocalScale = std::fabs(m_worldScale);
    // This must follow the transform writes above, since it carries them down to the meshes.
    pkContainer->UpdateDown(m_fUpdateTime, m_uiUpdateFlag != 0);
    // Set when a mesh was put in or the data were copied; such meshes may not yet have this
    // object's property and effect states.
    if (pkData->GetRefreshNeeded()) {
        pkData->SetRefreshNeeded(false);
        RefreshPropertyState();
        RefreshEffectState();
    }
}

void NiParticleMeshes::ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms, bool& bRigid)
{
    NiParticles::ComputeSelectiveFlags(bSelectiveUpdate, bSelectiveTransforms, bRigid);
    if (NiNode* pkContainer = Container()) {
        // The container's results stay in locals, so they do not alter what the caller is told
        // about this object.
        bool bContainerUpdate = false, bContainerRigid = false;
        pkContainer->ComputeSelectiveFlags(bContainerUpdate, bSelectiveTransforms, bContainerRigid);
        pkContainer->SetFlags(static_cast<uint16_t>(pkContainer->GetFlags() & ~SELECTIVE_RIGID_MASK));
    }
    // The meshes are placed anew from the particle arrays, so the object does not report itself as
    // rigid, whatever the base found.
    bRigid = false;
}

void NiParticleMeshes::AppendVisible(NiCamera& kCamera)
{
    // The base version is not called: the container is offered to the camera in place of this
    // object.
    if (NiNode* pkContainer = Container()) {
        pkContainer->AppendVisible(kCamera);
    }
}

void NiParticleMeshes::DropRendererData(NiRenderer* pkRenderer)
{
    NiParticles::DropRendererData(pkRenderer);
    if (NiNode* pkContainer = Container()) {
        pkContainer->DropRendererData(pkRenderer);
    }
}

NiObject* NiParticleMeshes::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleMeshes;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

const NiClassInfo* NiParticleMeshes::DataRecord() const { return &NiParticleMeshesData::ms_kClassInfo; }
