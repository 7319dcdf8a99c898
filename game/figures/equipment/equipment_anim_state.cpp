/*
 * Runs the animation of equipment models that have moving parts. CreateEquipmentAnimState binds
 * channels to the model's bones and starts action 0; the state is then stored in the wearer's
 * record, where the per-figure functions find it by slot. Playing an action resets the state's
 * clock, and advancing moves that clock and poses the channels and the model from it. A slot
 * without a state comes back as null, which playing and advancing both ignore.
 */
#include "game/figures/equipment/equipment_anim_state.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_controller.h"
#include "game/figures/equipment/object_node_animation.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

namespace {

bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < kEquipmentSlots;
}

FigExtraData* RecordOfFigure(int iFigure)
{
    return GetFigExtraData(GetFigureRoot(iFigure));
}

}  // namespace

void EquipmentAnimState::PlayAction(int iAction, EquipmentAnimState* pkState)
{
    if (!pkState)
        return;
    // The request is replaced before the range check, so in this mode even an action such as -1
    // plays action 0.
    if (pkState->iMode == kPlaysFirstAction)
        iAction = 0;
    if (iAction < 0 || iAction >= kEquipmentActions)
        return;
    const AnimationTemplate& kTemplate = GetAnimationTemplate(pkState->aiActionAnimations[iAction]);
    // iCurrentAction still holds the previous action here; while it is -1 nothing has played, so
    // there is no pose to blend from.
    const float fBlend = pkState->iCurrentAction < 0 ? 0.0f : kTemplate.fBlendTime;
    ApplyTemplateToChannels(kTemplate, pkState->kChannels, fBlend, false);
    pkState->fTime = 0.0f;
    pkState->iCurrentAction = iAction;
    // A step of 0 seconds poses the model at the action's start at once instead of at the next
    // frame's advance.
    Advance(pkState, 0.0f);
}

void EquipmentAnimState::Advance(EquipmentAnimState* pkState, float fSeconds)
{
    if (!pkState)
        return;
    pkState->fTime += fSeconds;
    UpdateChannels(pkState->kChannels, pkState->fTime, pkState->fTime);
    if (pkState->spModel)
        pkState->spModel->RunUpdate(pkState->fTime, true);
}

ObjectRef<EquipmentAnimState> CreateEquipmentAnimState(NiNode* pkModel, const std::int32_t* piActionAnimations,
                                                       int iMode)
{
    if (!pkModel)
        return nullptr;
    ObjectRef<EquipmentAnimState> spState = new EquipmentAnimState;
    spState->spModel = pkModel;
    spState->iMode = iMode;
    // The list must hold at least ten entries; without a list every action keeps template 0.
    if (piActionAnimations) {
        for (int i = 0; i < kEquipmentActions; ++i)
            spState->aiActionAnimations[i] = piActionAnimations[i];
    }
    BindChannelsToModel(spState->kChannels, pkModel);
    EquipmentAnimState::PlayAction(0, spState);
    return spState;
}

void FigExtraDataSetEquipmentAnimState(int iSlot, FigExtraData* pkRecord, EquipmentAnimState* pkState)
{
    if (pkRecord && IsSlot(iSlot))
        pkRecord->aspAttachmentSlots[static_cast<std::size_t>(iSlot)] = pkState;
}

EquipmentAnimState* FigExtraDataGetEquipmentAnimState(const FigExtraData* pkRecord, int iSlot)
{
    if (!pkRecord || !IsSlot(iSlot))
        return nullptr;
    // The cast answers null for an attachment of another class, so callers see such a slot as one
    // without a state.
    return dynamic_cast<EquipmentAnimState*>(pkRecord->aspAttachmentSlots[static_cast<std::size_t>(iSlot)].Get());
}

void FigureAdvanceEquipmentAnimations(int iFigure, float fSeconds)
{
    const FigExtraData* pkRecord = RecordOfFigure(iFigure);
    for (int iSlot = 0; iSlot < kEquipmentSlots; ++iSlot)
        EquipmentAnimState::Advance(FigExtraDataGetEquipmentAnimState(pkRecord, iSlot), fSeconds);
}

void FigurePlayEquipmentAction(int iFigure, int iAnimation)
{
    const FigExtraData* pkRecord = RecordOfFigure(iFigure);
    if (!pkRecord)
        return;
    const int iAction = GetAnimationTemplate(iAnimation).iActionIndex;
    // An action index outside 0..9 leaves the states that play the asked action as they are, while
    // first-action states start action 0 again.
    for (int iSlot = 0; iSlot < kEquipmentSlots; ++iSlot)
        EquipmentAnimState::PlayAction(iAction, FigExtraDataGetEquipmentAnimState(pkRecord, iSlot));
}
