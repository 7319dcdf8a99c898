#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "game/figures/instances/fig_extra_data.h"

class NiNode;

inline constexpr int kEquipmentActions = 10;

// The animation of an animated equipment model (a banner, a lantern): one
// channel per bone-list name found in the model, the item's ten action
// animations and the clock of the action playing. The wearer's record keeps
// it in the equipment slot's attachment place.
class EquipmentAnimState : public NiObject {
public:
    // Modes: with kPlaysFirstAction every action asked for plays action 0.
    static constexpr int kPlaysAskedAction = 0;
    static constexpr int kPlaysFirstAction = 1;

    AnimChannelArray kChannels;
    ObjectRef<NiNode> spModel;
    float fTime = 0.0f;
    std::int32_t aiActionAnimations[kEquipmentActions] = {};
    int iCurrentAction = -1;
    int iMode = kPlaysAskedAction;

    // Starts the action's template on the channels (no blend for the first
    // action) and poses the model at its start.
    static void PlayAction(int iAction, EquipmentAnimState* pkState);
    static void Advance(EquipmentAnimState* pkState, float fSeconds);
};

// A state for the equipment node with its channels bound and action 0
// playing; null without a model.
ObjectRef<EquipmentAnimState> CreateEquipmentAnimState(NiNode* pkModel, const std::int32_t* piActionAnimations,
                                                       int iMode);
// Stores the state in the record's attachment place of the slot 0..5,
// releasing the one there before.
void FigExtraDataSetEquipmentAnimState(int iSlot, FigExtraData* pkRecord, EquipmentAnimState* pkState);
// The state of a slot; null when the slot holds none.
EquipmentAnimState* FigExtraDataGetEquipmentAnimState(const FigExtraData* pkRecord, int iSlot);

// By figure index: every equipment state of the figure advances, or plays
// the equipment action that the animation template names.
void FigureAdvanceEquipmentAnimations(int iFigure, float fSeconds);
void FigurePlayEquipmentAction(int iFigure, int iAnimation);
