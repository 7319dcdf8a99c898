#include "ui/framework/draw/look_at_rotation.h"

#include <cmath>

namespace {

bool Unitize(NiVec3& kV)
{
    const float fLength = std::sqrt(kV.x * kV.x + kV.y * kV.y + kV.z * kV.z);
    if (fLength <= 1e-6f) {
        kV = NiVec3(0.0f, 0.0f, 0.0f);
        return false;
    }
    kV = NiVec3(kV.x / fLength, kV.y / fLength, kV.z / fLength);
    return true;
}

}  // namespace

NiMat3x3 LookAtRotation(const NiVec3& kFrom, const NiVec3& kTo)
{
    NiVec3 kD(kTo.x - kFrom.x, kTo.y - kFrom.y, kTo.z - kFrom.z);
    if (!Unitize(kD))
        return NiMat3x3::IDENTITY;
    // Straight up uses the y axis as reference; straight down would leave a
    // zero reference with the z axis, so it takes the y axis as well.
    const bool bVertical = std::fabs(kD.z) > 0.999f && std::fabs(kD.z) < 1.001f;
    const NiVec3 kReference = bVertical ? NiVec3(0.0f, 1.0f, 0.0f) : NiVec3(0.0f, 0.0f, 1.0f);
    const float fS = bVertical ? kD.y : kD.z;
    NiVec3 kU(kReference.x - fS * kD.x, kReference.y - fS * kD.y, kReference.z - fS * kD.z);
    Unitize(kU);
    const NiVec3 kF(-kD.x, -kD.y, -kD.z);
    const NiVec3 kR(kU.y * kF.z - kU.z * kF.y, kU.z * kF.x - kU.x * kF.z, kU.x * kF.y - kU.y * kF.x);
    return NiMat3x3(kR.x, kF.x, -kU.x, kR.y, kF.y, -kU.y, kR.z, kF.z, -kU.z);
}
