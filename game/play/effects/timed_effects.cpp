/*
 * Holds the timed effects of every object in a fixed set of slots. AddObjectEffect filters a
 * request, fills a free slot and either starts the instance or leaves it waiting for its delay;
 * TickObjectEffects then starts waiting slots, places running ones and ends those past their
 * duration. The helpers that take records or colours all build a TimedEffectRequest and go through
 * AddObjectEffect. Effect ids fall into ranges, and the range decides filtering, the meaning of
 * the target and the use of the attach point.
 */
#include "game/play/effects/timed_effects.h"

#include <cmath>

#include "game/figures/effects/effect_instances.h"
#include "game/play/effects/effect_hosts.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/records/record_accessors.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
#include "util/text/bounded_text.h"

namespace {

// Measured along x and y separately, so the limit is a square around the player.
constexpr float kMostEffectDistance = 2048.0f;
// Seconds an item effect may run beyond its duration.
constexpr float kItemEffectOverrun = 5.0f;
// The reach reported for an object whose effect is linked to another figure.
constexpr int kFarReach = 2048;

// speffects.csv columns.
constexpr int kRecordEffect = 3;
constexpr int kRecordDuration = 5;
constexpr int kRecordScale = 6;
constexpr int kRecordType = 7;
constexpr int kRecordFlag = 8;
constexpr int kRecordVariant = 9;
constexpr int kRecordParam = 10;

// One setting shared by all objects; it is read when an effect is added, so changing it does not
// end effects already running.
int gEffectVisibility = kShowAllEffects;

bool IsItemEffect(int iId)
{
    // Includes the last id, unlike the trail range, which stops just before the first item effect.
    return iId >= kFirstItemEffect && iId <= kLastItemEffectId;
}

bool IsTrailEffect(int iId)
{
    return iId >= kFirstTrailEffect && iId < kFirstItemEffect;
}

bool InvolvesPlayer(int iObject, int iSource, int iTarget)
{
    return IsPlayersOwnObject(iObject) || IsPlayersOwnObject(iSource) || IsPlayersOwnObject(iTarget);
}

bool InvolvesGroup(int iObject, int iSource, int iTarget)
{
    // Object 0 stands for none and is not looked up in the group.
    return (iObject != 0 && IsGroupMember(iObject)) || (iSource != 0 && IsGroupMember(iSource)) ||
           (iTarget != 0 && IsGroupMember(iTarget));
}

// The three objects are the host, the source and the target; one match among them is enough to
// keep the effect.
bool FilteredOut(int iObject, int iSource, int iTarget)
{
    switch (gEffectVisibility) {
    case kShowNoEffects:
        return true;
    case kShowPlayerEffects:
        return !InvolvesPlayer(iObject, iSource, iTarget);
    case kShowPlayerAndGroupEffects:
        return !InvolvesPlayer(iObject, iSource, iTarget) && !InvolvesGroup(iObject, iSource, iTarget);
    default:
        return false;
    }
}

bool FarFromPlayer(const GameObject& kObject)
{
    // Without a motion record for the player there is nothing to measure from, so no object counts
    // as far.
    const PlayerMotion* pkMotion = Session().records.motion;
    if (!pkMotion)
        return false;
    return std::fabs(kObject.x - pkMotion->x) > kMostEffectDistance ||
           std::fabs(kObject.y - pkMotion->y) > kMostEffectDistance;
}

ObjectEffectSlot* FreeTimedSlot(GameObject& kObject)
{
    for (ObjectEffectSlot& kSlot : kObject.timedEffects) {
        // A delayed effect has no instance yet, but its effectId and negative timer keep the slot
        // taken.
        if (kSlot.instance == 0 && kSlot.startTimer >= 0.0f && kSlot.effectId == 0)
            return &kSlot;
    }
    return nullptr;
}

// Where a travelling effect starts: the figure the slot points at; for a
// trail, its duration in ms.
int EffectSource(const ObjectEffectSlot& kSlot)
{
    // Duration is stored in seconds, so 1.5 goes back to 1500; rounding undoes small float errors.
    if (IsTrailEffect(kSlot.effectId))
        return static_cast<int>(std::lround(kSlot.duration * 1000.0f));
    return kSlot.targetIsFigure ? kSlot.target : 0;
}

// Makes the slot's instance; false (and the slot emptied) when it fails.
bool StartInstance(int iObject, ObjectEffectSlot& kSlot)
{
    const int iHost = ObjectEffectTarget(iObject);
    // Bit 1 of the mode bits asks for the creature's model scale on top of the request's own.
    const float fScale = kSlot.scale * ((kSlot.modeBits & 2) ? ObjectModelScale(iObject) : 1.0f);
    const int iInstance =
        iHost != 0 ? EffectCreate(kSlot.effectId, iHost, kSlot.attachPoint, fScale, EffectSource(kSlot), false, 0.0f)
                   : 0;
    // Both a missing host and a failed creation end here. Emptying the slot gives it back at once
    // instead of retrying on each tick.
    if (iInstance == 0) {
        kSlot = ObjectEffectSlot{};
        return false;
    }
    // The vertical offset changes sign on the way to the instance: 1, 2, 3 is passed as 1, 2, -3.
    if (kSlot.hasOffset)
        EffectOffsetContent(iInstance, kSlot.offsetX, kSlot.offsetY, -kSlot.offsetZ);
    kSlot.instance = static_cast<std::uint16_t>(iInstance);
    return true;
}

void PlaceInstance(int iObject, const ObjectEffectSlot& kSlot)
{
    // Progress is the share of the duration that has passed, such as 0.5 after 1 of 2 seconds. An
    // effect without a duration stays at 0, which also avoids a division by zero.
    const float fProgress = kSlot.duration > 0.0f ? kSlot.startTimer / kSlot.duration : 0.0f;
    EffectUpdatePlacement(kSlot.instance, ObjectEffectTarget(iObject), kSlot.startTimer, fProgress,
                          EffectPlacementMode(kSlot.modeBits), kSlot.variant, static_cast<float>(kSlot.param),
                          GetGameObject(iObject).ridingHorse != 0);
}

}  // namespace

int EffectVisibilityOption()
{
    return gEffectVisibility;
}

void SetEffectVisibilityOption(int option)
{
    // A value outside the known options falls back to showing everything.
    gEffectVisibility = option >= kShowAllEffects && option <= kShowPlayerAndGroupEffects ? option : kShowAllEffects;
}

// Declines silently: an inactive object, a filtered effect, a full set of slots or a distant host
// all leave the object unchanged, and the caller gets no sign of it.
void AddObjectEffect(const TimedEffectRequest& request)
{
    const int object = request.object;
    const int effectId = request.effectId;
    if (effectId <= 0 || !IsGameObjectActive(object))
        return;
    // Ids from the first trail effect up to the second table are shown whatever the option says;
    // second-table effects are exempt only when the request asks for it.
    const bool bFilterable =
        effectId < kFirstTrailEffect || (effectId >= kFirstSecondTableEffect && request.unfiltered == 0);
    if (bFilterable && FilteredOut(object, request.source, request.target))
        return;
    GameObject& kObject = GetGameObject(object);
    ObjectEffectSlot* pkSlot = FreeTimedSlot(kObject);
    if (!pkSlot || FarFromPlayer(kObject))
        return;
    ObjectEffectSlot& kSlot = *pkSlot;
    kSlot = ObjectEffectSlot{};
    kSlot.effectId = static_cast<std::uint16_t>(effectId);
    // Type 1 sets bit 0, type 2 sets bit 2 and a nonzero flag sets bit 1, so type 2 with a flag
    // gives 6.
    kSlot.modeBits = static_cast<std::uint8_t>((request.type == 1 ? 1 : 0) | (request.type == 2 ? 4 : 0) |
                                               (request.flag != 0 ? 2 : 0));
    kSlot.variant = static_cast<std::uint8_t>(request.variant);
    kSlot.param = request.param;
    kSlot.duration = static_cast<float>(request.durationMs) / 1000.0f;
    kSlot.scale = static_cast<float>(request.scalePercent) / 100.0f;
    // One timer serves the delay and the age: a delay of 1500 ms starts it at -1.5, and from 0 on
    // it counts the time the effect has run.
    kSlot.startTimer = request.delayMs > 0 ? -static_cast<float>(request.delayMs) / 1000.0f : 0.0f;
    kSlot.offsetX = request.offsetX;
    kSlot.offsetY = request.offsetY;
    kSlot.offsetZ = request.offsetZ;
    kSlot.hasOffset = request.offsetX != 0.0f || request.offsetY != 0.0f || request.offsetZ != 0.0f;
    // Trails are let in even with target 0, because for them the field is a plain value, not an
    // object.
    if (request.target != 0 || effectId >= kFirstTrailEffect) {
        if (effectId < kFirstTrailEffect || IsItemEffect(effectId)) {
            kSlot.targetIsFigure = 1;
            // The figure id is taken now, so a later change of the target's figure does not reach
            // this slot.
            kSlot.target = static_cast<std::uint16_t>(GetGameObject(request.target).figureId);
        } else if (IsTrailEffect(effectId)) {
            kSlot.target = static_cast<std::uint16_t>(request.target);
        }
    }
    // Trails carry their colour where others name their attach point.
    if (request.attachPoint && (effectId < kFirstItemEffect || effectId > kFirstSecondTableEffect))
        CopyBounded(kSlot.attachPoint, sizeof kSlot.attachPoint, request.attachPoint);
    // Delayed effects are left for TickObjectEffects to start.
    if (kSlot.startTimer == 0.0f)
        StartInstance(object, kSlot);
}

// Builds the request without adding it, so a caller can still change fields, as the channel pulse
// does with source and duration. attachPoint points into the record's own text, so the record must
// stay valid until the request has been used.
TimedEffectRequest SpellEffectRequest(const SpellEffectRecord& record, int object, int targetObject, int delayMs)
{
    TimedEffectRequest kRequest;
    kRequest.object = object;
    kRequest.source = object;
    kRequest.effectId = record.column[kRecordEffect];
    kRequest.durationMs = record.column[kRecordDuration];
    kRequest.scalePercent = record.column[kRecordScale];
    kRequest.attachPoint = record.text;
    kRequest.target = targetObject;
    kRequest.delayMs = delayMs;
    kRequest.type = record.column[kRecordType];
    kRequest.flag = record.column[kRecordFlag];
    kRequest.variant = record.column[kRecordVariant];
    kRequest.param = record.column[kRecordParam];
    return kRequest;
}

int SpellEffectOfRecord(int recordId)
{
    // An id outside the table gives 0, which callers take as no effect.
    return recordId >= 1 && recordId < kSpellEffectRecords ? GetSpellEffectRecord(recordId).column[kRecordEffect] : 0;
}

void AddEffectFromRecord(const SpellEffectRecord& record, int object, int targetObject, int delayMs)
{
    // Records lacking an effect or a duration add nothing; callers that use SpellEffectRequest
    // directly do not pass this check.
    if (record.column[kRecordEffect] == 0 || record.column[kRecordDuration] == 0)
        return;
    AddObjectEffect(SpellEffectRequest(record, object, targetObject, delayMs));
}

void AddEffectFromRecordId(int recordId, int object, int targetObject, int delayMs)
{
    if (recordId >= 1 && recordId < kSpellEffectRecords)
        AddEffectFromRecord(GetSpellEffectRecord(recordId), object, targetObject, delayMs);
}

// Adds a trail: number counts from the first trail id, value travels in the target field and the
// colour bytes take the place of the attach point name.
void AddTintedObjectEffect(int object, int number, int durationMs, int value, int red, int green, int blue)
{
    // A local buffer is enough, because AddObjectEffect copies the bytes into the slot before it
    // returns.
    const char acColour[4] = {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue), '\0'};
    TimedEffectRequest kRequest;
    kRequest.object = object;
    kRequest.source = object;
    kRequest.effectId = number + kFirstTrailEffect;
    kRequest.durationMs = durationMs;
    kRequest.attachPoint = acColour;
    kRequest.target = value;
    AddObjectEffect(kRequest);
}

void EndTimedEffect(int slot, int object)
{
    if (slot < 0 || slot >= kTimedEffectSlots)
        return;
    ObjectEffectSlot& kSlot = GetGameObject(object).timedEffects[slot];
    EffectFree(kSlot.instance);
    // Clearing the whole slot, including effectId, is what makes it free for FreeTimedSlot.
    kSlot = ObjectEffectSlot{};
}

void EndAllTimedEffects(int object)
{
    for (int i = 0; i < kTimedEffectSlots; ++i)
        EndTimedEffect(i, object);
}

// Also ends matching effects still waiting for their delay, since their slots carry the effectId
// already.
void EndTimedEffectsOf(int object, int effectId)
{
    for (int i = 0; i < kTimedEffectSlots; ++i) {
        if (GetGameObject(object).timedEffects[i].effectId == effectId)
            EndTimedEffect(i, object);
    }
}

void TickObjectEffects(int object, float dt)
{
    GameObject& kObject = GetGameObject(object);
    for (int i = 0; i < kTimedEffectSlots; ++i) {
        ObjectEffectSlot& kSlot = kObject.timedEffects[i];
        if (kSlot.instance != 0) {
            kSlot.startTimer += dt;
            // An item effect of 2 seconds is ended after 7, any other after 2.
            const float fLimit = kSlot.duration + (IsItemEffect(kSlot.effectId) ? kItemEffectOverrun : 0.0f);
            // A slot that has run out is ended without being placed once more.
            if (kSlot.startTimer >= fLimit)
                EndTimedEffect(i, object);
            else
                PlaceInstance(object, kSlot);
        } else if (kSlot.effectId != 0) {
            kSlot.startTimer += dt;
            if (kSlot.startTimer >= 0.0f) {
                // Time past the end of the delay is discarded, so the effect begins at age 0 and
                // is first placed on the next tick.
                kSlot.startTimer = 0.0f;
                StartInstance(object, kSlot);
            }
        }
    }
}

// Gives a larger reach to an object whose running effect links it to another figure, as the effect
// may extend well beyond the object itself.
int GetObjectEffectReach(int object)
{
    const GameObject& kObject = GetGameObject(object);
    for (const ObjectEffectSlot& kSlot : kObject.timedEffects) {
        if (kSlot.instance != 0 && kSlot.targetIsFigure && kSlot.target != 0 && kSlot.target != kObject.figureId)
            return kFarReach;
    }
    // Otherwise the reach is twice the radius, such as 80 for a radius of 40.
    return 2 * kObject.radius;
}
