/*
 * Keeps a container node in step with the particle arrays, so that child i stays the mesh of
 * particle i. Both constructors create the container and the methods use it without a null test,
 * so whatever replaces it must be a real node. Loading takes three steps: ReadBody reads the link,
 * ResolveLinks puts the linked node in place, and AfterLinks checks the finished graph.
 */
#include "engine/render/geometry/ni_particle_meshes_data.h"

#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"

NI_IMPLEMENT_CLASS(NiParticleMeshesData, NiParticlesData)
NI_IMPLEMENT_CREATE(NiParticleMeshesData)

NiParticleMeshesData::NiParticleMeshesData() : m_spContainer(new NiNode) { m_bRotatingKind = true; }

NiParticleMeshesData::NiParticleMeshesData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal,
                                           NiRGBA* pkColor, NiQuat* pkRotations)
    : NiParticlesData(usVertices, pkVertex, pkNormal, pkColor, pkRotations), m_spContainer(new NiNode)
{
    // Makes the base reader expect a rotation presence flag and fill in identity rotations when
    // none are stored.
    m_bRotatingKind = true;
}

NiParticleMeshesData::~NiParticleMeshesData() = default;

void NiParticleMeshesData::SetMeshAt(uint16_t usParticle, NiAVObject* pkMesh)
{
    m_spContainer->ReplaceChildAt(usParticle, pkMesh);
    m_bRefreshNeeded = true;
}

void NiParticleMeshesData::SetActiveVertexCount(uint16_t usCount)
{
    // This runs before the base call, which overwrites m_usActive. Going from 10 active to 7
    // removes children 7, 8 and 9; raising the count removes nothing.
    for (uint32_t i = usCount; i < m_usActive; ++i) {
        m_spContainer->RemoveChildAt(i);
    }
    NiParticlesData::SetActiveVertexCount(usCount);
}

void NiParticleMeshesData::RemoveParticle(uint16_t usParticle)
{
    if (m_usActive == 0 || usParticle >= m_usActive) {
        return;
    }
    const uint16_t usLast = static_cast<uint16_t>(m_usActive - 1);
    if (usParticle != usLast) {
        // Mirrors the base class, which moves the last particle's values into the freed slot: with
        // 5 active, removing 1 puts child 4 in slot 1. The reference holds the mesh while it is in
        // neither slot.
        ObjectRef<NiAVObject> spLast = m_spContainer->RemoveChildAt(usLast);
        m_spContainer->ReplaceChildAt(usParticle, spLast);
    }
    NiParticlesData::RemoveParticle(usParticle);
}

NiObject* NiParticleMeshesData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiParticleMeshesData;
    CopyMembers(pkCopy, kContext);
    // The copied members do not include the container, so the node made by the constructor is
    // replaced with a copy of this one.
    pkCopy->m_spContainer = static_cast<NiNode*>(m_spContainer->MakeCopy(kContext));
    pkCopy->m_bRefreshNeeded = true;
    return pkCopy;
}

void NiParticleMeshesData::ReadBody(NiObjectStream& kStream)
{
    NiParticlesData::ReadBody(kStream);
    kStream.ReadLink();
}

void NiParticleMeshesData::ResolveLinks(NiObjectStream& kStream)
{
    NiParticlesData::ResolveLinks(kStream);
    // Links are taken in the order they were read, hence the base first here and in ReadBody.
    // Without a usable node the constructor's empty container stays.
    if (auto* pkContainer = kStream.NextLinkedAs<NiNode>(
            "a mesh particle container link names an object of another class")) {
        m_spContainer = pkContainer;
    }
}

bool NiParticleMeshesData::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiParticlesData::EnlistLinked(kStream)) {
        return false;
    }
    m_spContainer->EnlistLinked(kStream);
    return true;
}

void NiParticleMeshesData::AfterLinks(NiObjectStream& kStream)
{
    NiParticlesData::AfterLinks(kStream);
    // Geometry drawing these data inside the container would hold itself.
    std::vector<NiAVObject*> kPending{m_spContainer};
    // A depth-first walk with its own stack instead of recursion; the visit limit ends it even if
    // nodes link in a circle.
    for (size_t uiVisited = 0; !kPending.empty() && uiVisited < 1000000; ++uiVisited) {
        NiAVObject* pkObject = kPending.back();
        kPending.pop_back();
        if (const auto* pkGeometry = NiDynamicCast<NiGeometry>(pkObject); pkGeometry && pkGeometry->GetModelData() == this) {
            // Dropping the container breaks the ownership circle and leaves a valid empty node.
            // The walk must stop here, since the pending bare pointers may name objects that were
            // just released.
            m_spContainer = new NiNode;
            kStream.Fail("a mesh particle container holds geometry of its own data");
            return;
        }
        if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
            for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
                if (NiAVObject* pkChild = pkNode->GetChildAt(i)) {
                    kPending.push_back(pkChild);
                }
            }
        }
    }
}

void NiParticleMeshesData::WriteBody(NiObjectStream& kStream) const
{
    NiParticlesData::WriteBody(kStream);
    kStream.WriteLink(m_spContainer);
}
