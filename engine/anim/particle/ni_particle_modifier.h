#pragma once

#include "engine/anim/particle/ni_particle_info.h"
#include "engine/core/object/ni_object.h"

class NiParticleSystemController;
class NiParticlesData;

// A link of a particle system's modifier chain: each modifier changes a
// particle and passes the call on to the next.
class NiParticleModifier : public NiObject {
    NI_DECLARE_CLASS(NiParticleModifier);

public:
    NiParticleModifier() = default;
    ~NiParticleModifier() override = default;

    NiParticleModifier* GetNext() const { return m_spNext; }
    NiParticleSystemController* GetController() const { return m_pkController; }
    // Detaches from the old owner and attaches to the new one (null: none).
    void SetOwner(NiParticleSystemController* pkController);

    // Prepends this modifier to the controller's chain (once).
    virtual void AttachTo(NiParticleSystemController* pkController);
    virtual void Detach(NiParticleSystemController* pkController);
    // Works on the particle, then passes on; the result is the chain's.
    virtual bool Update(float fTime, NiParticleInfo& kParticle);
    virtual void InitParticle(NiParticleInfo& kParticle);

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void FixCopy(NiCopyContext& kContext) const override;

protected:
    void CopyInto(NiParticleModifier* pkCopy, NiCopyContext& kContext) const;
    // The controller's particle data, or null.
    NiParticlesData* GetParticleData() const;
    // The chain this modifier belongs to on the controller.
    virtual ObjectRef<NiParticleModifier>& ChainHead(NiParticleSystemController* pkController) const;

    ObjectRef<NiParticleModifier> m_spNext;
    NiParticleSystemController* m_pkController = nullptr;
};
