#pragma once

#include <vector>

// The 20 timed effect slots of an object: short effects that server
// messages start (spells, hits, emotes), at once or after a delay.

// One request to start a timed effect on an object.
struct TimedEffectRequest {
    int object = 0;
    int source = 0;      // the object a travelling effect starts from; 0 none
    int effectId = 0;    // 0: nothing
    int durationMs = 0;
    int scalePercent = 100;
    const char* attachPoint = "";
    int target = 0;      // the object the effect points at; 0 none
    int delayMs = 0;
    int type = 0;
    int flag = 0;
    int variant = 0;
    int param = 0;
    int unfiltered = 0;
    float offsetX = 0.0f, offsetY = 0.0f, offsetZ = 0.0f;
};

// Starts or schedules a timed effect in the object's first free slot.
void AddObjectEffect(const TimedEffectRequest& request);

// The requests received, for the callers' tests.
std::vector<TimedEffectRequest>& RecordedTimedEffects();
