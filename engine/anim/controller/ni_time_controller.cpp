#include "engine/anim/controller/ni_time_controller.h"

NI_IMPLEMENT_CLASS(NiTimeController, NiObject)

void NiTimeController::SetTarget(NiObjectNET* pkTarget)
{
    // provisional: the full version also links the controller into the target's chain
    m_pTarget = pkTarget;
}

void NiTimeController::Update(float)
{
    // provisional: the full version turns application time into key time and applies the keys
}

unsigned NiTimeController::CountControllers(const NiTimeController* pkFirst)
{
    unsigned uiCount = 0;
    for (const NiTimeController* pkController = pkFirst; pkController; pkController = pkController->GetNext())
        ++uiCount;
    return uiCount;
}

bool NiTimeController::IsTransformController() const
{
    // provisional: the keyframe controller, the keyframe manager and the look-at controller answer true
    return false;
}
