#pragma once

#include <array>

#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiKeyframeController;
class NiObjectNET;
class NiTimeController;

// Tree walks that drive the engine's time controllers of a scene.

inline constexpr int kControllerListSize = 64;
using ControllerList = std::array<ObjectRef<NiTimeController>, kControllerListSize>;

// Starts (at the lowest time) or stops every controller of the object.
void StartStopObjectControllers(NiObjectNET* object, bool start);
// The same for the object, its properties and, for nodes, every child, depth
// first.
void StartStopTreeControllers(NiObjectNET* object, bool start);
// Poses the tree at a time: its controllers started, the tree updated at the
// time, its controllers stopped again; nothing for none.
void PoseTreeAt(NiAVObject* object, float time);
// Collects the controllers of the tree that really animate (keyframe
// controllers only with keys; path, visibility, particle, morph, UV and
// look-at controllers; material colour, alpha and texture transform
// controllers of a material property) and stops every controller it passes.
void CollectAnimatedControllers(NiObjectNET* object, ControllerList* list);
// Into the first empty entry; a full list or no list ignores it.
void AddToControllerList(ControllerList* list, NiTimeController* controller);
// The first keyframe controller of the node of that name (case ignored),
// created when the node has none; none when no node has the name.
NiKeyframeController* FindOrCreateKeyframeController(NiObjectNET* tree, const char* name);
