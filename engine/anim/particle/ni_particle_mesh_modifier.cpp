/*
 * Gives each particle of a mesh particle system its own copy of a template mesh and animates it.
 * InitParticle picks the template by spawn generation and puts a copy into the slot of the
 * particle's vertex; Update later finds the mesh through that same slot. With particle data that
 * carries no meshes, both just pass the call on. The templates can be null, and copying, streaming
 * and comparing keep their positions, since the index is the generation.
 */
#include "engine/anim/particle/ni_particle_mesh_modifier.h"

#include <algorithm>

#include "engine/core/controller/ni_time_controller.h"

#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"

NI_IMPLEMENT_CLASS(NiParticleMeshModifier, NiParticleModifier)
NI_IMPLEMENT_CREATE(NiParticleMeshModifier)

NiParticleMeshModifier::NiParticleMeshModifier() = default;

NiParticleMeshModifier::~NiParticleMeshModifier() = default;

NiAVObject* NiParticleMeshModifier::GetMeshAt(uint32_t uiIndex) const
{
    return uiIndex < m_kMeshes.size() ? m_kMeshes[uiIndex].Get() : nullptr;
}

// Writing past the end grows the list, and the entries in between stay null.
void NiParticleMeshModifier::SetMeshAt(uint32_t uiIndex, NiAVObject* pkMesh)
{
    if (uiIndex >= m_kMeshes.size())
        m_kMeshes.resize(uiIndex + 1);
    m_kMeshes[uiIndex] = pkMesh;
}

NiParticleMeshesData* NiParticleMeshModifier::GetMeshesData() const
{
    return NiDynamicCast<NiParticleMeshesData>(GetParticleData());
}

bool NiParticleMeshModifier::Update(float fTime, NiParticleInfo& kParticle)
{
    if (NiParticleMeshesData* pkData = GetMeshesData()) {
        // The mesh is updated with the particle's age and not with fTime, so each mesh animates on
        // its own particle's clock.
        if (NiAVObject* pkMesh = pkData->GetContainer()->GetChildAt(kParticle.m_usVertex))
            pkMesh->RunUpdate(kParticle.m_fAge, true);
    }
    return NiParticleModifier::Update(fTime, kParticle);
}

void NiParticleMeshModifier::InitParticle(NiParticleInfo& kParticle)
{
    NiParticleMeshesData* pkData = GetMeshesData();
    if (pkData && !m_kMeshes.empty()) {
        // Generations beyond the list use the last mesh: with 3 meshes, generation 5 takes index
        // 2. The check for an empty list above keeps size() - 1 from wrapping round.
        size_t uiIndex = std::min<size_t>(kParticle.m_usGeneration, m_kMeshes.size() - 1);
        if (const NiAVObject* pkSource = m_kMeshes[uiIndex]) {
            // Each particle needs its own copy because its mesh is updated by its own age. A null
            // template leaves the slot as it was.
            ObjectRef<NiAVObject> spMesh = static_cast<NiAVObject*>(pkSource->Copy());
            // Animations start at 0 to agree with the particle age that Update feeds them.
            NiTimeController::StartAnimations(spMesh, 0.0f);
            pkData->SetMeshAt(kParticle.m_usVertex, spMesh);
        }
    }
    NiParticleModifier::InitParticle(kParticle);
}

NiObject* NiParticleMeshModifier::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleMeshModifier;
    CopyInto(pkCopy, kContext);
    // Sized up front so that null entries keep their index in the copy.
    pkCopy->m_kMeshes.resize(m_kMeshes.size());
    for (size_t i = 0; i < m_kMeshes.size(); ++i)
        if (m_kMeshes[i])
            pkCopy->m_kMeshes[i] = static_cast<NiAVObject*>(m_kMeshes[i]->MakeCopy(kContext));
    return pkCopy;
}

// The meshes were copied within the same context, so they need their second pass here as well.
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
    // The count and then the links must be taken after the base class has taken its own two.
    uint32_t uiCount = kStream.NextLinkCount();
    m_kMeshes.assign(uiCount, nullptr);
    for (uint32_t i = 0; i < uiCount; ++i)
        m_kMeshes[i] = kStream.NextLinkedAs<NiAVObject>("a particle mesh is not a scene object");
}

void NiParticleMeshModifier::DetachLinks()
{
    NiParticleModifier::DetachLinks();
    m_kMeshes.clear();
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
    // The sizes must agree first, as the loop below indexes both lists.
    if (m_kMeshes.size() != o->m_kMeshes.size())
        return false;
    for (size_t i = 0; i < m_kMeshes.size(); ++i)
        if (!NiObjectsMatch(m_kMeshes[i], o->m_kMeshes[i]))
            return false;
    return true;
}
