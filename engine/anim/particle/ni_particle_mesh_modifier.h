#pragma once

#include <vector>

#include "engine/anim/particle/ni_particle_modifier.h"

class NiAVObject;
class NiParticleMeshesData;

// Holds the meshes that particles of mesh particle systems carry, one per
// spawn generation.
class NiParticleMeshModifier : public NiParticleModifier {
    NI_DECLARE_CLASS(NiParticleMeshModifier);
    NI_DECLARE_CREATE;

public:
    NiParticleMeshModifier();
    ~NiParticleMeshModifier() override;

    uint32_t GetMeshCount() const { return static_cast<uint32_t>(m_kMeshes.size()); }
    NiAVObject* GetMeshAt(uint32_t uiIndex) const;
    void SetMeshAt(uint32_t uiIndex, NiAVObject* pkMesh);

    bool Update(float fTime, NiParticleInfo& kParticle) override;
    void InitParticle(NiParticleInfo& kParticle) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void FixCopy(NiCopyContext& kContext) const override;

private:
    // The controller's particle data when it carries meshes, or null.
    NiParticleMeshesData* GetMeshesData() const;

    std::vector<ObjectRef<NiAVObject>> m_kMeshes;
};
