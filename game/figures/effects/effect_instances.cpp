#include "game/figures/effects/effect_instances.h"

EffectInstanceCalls& RecordedEffectInstanceCalls() {
    static EffectInstanceCalls calls;
    return calls;
}

int EffectCreate(int templateId, int targetId, const char*, float, int, int, float) {
    // provisional: the full version clones the template onto the target's attach point and returns its slot
    EffectInstanceCalls& calls = RecordedEffectInstanceCalls();
    ++calls.created;
    calls.lastTemplate = templateId;
    calls.lastTarget = targetId;
    return 0;
}

int EffectCreateAt(float x, float y, float z, int effect, float, float, float value1, float value2, float value3) {
    // provisional: the full version places an instance of the effect at the world point and returns its slot
    EffectInstanceCalls& calls = RecordedEffectInstanceCalls();
    ++calls.createdAt;
    calls.lastX = x;
    calls.lastY = y;
    calls.lastZ = z;
    calls.lastEffect = effect;
    calls.lastValues[0] = value1;
    calls.lastValues[1] = value2;
    calls.lastValues[2] = value3;
    return 0;
}

void EffectHide(int slot) {
    // provisional: the full version sets the hidden bit of the instance and of its ground part
    if (slot != 0) ++RecordedEffectInstanceCalls().hidden;
}

void EffectShow(int slot) {
    // provisional: the full version clears the hidden bit of the instance and of its ground part
    if (slot != 0) ++RecordedEffectInstanceCalls().shown;
}
