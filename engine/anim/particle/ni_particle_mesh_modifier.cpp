#include "engine/anim/particle/ni_particle_mesh_modifier.h"

#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiParticleMeshModifier, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleMeshModifier)

NiParticleMeshModifier::NiParticleMeshModifier() = default;

NiParticleMeshModifier::~NiParticleMeshModifier() = default;

NiAVObject* NiParticleMeshModifier::GetMeshAt(uint32_t uiIndex) const
{
    return uiIndex < m_kMeshes.size() ? m_kMeshes[uiIndex].Get() : nullptr;
}

void NiParticleMeshModifier::SetMeshAt(uint32_t uiIndex, NiAVObject* pkMesh)
{
    if (uiIndex >= m_kMeshes.size())
        m_kMeshes.resize(uiIndex + 1);
    m_kMeshes[uiIndex] = pkMesh;
}

bool NiParticleMeshModifier::Update(float fTime, NiParticleInfo& kParticle)
{
    // provisional: the full version runs the particle's mesh update at the particle's age
    return NiParticleModifier::Update(fTime, kParticle);
}

void NiParticleMeshModifier::InitParticle(NiParticleInfo& kParticle)
{
    // provisional: the full version installs a started copy of the generation's mesh in the particle meshes data
    NiParticleModifier::InitParticle(kParticle);
}

NiObject* NiParticleMeshModifier::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleMeshModifier;
    CopyInto(pkCopy, kContext);
    pkCopy->m_kMeshes.resize(m_kMeshes.size());
    for (size_t i = 0; i < m_kMeshes.size(); ++i)
        if (m_kMeshes[i])
            pkCopy->m_kMeshes[i] = static_cast<NiAVObject*>(m_kMeshes[i]->MakeCopy(kContext));
    return pkCopy;
}

void NiParticleMeshModifier::FixCopy(NiCopyContext& kContext) const
{
    NiParticleModifier::FixCopy(kContext);
    for (const auto& spMesh : m_kMeshes)
        if (spMesh)
            spMesh->FixCopy(kContext);
}

void NiParticleMeshModifier::ReadBody(NiObjectStream& kStream)
{
    NiParticleModifier::ReadBody(kStream);
    kStream.ReadLinkList();
}

void NiParticleMeshModifier::ResolveLinks(NiObjectStream& kStream)
{
    NiParticleModifier::ResolveLinks(kStream);
    uint32_t uiCount = kStream.NextLinkCount();
    m_kMeshes.assign(uiCount, nullptr);
    for (uint32_t i = 0; i < uiCount; ++i) {
        NiObject* pkObject = kStream.NextLinkedObject();
        m_kMeshes[i] = NiDynamicCast<NiAVObject>(pkObject);
        if (pkObject && !m_kMeshes[i])
            kStream.Fail("a particle mesh is not a scene object");
    }
}

bool NiParticleMeshModifier::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiParticleModifier::EnlistLinked(kStream))
        return false;
    for (const auto& spMesh : m_kMeshes)
        if (spMesh)
            spMesh->EnlistLinked(kStream);
    return true;
}

void NiParticleMeshModifier::WriteBody(NiObjectStream& kStream) const
{
    NiParticleModifier::WriteBody(kStream);
    kStream.Write(GetMeshCount());
    for (const auto& spMesh : m_kMeshes)
        kStream.WriteLink(spMesh);
}

bool NiParticleMeshModifier::Matches(const NiObject* pkOther) const
{
    if (!NiParticleModifier::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiParticleMeshModifier*>(pkOther);
    if (m_kMeshes.size() != o->m_kMeshes.size())
        return false;
    for (size_t i = 0; i < m_kMeshes.size(); ++i) {
        const NiAVObject* pkA = m_kMeshes[i];
        const NiAVObject* pkB = o->m_kMeshes[i];
        if (pkA ? !pkA->Matches(pkB) : pkB != nullptr)
            return false;
    }
    return true;
}
