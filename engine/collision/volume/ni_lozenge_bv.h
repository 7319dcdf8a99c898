/*
 * Declares a collision volume shaped like a thickened rectangle with round edges. Getters expose
 * both the defining values and the derived shape that collision code works on. There are no
 * setters: values change through LoadBinary, Copy or UpdateWorldData, which keep the two forms in
 * step.
 */
#pragma once

#include "engine/collision/shape/ni_shape_records.h"
#include "engine/collision/volume/ni_bounding_volume.h"

// The lozenge volume (kind 3): all points within a radius of a rectangle,
// centre +- extent0 * axis0 +- extent1 * axis1.
class NiLozengeBV : public NiBoundingVolume {
public:
    // A 2 by 2 square in the XY plane with radius 1, so the solid reaches 2 along X and Y and 1
    // along Z.
    NiLozengeBV() : NiLozengeBV(1.0f, NiVec3::ZERO, NiVec3::UNIT_X, 1.0f, NiVec3::UNIT_Y, 1.0f) {}
    NiLozengeBV(float fRadius, NiVec3 kCenter, NiVec3 kAxis0, float fExtent0, NiVec3 kAxis1, float fExtent1);
    NiLozengeBV(const NiLozengeBV& kOther);
    // With assignment deleted, Copy is the way to take over another lozenge's values.
    NiLozengeBV& operator=(const NiLozengeBV&) = delete;

    const NiVec3& GetCenter() const { return m_kCenter; }
    const NiVec3& GetAxis0() const { return m_kAxis0; }
    const NiVec3& GetAxis1() const { return m_kAxis1; }
    // Half the rectangle's side, without the radius, unlike the capsule's extent.
    float GetExtent0() const { return m_fExtent0; }
    float GetExtent1() const { return m_fExtent1; }
    float GetRadius() const { return m_kLozenge.m_fRadius; }
    const NiLozengeShape& GetLozenge() const { return m_kLozenge; }
    const NiParallelogramShape& GetRectangle() const { return m_kLozenge.m_kRectangle; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return LOZENGE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override { return new NiLozengeBV; }
    NiBoundingVolume* Clone() const override { return new NiLozengeBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    // The core rectangle from the centre, axes and extents.
    void UpdateShape();

    float m_fExtent0;
    float m_fExtent1;
    NiVec3 m_kCenter;
    NiVec3 m_kAxis0;
    NiVec3 m_kAxis1;
    // Holds the only copy of the radius; its rectangle is derived and must not be edited alone.
    NiLozengeShape m_kLozenge;
};
