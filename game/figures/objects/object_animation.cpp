/*
 * Starts, queues, stops and times the one-shot actions of an object's figure, and switches an
 * object between dead and alive. A running one-shot is marked by lastPosture -1, with its kind and
 * length beside it on the object; the per-frame update sees the mark, runs the animation and
 * replaces the mark at the end. Queued entries also live on the object and come back through
 * GameObjectPlayAnimation once their delay has run out.
 */
#include "game/figures/objects/object_animation.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kDeadPosture = 11;
// Stored in lastPosture. The per-frame update tests for the same value, so the two constants must
// stay equal.
constexpr std::int16_t kOneShotPlaying = -1;
constexpr int kDeathAction = 9;
constexpr int kTorchAction = 16;
constexpr int kTorchAwayAction = 17;
constexpr int kDefaultDurationMs = 400;
constexpr float kEndedTime = 1000.0f;
// Figures above this animation figure number report no time left.
constexpr int kLastTimedFigureNumber = 200;

bool CanAnimate(const GameObject& kObject)
{
    return kObject.figureId != 0 && kObject.nifModel != 0 && kObject.posture != kDeadPosture;
}

void ClearQueue(GameObject& kObject)
{
    for (GameObject::QueuedAction& kEntry : kObject.queuedActions)
        kEntry = {};
}

void DropQueuedKind(GameObject& kObject, int iKind)
{
    for (GameObject::QueuedAction& kEntry : kObject.queuedActions) {
        // An entry with delay 0 is a free place, so emptying a match frees it, and entries already
        // free are passed over.
        if (kEntry.delayMs != 0 && kEntry.kind == iKind)
            kEntry = {};
    }
}

}  // namespace

int GameObjectPlayAnimation(int object, int action, int combat, int durationMs, int kind)
{
    WatchFigureCall("GameObjectPlayAnimation", object, action, combat, durationMs, kind);
    GameObject& kObject = GetGameObject(object);
    if (!CanAnimate(kObject))
        return 0;
    // This has to come before PlayObjectAction, which overwrites the base action tested here. If
    // the new action is 16 in combat, the torch is attached again below.
    if (kObject.torch != 0 && kObject.baseAction == kTorchAction) {
        DetachTorch(object);
        kObject.torch = 0;
    }
    PlayObjectAction(object, action, combat != 0, 0);
    if (action == kTorchAction && combat != 0) {
        AttachTorch(object);
        kObject.torch = 1;
    } else if (action == kTorchAwayAction && combat != 0) {
        DropQueuedKind(kObject, kTorchAction);
    }
    // These fields hold back the posture animations until the one-shot's time is up.
    kObject.lastPosture = kOneShotPlaying;
    kObject.oneShotKind = static_cast<std::int16_t>(kind);
    // 1500 ms becomes 1.5 s; with 0, OneShotLength takes the template's length instead.
    kObject.oneShotSeconds = static_cast<float>(durationMs) * 0.001f;
    return 1;
}

int GameObjectQueueAnimation(int object, int delayMs, int action, int combat, int kind, int durationMs)
{
    GameObject& kObject = GetGameObject(object);
    // A delay of 0 cannot be queued because it marks a free place.
    if (!CanAnimate(kObject) || delayMs == 0)
        return 0;
    GameObject::QueuedAction* pkPlace = &kObject.queuedActions[3];
    for (GameObject::QueuedAction& kEntry : kObject.queuedActions) {
        if (kEntry.delayMs == 0) {
            pkPlace = &kEntry;
            break;
        }
    }
    *pkPlace = {static_cast<std::int16_t>(action), static_cast<std::uint8_t>(combat != 0),
                static_cast<std::int16_t>(kind), durationMs, delayMs};
    return 1;
}

void GameObjectStopAnimation(int object, int kind)
{
    GameObject& kObject = GetGameObject(object);
    DropQueuedKind(kObject, kind);
    // Only the clock is moved. The mark stays, so the next update takes the normal way out of a
    // one-shot, which also puts the torch away.
    if (kObject.lastPosture == kOneShotPlaying && kObject.oneShotKind == kind && kObject.figureId != 0)
        GetFigureAnimState(kObject.figureId)->fTime = kEndedTime;
}

int GetActionDurationMs(int object, int action)
{
    const GameObject& kObject = GetGameObject(object);
    // The table follows the object's current stance, so the answer can differ for an action that
    // is started with another combat flag.
    const int iId = GetFigureAnimationId(kObject.nifModel, action, kObject.combatStance != 0);
    return iId != 0 ? GetAnimationTemplate(iId).iDurationMs : kDefaultDurationMs;
}

int ObjectNodeGetAnimation(int node) {
    if (GetFigureRoot(node) == nullptr) return 0;
    const int iId = GetFigureAnimState(node)->iCurrentId;
    return iId > 0 ? iId : 0;
}

bool ObjectNodeIsAnimationDone(int node) {
    if (GetFigureRoot(node) == nullptr) return true;
    const FigureAnimState* pkState = GetFigureAnimState(node);
    return pkState->iCurrentId <= 0 || pkState->fTime >= pkState->fLength;
}

int GetRemainingAnimationTime(int object)
{
    const GameObject& kObject = GetGameObject(object);
    if (kObject.lastPosture != kOneShotPlaying || kObject.figureId == 0 || kObject.nifModel < 1 ||
        kObject.nifModel > kLastTimedFigureNumber)
        return 0;
    const FigureAnimState& kState = *GetFigureAnimState(kObject.figureId);
    // With a length of 1.5 s and the clock at 1.25 s, 250 ms are left. After a stop the clock
    // stands at 1000 s and the result is 0.
    const float fLeft = OneShotLength(kObject, kState) - kState.fTime;
    return fLeft > 0.0f ? static_cast<int>(fLeft * 1000.0f) : 0;
}

void SetObjectDead(int object)
{
    GameObject& kObject = GetGameObject(object);
    kObject.posture = kDeadPosture;
    // Setting lastPosture too keeps the update from starting the death action a second time.
    kObject.lastPosture = kDeadPosture;
    PlayObjectAction(object, kDeathAction, false, 0);
    // The update does not count the queue down for the dead, so old entries would otherwise wait
    // and play once the object lives again.
    ClearQueue(kObject);
}

void SetObjectAlive(int object)
{
    GameObject& kObject = GetGameObject(object);
    kObject.posture = 0;
    // This also wipes the mark of a one-shot that was running.
    kObject.lastPosture = 0;
    PlayObjectAction(object, 0, false, 0);
    ClearQueue(kObject);
}
