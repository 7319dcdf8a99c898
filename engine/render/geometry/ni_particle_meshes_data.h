#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_particles_data.h"

class NiAVObject;
class NiNode;

// Particle data whose particles are small scene graphs: child i of the
// container is the mesh of particle i.
class NiParticleMeshesData : public NiParticlesData {
    NI_DECLARE_CLASS(NiParticleMeshesData);
    NI_DECLARE_CREATE;

public:
    NiParticleMeshesData();
    // Takes ownership of the arrays (new[]), as the particle data do.
    NiParticleMeshesData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                         NiQuat* pkRotations);
    ~NiParticleMeshesData() override;

    NiNode* GetContainer() const { return m_spContainer; }
    void SetMeshAt(uint16_t usParticle, NiAVObject* pkMesh);
    bool GetRefreshNeeded() const { return m_bRefreshNeeded; }
    void SetRefreshNeeded(bool bNeeded) { m_bRefreshNeeded = bNeeded; }
    void RemoveParticle(uint16_t usParticle);

    void SetActiveVertexCount(uint16_t usCount) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;

private:
    ObjectRef<NiNode> m_spContainer;
    bool m_bRefreshNeeded = false;
};
