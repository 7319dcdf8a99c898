#pragma once

#include "engine/collision/shape/ni_shape_records.h"
#include "engine/collision/volume/ni_bounding_volume.h"

// The capsule volume (kind 2): all points within a radius of a segment. The
// extent runs from the centre to the tip of either cap, radius included.
class NiCapsuleBV : public NiBoundingVolume {
public:
    NiCapsuleBV() : NiCapsuleBV(1.0f, 1.0f, NiVec3::ZERO, NiVec3::UNIT_X) {}
    NiCapsuleBV(float fRadius, float fExtent, NiVec3 kCenter, NiVec3 kAxis);
    NiCapsuleBV(const NiCapsuleBV& kOther);
    NiCapsuleBV& operator=(const NiCapsuleBV&) = delete;

    const NiVec3& GetCenter() const { return m_kCenter; }
    const NiVec3& GetAxis() const { return m_kAxis; }
    float GetExtent() const { return m_fExtent; }
    float GetRadius() const { return m_kCapsule.m_fRadius; }
    const NiCapsuleShape& GetCapsule() const { return m_kCapsule; }
    const NiSegmentShape& GetSegment() const { return m_kCapsule.m_kSegment; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return CAPSULE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override { return new NiCapsuleBV; }
    NiBoundingVolume* Clone() const override { return new NiCapsuleBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    // The core segment from the centre, axis, extent and radius.
    void UpdateShape();

    NiVec3 m_kCenter;
    NiVec3 m_kAxis;
    float m_fExtent;
    NiCapsuleShape m_kCapsule;
};
