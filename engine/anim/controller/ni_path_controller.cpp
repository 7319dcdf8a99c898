/*
 * Moves a scene object along a keyed curve and can turn it to follow the curve. For a path of two
 * or more keys, an update interpolates the percent keys, turns the result into two neighbouring
 * keys and a fraction between them, and evaluates position and rotation there. In
 * constant-velocity mode the percent is a share of arc length, looked up in a table of running
 * lengths; otherwise it is compared with the path keys' own times. Table and largest curvature
 * derive from the path keys, so they are refreshed when path data is set or links are resolved.
 */
#include "engine/anim/controller/ni_path_controller.h"

#include <cmath>

#include "engine/anim/controller/ni_keyed_range.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiPathController, NiTimeController)
NI_IMPLEMENT_CREATE(NiPathController)

namespace {

// Five-point Gauss-Legendre rule on [0, 1].
constexpr float kGaussNodes[5] = {0.0469101f, 0.2307653f, 0.5f, 0.7692347f, 0.9530899f};
constexpr float kGaussWeights[5] = {0.1184634f, 0.2393143f, 0.2844444f, 0.2393143f, 0.1184634f};
constexpr int kMaxNewtonSteps = 32;

NiMat3x3 FromColumns(const NiVec3& kC0, const NiVec3& kC1, const NiVec3& kC2)
{
    NiMat3x3 kM;
    kM.SetColumns(kC0, kC1, kC2);
    return kM;
}

}  // namespace

// Null without path data; the segment and position methods dereference it unchecked, so callers
// must test first.
const NiPosKeys* NiPathController::PathKeys() const { return m_spPosData ? &m_spPosData->GetKeys() : nullptr; }

// The total must be negative before RefreshDerived runs, because ComputeLengths returns early on a
// total of zero or more.
void NiPathController::SetPathData(NiPosData* pkData)
{
    m_spPosData = pkData;
    m_uiLastPathIdx = 0;
    m_fTotalLength = -1.0f;
    m_kPartialLength.clear();
    RefreshDerived();
}

void NiPathController::SetPercentData(NiFloatData* pkData)
{
    m_spFloatData = pkData;
    // The old hint indexes the previous keys.
    m_uiLastPercentIdx = 0;
    NiRefreshKeyRange(pkData ? &pkData->GetKeys() : nullptr, m_fLoKeyTime, m_fHiKeyTime);
}

void NiPathController::RefreshDerived()
{
    m_usPathFlags |= NO_LENGTHS;
    if ((m_usPathFlags & CONSTANT_VELOCITY) && PathKeys() && PathKeys()->GetCount() >= 2) {
        ComputeLengths();
        m_usPathFlags &= static_cast<uint16_t>(~NO_LENGTHS);
    }
    m_fMaxCurvature = PathKeys() ? NiMaxCurvature(*PathKeys()) : 0.0f;
}

void NiPathController::Update(float fTime)
{
    const NiPosKeys* pkPath = PathKeys();
    if (!m_spFloatData || m_spFloatData->GetKeys().IsEmpty() || !pkPath || pkPath->IsEmpty() || SkipUpdate(fTime))
        return;
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    if (!pkTarget)
        return;
    // A path of one key is a single point.
    if (pkPath->GetCount() < 2) {
        pkTarget->m_localTranslate = pkPath->m_kKeys[0].m_kValue;
        return;
    }
    // SetPathFlags can switch constant velocity on without building the table, so a negative total
    // is caught here.
    if ((m_usPathFlags & CONSTANT_VELOCITY) && m_fTotalLength < 0.0f) {
        ComputeLengths();
        m_usPathFlags &= static_cast<uint16_t>(~NO_LENGTHS);
    }
    float fPercent = NiInterpKeys(m_fLastScaledTime, m_spFloatData->GetKeys(), m_uiLastPercentIdx);
    // A table built for other keys is not used.
    bool bByLength = (m_usPathFlags & CONSTANT_VELOCITY) && m_kPartialLength.size() == pkPath->GetCount();
    Segment kSegment = bByLength ? FindSegmentByLength(fPercent) : FindSegment(fPercent);
    if (m_usPathFlags & FOLLOW)
        pkTarget->m_localRotate = ComputeRotation(kSegment.m_uiFrom, kSegment.m_uiTo, kSegment.m_fT);
    pkTarget->m_localTranslate = ComputePosition(kSegment.m_uiFrom, kSegment.m_uiTo, kSegment.m_fT);
}

// Clamps to the path's ends, then searches from the segment found last. Needs at least two keys,
// or the count minus two would wrap round. With key times 0, 0.5 and 1, a percent of 0.75 gives
// keys 1 and 2 and a fraction of 0.5.
NiPathController::Segment NiPathController::FindSegment(float fPercent)
{
    const std::vector<NiPosKey>& kKeys = PathKeys()->m_kKeys;
    uint32_t uiCount = static_cast<uint32_t>(kKeys.size());
    if (fPercent <= kKeys[0].m_fTime)
        return {0, 1, 0.0f};
    if (fPercent >= kKeys[uiCount - 1].m_fTime)
        return {uiCount - 2, uiCount - 1, 1.0f};
    uint32_t uiStart = m_uiLastPathIdx < uiCount - 1 ? m_uiLastPathIdx : 0;
    uint32_t i = uiStart;
    // The first pass runs from the hint to the end; the second starts at key 0 and finds percents
    // that moved backwards.
    for (uint32_t uiPass = 0; uiPass < 2; ++uiPass) {
        for (; i < uiCount - 1; ++i)
            if (kKeys[i].m_fTime == fPercent || (kKeys[i].m_fTime < fPercent && fPercent < kKeys[i + 1].m_fTime))
                break;
        if (i < uiCount - 1)
            break;
        i = 0;
    }
    if (i >= uiCount - 1)
        i = 0;
    m_uiLastPathIdx = i;
    float fSpan = kKeys[i + 1].m_fTime - kKeys[i].m_fTime;
    // Keys sharing one time leave no span to divide by.
    float fT = fSpan > 0.0f ? (fPercent - kKeys[i].m_fTime) / fSpan : 0.0f;
    return {i, i + 1, fT};
}

// Needs a built table and two keys. With segment lengths 2 and 6 the table is 0, 2, 8; a percent
// of 0.5 means length 4, which lies 2 into the second segment, so the first guess is 1/3.
NiPathController::Segment NiPathController::FindSegmentByLength(float fPercent)
{
    uint32_t uiCount = PathKeys()->GetCount();
    if (fPercent == 0.0f)
        return {0, 1, 0.0f};
    // Percents outside 0 to 1 wrap: -0.25 becomes 0.75 and 1.25 becomes 0.25. Handling negatives
    // before the test for 1 lets -1 land on the path's end.
    if (fPercent < 0.0f)
        fPercent = std::fmod(fPercent, 1.0f) + 1.0f;
    if (fPercent == 1.0f)
        return {uiCount - 2, uiCount - 1, 1.0f};
    if (fPercent > 1.0f)
        fPercent = std::fmod(fPercent, 1.0f);
    float fLength = fPercent * m_fTotalLength;
    uint32_t d = 0;
    while (d + 2 < uiCount && fLength > m_kPartialLength[d + 1])
        ++d;
    float fRemaining = fLength - m_kPartialLength[d];
    float fSegment = m_kPartialLength[d + 1] - m_kPartialLength[d];
    float fT = fSegment > 0.0f ? fRemaining / fSegment : 0.0f;
    const NiPosKeys& kKeys = *PathKeys();
    // On a curve, equal fractions need not cover equal lengths. Length changes with the fraction
    // at the rate of the speed, so error divided by speed is the Newton step.
    for (int iStep = 0; iStep < kMaxNewtonSteps; ++iStep) {
        float fError = SegmentLength(d, d + 1, fT) - fRemaining;
        if (std::fabs(fError) <= 0.0001f)
            break;
        float fSpeed = NiFirstDerivative(fT, kKeys.m_kKeys[d], kKeys.m_kKeys[d + 1], kKeys.m_eType).Length();
        if (!(fSpeed > 0.0f))
            break;
        fT -= fError / fSpeed;
    }
    m_uiLastPathIdx = d;
    return {d, d + 1, fT};
}

// Integrates speed from 0 to fT. The rule covers [0, 1], so both the nodes and the sum are scaled
// by fT: a constant speed of 4 with fT 0.5 gives 2.
float NiPathController::SegmentLength(uint32_t uiFrom, uint32_t uiTo, float fT) const
{
    const NiPosKeys& kKeys = *PathKeys();
    float fSum = 0.0f;
    for (int k = 0; k < 5; ++k)
        fSum += kGaussWeights[k] *
                NiFirstDerivative(fT * kGaussNodes[k], kKeys.m_kKeys[uiFrom], kKeys.m_kKeys[uiTo], kKeys.m_eType)
                    .Length();
    return fT * fSum;
}

// Entry k holds the length from key 0 to key k, so there is one entry per key and the first is 0.
float NiPathController::ComputeLengths()
{
    if (m_fTotalLength >= 0.0f)
        return m_fTotalLength;
    const NiPosKeys* pkKeys = PathKeys();
    uint32_t uiCount = pkKeys ? pkKeys->GetCount() : 0;
    m_kPartialLength.assign(uiCount, 0.0f);
    for (uint32_t k = 0; k + 1 < uiCount; ++k)
        m_kPartialLength[k + 1] = m_kPartialLength[k] + SegmentLength(k, k + 1, 1.0f);
    m_fTotalLength = uiCount > 0 ? m_kPartialLength[uiCount - 1] : 0.0f;
    return m_fTotalLength;
}

NiVec3 NiPathController::ComputePosition(uint32_t uiFrom, uint32_t uiTo, float fT) const
{
    const NiPosKeys& kKeys = *PathKeys();
    return NiInterpolate(fT, kKeys.m_kKeys[uiFrom], kKeys.m_kKeys[uiTo], kKeys.m_eType);
}

void NiPathController::FrenetAt(uint32_t uiFrom, float fT, NiVec3& kTangent, NiVec3& kNormal, NiVec3& kBinormal,
                                float& fCurvature) const
{
    const NiPosKeys& kKeys = *PathKeys();
    NiComputeFrenetFrame(fT, kKeys.m_kKeys[uiFrom], kKeys.m_kKeys[uiFrom + 1], kKeys.m_eType, kTangent, kNormal,
                         kBinormal, fCurvature);
}

// Takes the frame at fT, then applies flip, axis choice and bank in that order. The column changes
// pair two negations, or a swap with one negation, so the matrix keeps its handedness.
NiMat3x3 NiPathController::ComputeRotation(uint32_t uiFrom, uint32_t uiTo, float fT) const
{
    const NiPosKeys* pkKeys = PathKeys();
    uint32_t uiCount = pkKeys ? pkKeys->GetCount() : 0;
    if (uiCount < 2)
        return NiMat3x3::IDENTITY;
    NiVec3 kT, kN, kB;
    float fCurvature;
    FrenetAt(uiFrom, fT, kT, kN, kB, fCurvature);
    NiMat3x3 kM;
    const float fS = m_fSmoothing;
    bool bClosed = !(m_usPathFlags & OPEN_PATH);
    if (m_usPathFlags & FRENET) {
        NiVec3 kTa, kNa, kBa, kTb, kNb, kBb;
        float fKa, fKb;
        // Within fS of a key, normal and curvature blend with those across it. With fS 0.1, fT
        // 0.95 gives fW 0.75 and fT 1 gives 0.5; the other branch reaches 0.5 at fT 0, so both
        // sides meet in the same normal.
        if (fS != 0.0f && fT >= 1.0f - fS) {
            // A closed path blends its last segment into segment 0. On an open path k is then the
            // last key, which starts no segment, so the blend is skipped.
            uint32_t k = (bClosed && uiTo == uiCount - 1) ? 0 : uiTo;
            if (k < uiCount - 1) {
                float fW = (1.0f - fT + fS) / (2.0f * fS);
                FrenetAt(uiFrom, 1.0f - fS, kTa, kNa, kBa, fKa);
                FrenetAt(k, fS, kTb, kNb, kBb, fKb);
                kN = kNa * fW + kNb * (1.0f - fW);
                kN.Unitize();
                fCurvature = fW * fKa + (1.0f - fW) * fKb;
                kB = kT.Cross(kN);
            }
        } else if (fS != 0.0f && fT <= fS) {
            uint32_t p = (bClosed && uiFrom == 0) ? uiCount - 1 : uiFrom;
            if (p >= 1) {
                float fV = (fS - fT) / (2.0f * fS);
                FrenetAt(uiFrom, fS, kTa, kNa, kBa, fKa);
                FrenetAt(p - 1, 1.0f - fS, kTb, kNb, kBb, fKb);
                kN = kNa * (1.0f - fV) + kNb * fV;
                kN.Unitize();
                fCurvature = (1.0f - fV) * fKa + fV * fKb;
                kB = kT.Cross(kN);
            }
        }
        kM = FromColumns(kT, -kN, -kB);
    } else {
        // The side axis stays at right angles to Z: a tangent along X gives Y as the side and Z as
        // up, which is the identity.
        NiVec3 kV = NiVec3::UNIT_Z.UnitCross(kT);
        kM = FromColumns(kT, kV, kT.Cross(kV));
    }
    if (m_usPathFlags & FLIP)
        kM = FromColumns(-kM.GetColumn(0), -kM.GetColumn(1), kM.GetColumn(2));
    // Moves the tangent to the second or third column, so local Y or Z runs along the path; other
    // values leave it on X.
    if (m_sFollowAxis == 1)
        kM = FromColumns(-kM.GetColumn(1), kM.GetColumn(0), kM.GetColumn(2));
    else if (m_sFollowAxis == 2)
        kM = FromColumns(-kM.GetColumn(2), kM.GetColumn(1), kM.GetColumn(0));
    if (m_usPathFlags & BANK) {
        static const float fFourOverPi = 4.0f / NI_PI;
        float fAngle = static_cast<float>(m_iBankDir) * m_fMaxBankAngle;
        // At a ratio of 1 the factor is exactly where the full angle takes over, so banking has no
        // jump; a ratio of 0.5 gives about 0.59.
        if (fCurvature < m_fMaxCurvature)
            fAngle *= std::atan(fCurvature / m_fMaxCurvature) * fFourOverPi;
        NiMat3x3 kBank;
        kBank.SetAxisAngle(fAngle, kT.x, kT.y, kT.z);
        kM = kBank.Times(kM);
    }
    return kM;
}

bool NiPathController::IsTransformController() const { return true; }

bool NiPathController::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

// Only the percent keys run on time, so the path keys stay as they are.
void NiPathController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spFloatData)
        m_spFloatData->InsertBoundaryKeys(fBegin, fEnd);
}

NiObject* NiPathController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiPathController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_usPathFlags = m_usPathFlags;
    pkCopy->m_iBankDir = m_iBankDir;
    pkCopy->m_fMaxBankAngle = m_fMaxBankAngle;
    pkCopy->m_fSmoothing = m_fSmoothing;
    pkCopy->m_sFollowAxis = m_sFollowAxis;
    pkCopy->m_fMaxCurvature = m_fMaxCurvature;
    pkCopy->m_spPosData = m_spPosData;
    pkCopy->m_spFloatData = m_spFloatData;
    pkCopy->m_kPartialLength = m_kPartialLength;
    pkCopy->m_fTotalLength = m_fTotalLength;
    // The copy takes over a finished table and integrates only when the source has none yet but
    // will need one.
    if (m_kPartialLength.empty() && (m_usPathFlags & CONSTANT_VELOCITY) && PathKeys() && PathKeys()->GetCount() >= 2)
        pkCopy->ComputeLengths();
    return pkCopy;
}

void NiPathController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(10, 0, 1, 2))
        kStream.Read(m_usPathFlags);
    else
        m_usPathFlags = static_cast<uint16_t>(GetStreamedFlagWord() >> 5);
    kStream.Read(m_iBankDir);
    kStream.Read(m_fMaxBankAngle);
    kStream.Read(m_fSmoothing);
    kStream.Read(m_sFollowAxis);
    // The path link comes first, then the percent link; WriteBody and ResolveLinks must keep this
    // order.
    kStream.ReadLink();
    kStream.ReadLink();
}

void NiPathController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    const char* pcWrongClass = "a path controller's data is of the wrong class";
    m_spPosData = kStream.NextLinkedAs<NiPosData>(pcWrongClass);
    m_spFloatData = kStream.NextLinkedAs<NiFloatData>(pcWrongClass);
    // Forces RefreshDerived to measure the newly linked keys instead of returning an earlier
    // total.
    m_fTotalLength = -1.0f;
    RefreshDerived();
}

bool NiPathController::EnlistLinked(NiObjectStream& kStream)
{
    // A false from the base ends the walk before the key data is enlisted.
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spPosData)
        m_spPosData->EnlistLinked(kStream);
    if (m_spFloatData)
        m_spFloatData->EnlistLinked(kStream);
    return true;
}

void NiPathController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_usPathFlags);
    kStream.Write(m_iBankDir);
    kStream.Write(m_fMaxBankAngle);
    kStream.Write(m_fSmoothing);
    kStream.Write(m_sFollowAxis);
    kStream.WriteLink(m_spPosData);
    kStream.WriteLink(m_spFloatData);
}

bool NiPathController::Matches(const NiObject* pkOther) const
{
    // The cast below relies on the base comparison having rejected objects of another class.
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiPathController*>(pkOther);
    return NiObjectsMatch(m_spPosData, o->m_spPosData) && NiObjectsMatch(m_spFloatData, o->m_spFloatData) &&
           m_kPartialLength == o->m_kPartialLength && m_fTotalLength == o->m_fTotalLength &&
           (m_usPathFlags & 0x7F) == (o->m_usPathFlags & 0x7F) && m_iBankDir == o->m_iBankDir &&
           m_fMaxBankAngle == o->m_fMaxBankAngle && m_fSmoothing == o->m_fSmoothing &&
           m_sFollowAxis == o->m_sFollowAxis;
}

void NiPathController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
