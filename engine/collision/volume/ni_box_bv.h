#pragma once

#include "engine/collision/shape/ni_shape_records.h"
#include "engine/collision/volume/ni_bounding_volume.h"

// An oriented box: centre + sum of x_i * axis_i with |x_i| <= extent_i. The
// tests treat the axes as unit length and perpendicular.
struct NiBoxShape {
    NiVec3 m_kCenter;
    NiVec3 m_akAxis[3] = {NiVec3::UNIT_X, NiVec3::UNIT_Y, NiVec3::UNIT_Z};
    float m_afExtent[3] = {1.0f, 1.0f, 1.0f};

    bool operator==(const NiBoxShape& kOther) const;
    // The unit outward direction of the face, edge or corner the signs
    // (each -1, 0 or +1) name; zero for no sign.
    NiVec3 FeatureNormal(int iSignX, int iSignY, int iSignZ) const;
    // Edges 2 * extent_i * axis_i from the corner at -extent on every axis.
    NiParallelepipedShape ToParallelepiped() const;
    // The box along the principal directions of the points (count >= 1)
    // that encloses them all.
    void FitPoints(uint16_t usCount, const NiVec3* pkPoints);
    void LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
};

// The box volume (kind 1).
class NiBoxBV : public NiBoundingVolume {
public:
    NiBoxBV() = default;
    // The extents come first: x, y, z are extent 0, 1, 2.
    NiBoxBV(const NiVec3& kExtents, const NiVec3& kCenter, const NiVec3& kAxis0, const NiVec3& kAxis1,
            const NiVec3& kAxis2);
    NiBoxBV(const NiBoxBV&) = default;
    NiBoxBV& operator=(const NiBoxBV&) = delete;

    const NiBoxShape& GetBox() const { return m_kBox; }
    void SetBox(const NiBoxShape& kBox) { m_kBox = kBox; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return BOX_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override { return new NiBoxBV; }
    NiBoundingVolume* Clone() const override { return new NiBoxBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);
    // A new box fitted to the points; null for no points.
    static NiBoxBV* FitToPoints(uint16_t usCount, const NiVec3* pkPoints);

private:
    NiBoxShape m_kBox;
};
