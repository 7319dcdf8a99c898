/*
 * Overrides the update, state and visibility passes of particles so that they reach the mesh
 * container in the model data, and keeps the update arguments between calls.
 */
#pragma once

#include "engine/render/geometry/ni_particles.h"

// Particles drawn as small scene graphs, one mesh per particle, placed,
// turned and scaled from the particle data.
class NiParticleMeshes : public NiParticles {
    NI_DECLARE_CLASS(NiParticleMeshes);
    NI_DECLARE_CREATE;

public:
    NiParticleMeshes() = default;
    ~NiParticleMeshes() override = default;

    void PushPropertyState(NiPropertySet* pkSet) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    void UpdateDown(float fTime, bool bRunControllers) override;
    void UpdateDownSelective(float fTime) override;
    void UpdateDownRigid(float fTime) override;
    void ComputeWorldTransform() override;
    void ComputeSelectiveFlags(bool& bSelectiveUpdate, bool bSelectiveTransforms, bool& bRigid) override;
    void AppendVisible(NiCamera& kCamera) override;
    void DropRendererData(NiRenderer* pkRenderer) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

protected:
    const NiClassInfo* DataRecord() const override;

private:
    NiNode* Container() const;

    // Written by all three update entries and read by ComputeWorldTransform.
    float m_fUpdateTime = 0.0f;
    // Nonzero runs controllers in the container; the selective and rigid updates leave the value
    // of the last UpdateDown in place.
    uint32_t m_uiUpdateFlag = 1;
};
