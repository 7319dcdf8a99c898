/*
 * Picks a level from how far the camera is from a centre point. The node's transform update calls
 * UpdateWorldData, which caches the world centre and the squared, scaled limits. GetLODLevel
 * compares against those caches, so a centre or range changed through a setter takes effect after
 * the next transform update. LevelForDetail works from the unscaled near values instead and needs
 * no camera.
 */
#include "engine/core/node/ni_range_lod_data.h"

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiRangeLODData, NiLODData)
NI_IMPLEMENT_CREATE(NiRangeLODData)

void NiRangeLODData::SetRange(uint32_t uiIndex, float fNear, float fFar)
{
    // Setting index 3 on an empty list creates entries 0 to 2 with all limits zero. Such an entry
    // matches no distance, because nothing is both at least 0 and below 0.
    if (uiIndex >= m_kRanges.size()) {
        m_kRanges.resize(uiIndex + 1);
    }
    m_kRanges[uiIndex].m_fNear = fNear;
    m_kRanges[uiIndex].m_fFar = fFar;
}

void NiRangeLODData::UpdateWorldData(NiLODNode& kNode)
{
    const float fScale = kNode.m_worldScale;
    m_kWorldCenter = kNode.m_worldRotate.Apply(m_kCenter * fScale) + kNode.m_worldTranslate;
    for (Range& kRange : m_kRanges) {
        // Limits are scaled with the node before squaring, so a node at scale 2 switches levels at
        // twice the distance.
        kRange.m_fNearSqr = (kRange.m_fNear * fScale) * (kRange.m_fNear * fScale);
        kRange.m_fFarSqr = (kRange.m_fFar * fScale) * (kRange.m_fFar * fScale);
    }
}

int32_t NiRangeLODData::GetLODLevel(const NiCamera& kCamera, NiLODNode&) const
{
    const float fAdjust = kCamera.GetLODAdjust();
    // Staying with squares avoids a square root, so the camera's adjustment is applied twice. With
    // adjustment 2, a camera 30 units away gives 900 * 4 = 3600 and acts as if 60 away, which
    // falls in a range of 50 to 100 (2500 to 10000) at scale 1.
    const float fDistance = (m_kWorldCenter - kCamera.m_worldTranslate).SqrLength() * fAdjust * fAdjust;
    for (size_t i = 0; i < m_kRanges.size(); ++i) {
        // Near is inclusive and far exclusive, so a distance on a shared border belongs to the
        // farther range. Where ranges overlap, the lower index wins.
        if (m_kRanges[i].m_fNearSqr <= fDistance && fDistance < m_kRanges[i].m_fFarSqr) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t NiRangeLODData::LevelForDetail(int32_t iDetail) const
{
    if (m_kRanges.empty()) {
        return -1;
    }
    const int32_t iLast = static_cast<int32_t>(m_kRanges.size()) - 1;
    // Clamps to a valid index: with three ranges, 7 becomes 2 and -4 becomes 0.
    iDetail = iDetail < 1 ? 0 : (iDetail > iLast ? iLast : iDetail);
    int32_t iResult = -1;
    float fBound = -3.4028235e38f;
    for (int32_t iPass = 0; iPass <= iDetail; ++iPass) {
        for (size_t i = 0; i < m_kRanges.size(); ++i) {
            // Each pass moves to the first range in list order whose near exceeds the one found
            // before. With nears 0, 50 and 50 and detail 2, the passes give index 0, then 1, and
            // the last finds nothing beyond 50, so the result stays 1.
            if (m_kRanges[i].m_fNear > fBound) {
                iResult = static_cast<int32_t>(i);
                fBound = m_kRanges[i].m_fNear;
                break;
            }
        }
    }
    return iResult;
}

NiLODData* NiRangeLODData::Duplicate() const
{
    auto* pkCopy = new NiRangeLODData;
    pkCopy->m_kCenter = m_kCenter;
    pkCopy->m_kWorldCenter = m_kWorldCenter;
    pkCopy->m_kRanges = m_kRanges;
    return pkCopy;
}

void NiRangeLODData::ReadRanges(NiObjectStream& kStream)
{
    m_kCenter.Read(kStream);
    uint32_t uiCount = 0;
    // On a failed count the centre has already been replaced, while the range list keeps its
    // former contents.
    if (!kStream.ReadCount(uiCount, 8)) {
        return;
    }
    m_kRanges.resize(uiCount);
    for (Range& kRange : m_kRanges) {
        kStream.Read(kRange.m_fNear);
        kStream.Read(kRange.m_fFar);
    }
}

void NiRangeLODData::ReadBody(NiObjectStream& kStream)
{
    NiLODData::ReadBody(kStream);
    ReadRanges(kStream);
}

void NiRangeLODData::WriteBody(NiObjectStream& kStream) const
{
    NiLODData::WriteBody(kStream);
    m_kCenter.Write(kStream);
    kStream.Write(GetRangeCount());
    // The squared limits are left out, since UpdateWorldData derives them from near and far.
    for (const Range& kRange : m_kRanges) {
        kStream.Write(kRange.m_fNear);
        kStream.Write(kRange.m_fFar);
    }
}

bool NiRangeLODData::Matches(const NiObject* pkOther) const
{
    if (!NiLODData::Matches(pkOther)) {
        return false;
    }
    const auto* pkData = static_cast<const NiRangeLODData*>(pkOther);
    if (m_kRanges.size() != pkData->m_kRanges.size()) {
        return false;
    }
    for (size_t i = 0; i < m_kRanges.size(); ++i) {
        if (m_kRanges[i].m_fNear != pkData->m_kRanges[i].m_fNear ||
            m_kRanges[i].m_fFar != pkData->m_kRanges[i].m_fFar) {
            return false;
        }
    }
    return true;
}

void NiRangeLODData::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeHeader("NiRangeLODData"));
    kTexts.Add(m_kCenter.Describe("m_kCenter"));
    kTexts.Add(m_kWorldCenter.Describe("m_kWorldCenter"));
    for (size_t i = 0; i < m_kRanges.size(); ++i) {
        kTexts.Add(NiDescribeFormat("range[%d] = %g   %g", static_cast<int>(i), m_kRanges[i].m_fNear,
                                    m_kRanges[i].m_fFar));
    }
}
