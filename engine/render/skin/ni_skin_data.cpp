/*
 * Keeps a skin's bind data in one owned array of bone records, and fits, streams, copies and
 * compares it. m_uiBones is the length of that array, and the loops below index it by that count
 * alone, so the two must change together. Loading takes two steps: ReadBody reads the records and
 * calls ReadLink for the partition, and ResolveLinks fetches the partition later under the same
 * version test. FreeWeights drops the weights but not their counts, so code that reaches for
 * weights tests the pointer as well as m_usVerts.
 */
#include "engine/render/skin/ni_skin_data.h"

#include <algorithm>
#include <vector>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/skin/ni_skin_partition.h"

NI_IMPLEMENT_CLASS(NiSkinData, NiObject)
NI_IMPLEMENT_CREATE(NiSkinData)

namespace {
// Bytes of one bone in a file without its weights: transform, bound and
// weight count.
constexpr uint32_t kBoneBytes = 13 * 4 + 4 * 4 + 2;
}  // namespace

NiSkinData::NiSkinData() = default;

NiSkinData::NiSkinData(uint32_t uiBones, BoneData* pkBoneData, const NiXform& kRootParentToSkin,
                       const NiVec3* pkPositions)
    : m_kRootParentToSkin(kRootParentToSkin), m_uiBones(uiBones), m_pkBoneData(pkBoneData)
{
    std::vector<NiVec3> kPoints;
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        BoneData& kBone = m_pkBoneData[b];
        kPoints.clear();
        // Without positions or weights the loop adds no points, and the bone gets a default sphere
        // carried through its transform. Vertex indices are not checked here, so pkPositions must
        // hold at least GetWeightedVertexLimit() entries.
        for (uint16_t i = 0; pkPositions && kBone.m_pkBoneVertData && i < kBone.m_usVerts; ++i) {
            kPoints.push_back(pkPositions[kBone.m_pkBoneVertData[i].m_usVert]);
        }
        NiSphere kFitted;
        if (!kPoints.empty()) {
            kFitted.FitPoints(static_cast<unsigned>(kPoints.size()), kPoints.data());
        }
        // The sphere was fitted to bind positions in skin space; the stored bound must be in bone
        // space, because NiSkinInstance::ComputeBound applies the bone's world transform to it.
        kBone.m_kBound.Transform(kFitted, kBone.m_kSkinToBone);
    }
}

// delete[] runs each record's destructor, which frees that bone's weights.
NiSkinData::~NiSkinData() { delete[] m_pkBoneData; }

void NiSkinData::SetSkinPartition(NiSkinPartition* pkPartition) { m_spSkinPartition = pkPartition; }

void NiSkinData::FreeWeights()
{
    // m_usVerts keeps its value, so a non-zero count afterwards does not mean that weights exist.
    // The null pointer is what the other methods test, and it keeps the record's destructor from
    // freeing the array twice.
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        delete[] m_pkBoneData[b].m_pkBoneVertData;
        m_pkBoneData[b].m_pkBoneVertData = nullptr;
    }
}

uint32_t NiSkinData::GetWeightedVertexLimit() const
{
    uint32_t uiLimit = 0;
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        const BoneData& kBone = m_pkBoneData[b];
        for (uint16_t i = 0; kBone.m_pkBoneVertData && i < kBone.m_usVerts; ++i) {
            // Indices 3, 7 and 5 give a limit of 8. Index 65535 gives 65536, which would not fit
            // in 16 bits.
            uiLimit = std::max<uint32_t>(uiLimit, kBone.m_pkBoneVertData[i].m_usVert + 1u);
        }
    }
    return uiLimit;
}

NiObject* NiSkinData::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiSkinData;
    CopyInto(pkCopy, kContext);
    // The copy refers to the same partition object, while the bone records below are duplicated.
    pkCopy->m_spSkinPartition = m_spSkinPartition;
    pkCopy->m_kRootParentToSkin = m_kRootParentToSkin;
    pkCopy->m_uiBones = m_uiBones;
    pkCopy->m_pkBoneData = m_uiBones ? new BoneData[m_uiBones] : nullptr;
    // BoneData owns its weights and forbids copying, so each field is carried over by hand. After
    // FreeWeights the copy gets the count with a null pointer, just like its source.
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        const BoneData& kBone = m_pkBoneData[b];
        BoneData& kNew = pkCopy->m_pkBoneData[b];
        kNew.m_kSkinToBone = kBone.m_kSkinToBone;
        kNew.m_kBound = kBone.m_kBound;
        kNew.m_usVerts = kBone.m_usVerts;
        if (kBone.m_pkBoneVertData && kBone.m_usVerts) {
            kNew.m_pkBoneVertData = new BoneVertData[kBone.m_usVerts];
            std::copy_n(kBone.m_pkBoneVertData, kBone.m_usVerts, kNew.m_pkBoneVertData);
        }
    }
    return pkCopy;
}

void NiSkinData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    m_kRootParentToSkin.Read(kStream);
    // kBoneBytes is 52 + 16 + 2 = 70, the least one bone takes in the file. On failure the count
    // goes back to zero because no array stands behind it.
    if (!kStream.ReadCount(m_uiBones, kBoneBytes)) {
        m_uiBones = 0;
        return;
    }
    if (uiVersion >= NiStreamVersion(4, 0, 0, 1)) {
        kStream.ReadLink();
    }
    // Files before the flag was added have no such byte and are read as having weights.
    uint8_t ucHasWeights = 1;
    if (uiVersion >= NiStreamVersion(4, 1, 0, 13)) {
        kStream.Read(ucHasWeights);
    }
    m_pkBoneData = m_uiBones ? new BoneData[m_uiBones] : nullptr;
    for (uint32_t b = 0; b < m_uiBones && !kStream.Failed(); ++b) {
        BoneData& kBone = m_pkBoneData[b];
        kBone.m_kSkinToBone.Read(kStream);
        kBone.m_kBound.Read(kStream);
        kStream.Read(kBone.m_usVerts);
        // With the flag at zero a bone may keep a non-zero count and no weights, the same state
        // that FreeWeights leaves.
        if (!ucHasWeights || kBone.m_usVerts == 0) {
            continue;
        }
        // One weight takes 6 bytes, a 2-byte index and a 4-byte float, so 100 weights need 600.
        // The check comes before the allocation, and a failed one clears the count so that it does
        // not describe an absent array.
        if (!kStream.CheckCount(kBone.m_usVerts, 6)) {
            kBone.m_usVerts = 0;
            return;
        }
        kBone.m_pkBoneVertData = new BoneVertData[kBone.m_usVerts];
        for (uint16_t i = 0; i < kBone.m_usVerts; ++i) {
            kStream.Read(kBone.m_pkBoneVertData[i].m_usVert);
            kStream.Read(kBone.m_pkBoneVertData[i].m_fWeight);
        }
    }
    // This one version has an extra byte after the bones. It is consumed so that the stream stands
    // at the end of the body.
    if (uiVersion == NiStreamVersion(4, 1, 0, 9)) {
        uint8_t ucIgnored = 0;
        kStream.Read(ucIgnored);
    }
}

void NiSkinData::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    // This must be the same test as the one around ReadLink in ReadBody, or the links read and the
    // links taken would no longer pair up.
    if (kStream.GetFileVersion() < NiStreamVersion(4, 0, 0, 1)) {
        return;
    }
    m_spSkinPartition = kStream.NextLinkedAs<NiSkinPartition>(
        "a skin's partition link names an object of another class");
}

bool NiSkinData::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiObject::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spSkinPartition) {
        m_spSkinPartition->EnlistLinked(kStream);
    }
    return true;
}

void NiSkinData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    NiXform kRoot = m_kRootParentToSkin;
    kRoot.Write(kStream);
    kStream.Write(m_uiBones);
    kStream.WriteLink(m_spSkinPartition);
    const bool bWeights = m_uiBones && m_pkBoneData[0].m_pkBoneVertData;
    kStream.Write(uint8_t(bWeights ? 1 : 0));
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        const BoneData& kBone = m_pkBoneData[b];
        NiXform kSkinToBone = kBone.m_kSkinToBone;
        kSkinToBone.Write(kStream);
        kBone.m_kBound.Write(kStream);
        const bool bBoneWeights = bWeights && kBone.m_pkBoneVertData;
        // A bone without weights is written with count 0 even if m_usVerts is still set, since the
        // reader would otherwise expect that many index and weight pairs to follow.
        kStream.Write(bBoneWeights ? kBone.m_usVerts : uint16_t(0));
        for (uint16_t i = 0; bBoneWeights && i < kBone.m_usVerts; ++i) {
            kStream.Write(kBone.m_pkBoneVertData[i].m_usVert);
            kStream.Write(kBone.m_pkBoneVertData[i].m_fWeight);
        }
    }
}

bool NiSkinData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiSkinData*>(pkOther);
    if (m_kRootParentToSkin.Differs(pkData->m_kRootParentToSkin) || m_uiBones != pkData->m_uiBones) {
        return false;
    }
    if (m_spSkinPartition && !m_spSkinPartition->Matches(pkData->m_spSkinPartition)) {
        return false;
    }
    for (uint32_t b = 0; b < m_uiBones; ++b) {
        const BoneData& kA = m_pkBoneData[b];
        const BoneData& kB = pkData->m_pkBoneData[b];
        if (kA.m_kSkinToBone.Differs(kB.m_kSkinToBone) || !(kA.m_kBound == kB.m_kBound) ||
            kA.m_usVerts != kB.m_usVerts) {
            return false;
        }
        // Two bones without weights agree; a bone with weights never matches one without.
        if (!kA.m_pkBoneVertData || !kB.m_pkBoneVertData) {
            if (kA.m_pkBoneVertData || kB.m_pkBoneVertData) {
                return false;
            }
            continue;
        }
        // The counts were found equal above, so the range is valid for both arrays.
        if (!std::equal(kA.m_pkBoneVertData, kA.m_pkBoneVertData + kA.m_usVerts, kB.m_pkBoneVertData)) {
            return false;
        }
    }
    return true;
}

void NiSkinData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiSkinData"));
    kTexts.Add(NiDescribeUInt("Bone Count", m_uiBones));
}
