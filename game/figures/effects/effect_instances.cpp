/*
 * Creates effects, places and advances them each frame, and frees them, through one slot table
 * that owns the instances. Create checks template, target and slot, builds the content, hangs it
 * under a node of its own and stores the instance last; EffectCreateAt does a shorter form of this
 * for a point in the world. The owner then calls EffectUpdatePlacement or EffectUpdateOrientation
 * with the effect's time, since the controllers stay stopped between those calls. A ground part
 * hangs apart in the world, so hiding, stopping and freeing must handle it beside the node.
 */
#include "game/figures/effects/effect_instances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/anim/controller/ni_look_at_controller.h"
#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/effects/effect_scene.h"
#include "game/figures/effects/effect_templates.h"
#include "game/figures/effects/effect_trails.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/scene/named_copy.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"
#include "util/text/bounded_text.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kMostProgress = 0.99f;
constexpr float kUnattachedDrop = -30.0f;
constexpr int kEmblemSkin = 5329;
constexpr int kAttachNameSize = 64;

// What an instance keeps beside its node.
struct EffectInstance {
    // Placement moves this node, while rotation, scale and the caller's offset go to spContent
    // below it, so they do not overwrite each other.
    ObjectRef<NiNode> spNode;
    ObjectRef<NiAVObject> spContent;
    // Empty when the content has no "GSpell" part; it hangs in the world and not under spNode.
    ObjectRef<NiNode> spGround;
    // Plain pointers into the trees held above, valid only as long as those trees live.
    EffectControllers kControllers;
    EffectControllers kGroundControllers;
    // Node of the target to follow, or kFixedTargetMark when kFixedTarget is the goal; empty for
    // none.
    char acAttach[kAttachNameSize] = {};
    // World point where the flight starts; it stays zero for an effect that does not travel.
    NiVec3 kStart;
    NiVec3 kFixedTarget;
    ObjectRef<NiTriShape> spTrail;
    // Handed back by TrailUpdate at each call and passed in again at the next.
    float fTrailElapsed = 0.0f;
    float fTrailDuration = 0.0f;
};

using InstanceTable = std::array<std::unique_ptr<EffectInstance>, kEffectInstanceSlots>;

// Built at the first call. Each entry owns its instance, and entry 0 is left empty so that 0 can
// mean no effect.
InstanceTable& Instances()
{
    static InstanceTable kTable;
    return kTable;
}

EffectInstance* Instance(int iSlot)
{
    if (iSlot < 1 || iSlot >= kEffectInstanceSlots)
        return nullptr;
    return Instances()[static_cast<std::size_t>(iSlot)].get();
}

// Takes the lowest empty slot, so a freed number is soon given out again and its owner must forget
// it after EffectFree.
int FreeSlot()
{
    for (int i = 1; i < kEffectInstanceSlots; ++i) {
        if (!Instances()[static_cast<std::size_t>(i)])
            return i;
    }
    return 0;
}

bool IsTemplateId(int iId)
{
    return iId < kFirstTrailEffect || iId >= kFirstSecondTableEffect;
}

bool IsTrailId(int iId)
{
    return iId >= kFirstTrailEffect && iId < kFirstItemEffect;
}

bool IsItemId(int iId)
{
    return iId >= kFirstItemEffect && iId < kFirstSecondTableEffect;
}

bool TemplateAvailable(int iId)
{
    // Trails pass unchecked; TrailCreate may still yield nothing, which Create catches afterwards.
    if (IsTrailId(iId))
        return true;
    if (IsItemId(iId))
        return ItemCatalogGetNif(iId - kFirstItemEffect) != nullptr;
    return GetEffectTemplate(iId) != nullptr;
}

bool IsObjectNodeTarget(int iTargetId)
{
    return iTargetId > kObjectNodeTargetBase;
}

NiAVObject* FindOn(NiAVObject* pkRoot, const char* pcName)
{
    return pcName && pcName[0] ? FindObjectNoCase(pkRoot, pcName) : nullptr;
}

// The node of the first name the tree has, else the tree.
NiAVObject* FirstOf(NiAVObject* pkTree, const char* pcFirst, const char* pcSecond)
{
    if (NiAVObject* pkFound = FindOn(pkTree, pcFirst))
        return pkFound;
    if (NiAVObject* pkFound = FindOn(pkTree, pcSecond))
        return pkFound;
    return pkTree;
}

// The item model's "item" node (or the whole model) under a node holding the
// model's "BELT" transform.
ObjectRef<NiAVObject> ItemContent(int iItem)
{
    NiNode* pkModel = ItemCatalogGetNif(iItem);
    if (!pkModel)
        return nullptr;
    NiAVObject* pkItem = FindObjectNoCase(pkModel, "item");
    ObjectRef<NiAVObject> spCopy = CopyKeepingNames(pkItem ? pkItem : pkModel);
    // The holder carries the "BELT" transform above the copy's own; Create later replaces the
    // holder's scale with the caller's.
    ObjectRef<NiNode> spHolder = new NiNode;
    if (const NiAVObject* pkBelt = FindObjectNoCase(pkModel, "BELT"))
        spHolder->SetLocalTransform(pkBelt->GetLocalTransform());
    if (spCopy)
        spHolder->AddChild(spCopy);
    return spHolder.Get();
}

ObjectRef<NiAVObject> TemplateContent(int iId)
{
    ObjectRef<NiNode> spClone = CloneEffectTemplate(iId);
    if (!spClone)
        return nullptr;
    // A "Spell" node is detached from the clone and lives on by this reference, while the rest of
    // the clone goes when the method returns.
    ObjectRef<NiAVObject> spContent = TakeSpellNode(spClone);
    ResetParticleControllersRecursive(spContent);
    spContent->SetName(GetEffectTemplate(iId)->GetName());
    return spContent;
}

void NoFog(NiAVObject& kObject)
{
    auto* pkFog = new NiFogProperty;
    pkFog->SetFog(false);
    kObject.AddProperty(pkFog);
}

NiMat3x3 HalfTurnY()
{
    NiMat3x3 kTurn;
    kTurn.SetRotationY(kPi);
    return kTurn;
}

// An axis outside 1 to 3 yields no turn; axis 3 with 90 degrees turns by about 1.5708 radians
// about Z.
NiMat3x3 AxisTurn(int iAxis, float fDegrees)
{
    NiMat3x3 kTurn = NiMat3x3::IDENTITY;
    const float fAngle = fDegrees * kRadiansPerDegree;
    if (iAxis == 1)
        kTurn.SetRotationX(fAngle);
    else if (iAxis == 2)
        kTurn.SetRotationY(fAngle);
    else if (iAxis == 3)
        kTurn.SetRotationZ(fAngle);
    return kTurn;
}

// The start point of an effect thrown by the caster: its named node, else the
// midpoint of its hands, else its root (world coordinates).
NiVec3 CasterPoint(int iSource, const char* pcAttach)
{
    // A source without a root, such as 0, gives the zero point, which EffectUpdatePlacement takes
    // as no flight.
    NiNode* pkCaster = EffectTargetRoot(iSource);
    if (!pkCaster)
        return NiVec3::ZERO;
    if (NiAVObject* pkNamed = FindOn(pkCaster, pcAttach))
        return pkNamed->m_worldTranslate;
    NiAVObject* pkLeft = FindObjectNoCase(pkCaster, "Bip01 L Hand");
    NiAVObject* pkRight = FindObjectNoCase(pkCaster, "Bip01 R Hand");
    if (pkLeft && pkRight)
        return (pkLeft->m_worldTranslate + pkRight->m_worldTranslate) * 0.5f;
    return pkCaster->m_worldTranslate;
}

// A new instance in the slot: its node named "Effect%04d" and marked as an
// effect's node.
std::unique_ptr<EffectInstance> NewInstance(int iSlot)
{
    auto pkInstance = std::make_unique<EffectInstance>();
    pkInstance->spNode = new NiNode;
    char acName[16];
    FormatBounded(acName, sizeof acName, "Effect%04d", iSlot);
    pkInstance->spNode->SetName(acName);
    AttachFigExtraData(pkInstance->spNode)->iOwnerKind = kEffectNodeOwner;
    return pkInstance;
}

// Each failing check returns 0 before anything is hung on the target. iSource has three meanings:
// the duration in milliseconds for a trail, 0 for an effect that stays at its target, else the
// figure that throws it. Apart from trails, a fixed point selects the travelling branch even when
// iSource is 0.
int Create(int iTemplateId, int iTargetId, const char* pcAttach, float fScale, int iSource, bool bKeepRotation,
           float fZOffset, const NiVec3* pkFixedPoint)
{
    if (!TemplateAvailable(iTemplateId))
        return 0;
    NiNode* pkTarget = EffectTargetRoot(iTargetId);
    if (!pkTarget)
        return 0;
    const int iSlot = FreeSlot();
    if (iSlot == 0)
        return 0;
    // On a figure the node hangs under the root and EffectUpdatePlacement moves it after the
    // attach node; on an object node it hangs directly under the named node and so follows by
    // itself.
    NiNode* pkParent = pkTarget;
    if (IsObjectNodeTarget(iTargetId)) {
        pkParent = FindNodeNoCase(pkTarget, pcAttach);
        if (!pkParent)
            return 0;
    }
    ObjectRef<NiAVObject> spContent;
    ObjectRef<NiTriShape> spTrail;
    if (IsTrailId(iTemplateId)) {
        ObjectRef<NiNode> spTrailNode = new NiNode;
        // For a trail the attach name carries up to three colour bytes. Reading stops at the first
        // zero, which keeps it inside the string: bytes 255 and 128 followed by the end give 255,
        // 128, 0.
        const auto* pucColour = reinterpret_cast<const unsigned char*>(pcAttach ? pcAttach : "");
        const int iRed = pucColour[0];
        const int iGreen = iRed ? pucColour[1] : 0;
        const int iBlue = iGreen ? pucColour[2] : 0;
        spTrail = TrailCreate(spTrailNode, iTargetId, iTemplateId - kFirstTrailEffect, iRed, iGreen, iBlue);
        if (spTrail)
            spContent = spTrailNode.Get();
    } else if (IsItemId(iTemplateId)) {
        spContent = ItemContent(iTemplateId - kFirstItemEffect);
    } else {
        spContent = TemplateContent(iTemplateId);
    }
    if (!spContent)
        return 0;

    auto pkInstance = NewInstance(iSlot);
    EffectInstance& kInstance = *pkInstance;
    GetFigExtraData(kInstance.spNode)->pkModel = spContent;
    kInstance.spContent = spContent;
    spContent->m_fLocalScale = std::fabs(fScale);
    spContent->m_localTranslate.z -= fZOffset;
    NoFog(*spContent);
    kInstance.spNode->AddChild(spContent);

    if (spTrail) {
        kInstance.spTrail = spTrail;
        kInstance.fTrailDuration = static_cast<float>(iSource) * 0.001f;
    } else if (iSource == 0 && !pkFixedPoint) {
        // The given name is kept when it is empty, when the target has such a node, or when there
        // is no "Bip01" to fall back on; otherwise the effect follows "Bip01".
        if (!pcAttach || !pcAttach[0] || FindOn(pkTarget, pcAttach) || !FindOn(pkTarget, "Bip01"))
            CopyBounded(kInstance.acAttach, sizeof kInstance.acAttach, pcAttach ? pcAttach : "");
        else
            CopyBounded(kInstance.acAttach, sizeof kInstance.acAttach, "Bip01");
        if (std::strcmp(kInstance.acAttach, "rootnode") == 0)
            kInstance.acAttach[0] = '\0';
    } else {
        // For a travelling effect pcAttach names a node of the caster; the node of the target is
        // chosen below.
        kInstance.kStart = CasterPoint(iSource, pcAttach);
        NiAVObject* pkAim = nullptr;
        if (pkFixedPoint) {
            CopyBounded(kInstance.acAttach, sizeof kInstance.acAttach, kFixedTargetMark);
            kInstance.kFixedTarget = *pkFixedPoint;
        } else {
            CopyBounded(kInstance.acAttach, sizeof kInstance.acAttach,
                        FindOn(pkTarget, "targetchest") ? "targetchest" : FindOn(pkTarget, "Bip01") ? "Bip01" : "");
            pkAim = FirstOf(pkTarget, "targetchest", "Bip01");
        }
        if (pkAim) {
            // Set on the content before the controllers are collected, so that the list includes
            // it and each run turns the content to the aim node.
            auto* pkLookAt = new NiLookAtController;
            pkLookAt->SetLookAt(pkAim);
            pkLookAt->SetTarget(spContent);
        }
    }
    // Runs before the ground part is split off, so this list also covers its controllers;
    // SplitGroundPart gathers them again into kGroundControllers.
    CollectEffectControllers(spContent, kInstance.kControllers, false);
    RunEffectControllers(spContent, kInstance.kControllers, 0.0f);
    if (IsTemplateId(iTemplateId)) {
        NiAVObject* pkFirstChild = pkTarget->GetArrayCount() > 0 ? pkTarget->GetChildAt(0) : nullptr;
        // Set after the run at time 0, so it replaces any rotation the controllers gave. Keeping
        // the rotation means taking that of the target's first child; without a child the content
        // stays as it is.
        if (!bKeepRotation)
            spContent->m_localRotate = HalfTurnY();
        else if (pkFirstChild)
            spContent->m_localRotate = pkFirstChild->m_localRotate;
    }
    pkParent->AddChild(kInstance.spNode);
    // The node needs its parent first: the update then works out its world transform, and the
    // refreshes take in state from the nodes above it.
    kInstance.spNode->RunUpdate(0.0f, false);
    kInstance.spNode->RefreshPropertyState();
    kInstance.spNode->RefreshEffectState();
    NiCollisionHelpers::CreateCollisionData(kInstance.spNode);
    SetCollisionMode(kInstance.spNode, kCollideNoTest);
    // The scale is passed on because the part leaves the content's tree and would otherwise lose
    // it.
    if (IsTemplateId(iTemplateId))
        kInstance.spGround =
            SplitGroundPart(spContent, fScale, spContent->GetName(), *pkTarget, kInstance.kGroundControllers);
    Instances()[static_cast<std::size_t>(iSlot)] = std::move(pkInstance);
    return iSlot;
}

// The position, relative to the target root, of a named node of it.
bool NodeOffset(NiNode& kRoot, const char* pcName, NiVec3& kOffset)
{
    NiAVObject* pkNode = FindOn(&kRoot, pcName);
    if (!pkNode || pkNode == &kRoot)
        return false;
    kOffset = pkNode->m_worldTranslate - kRoot.m_worldTranslate;
    return true;
}

// Replaces the content's rotation instead of adding to it, so a call each frame builds up no turn.
// Mode 0, or a mode whose node is missing, leaves the rotation alone.
void Orient(EffectInstance& kInstance, NiAVObject* pkTargetRoot, NiAVObject* pkAttach, int iMode, int iAxis,
            float fAngleDegrees)
{
    if (iMode == 1 && pkTargetRoot) {
        auto* pkNode = NiDynamicCast<NiNode>(pkTargetRoot);
        if (NiAVObject* pkFirst = pkNode && pkNode->GetArrayCount() > 0 ? pkNode->GetChildAt(0) : nullptr)
            kInstance.spContent->m_localRotate = pkFirst->m_localRotate;
    } else if (iMode == 2 && pkAttach) {
        kInstance.spContent->m_localRotate = pkAttach->m_worldRotate.Times(AxisTurn(iAxis, fAngleDegrees));
    }
}

// The ground part hangs in another branch of the scene, which the update of spNode does not reach,
// so it needs a run of its own.
void Advance(EffectInstance& kInstance, float fTime)
{
    RunEffectControllers(kInstance.spNode, kInstance.kControllers, fTime);
    if (kInstance.spGround)
        RunEffectControllers(kInstance.spGround, kInstance.kGroundControllers, fTime);
}

}  // namespace

// 12 gives figure 12 and 10003 gives object node 3, while 0, 10000 and the numbers between the
// figure slots and 10000 give null.
NiNode* EffectTargetRoot(int targetId)
{
    if (targetId > kObjectNodeTargetBase)
        return GetObjectNodeModel(targetId - kObjectNodeTargetBase);
    if (targetId >= 1 && targetId < kFigureSlots)
        return GetFigureRoot(targetId);
    return nullptr;
}

int EffectCreate(int templateId, int targetId, const char* attachName, float scale, int source, bool keepRotation,
                 float zOffset)
{
    return Create(templateId, targetId, attachName, scale, source, keepRotation, zOffset, nullptr);
}

int EffectCreateTowards(int templateId, int targetId, const char* attachName, float scale, int source,
                        bool keepRotation, float x, float y, float z)
{
    const NiVec3 kPoint(x, y, z);
    return Create(templateId, targetId, attachName, scale, source, keepRotation, 0.0f, &kPoint);
}

// Takes template ids only, so trails and items return 0, and ignores the four unnamed numbers. A
// "GSpell" part stays inside the content here, and with no attach name or start point the instance
// neither follows nor flies.
int EffectCreateAt(float x, float y, float z, int effect, float scaleA, float, float, float, float)
{
    const NiVec3 kPoint(x, y, z);
    NiNode* pkWorld = WldGetEffectRootAt(kPoint);
    const int iSlot = IsTemplateId(effect) && pkWorld ? FreeSlot() : 0;
    ObjectRef<NiAVObject> spContent = iSlot != 0 ? TemplateContent(effect) : nullptr;
    if (!spContent)
        return 0;
    auto pkInstance = NewInstance(iSlot);
    EffectInstance& kInstance = *pkInstance;
    kInstance.spContent = spContent;
    spContent->m_fLocalScale = std::fabs(scaleA);
    NoFog(*spContent);
    kInstance.spNode->AddChild(spContent);
    kInstance.spNode->m_localTranslate = kPoint;
    CollectEffectControllers(spContent, kInstance.kControllers, false);
    pkWorld->AddChild(kInstance.spNode);
    RunEffectControllers(kInstance.spNode, kInstance.kControllers, 0.0f);
    kInstance.spNode->RefreshPropertyState();
    kInstance.spNode->RefreshEffectState();
    Instances()[static_cast<std::size_t>(iSlot)] = std::move(pkInstance);
    return iSlot;
}

// The position is settled in rising priority, each step overwriting the one before: attach node,
// fixed drop, flight.
void EffectUpdatePlacement(int slot, int targetId, float time, float progress, int mode, int axis, float angleDegrees,
                           bool offsetWhenUnattached)
{
    EffectInstance* pkInstance = Instance(slot);
    NiNode* pkRoot = EffectTargetRoot(targetId);
    if (!pkInstance || !pkRoot)
        return;
    EffectInstance& kInstance = *pkInstance;
    if (kInstance.spTrail) {
        kInstance.fTrailElapsed = TrailUpdate(kInstance.spTrail, targetId, kInstance.fTrailElapsed, time,
                                              kInstance.fTrailDuration);
        return;
    }
    const bool bFigure = !IsObjectNodeTarget(targetId);
    const bool bFixed = std::strcmp(kInstance.acAttach, kFixedTargetMark) == 0;
    NiAVObject* pkAttach = bFixed ? nullptr : FindOn(pkRoot, kInstance.acAttach);
    if (pkAttach == pkRoot)
        pkAttach = nullptr;
    // An effect on an object node is left out because it already hangs under its attach node.
    if (bFigure && pkAttach)
        kInstance.spNode->m_localTranslate = pkAttach->m_worldTranslate - pkRoot->m_worldTranslate;
    if (mode == 0 && offsetWhenUnattached && !pkAttach)
        kInstance.spNode->m_localTranslate = NiVec3(0.0f, 0.0f, kUnattachedDrop);
    Orient(kInstance, pkRoot, pkAttach, mode, axis, angleDegrees);
    const NiVec3& kStart = kInstance.kStart;
    if (kStart.x != 0.0f && kStart.y != 0.0f && kStart.z != 0.0f) {
        NiVec3 kEnd;
        if (bFixed) {
            kEnd = kInstance.kFixedTarget - pkRoot->m_worldTranslate;
        } else if (!NodeOffset(*pkRoot, "targetchest", kEnd) && !NodeOffset(*pkRoot, "Bip01", kEnd)) {
            kEnd = NiVec3::ZERO;
        }
        const float t = std::clamp(progress, 0.0f, kMostProgress);
        // The start is a world point made relative to the root anew in each call, so it stays put
        // while the target moves. At progress 0.25 an end height of 40 and a start height of 80
        // give 40 * 0.25 + 80 * 0.75 = 70; at progress 1 a hundredth of the start remains.
        kInstance.spNode->m_localTranslate = kEnd * t + (kStart - pkRoot->m_worldTranslate) * (1.0f - t);
    }
    Advance(kInstance, time);
}

void EffectUpdateOrientation(int slot, NiAVObject* targetRoot, float time, int mode, int axis, float angleDegrees)
{
    EffectInstance* pkInstance = Instance(slot);
    if (!pkInstance || !targetRoot)
        return;
    Orient(*pkInstance, targetRoot, FindOn(targetRoot, pkInstance->acAttach), mode, axis, angleDegrees);
    Advance(*pkInstance, time);
}

// Offsets add up over calls. They go on the content because EffectUpdatePlacement rewrites the
// node's own position.
void EffectOffsetContent(int slot, float x, float y, float z)
{
    if (EffectInstance* pkInstance = Instance(slot))
        pkInstance->spContent->m_localTranslate += NiVec3(x, y, z);
}

void EffectFree(int slot)
{
    EffectInstance* pkInstance = Instance(slot);
    if (!pkInstance)
        return;
    // Both trees must leave their parents before the instance is dropped, since a parent's
    // reference would keep them in the scene.
    if (pkInstance->spGround) {
        if (NiNode* pkParent = pkInstance->spGround->GetParent())
            pkParent->RemoveChild(pkInstance->spGround);
    }
    if (NiNode* pkParent = pkInstance->spNode->GetParent())
        pkParent->RemoveChild(pkInstance->spNode);
    Instances()[static_cast<std::size_t>(slot)].reset();
}

void FreeAllEffects()
{
    for (int i = 1; i < kEffectInstanceSlots; ++i)
        EffectFree(i);
}

// The instance keeps its slot and still needs its per-frame call for the remaining particles to
// run out. A missing ground part is passed as null, which the walk ignores.
void EffectStopEmitters(int slot)
{
    if (EffectInstance* pkInstance = Instance(slot)) {
        StopEmittersRecursive(pkInstance->spNode);
        StopEmittersRecursive(pkInstance->spGround);
    }
}

void EffectHide(int slot)
{
    if (EffectInstance* pkInstance = Instance(slot)) {
        pkInstance->spNode->SetAppCulled(true);
        // Culling the node does not cover the ground part, which has another parent.
        if (pkInstance->spGround)
            pkInstance->spGround->SetAppCulled(true);
    }
}

void EffectShow(int slot)
{
    if (EffectInstance* pkInstance = Instance(slot)) {
        pkInstance->spNode->SetAppCulled(false);
        if (pkInstance->spGround)
            pkInstance->spGround->SetAppCulled(false);
    }
}

// Reading the node alone is enough, as EffectHide and EffectShow set both parts together; an empty
// slot counts as not hidden.
bool EffectIsHidden(int slot)
{
    const EffectInstance* pkInstance = Instance(slot);
    return pkInstance && pkInstance->spNode->GetAppCulled();
}

void EffectSetPickable(int slot)
{
    if (EffectInstance* pkInstance = Instance(slot)) {
        // The name rules come second so that they override the general mode. The ground part is
        // left out and keeps the mode set at creation.
        SetCollisionMode(pkInstance->spNode, kCollideTriangles);
        ApplyPickRules(pkInstance->spNode);
    }
}

void EffectSetGlyph(int slot, int glyph, int a, int b)
{
    EffectInstance* pkInstance = Instance(slot);
    if (!pkInstance)
        return;
    char acName[16];
    // Names count from 1, so glyph 0 looks up "glyph01".
    FormatBounded(acName, sizeof acName, "glyph%02d", glyph + 1);
    // Only the low four bits of each value count: 0x12 becomes 2.
    if (NiAVObject* pkGlyph = FindObjectNoCase(pkInstance->spNode, acName))
        ApplyWarlockShader(static_cast<uint32_t>(a) & 0xF, pkGlyph, static_cast<uint32_t>(b) & 0xF);
}

void EffectSetEmblem(int slot, int pattern, int insignia, int colour)
{
    EffectInstance* pkInstance = Instance(slot);
    if (!pkInstance)
        return;
    if (NiAVObject* pkEmblem = FindObjectNoCase(pkInstance->spNode, "emblem"))
        ApplyEmblemTexture(pkEmblem, pattern, colour, kEmblemSkin, insignia, 0);
}

// Reads the instance node; Orient turns the content, so that turn does not show in the result.
NiVec3 EffectGetRotation(int slot)
{
    const EffectInstance* pkInstance = Instance(slot);
    if (!pkInstance)
        return NiVec3::ZERO;
    NiVec3 kAngles;
    pkInstance->spNode->m_localRotate.ToEulerAnglesXYZ(kAngles.x, kAngles.y, kAngles.z);
    return kAngles;
}

// A borrowed pointer, as with the two getters below; a caller that keeps it past EffectFree needs
// a reference of its own.
NiNode* GetEffectNode(int slot)
{
    EffectInstance* pkInstance = Instance(slot);
    return pkInstance ? pkInstance->spNode.Get() : nullptr;
}

NiAVObject* GetEffectContent(int slot)
{
    EffectInstance* pkInstance = Instance(slot);
    return pkInstance ? pkInstance->spContent.Get() : nullptr;
}

NiNode* GetEffectGroundPart(int slot)
{
    EffectInstance* pkInstance = Instance(slot);
    return pkInstance ? pkInstance->spGround.Get() : nullptr;
}

int CountEffects()
{
    return static_cast<int>(std::count_if(Instances().begin(), Instances().end(),
                                          [](const std::unique_ptr<EffectInstance>& p) { return p != nullptr; }));
}
