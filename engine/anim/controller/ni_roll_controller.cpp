/*
 * Turns a scene object about its Z axis by an interpolated float key value, on top of the rotation
 * it already has.
 */
#include "engine/anim/controller/ni_roll_controller.h"

#include "engine/core/scene/ni_av_object.h"

NI_IMPLEMENT_CLASS(NiRollController, NiFloatController)
NI_IMPLEMENT_CREATE(NiRollController)

void NiRollController::Update(float fTime)
{
    if (SkipUpdate(fTime))
        return;
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    float fRoll = 0.0f;
    if (!pkTarget || !InterpolateAtScaledTime(fRoll))
        return;
    NiMat3x3 kRoll;
    kRoll.SetRotationZ(-fRoll);
    // The roll adds to the current rotation, so two updates of 0.1 with no reset between them turn
    // by 0.2.
    pkTarget->m_localRotate = pkTarget->m_localRotate.Times(kRoll);
}

bool NiRollController::IsTransformController() const { return true; }

bool NiRollController::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

NiObject* NiRollController::MakeCopy(NiCopyContext& kContext) const
{
    NiRollController* pkCopy = new NiRollController;
    CopyInto(pkCopy, kContext);
    return pkCopy;
}
