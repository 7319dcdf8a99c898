#pragma once

#include "engine/core/extra/ni_extra_data.h"
#include "game/figures/instances/fig_extra_data.h"

class NiAVObject;
class NiNode;

inline constexpr int kObjectActions = 20;
inline constexpr const char* kObjectExtraDataName = "objextradata";

// The animation record of an animated object node (a door, a siege engine),
// carried by the node as extra data "objextradata": one channel per bone-list
// name found under the node, the animation template of each of its twenty
// actions and the clock of the action playing.
class NiObjectExtraData : public NiExtraData {
public:
    AnimChannelArray kChannels;
    int aiActionAnimations[kObjectActions] = {};
    // Borrowed: the node owns its record.
    NiNode* pkOwner = nullptr;
    float fTime = 0.0f;    // seconds since the action started
    float fLength = 0.0f;  // seconds of the action
    int iCurrentAnimation = -1;
    int iCurrentAction = -1;
};

// Every controller under the model is started while one channel per
// bone-list name found under the model (without case) is made; slots without
// a bone lose their channel.
void BindChannelsToModel(AnimChannelArray& kChannels, NiNode* pkModel);
// A new record on the node (replacing one of that name) with its channels
// bound to the node's bones; none without a node.
NiObjectExtraData* AttachObjectExtraData(NiNode* pkNode);
// The node's record; none when the node carries none made here.
NiObjectExtraData* GetObjectExtraData(const NiAVObject* pkNode);

namespace ObjectExtraData {
// Starts the action's template on every channel; 0 blend time when nothing
// played before, else the template's own.
void PlayAction(int iAction, NiObjectExtraData* pkRecord);
// The action's clock moves on and the node is posed at its time.
void Advance(NiObjectExtraData* pkRecord, float fSeconds);
// Seconds from the first to the last key of the first bound channel; 0
// while no animation plays.
float GetLength(const NiObjectExtraData* pkRecord);
bool IsDone(const NiObjectExtraData* pkRecord);
}  // namespace ObjectExtraData

// The same by object-node index: an index without a node or a record is
// left alone and answers the default.
int ObjectNodeAttachExtraData(int iIndex);  // 1 when attached
void ObjectNodePlayAction(int iIndex, int iAction);
void ObjectNodeAdvanceAnimation(int iIndex, float fSeconds);
int ObjectNodeGetAction(int iIndex);  // 0 by default
// Sets the template of action 0..19 (others are ignored); returns the
// action.
int ObjectNodeSetActionAnimation(int iIndex, int iAction, int iAnimation);
float ObjectNodeGetAnimationLength(int iIndex);  // 0 by default
