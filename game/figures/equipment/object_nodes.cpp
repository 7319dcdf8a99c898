/*
 * Keeps a table of free-standing item models in the world, addressed by index. Creation copies a
 * model under a new root node, with an inner node between them for the ground offset, stores the
 * root in the lowest free slot and hangs it in the world. Later calls look the node up by that
 * index to move, turn, pose or extend it. Placing, orienting and advancing skip hidden nodes,
 * while removal and the attach-point lookups work on them too. The table's reference keeps a node
 * alive until removal clears the slot.
 */
#include "game/figures/equipment/object_nodes.h"

#include <array>
#include <cmath>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/effects/siege_projectiles.h"
#include "game/figures/equipment/object_node_animation.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/scene/named_copy.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/node_names.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/zones/world_origin.h"
#include "util/text/bounded_text.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = 0.01745328f;
// A full turn in heading units, so 1024 is a quarter turn.
constexpr int kHeadingUnits = 4096;
constexpr int kSiegePointKind = 2;
constexpr int kHeadingOffset = 3072;

// The slots own their nodes. Slot 0 stays empty, because 0 is the failure result of the create
// functions.
std::array<ObjectRef<NiNode>, kObjectNodeTableSize>& Nodes()
{
    static std::array<ObjectRef<NiNode>, kObjectNodeTableSize> aspNodes;
    return aspNodes;
}

bool IsIndex(int iIndex)
{
    return iIndex >= 1 && iIndex < kObjectNodeTableSize;
}

// Takes the lowest empty slot, so an index freed by removal can soon be given out again; 0 when
// all 999 are taken.
int FreeIndex()
{
    for (int i = 1; i < kObjectNodeTableSize; ++i) {
        if (!Nodes()[static_cast<std::size_t>(i)])
            return i;
    }
    return 0;
}

// A visible node of an index; null when empty or hidden.
NiNode* ShownNode(int iIndex)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    return pkNode && !pkNode->GetAppCulled() ? pkNode : nullptr;
}

// Multiplies an optional half turn about Y, the pitch in degrees and the turn about Z, in that
// order. Matrix products do not commute, so another order gives another pose.
NiMat3x3 Orientation(int iHeading, float fPitch, bool bUpsideDown)
{
    NiMat3x3 kResult = NiMat3x3::IDENTITY;
    if (bUpsideDown)
        kResult.SetRotationY(kPi);
    NiMat3x3 kPitch;
    kPitch.SetRotationX(fPitch * kRadiansPerDegree);
    NiMat3x3 kTurn;
    // Headings run against the Z rotation, offset by half a turn (6144 is 4096 + 2048). Heading 0
    // gives 2048 units, half a turn, and 1024 gives 1024, a quarter. The second remainder is
    // needed because % keeps a negative sign: heading 7000 gives -856, then 3240.
    const int iUnits = ((6144 - iHeading) % kHeadingUnits + kHeadingUnits) % kHeadingUnits;
    kTurn.SetRotationZ(static_cast<float>(iUnits) * 2.0f * kPi / kHeadingUnits);
    return kResult.Times(kPitch).Times(kTurn);
}

// A copy of the catalogue's item model; null when it is missing.
ObjectRef<NiAVObject> CopyOfItem(int iItemModel)
{
    const NiNode* pkModel = ItemCatalogGetNif(iItemModel);
    return pkModel ? CopyKeepingNames(pkModel) : ObjectRef<NiAVObject>();
}

// Sets the scene position and rehangs the node under the world node for that place. When there is
// no such node, or it is the parent already, just the translation changes. Neither path updates
// the moved node, so the caller has to do that.
void MoveToWorldNode(NiNode& kNode, float fX, float fY, float fZ)
{
    const NiVec3 kScene = WorldToScene(fX, fY, fZ);
    kNode.SetTranslation(kScene.x, kScene.y, kScene.z);
    NiNode* pkParent = kNode.GetParent();
    NiNode* pkWorldNode = FigureWorldNodeAt(fX, fY, fZ, pkParent);
    if (!pkWorldNode || pkWorldNode == pkParent)
        return;
    // Detaching drops the parent's reference; this one keeps the node alive until the new parent
    // takes it.
    const ObjectRef<NiNode> spKeep = &kNode;
    if (pkParent) {
        pkParent->RemoveChild(&kNode);
        pkParent->RunUpdate(0.0f, false);
    }
    pkWorldNode->AddChild(&kNode);
    kNode.RefreshEffectState();
}

NiAVObject* AttachPoint(int iNumber, int iIndex, int iKind)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    if (!pkNode)
        return nullptr;
    char acName[32];
    FormatBounded(acName, sizeof acName, iKind == kSiegePointKind ? "siegepoint_%02d" : "saddle%02d",
                  iNumber == 0 ? 1 : iNumber);
    return FindObjectNoCase(pkNode, acName);
}

}  // namespace

int CreateItemNodeFromModel(NiNode* pkModel, float fScale, float fX, float fY, float fZ, int iHeading, float fPitch,
                            bool bUpsideDown, float fControllerTime)
{
    if (!pkModel)
        return 0;
    // The slot is claimed at the table assignment further down, so a failure before that leaves it
    // free.
    const int iIndex = FreeIndex();
    if (iIndex == 0)
        return 0;
    // The "item" node limits what is copied; the name and the "GROUND" node still come from the
    // whole model.
    NiAVObject* pkSource = FindObjectNoCase(pkModel, "item");
    ObjectRef<NiAVObject> spCopy = CopyKeepingNames(pkSource ? pkSource : pkModel);
    NiAVObject* pkCopy = spCopy;
    if (!pkCopy)
        return 0;
    ObjectRef<NiNode> spRoot = new NiNode;
    char acName[16];
    FormatBounded(acName, sizeof acName, "Item%04d", iIndex);
    spRoot->SetName(acName);
    auto* pkInner = new NiNode;
    // The inner node carries the ground correction, so later moves and turns of the root do not
    // overwrite it. A "GROUND" node at height -12 lifts the item by 12, and so does one at +12.
    if (const NiAVObject* pkGround = FindObjectNoCase(pkModel, "GROUND")) {
        pkInner->SetTranslation(0.0f, 0.0f, std::fabs(pkGround->m_localTranslate.z));
        pkInner->m_localRotate = pkGround->m_localRotate;
    }
    pkCopy->SetName(pkModel->GetName());
    pkCopy->m_fLocalScale = std::fabs(fScale);
    pkInner->AddChild(pkCopy);
    spRoot->AddChild(pkInner);
    Nodes()[static_cast<std::size_t>(iIndex)] = spRoot;
    MoveToWorldNode(*spRoot, fX, fY, fZ);
    NiCollisionHelpers::CreateCollisionData(spRoot);
    NiTimeController::StartAnimations(spRoot, fControllerTime);
    // The controllers run at time 1 while the root is still unturned. The orientation set next
    // reaches the world transforms through the second update.
    spRoot->RunUpdate(1.0f, true);
    spRoot->m_localRotate = Orientation(iHeading, fPitch, bUpsideDown);
    spRoot->RunUpdate(0.0f, false);
    spRoot->RefreshPropertyState();
    spRoot->RefreshEffectState();
    return iIndex;
}

int CreateItemNode(int iItemModel, float fScale, float fX, float fY, float fZ, int iHeading, float fPitch,
                   bool bUpsideDown, float fControllerTime)
{
    return CreateItemNodeFromModel(ItemCatalogGetNif(iItemModel), fScale, fX, fY, fZ, iHeading, fPitch, bUpsideDown,
                                   fControllerTime);
}

NiNode* GetObjectNodeModel(int iIndex)
{
    return IsIndex(iIndex) ? Nodes()[static_cast<std::size_t>(iIndex)].Get() : nullptr;
}

int ObjectNodePlace(int iIndex, float fX, float fY, float fZ, int iHeading, float fPitch, int iAlignMode)
{
    NiNode* pkNode = ShownNode(iIndex);
    if (!pkNode)
        return 0;
    // The move comes first because the ground alignment reads the translation it stores. Without
    // alignment the rotation is rebuilt with no flip, so a node created upside down is turned
    // upright.
    MoveToWorldNode(*pkNode, fX, fY, fZ);
    if (iAlignMode != kStandUpright)
        AlignToGround(*pkNode, pkNode->m_localTranslate, iHeading, iAlignMode);
    else
        pkNode->m_localRotate = Orientation(iHeading, fPitch, false);
    pkNode->RunUpdate(0.0f, false);
    return iIndex;
}

void ObjectNodeSetOrientation(int iIndex, int iHeading, float fPitch)
{
    if (NiNode* pkNode = ShownNode(iIndex)) {
        pkNode->m_localRotate = Orientation(iHeading, fPitch, false);
        pkNode->RunUpdate(0.0f, false);
    }
}

// Does nothing for an inactive object. Hidden nodes are turned too, unlike in ObjectNodePlace.
void ObjectNodeFaceObject(int iObject, int iIndex, bool bTurnChildOnly)
{
    NiNode* pkNode = GetObjectNodeModel(iIndex);
    if (!pkNode || !IsGameObjectActive(iObject))
        return;
    const GameObject& kObject = GetGameObject(iObject);
    float fNodeX = 0.0f;
    float fNodeY = 0.0f;
    float fNodeZ = 0.0f;
    SceneToWorld(pkNode->m_localTranslate, fNodeX, fNodeY, fNodeZ);
    const float fDx = kObject.x - fNodeX;
    const float fDy = kObject.y - fNodeY;
    if (bTurnChildOnly) {
        // Replaces the child's whole rotation. An object towards -x gives angle 0, one towards +y
        // gives -90 degrees.
        if (NiAVObject* pkChild = pkNode->GetChildAt(0))
            pkChild->m_localRotate.SetRotationZ(-std::atan2(fDy, -fDx));
    } else {
        float fTiltX = 0.0f;
        float fTiltY = 0.0f;
        float fTurn = 0.0f;
        pkNode->m_localRotate.ToEulerAnglesXYZ(fTiltX, fTiltY, fTurn);
        // With x as the first argument the angle is measured from the +y axis: an object along +y
        // gives 0, one along +x 90 degrees. The two tilts read out above are put back unchanged.
        pkNode->m_localRotate.FromEulerAnglesXYZ(fTiltX, fTiltY, std::atan2(fDx, fDy));
    }
    pkNode->RunUpdate(0.0f, false);
}

int ObjectNodeAdvance(int iIndex, float fTime)
{
    NiNode* pkNode = ShownNode(iIndex);
    if (!pkNode)
        return 0;
    // Starting the controllers at 0 makes fTime count from the start of the animation, not from
    // the last call.
    NiTimeController::StartAnimations(pkNode, 0.0f);
    pkNode->RunUpdate(fTime, true);
    return 1;
}

// An empty or invalid index also returns 1, so the result does not tell whether a node was there.
int ObjectNodeRemove(int iIndex)
{
    ObjectRef<NiNode> spNode = GetObjectNodeModel(iIndex);
    if (!spNode)
        return 1;
    if (NiNode* pkParent = spNode->GetParent()) {
        pkParent->RemoveChild(spNode);
        pkParent->RunUpdate(0.0f, false);
    }
    spNode->RemoveExtraData(kObjectExtraDataName);
    spNode->RemoveAllEffects();
    spNode->RefreshEffectState();
    // Done before the slot is freed, since the next node created can get the same index and with
    // it the same target number.
    SiegeLauncherForget(kObjectNodeTargetBase + iIndex);
    Nodes()[static_cast<std::size_t>(iIndex)] = nullptr;
    return 1;
}

void ObjectNodeHide(int iIndex)
{
    if (NiNode* pkNode = GetObjectNodeModel(iIndex))
        pkNode->SetAppCulled(true);
}

void ObjectNodeShow(int iIndex)
{
    if (NiNode* pkNode = GetObjectNodeModel(iIndex))
        pkNode->SetAppCulled(false);
}

// Repeated calls add further holders beside the earlier ones. ObjectNodeClearNode on the same node
// takes them off, along with its other children.
int ObjectNodeAddSubItem(int iIndex, int iItemModel, const char* pcNode)
{
    NiNode* pkTarget = FindNodeNoCase(GetObjectNodeModel(iIndex), pcNode);
    if (!pkTarget)
        return 0;
    ObjectRef<NiAVObject> spCopy = CopyOfItem(iItemModel);
    NiAVObject* pkCopy = spCopy;
    if (!pkCopy)
        return 0;
    auto* pkHolder = new NiNode;
    pkHolder->SetName("subitem");
    pkHolder->AddChild(pkCopy);
    pkTarget->AddChild(pkHolder);
    pkTarget->RunUpdate(0.0f, false);
    return 1;
}

void ObjectNodeClearNode(int iIndex, const char* pcNode)
{
    NiNode* pkTarget = FindNodeNoCase(GetObjectNodeModel(iIndex), pcNode);
    if (pkTarget)
        pkTarget->RemoveAllChildren();
}

void ObjectNodeRemoveNode(int iIndex, const char* pcNode)
{
    NiNode* pkModel = GetObjectNodeModel(iIndex);
    NiAVObject* pkOld = pkModel && pcNode ? FindObjectByName(pkModel, pcNode) : nullptr;
    if (pkOld && pkOld->GetParent())
        pkOld->GetParent()->RemoveChild(pkOld);
}

// The returned pointer is borrowed: the model's child list holds the reference once the local one
// ends. No update runs here, so the copy's world transform is not current until one does.
NiAVObject* ObjectNodeFitItem(int iIndex, int iItemModel, const char* pcName)
{
    NiNode* pkModel = GetObjectNodeModel(iIndex);
    if (!pkModel)
        return nullptr;
    ObjectRef<NiAVObject> spCopy = CopyOfItem(iItemModel);
    if (!spCopy)
        return nullptr;
    spCopy->SetName(pcName);
    pkModel->AddChild(spCopy);
    return spCopy;
}

bool ObjectNodeGetAttachPoint(int iNumber, int iIndex, float& fX, float& fY, float& fZ, int iKind)
{
    const NiAVObject* pkPoint = AttachPoint(iNumber, iIndex, iKind);
    if (!pkPoint)
        return false;
    // The world transform dates from the last update, so a change made since then does not show.
    // On failure the outputs keep their old values.
    SceneToWorld(pkPoint->m_worldTranslate, fX, fY, fZ);
    return true;
}

bool ObjectNodeGetAttachHeading(int iNumber, int iIndex, int iKind, int& iHeading)
{
    const NiAVObject* pkPoint = AttachPoint(iNumber, iIndex, iKind);
    if (!pkPoint)
        return false;
    const NiMat3x3& kRotate = pkPoint->m_worldRotate;
    const float fAngle = std::atan2(kRotate.GetEntry(0, 1), kRotate.GetEntry(0, 0));
    // The angle spans -2048 to 2048 units, so the heading lies between -5120 and -1024: angle 0
    // gives -3072, a quarter turn 1024 - 3072 = -2048. Orientation wraps such negative values;
    // other users of the heading must allow for them.
    iHeading = static_cast<int>(fAngle * 2048.0f / kPi) - kHeadingOffset;
    return true;
}
