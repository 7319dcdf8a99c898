/*
 * Turns a scene object so that one of its axes points toward or away from another object. Update
 * ignores the time and works from the look-at object's world position and the parent's world
 * transform, so both should be up to date before it runs. The flags choose the axis and its
 * direction.
 */
#include "engine/anim/controller/ni_look_at_controller.h"

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiLookAtController, NiTimeController)
NI_IMPLEMENT_CREATE(NiLookAtController)

void NiLookAtController::Update(float)
{
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    if (!m_pkLookAt || !GetActive() || !pkTarget)
        return;
    NiVec3 kLookAt = m_pkLookAt->m_worldTranslate;
    NiMat3x3 kParentRotate;
    NiVec3 kPosition = pkTarget->m_localTranslate;
    if (NiNode* pkParent = pkTarget->GetParent()) {
        kParentRotate = pkParent->m_worldRotate;
        // Built from the parent and the local position, so the target's own world transform is not
        // needed. A local (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 gives
        // (12, 0, 0).
        kPosition = kParentRotate.Apply(kPosition) * pkParent->m_worldScale + pkParent->m_worldTranslate;
    }
    NiVec3 kDir = kLookAt - kPosition;
    // Closer than about 0.03 units there is no dependable direction to unitize.
    if (kDir.SqrLength() < 0.001f) {
        pkTarget->m_localRotate = NiMat3x3::IDENTITY;
        return;
    }
    kDir.Unitize();
    // Looking straight up or down takes the Y axis as the up reference.
    NiVec3 kUp = std::fabs(kDir.z) > 0.999f ? NiVec3::UNIT_Y : NiVec3::UNIT_Z;
    // Removes the part of up that lies along the direction. For (0.6, 0, 0.8) this leaves (-0.48,
    // 0, 0.36), which unitizes to (-0.8, 0, 0.6), at right angles to it.
    kUp = kUp - kDir * kDir.Dot(kUp);
    kUp.Unitize();
    if (!(m_usLookAtFlags & FLIP_MASK))
        kDir = -kDir;
    NiVec3 kRight = kUp.Cross(kDir);
    NiMat3x3 kRotate;
    // The signs keep each set of columns right-handed, so the result is a rotation and not a
    // mirror image.
    switch ((m_usLookAtFlags & AXIS_MASK) >> AXIS_POS) {
    case X_AXIS:
        kRotate.SetColumns(kDir, kUp, -kRight);
        break;
    case Y_AXIS:
        kRotate.SetColumns(kRight, kDir, -kUp);
        break;
    default:
        kRotate.SetColumns(kRight, kUp, kDir);
        break;
    }
    // The transpose of a rotation is its inverse, so this turns the world rotation into one
    // relative to the parent.
    pkTarget->m_localRotate = kParentRotate.TransposeTimes(kRotate);
}

bool NiLookAtController::IsTransformController() const { return true; }

bool NiLookAtController::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

NiObject* NiLookAtController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiLookAtController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_usLookAtFlags = m_usLookAtFlags;
    pkCopy->m_pkLookAt = m_pkLookAt;
    return pkCopy;
}

// MakeCopy leaves the copy looking at the original object. If that object was copied too, the copy
// is switched to the new one; otherwise it goes on looking at the original.
void NiLookAtController::FixCopy(NiCopyContext& kContext) const
{
    NiTimeController::FixCopy(kContext);
    NiObject* pkCopy = nullptr;
    NiObject* pkLookAtCopy = nullptr;
    if (m_pkLookAt && kContext.GetAt(this, pkCopy) && pkCopy && kContext.GetAt(m_pkLookAt, pkLookAtCopy))
        static_cast<NiLookAtController*>(pkCopy)->m_pkLookAt = static_cast<NiAVObject*>(pkLookAtCopy);
}

void NiLookAtController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    if (kStream.GetFileVersion() > NiStreamVersion(10, 0, 1, 1))
        kStream.Read(m_usLookAtFlags);
    else
        m_usLookAtFlags = static_cast<uint16_t>((GetStreamedFlagWord() >> 5) & 0xFF);
    kStream.ReadLink();
}

void NiLookAtController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_pkLookAt = kStream.NextLinkedAs<NiAVObject>("a look-at object is not a scene object");
}

bool NiLookAtController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_pkLookAt)
        m_pkLookAt->EnlistLinked(kStream);
    return true;
}

void NiLookAtController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_usLookAtFlags);
    kStream.WriteLink(m_pkLookAt);
}

bool NiLookAtController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const NiAVObject* pkOtherLookAt = static_cast<const NiLookAtController*>(pkOther)->m_pkLookAt;
    return NiObjectsMatch(m_pkLookAt, pkOtherLookAt);
}

void NiLookAtController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
