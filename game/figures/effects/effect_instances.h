#pragma once

#include "engine/core/math/ni_vec3.h"

class NiAVObject;
class NiNode;

// Live effect instances: nodes "Effect%04d" in slots 1..1999 (0 means none)
// holding a copy of an effect template, a weapon trail or an item model,
// hung on a figure or an object node and advanced by their owner each frame.

inline constexpr int kEffectInstanceSlots = 2000;

// Template ids by range.
inline constexpr int kFirstTrailEffect = 1000;      // 1000..1999: trail number id - 1000
inline constexpr int kFirstItemEffect = 2000;       // 2000..9999: item model id - 2000
inline constexpr int kFirstSecondTableEffect = 10000;
// Target ids: 1..999 figure indices, 10000 + n object node n.
inline constexpr int kObjectNodeTargetBase = 10000;
// The attach name that marks a fixed world point as the flight target.
inline constexpr const char* kFixedTargetMark = "#$#";

// The scene root of a target id: the figure's root or the object node; none
// for an empty or unknown target.
NiNode* EffectTargetRoot(int targetId);

// A new instance of the template on the target; the slot, or 0 when the
// template is not loaded, the target is missing, an object node lacks the
// attach node, or no slot is free. `source` is the figure index a travelling
// effect starts from (0 for none); for a trail it carries the trail's
// duration in ms. The content is lowered by zOffset.
int EffectCreate(int templateId, int targetId, const char* attachName, float scale, int source, bool keepRotation,
                 float zOffset);
// The same for an effect that starts at the caster `source` and flies to a
// fixed world point.
int EffectCreateTowards(int templateId, int targetId, const char* attachName, float scale, int source,
                        bool keepRotation, float x, float y, float z);

// An instance of the template standing in the world at a scene point, its
// content scaled by scaleA; the slot, or 0 when the template is not loaded,
// no world exists or no slot is free. The instance stays until it is freed.
int EffectCreateAt(float x, float y, float z, int effect, float scaleA, float scaleB, float value1, float value2,
                   float value3);

// Per-frame placement at `time` seconds: follows the attach node, turns the
// content by mode (1 as the target's model, 2 as the attach node, then by
// angleDegrees about axis 1..3) and moves a travelling effect `progress`
// (clamped to 0..0.99) of the way. Trails only advance.
void EffectUpdatePlacement(int slot, int targetId, float time, float progress, int mode, int axis, float angleDegrees,
                           bool offsetWhenUnattached);
void EffectUpdateOrientation(int slot, NiAVObject* targetRoot, float time, int mode, int axis, float angleDegrees);

// Moves the instance's content by an offset from its attach point.
void EffectOffsetContent(int slot, float x, float y, float z);

// Removes an instance at once; empty slots are ignored.
void EffectFree(int slot);
void FreeAllEffects();
// Lets the instance's particle systems run out without removing it.
void EffectStopEmitters(int slot);
// The hidden bit of the instance and of its ground part.
void EffectHide(int slot);
void EffectShow(int slot);
bool EffectIsHidden(int slot);
// Pickable (collision mode 3); "NoPick" nodes are not, "HiddenPick" nodes are
// pickable and hidden.
void EffectSetPickable(int slot);
// The instance's "glyph%02d" node (glyph + 1) gets the warlock shader with
// tint high bits a and low bits b.
void EffectSetGlyph(int slot, int glyph, int a, int b);
// The instance's "emblem" node gets the emblem texture.
void EffectSetEmblem(int slot, int pattern, int insignia, int colour);
// The instance node's rotation as three angles (radians); zero for an empty
// slot.
NiVec3 EffectGetRotation(int slot);

// The instance node, its content and its ground part; none for an empty slot.
NiNode* GetEffectNode(int slot);
NiAVObject* GetEffectContent(int slot);
NiNode* GetEffectGroundPart(int slot);
// Live instances, for the tests and the frame statistics.
int CountEffects();
