/*
 * Declares the simplest collision volume, a centre and a radius held in one NiSphere.
 */
#pragma once

#include "engine/collision/volume/ni_bounding_volume.h"

// The sphere volume (kind 0).
class NiSphereBV : public NiBoundingVolume {
public:
    NiSphereBV() : m_kSphere(NiVec3::ZERO, 1.0f) {}
    // Takes the radius first, the reverse of NiSphere's own constructor.
    NiSphereBV(float fRadius, const NiVec3& kCenter) : m_kSphere(kCenter, fRadius) {}

    const NiSphere& GetSphere() const { return m_kSphere; }
    void SetSphere(const NiSphere& kSphere) { m_kSphere = kSphere; }
    const NiVec3& GetCenter() const { return m_kSphere.m_kCenter; }
    float GetRadius() const { return m_kSphere.m_fRadius; }

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) const override;
    int Type() const override { return SPHERE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiXform& kXform) override;
    NiBoundingVolume* Create() const override { return new NiSphereBV; }
    // The implicit copy constructor is enough, as the sphere is the only state.
    NiBoundingVolume* Clone() const override { return new NiSphereBV(*this); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool IsEqual(const NiBoundingVolume& kOther) const override;
    void Describe(const char* pcName, NiTextList& kTexts) const override;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);
    // The shared sphere volume of objects without a model volume.
    static NiBoundingVolume* WrapSphere(const NiSphere& kSphere);

private:
    // Can be replaced freely through SetSphere, because nothing else is computed from it.
    NiSphere m_kSphere;
};
