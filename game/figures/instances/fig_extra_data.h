#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/object/object_ref.h"
#include "game/figures/animation/anim_channel.h"
#include "game/figures/animation/anim_node_list.h"

class NiAVObject;
class NiNode;
class NiLODNode;
class NiUVController;

inline constexpr int kEquipmentSlots = 6;
inline constexpr int kMaxUVControllers = 12;
inline constexpr int kShineMapSlots = 6;
// Owner kind of a figure root.
inline constexpr int kFigureRootOwner = 3;

using AnimChannelArray = std::array<ObjectRef<AnimChannel>, kAnimNodeSlots>;

// The per-figure state that every figure root carries as extra data named
// "figextradata": what the root is, its animation channels bound to the
// skeleton, its model and the nodes hung under the root, the equipment
// animation states and the model's UV-animation controllers.
class FigExtraData : public NiExtraData {
public:
    FigExtraData() = default;
    ~FigExtraData() override = default;

    int iOwnerKind = 0;
    int iFigureKind = 0;
    int iFigureNumber = 0;
    // What the playing animation template says: its id, length, rate, base
    // rate and clamp flag.
    int iAnimationId = 0;
    int iAnimationLength = 0;
    int iAnimationRate = 0;
    int iAnimationBaseRate = 0;
    bool bAnimationClamped = false;
    NiObject* pkChannelOwner = nullptr;

    std::unique_ptr<AnimChannelArray> spChannels;

    // Borrowed: the scene graph owns them.
    NiAVObject* pkModel = nullptr;
    NiNode* pkLightNode = nullptr;
    NiNode* pkNamePlateNode = nullptr;
    NiLODNode* pkShadowNode = nullptr;
    std::array<NiNode*, kEquipmentSlots> apkEquipmentNodes{};
    std::array<NiNode*, kEquipmentSlots> apkHeldEffectNodes{};
    // Seconds each held-item effect has run.
    std::array<float, kEquipmentSlots> afHeldEffectTimes{};
    std::array<float, kEquipmentSlots> afEquipmentScales{};
    std::array<ObjectRef<NiObject>, kEquipmentSlots> aspNodeSlots;
    std::array<ObjectRef<NiObject>, kEquipmentSlots> aspAttachmentSlots;
    int iUVControllerCount = 0;
    std::array<NiUVController*, kMaxUVControllers> apkUVControllers{};
    float fUVTime = 0.0f;
    NiNode* pkLeftFoot = nullptr;
    NiNode* pkRightFoot = nullptr;
    // Sphere-mapped shine textures on the figure or its equipment.
    std::array<ObjectRef<NiTextureEffect>, kShineMapSlots> aspShineMaps;
};

// Creates a record and adds it to the node under "figextradata".
FigExtraData* AttachFigExtraData(NiAVObject* pkNode);
// The node's record, or none.
FigExtraData* GetFigExtraData(const NiAVObject* pkNode);
void FigExtraDataFreeChannels(FigExtraData* pkRecord);
// Finds the record, attaching one when missing, and stores the values.
void FigureSetOwnerInfo(NiAVObject* pkRoot, int iFigureNumber, int iOwnerKind);
void FigureSetFigureKind(NiAVObject* pkRoot, int iKind);
// Once per record: one channel per bone-list name, bound to the node of that
// name below the root's "Bip01" (or the root), with no bone when missing.
void FigureBindAnimChannels(NiAVObject* pkRoot, NiObject* pkOwner);
