/*
 * Flies siege projectiles along a quadratic curve from launcher to target and places their impact
 * effects. Two tables hold the state: projectiles by effect slot, and launchers by target id, each
 * linked to at most one projectile and to its last stored hit point. A projectile is created
 * hidden on its launcher, shown by SiegeLauncherRelease, and moved into the world by the first
 * SiegeProjectileUpdate, which fixes the curve. Later updates place it by elapsed time until they
 * return 0; the caller then reads the position and frees the slot.
 */
#include "game/figures/effects/siege_projectiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/state/table/game_object_table.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/terrain/terrain_nodes.h"
#include "util/text/bounded_text.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = 0.017453292f;
// The impact node runs this fraction of the curve ahead of the projectile.
constexpr float kImpactLead = 0.15f;
constexpr float kFlatRise = 1.0f / 16.0f;
// The control point's height as a share of the horizontal distance. Over 1600 units it lies 1200
// above the start; between ends of equal height the curve itself rises half of that, 600.
constexpr float kHighRise = 0.75f;
// The hit test walks the second half of the curve in steps of 1/20 and puts
// a hit 10 units back along the step.
constexpr int kFirstTestStep = 10;
constexpr int kLastTestStep = 20;
constexpr float kTestStep = 0.05f;
constexpr float kHitSetBack = 10.0f;
// The hit fraction of a projectile aimed at a keep piece before its first
// flight step.
constexpr float kHitNotComputed = -1.0f;

// Keyed by effect slot. kStart and kControl mean nothing until bStarted is set. fHitFraction is
// the part of the curve that is flown, 1 when nothing stands in the way.
struct SiegeProjectile {
    int iKind = 0;
    NiVec3 kTarget;
    float fFlightTime = 0.0f;
    bool bStarted = false;
    NiVec3 kStart;
    NiVec3 kControl;
    float fHitFraction = 1.0f;
    int iKeep = 0;
    int iPiece = 0;
    ObjectRef<NiNode> spImpact;
};

// The target stays when the projectile is freed and goes with SiegeLauncherForget.
struct LauncherLink {
    int iProjectile = 0;
    bool bHasTarget = false;
    NiVec3 kTarget;
};

std::map<int, SiegeProjectile>& Projectiles()
{
    static std::map<int, SiegeProjectile> kTable;
    return kTable;
}

std::map<int, LauncherLink>& Launchers()
{
    static std::map<int, LauncherLink> kTable;
    return kTable;
}

// Needs both the table entry and a live effect node, so a projectile whose effect was freed
// elsewhere counts as gone.
SiegeProjectile* Find(int iSlot)
{
    auto it = Projectiles().find(iSlot);
    return it != Projectiles().end() && GetEffectNode(iSlot) ? &it->second : nullptr;
}

// Passes through a at 0 and c at 1; b only pulls the curve. At 0.5 the weights are 0.25, 0.5 and
// 0.25.
NiVec3 Bezier(const NiVec3& a, const NiVec3& b, const NiVec3& c, float t)
{
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

// Moves a node into the world's effect root, keeping it where it is.
void HangInWorld(NiNode& kNode, const NiVec3& kAt)
{
    NiNode* pkWorld = WldGetEffectRootAt(kAt);
    // Removing the node from its parent may drop the last other reference, so this one keeps it
    // alive until it is added again.
    const ObjectRef<NiNode> spKeep = &kNode;
    if (kNode.GetParent() && kNode.GetParent() != pkWorld)
        kNode.GetParent()->RemoveChild(&kNode);
    kNode.m_localTranslate = kAt;
    // Any rotation is lost here; a caller that wants one must set it afterwards.
    kNode.m_localRotate = NiMat3x3::IDENTITY;
    if (pkWorld && kNode.GetParent() != pkWorld)
        pkWorld->AddChild(&kNode);
}

void Detach(NiAVObject* pkObject)
{
    if (pkObject && pkObject->GetParent())
        pkObject->GetParent()->RemoveChild(pkObject);
}

// The loaded keep slot (the highest of 1..19) whose keep number is the
// object's keep; 0 when the object is no keep piece or its keep is not here.
int KeepSlotOfPiece(int objectId)
{
    if (objectId <= 0 || !IsGameObjectActive(objectId))
        return 0;
    const GameObject& kObject = GetGameObject(objectId);
    if (kObject.structurePiece == 0)
        return 0;
    // Walks from the highest slot down, so the first match is the one to return.
    for (int iKeep = kLastKeep; iKeep >= kFirstKeep; --iKeep) {
        if (IsKeepLoaded(iKeep) && KeepGetNumber(iKeep) == kObject.keepId)
            return iKeep;
    }
    return 0;
}

// The piece's "collidee" node, else the keep's.
NiAVObject* KeepCollidee(int iKeep, int iPiece)
{
    if (NiAVObject* pkPiece = FindObjectNoCase(KeepGetPieceNode(iPiece, iKeep), "collidee"))
        return pkPiece;
    return FindObjectNoCase(GetKeepRoot(iKeep), "collidee");
}

// The first flight step: the start where the projectile is and the control
// point midway above.
void BeginFlight(SiegeProjectile& kProjectile, NiNode& kNode)
{
    // Taken while the node still hangs on the launcher, before HangInWorld changes its parent and
    // local position.
    kProjectile.kStart = kNode.m_worldTranslate;
    const NiVec3& kStart = kProjectile.kStart;
    const NiVec3& kTarget = kProjectile.kTarget;
    // Horizontal distance only; the height difference does not affect how high the curve goes.
    const float fDistance = std::hypot(kTarget.x - kStart.x, kTarget.y - kStart.y);
    // Scene heights grow downwards: the top of the curve is the smaller z.
    const float fTop = kProjectile.iKind == kFlatLaunch ? std::min(kStart.z, kTarget.z) - fDistance * kFlatRise
                                                        : kStart.z - fDistance * kHighRise;
    kProjectile.kControl = NiVec3((kStart.x + kTarget.x) * 0.5f, (kStart.y + kTarget.y) * 0.5f, fTop);
    kProjectile.bStarted = true;
    // The exact comparison works because -1 is assigned as a marker and is no possible test
    // result. The test waits until now because it needs the start and control points.
    if (kProjectile.fHitFraction == kHitNotComputed) {
        NiAVObject* pkCollidee = KeepCollidee(kProjectile.iKeep, kProjectile.iPiece);
        kProjectile.fHitFraction =
            pkCollidee ? SiegePathHitTest(kStart, kProjectile.kControl, kTarget, *pkCollidee) : 1.0f;
    }
    HangInWorld(kNode, kProjectile.kStart);
    if (kProjectile.spImpact)
        HangInWorld(*kProjectile.spImpact, kProjectile.kStart);
}

}  // namespace

// Returns the fraction of the curve at which the projectile should stop, or 1 when nothing is hit.
// The first half is not tested, so geometry close to the launcher does not stop the shot.
float SiegePathHitTest(const NiVec3& start, const NiVec3& control, const NiVec3& target, NiAVObject& collidee)
{
    NiRayPicker kPicker;
    kPicker.m_spRoot = &collidee;
    kPicker.m_bFrontFacesOnly = false;
    for (int iStep = kFirstTestStep; iStep <= kLastTestStep; ++iStep) {
        const float t = static_cast<float>(iStep) * kTestStep;
        const NiVec3 kFrom = Bezier(start, control, target, t);
        // The last step runs from 1.0 to 1.05, a little past the target, so the result can
        // slightly exceed 1; the flight clamps its own fraction to 1.
        const NiVec3 kTo = Bezier(start, control, target, t + kTestStep);
        const NiVec3 kAlong = kTo - kFrom;
        const float fLength = kAlong.Length();
        // A step without length has no direction to cast along and is skipped.
        if (fLength <= 0.0f || !kPicker.PickObjects(kFrom, kAlong / fLength, false))
            continue;
        for (const NiRayPickResult* pkResult : kPicker.m_kResults) {
            // Scene heights grow downwards: a larger z lies below the step's end.
            if (!pkResult || pkResult->m_kPoint.z > kTo.z)
                continue;
            // kAlong has the length of the step, so dividing by fLength makes the set-back 10
            // units whatever the step's size.
            const NiVec3 kBack = pkResult->m_kPoint - kAlong * (kHitSetBack / fLength);
            // Projects the moved point onto the step. For a step of 100 units from t = 0.5 and a
            // hit 60 units along, the point lies at 50, f is 0.5 and the result is 0.525. The
            // clamp keeps hits outside the step within it.
            const float f = std::clamp((kBack - kFrom).Dot(kAlong) / (fLength * fLength), 0.0f, 1.0f);
            return t + kTestStep * f;
        }
    }
    return 1.0f;
}

int SiegeProjectileCreate(int kind, int launcherTarget, int templateId, const char* attachName, int objectId,
                          float targetX, float targetY, float targetZ, bool withImpactNode, float flightTime)
{
    const int iSlot = EffectCreate(templateId, launcherTarget, attachName, 1.0f, 0, false, 0.0f);
    // Slot 0 means that no effect was made; nothing has been recorded yet, and the launcher keeps
    // its earlier projectile.
    if (iSlot == 0)
        return 0;
    NiNode* pkNode = GetEffectNode(iSlot);
    char acName[32];
    FormatBounded(acName, sizeof acName, "Effect%04d -- Siege", iSlot);
    pkNode->SetName(acName);
    SiegeProjectile& kProjectile = Projectiles()[iSlot];
    // Clears what an earlier projectile in the same effect slot may have left behind.
    kProjectile = SiegeProjectile{};
    kProjectile.iKind = kind;
    kProjectile.kTarget = NiVec3(targetX, targetY, targetZ);
    kProjectile.fFlightTime = flightTime;
    if (const int iKeep = KeepSlotOfPiece(objectId)) {
        kProjectile.iKeep = iKeep;
        kProjectile.iPiece = GetGameObject(objectId).keepPieceIndex;
        // Marks the hit test as due; BeginFlight replaces the value.
        kProjectile.fHitFraction = kHitNotComputed;
    }
    if (withImpactNode) {
        kProjectile.spImpact = new NiNode;
        kProjectile.spImpact->SetName("SiegeImpact");
    }
    EffectHide(iSlot);
    LauncherLink& kLink = Launchers()[launcherTarget];
    // A launcher has one projectile, so the previous one is freed. If the effect slot was reused,
    // the link already names the new projectile, which must not be freed.
    if (kLink.iProjectile != 0 && kLink.iProjectile != iSlot)
        SiegeProjectileFree(kLink.iProjectile);
    kLink.iProjectile = iSlot;
    return iSlot;
}

// Returns 1 while in flight and 0 once the flight time is over or the projectile is gone. elapsed
// is the whole time since launch, not a frame step.
int SiegeProjectileUpdate(int slot, int launcherTarget, float elapsed)
{
    SiegeProjectile* pkProjectile = Find(slot);
    if (!pkProjectile)
        return 0;
    SiegeProjectile& kProjectile = *pkProjectile;
    // Runs before the flight code, so that the position computed below is the one that stands at
    // the end.
    EffectUpdatePlacement(slot, launcherTarget, elapsed, 0.0f, 0, 0, 0.0f, false);
    NiNode* pkNode = GetEffectNode(slot);
    if (kProjectile.iKind != kNoFlight) {
        if (!kProjectile.bStarted)
            BeginFlight(kProjectile, *pkNode);
        // Keeps the division valid for a flight time of 0 or less.
        const float fFlight = kProjectile.fFlightTime > 0.0f ? kProjectile.fFlightTime : 1.0f;
        // The hit fraction slows the flight so that it still takes the full time: with 4 s and a
        // fraction of 0.8, t is 0.4 after 2 s and 0.8 at the end.
        const float t = std::clamp(kProjectile.fHitFraction * elapsed / fFlight, 0.0f, 1.0f);
        pkNode->m_localTranslate = Bezier(kProjectile.kStart, kProjectile.kControl, kProjectile.kTarget, t);
        // Brings the world position up to date, which SiegeProjectilePosition reads after landing.
        pkNode->RunUpdate(elapsed, false);
        if (kProjectile.spImpact) {
            kProjectile.spImpact->m_localTranslate = Bezier(kProjectile.kStart, kProjectile.kControl,
                                                            kProjectile.kTarget, std::min(t + kImpactLead, 1.0f));
            kProjectile.spImpact->RunUpdate(elapsed, false);
        }
    }
    if (elapsed < kProjectile.fFlightTime)
        return 1;
    // A fraction other than 1 means that the keep stopped the shot short of its aim, so the point
    // reached is stored for the launcher.
    if (kProjectile.bStarted && kProjectile.fHitFraction != 1.0f) {
        const NiVec3& kEnd = pkNode->m_localTranslate;
        ObjectNodeSetSiegeTarget(launcherTarget, kEnd.x, kEnd.y, kEnd.z);
    }
    return 0;
}

int SiegeImpactCreate(int targetId, int templateId, float x, float y, float z, float rotX, float rotY, float rotZ)
{
    // Made on the launcher itself, then hung in the world.
    const NiNode* pkLauncher = EffectTargetRoot(targetId);
    // The launcher's own name is passed as the attach name. Without a launcher node there is no
    // impact, and 0 is returned.
    const int iSlot =
        pkLauncher ? EffectCreate(templateId, targetId, pkLauncher->GetName(), 1.0f, 0, false, 0.0f) : 0;
    if (iSlot == 0)
        return 0;
    NiNode* pkNode = GetEffectNode(iSlot);
    char acName[32];
    // The remainders keep each number to four digits: target 20015 and template 310 give
    // "SiegeHit00150310".
    FormatBounded(acName, sizeof acName, "SiegeHit%04d%04d", targetId % 10000, templateId % 10000);
    pkNode->SetName(acName);
    NiMat3x3 kTurn;
    // Three zero angles stand for no given rotation: the launcher's is used, turned half a circle
    // about x.
    if (rotX == 0.0f && rotY == 0.0f && rotZ == 0.0f) {
        NiMat3x3 kFlip;
        kFlip.SetRotationX(kPi);
        kTurn = pkLauncher->m_worldRotate.Times(kFlip);
    } else {
        kTurn.FromEulerAnglesXYZ(rotX * kRadiansPerDegree, rotY * kRadiansPerDegree, rotZ * kRadiansPerDegree);
    }
    HangInWorld(*pkNode, NiVec3(x, y, z));
    // Set after HangInWorld, which resets the rotation to identity.
    pkNode->m_localRotate = kTurn;
    pkNode->RunUpdate(0.0f, false);
    return iSlot;
}

void SiegeProjectileFree(int slot)
{
    // An unknown slot, or one already freed, is left alone, so a second call does not reach
    // EffectFree.
    auto it = Projectiles().find(slot);
    if (it == Projectiles().end())
        return;
    Detach(it->second.spImpact);
    Projectiles().erase(it);
    // Clears links to the slot, since a later effect may get the same number and a launcher would
    // then act on a foreign projectile.
    for (auto& [iLauncher, kLink] : Launchers()) {
        if (kLink.iProjectile == slot)
            kLink.iProjectile = 0;
    }
    EffectFree(slot);
}

// Only shows the projectile; the link stays, so SiegeLauncherClear can still free it.
void SiegeLauncherRelease(int targetId)
{
    auto it = Launchers().find(targetId);
    if (it != Launchers().end() && it->second.iProjectile != 0)
        EffectShow(it->second.iProjectile);
}

void SiegeLauncherClear(int targetId)
{
    auto it = Launchers().find(targetId);
    // The slot is passed by value, so the link can be zeroed inside the call without harm.
    if (it != Launchers().end() && it->second.iProjectile != 0)
        SiegeProjectileFree(it->second.iProjectile);
}

// Drops the link and the stored target; the projectile itself stays until SiegeProjectileFree.
void SiegeLauncherForget(int targetId) { Launchers().erase(targetId); }

void ObjectNodeSetSiegeTarget(int targetId, float x, float y, float z)
{
    // Creates the launcher's entry when there is none, so a target can be stored without a
    // projectile.
    LauncherLink& kLink = Launchers()[targetId];
    kLink.bHasTarget = true;
    kLink.kTarget = NiVec3(x, y, z);
}

// On false the three outputs are left untouched.
bool ObjectNodeGetSiegeTarget(int targetId, float& x, float& y, float& z)
{
    auto it = Launchers().find(targetId);
    if (it == Launchers().end() || !it->second.bHasTarget)
        return false;
    x = it->second.kTarget.x;
    y = it->second.kTarget.y;
    z = it->second.kTarget.z;
    return true;
}

bool SiegeProjectilePosition(int slot, float& x, float& y, float& z)
{
    // Goes through Find, so an effect slot that is not a siege projectile gives no position.
    const NiNode* pkNode = Find(slot) ? GetEffectNode(slot) : nullptr;
    if (!pkNode)
        return false;
    x = pkNode->m_worldTranslate.x;
    y = pkNode->m_worldTranslate.y;
    z = pkNode->m_worldTranslate.z;
    return true;
}
