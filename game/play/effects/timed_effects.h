#pragma once

#include <cstdint>

#include "game/figures/effects/effect_instances.h"

struct SpellEffectRecord;

// Timed effects of objects: the 20 timed slots of a game object, started by
// the service's spell, hit and emote reports and by combat presentation,
// placed and ended by the per-frame update.

inline constexpr int kTimedEffectSlots = 20;
// Item models 2000..3999 run 5 s past their duration; ids from 10000 are
// filtered by the visibility option unless the request says otherwise.
inline constexpr int kLastItemEffectId = 3999;

// The visibility option ("EffectsFlag"): which effects are shown.
enum EffectVisibility : int {
    kShowAllEffects = 0,
    kShowPlayerEffects = 1,
    kShowNoEffects = 2,
    kShowPlayerAndGroupEffects = 3,
};
int EffectVisibilityOption();
void SetEffectVisibilityOption(int option);

// One request to start a timed effect on an object: it points at `target`
// (a travelling effect flies from the target's figure); a weapon trail carries
// its colour as three bytes where others name their attach point.
struct TimedEffectRequest {
    int object = 0;
    int source = 0;    // the object that caused it, for the visibility option
    int effectId = 0;  // 0: nothing
    int durationMs = 0;
    int scalePercent = 100;
    const char* attachPoint = "";
    int target = 0;  // 0 none
    int delayMs = 0;
    int type = 0;
    int flag = 0;
    int variant = 0;
    int param = 0;
    int unfiltered = 0;
    float offsetX = 0.0f, offsetY = 0.0f, offsetZ = 0.0f;
};

// Starts the effect in the object's first free slot, or schedules it after
// its delay. Dropped silently when filtered out, when no slot is free or when
// the object is more than 2048 units from the player.
void AddObjectEffect(const TimedEffectRequest& request);
// A request with the values of a speffects.csv row: the row's effect on the
// object for the row's duration, caused by the object and pointing at
// targetObject.
TimedEffectRequest SpellEffectRequest(const SpellEffectRecord& record, int object, int targetObject, int delayMs);
// The effect a speffects.csv row names, by row number 1..999; 0 for other rows.
int SpellEffectOfRecord(int recordId);
// AddObjectEffect with the values of a speffects.csv row, when it names an
// effect and a duration.
void AddEffectFromRecord(const SpellEffectRecord& record, int object, int targetObject, int delayMs);
// The same by row number 1..999; nothing for other rows.
void AddEffectFromRecordId(int recordId, int object, int targetObject, int delayMs);
// A timed effect of number + 1000 (a weapon trail) in the colour.
void AddTintedObjectEffect(int object, int number, int durationMs, int value, int red, int green, int blue);

void EndTimedEffect(int slot, int object);
void EndAllTimedEffects(int object);
void EndTimedEffectsOf(int object, int effectId);
// Per-frame step of the 20 timed slots; dt in seconds.
void TickObjectEffects(int object, float dt);
// 2048 while a running timed effect of the object points at another figure,
// else twice its radius.
int GetObjectEffectReach(int object);
