/*
 * Deforms a mesh in software and computes its bound by pairing each bone node with the skin data's
 * record at the same index. Both jobs carry bind data through the bone into world space and then
 * back into model space with SkinTransform. m_kBones must therefore be as long as the skin data's
 * bone array, which the constructor and ResolveLinks see to; a null entry is a bone that gets
 * skipped. The skin data is held by reference, the nodes by plain pointers. Loading reads the
 * links in ReadBody and takes them in the same order in ResolveLinks.
 */
#include "engine/render/skin/ni_skin_instance.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/math/ni_vector_arrays.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_partition.h"

NI_IMPLEMENT_CLASS(NiSkinInstance, NiObject)
NI_IMPLEMENT_CREATE(NiSkinInstance)

NiSkinInstance::NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones)
    : m_spSkinData(pkSkinData), m_pkRootParent(pkRootParent)
{
    const uint32_t uiBones = pkSkinData ? pkSkinData->GetBoneCount() : 0;
    // A null ppkBones gives an empty range, and the resize then fills the list with nulls: three
    // bones in the skin data yield three null entries.
    m_kBones.assign(ppkBones, ppkBones + (ppkBones ? uiBones : 0));
    m_kBones.resize(uiBones, nullptr);
}

// The renderer is told first, while the matrices and words it keeps in this object still exist.
NiSkinInstance::~NiSkinInstance() { NiRenderer::ReleaseSkinInstance(this); }

namespace {

// (root-parent-to-skin) after the inverse of the root parent's world transform.
NiXform SkinTransform(const NiSkinData& kData, const NiAVObject* pkRoot)
{
    NiXform kRootInverse;
    if (pkRoot) {
        pkRoot->GetWorldTransform().Invert(kRootInverse);
    }
    // Compose applies its argument first, so a world-space point goes into the root parent's space
    // and from there into skin space. Without a root parent a default NiXform stands in for the
    // inverse.
    return kData.GetRootParentToSkin().Compose(kRootInverse);
}

void AddScaled(NiVec3* pkOut, float fWeight, const NiVec3& kValue)
{
    *pkOut += kValue * fWeight;
}

NiVec3* At(NiVec3* pkBase, uint32_t uiIndex, uint32_t uiStride)
{
    // The stride counts bytes, hence the step through char: index 5 with stride 32 lies 160 bytes
    // in. Widening before the multiplication keeps large offsets from wrapping at 32 bits.
    return reinterpret_cast<NiVec3*>(reinterpret_cast<char*>(pkBase) + size_t(uiIndex) * uiStride);
}

void Clear(NiVec3* pkOut, uint32_t uiVertices, uint32_t uiStride)
{
    if (!pkOut) {
        return;
    }
    // Tightly packed vectors can be cleared in one go, as zero bytes make 0.0f. With any other
    // stride only the vectors themselves are written, so interleaved data between them survives.
    if (uiStride == sizeof(NiVec3)) {
        std::memset(static_cast<void*>(pkOut), 0, size_t(uiVertices) * sizeof(NiVec3));
        return;
    }
    for (uint32_t v = 0; v < uiVertices; ++v) {
        *At(pkOut, v, uiStride) = NiVec3::ZERO;
    }
}

void Unitize(NiVec3* pkOut, uint32_t uiVertices, uint32_t uiStride)
{
    // Callers pass null for an output that is not wanted, as they do with Clear.
    if (pkOut) {
        NiUnitizeVectors(pkOut, uiVertices, uiStride);
    }
}

}  // namespace

void NiSkinInstance::ComputeBound(NiSphere& kBound) const
{
    // Without skin data kBound keeps whatever the caller had in it.
    if (!m_spSkinData) {
        return;
    }
    const NiSkinData::BoneData* pkBoneData = m_spSkinData->GetBoneData();
    bool bFirst = true;
    NiSphere kUnion;
    for (uint32_t b = 0; b < m_kBones.size(); ++b) {
        if (!m_kBones[b]) {
            continue;
        }
        NiSphere kWorld;
        kWorld.Transform(pkBoneData[b].m_kBound, m_kBones[b]->GetWorldTransform());
        // The first sphere is assigned, not merged, so that the default sphere does not become
        // part of the union.
        if (bFirst) {
            kUnion = kWorld;
            bFirst = false;
        } else {
            kUnion.Merge(kWorld);
        }
    }
    // The spheres are merged in world space and moved to model space once at the end. If no bone
    // is linked, the default sphere is what gets transformed.
    kBound.Transform(kUnion, SkinTransform(*m_spSkinData, m_pkRootParent));
}

void NiSkinInstance::BlendVertices(const NiVec3* pkBindPositions, const NiVec3* pkBindNormals,
                                   uint32_t uiVertices, NiVec3* pkPositions, NiVec3* pkNormals,
                                   NiVec3* pkBinormals, NiVec3* pkTangents, uint32_t uiStride) const
{
    if (!m_spSkinData || !pkBindPositions || !pkPositions) {
        return;
    }
    const bool bNormals = pkBindNormals && pkNormals;
    // Binormals and tangents are blended only along with normals, since their bind vectors sit in
    // the same array behind the normals.
    const bool bTangents = bNormals && pkBinormals && pkTangents;
    // The loop below adds each bone's share to the outputs, so they must start at zero. A vertex
    // that no bone weights stays at the origin.
    Clear(pkPositions, uiVertices, uiStride);
    Clear(bNormals ? pkNormals : nullptr, uiVertices, uiStride);
    Clear(bTangents ? pkBinormals : nullptr, uiVertices, uiStride);
    Clear(bTangents ? pkTangents : nullptr, uiVertices, uiStride);

    const NiXform kSkin = SkinTransform(*m_spSkinData, m_pkRootParent);
    const NiSkinData::BoneData* pkBoneData = m_spSkinData->GetBoneData();
    for (uint32_t b = 0; b < m_kBones.size(); ++b) {
        const NiSkinData::BoneData& kBone = pkBoneData[b];
        if (!m_kBones[b] || !kBone.m_pkBoneVertData) {
            continue;
        }
        // Read from right to left: skin space to bone space in the bind pose, then to world space
        // by the node's current transform, then back to skin space.
        const NiXform kBoneXform = kSkin.Compose(m_kBones[b]->GetWorldTransform()).Compose(kBone.m_kSkinToBone);
        const NiMat3x3& kR = kBoneXform.m_kRotate;
        for (uint16_t i = 0; i < kBone.m_usVerts; ++i) {
            const uint32_t v = kBone.m_pkBoneVertData[i].m_usVert;
            const float fWeight = kBone.m_pkBoneVertData[i].m_fWeight;
            if (v >= uiVertices) {
                continue;
            }
            // A vertex that two bones place at x = 4 and x = 8 with weights 0.75 and 0.25 ends at
            // 3 + 2 = 5. Nothing divides by the sum of the weights, so they should add up to one.
            AddScaled(At(pkPositions, v, uiStride), fWeight,
                      kR.Apply(pkBindPositions[v]) * kBoneXform.m_fScale + kBoneXform.m_kTranslate);
            if (bNormals) {
                // Directions take the rotation alone; translation would bend them, and their
                // length is restored after the loop.
                AddScaled(At(pkNormals, v, uiStride), fWeight, kR.Apply(pkBindNormals[v]));
            }
            if (bTangents) {
                // The bind array holds all normals, then all binormals, then all tangents. With
                // 100 vertices, vertex 7 has them at 7, 107 and 207.
                AddScaled(At(pkBinormals, v, uiStride), fWeight, kR.Apply(pkBindNormals[uiVertices + v]));
                AddScaled(At(pkTangents, v, uiStride), fWeight, kR.Apply(pkBindNormals[2 * uiVertices + v]));
            }
        }
    }
    // A weighted sum of differing unit vectors is shorter than one. This has to wait until every
    // bone has added its share.
    Unitize(bNormals ? pkNormals : nullptr, uiVertices, uiStride);
    Unitize(bTangents ? pkBinormals : nullptr, uiVertices, uiStride);
    Unitize(bTangents ? pkTangents : nullptr, uiVertices, uiStride);
}

NiObject* NiSkinInstance::MakeCopy(NiCopyContext& kContext) const
{
    auto Copied = [&](NiAVObject* pkNode) { return kContext.CopyOrSame(pkNode) != pkNode; };
    // If neither the root parent nor any bone has been replaced in this copy, the instance itself
    // is returned and shared. Callers must not take the result for a new object.
    if (!Copied(m_pkRootParent) && std::none_of(m_kBones.begin(), m_kBones.end(), Copied)) {
        return const_cast<NiSkinInstance*>(this);
    }
    auto* pkCopy = new NiSkinInstance;
    CopyInto(pkCopy, kContext);
    // The skin data is shared between both instances; only the node pointers are switched to their
    // copies.
    pkCopy->m_spSkinData = m_spSkinData;
    pkCopy->m_pkRootParent = kContext.CopyOrSame(m_pkRootParent);
    for (NiAVObject* pkBone : m_kBones) {
        pkCopy->m_kBones.push_back(kContext.CopyOrSame(pkBone));
    }
    return pkCopy;
}

void NiSkinInstance::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    // The order is skin data, root parent, bone list. ResolveLinks must take them in exactly this
    // order.
    kStream.ReadLink();
    kStream.ReadLink();
    kStream.ReadLinkList();
}

void NiSkinInstance::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spSkinData = kStream.NextLinkedAs<NiSkinData>("a skin instance's data link names an object of another class");
    m_pkRootParent = kStream.NextLinkedAs<NiAVObject>("a skin instance's root link names an object of another class");
    const uint32_t uiBones = kStream.NextLinkCount();
    // Blending and bounds walk the skin data's bones beside these links.
    if (uiBones != (m_spSkinData ? m_spSkinData->GetBoneCount() : 0)) {
        kStream.Fail("a skin instance's bone count differs from its skin data");
    }
    // The loop runs over the file's count even after a mismatch, so that this object uses up all
    // the links it read.
    for (uint32_t i = 0; i < uiBones; ++i) {
        m_kBones.push_back(kStream.NextLinkedAs<NiAVObject>(
            "a skin instance's bone link names an object of another class"));
    }
    // Trims or pads the list to the skin data's count, even on failure: five links for four bones
    // leave four, and no skin data leaves none.
    m_kBones.resize(m_spSkinData ? m_spSkinData->GetBoneCount() : 0, nullptr);
}

bool NiSkinInstance::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    // The root parent and the bones are not enlisted from here; WriteBody only writes links to
    // them.
    if (m_spSkinData) {
        m_spSkinData->EnlistLinked(kStream);
    }
    return true;
}

void NiSkinInstance::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.WriteLink(m_spSkinData);
    kStream.WriteLink(m_pkRootParent);
    // The count comes from the skin data, which is what ResolveLinks compares it with on loading.
    // A bone absent from the list is written as a null link.
    const uint32_t uiBones = m_spSkinData ? m_spSkinData->GetBoneCount() : 0;
    kStream.Write(uiBones);
    for (uint32_t b = 0; b < uiBones; ++b) {
        kStream.WriteLink(b < m_kBones.size() ? m_kBones[b] : nullptr);
    }
}

bool NiSkinInstance::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkSkin = static_cast<const NiSkinInstance*>(pkOther);
    // The root parent and the bones play no part in the comparison, so instances bound to
    // different nodes can match.
    return NiObjectsMatch(m_spSkinData, pkSkin->m_spSkinData);
}

void NiSkinInstance::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiSkinInstance"));
    kTexts.Add(NiDescribeText("Root Parent", m_pkRootParent ? m_pkRootParent->GetName() : nullptr));
    NiSkinPartition* pkPartition = m_spSkinData ? m_spSkinData->GetSkinPartition() : nullptr;
    kTexts.Add(NiDescribeUInt("Hardware partitions", pkPartition ? pkPartition->GetPartitionCount() : 0));
    kTexts.Add(NiDescribeUInt("Bone Count", GetBoneCount()));
    std::vector<std::string> kNames;
    std::vector<bool> kMissing;
    for (NiAVObject* pkBone : m_kBones) {
        const char* pcName = pkBone ? pkBone->GetName() : nullptr;
        kNames.emplace_back(pcName ? pcName : "");
        // Kept apart from the name so that a node with an empty name is not listed as having none.
        kMissing.push_back(pcName == nullptr);
    }
    // Indices are sorted instead of the names, which keeps kNames and kMissing in step.
    std::vector<size_t> kOrder(kNames.size());
    for (size_t i = 0; i < kOrder.size(); ++i) {
        kOrder[i] = i;
    }
    std::stable_sort(kOrder.begin(), kOrder.end(), [&](size_t a, size_t b) {
        // Nameless bones go last, and the stable sort keeps equal ones in bone order. Bones
        // "Spine", none, "Arm" come out as Arm, Spine, <noname>, and the printed number is that
        // sorted position, not the bone index.
        if (kMissing[a] != kMissing[b]) {
            // Indexing a vector<bool> yields a proxy; the cast gives both returns of the lambda
            // the same type.
            return bool(kMissing[b]);
        }
        return kNames[a] < kNames[b];
    });
    for (size_t i = 0; i < kOrder.size(); ++i) {
        kTexts.Add(NiDescribeFormat("  %3d %s", static_cast<int>(i),
                                    kMissing[kOrder[i]] ? "<noname>" : kNames[kOrder[i]].c_str()));
    }
}
