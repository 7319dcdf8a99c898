#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"
#include "engine/core/math/ni_plane_eq.h"

// The half-space volume (kind 5): every point X with n . X >= c, the side the
// unit normal points into. The anchor point only places debug drawings.
class NiHalfSpaceBV : public NiBoundingVolume {
public:
    NiHalfSpaceBV() : NiHalfSpaceBV(NiVec3::ZERO, NiVec3::UNIT_Y) {}
    NiHalfSpaceBV(const NiVec3& kPoint, const NiVec3& kNormal);
    NiHalfSpaceBV(const NiHalfSpaceBV& kOther);
    NiHalfSpaceBV& operator=(const NiHalfSpaceBV&) = delete;

    const NiPlaneEq& GetPlane() const { return m_kPlane; }
    const NiVec3& GetCenter() const { return m_kCenter; }
    // Takes the plane made unit; a zero normal keeps the current plane.
    void SetPlane(const NiPlaneEq& kPlane);
    // Signed distance: positive inside the solid.
    float Depth(const NiVec3& kPoint) const { return m_kPlane.m_kNormal.Dot(kPoint) - m_kPlane.m_fConstant; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return HALFSPACE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override { return new NiHalfSpaceBV; }
    NiBoundingVolume* Clone() const override { return new NiHalfSpaceBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    NiPlaneEq m_kPlane{NiVec3::UNIT_Y, 0.0f};
    NiVec3 m_kCenter;
};
