#pragma once

// Live effect instances placed on figures, on object nodes or in the world;
// slots 1..1999, 0 means none.

// An instance of the template on the target (a figure index, or 10000 plus
// an object node), at its attach point; the slot or 0.
int EffectCreate(int templateId, int targetId, const char* attachName, float scale, int source, int keepRotation,
                 float zOffset);
// An instance of the effect number standing at a world point with the two
// scales and three effect values; the slot or 0.
int EffectCreateAt(float x, float y, float z, int effect, float scaleA, float scaleB, float value1, float value2,
                   float value3);
// Sets or clears the hidden bit of an instance; empty slots are ignored.
void EffectHide(int slot);
void EffectShow(int slot);

// The calls received, for the callers' tests.
struct EffectInstanceCalls {
    int created = 0;
    int lastTemplate = 0;
    int lastTarget = 0;
    int createdAt = 0;
    float lastX = 0.0f, lastY = 0.0f, lastZ = 0.0f;
    int lastEffect = 0;
    float lastValues[3] = {};
    int hidden = 0;
    int shown = 0;
};
EffectInstanceCalls& RecordedEffectInstanceCalls();
