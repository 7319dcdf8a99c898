#pragma once

#include "game/figures/appearance/face_morphs.h"

class NiAVObject;
class NiGeomMorpherController;

// Face and hair morphs on an object's figure, and the creature texture
// variant of its armour parts; run after the figure is built or changed.

int GameObjectApplyHeadAndHair(int object);
void GameObjectApplyArmorParts(int object);

// Depth first, the node and then its children: each object whose first
// controller is a geometry morpher becomes the current one; the last found
// stays. Null when none was found.
NiGeomMorpherController* FindMorphController(NiAVObject* node);
NiGeomMorpherController* CurrentMorphController();
// Sets the weights 1..12 above the threshold on the current controller (the
// first one restoring the base shape); resets the shape when none was set.
void ApplyMorphWeights(const MorphWeights& weights);
// The same for a list of target and weight.
void ApplyMorphTargets(const std::vector<std::pair<int, float>>& targets);
