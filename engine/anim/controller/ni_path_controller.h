/*
 * Declares a time controller that places a scene object on a keyed path. Path keys give the shape
 * and percent keys the progress; Update joins them through a Segment, which the position and
 * rotation methods then evaluate. The segment searches are not const because they store their
 * result as a hint for later searches.
 */
#pragma once

#include <vector>

#include "engine/anim/keys/ni_float_data.h"
#include "engine/anim/keys/ni_pos_data.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/math/ni_mat3x3.h"

// Moves its target along a keyed curve; percent keys map time to a place on
// the path (a fraction of its arc length in constant-velocity mode). When
// following, the target turns along the tangent, optionally banking.
class NiPathController : public NiTimeController {
    NI_DECLARE_CLASS(NiPathController);
    NI_DECLARE_CREATE;

public:
    // Bits of m_usPathFlags. NO_LENGTHS reports state, being cleared when the length table is
    // built, while the others choose behaviour.
    enum : uint16_t {
        NO_LENGTHS = 0x01,
        OPEN_PATH = 0x02,
        FRENET = 0x04,
        BANK = 0x08,
        CONSTANT_VELOCITY = 0x10,
        FOLLOW = 0x20,
        FLIP = 0x40,
    };

    NiPathController() = default;
    ~NiPathController() override = default;

    void SetPathData(NiPosData* pkData);
    // The key range follows the percent keys.
    void SetPercentData(NiFloatData* pkData);
    NiPosData* GetPathData() const { return m_spPosData; }
    NiFloatData* GetPercentData() const { return m_spFloatData; }
    uint16_t GetPathFlags() const { return m_usPathFlags; }
    // Only stores the bits; a length table that becomes necessary is built by the next Update that
    // gets past its early returns.
    void SetPathFlags(uint16_t usFlags) { m_usPathFlags = usFlags; }

    void Update(float fTime) override;
    bool IsTransformController() const override;
    bool TargetIsValid() const override;
    void InsertBoundaryKeys(float fBegin, float fEnd) override;

    // Two neighbouring keys and the place between them, 0 at the first and 1 at the second.
    struct Segment {
        uint32_t m_uiFrom;
        uint32_t m_uiTo;
        float m_fT;
    };
    Segment FindSegment(float fPercent);
    Segment FindSegmentByLength(float fPercent);
    float SegmentLength(uint32_t uiFrom, uint32_t uiTo, float fT) const;
    // Builds the arc-length table once; the total length.
    float ComputeLengths();
    NiMat3x3 ComputeRotation(uint32_t uiFrom, uint32_t uiTo, float fT) const;
    NiVec3 ComputePosition(uint32_t uiFrom, uint32_t uiTo, float fT) const;
    // Negative until the length table has been built.
    float GetTotalLength() const { return m_fTotalLength; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

    float m_fMaxBankAngle = 0.0f;
    // Share of a segment on each side of a key over which FRENET normals are blended; 0 turns
    // blending off.
    float m_fSmoothing = 0.0f;
    int16_t m_sFollowAxis = 0;
    // Multiplies the bank angle, so -1 leans the other way and 0 cancels banking.
    int32_t m_iBankDir = 1;

private:
    const NiPosKeys* PathKeys() const;
    void RefreshDerived();
    void FrenetAt(uint32_t uiFrom, float fT, NiVec3& kTangent, NiVec3& kNormal, NiVec3& kBinormal,
                  float& fCurvature) const;

    uint16_t m_usPathFlags = NO_LENGTHS | OPEN_PATH;
    // Search hints, reset when the matching keys are replaced through the setters.
    uint32_t m_uiLastPathIdx = 0;
    uint32_t m_uiLastPercentIdx = 0;
    ObjectRef<NiPosData> m_spPosData;
    ObjectRef<NiFloatData> m_spFloatData;
    std::vector<float> m_kPartialLength;
    float m_fTotalLength = -1.0f;
    float m_fMaxCurvature = 0.0f;
};
