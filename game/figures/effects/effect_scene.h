#pragma once

#include <array>

#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiNode;
class NiTimeController;

// Scene walks of the effect code over an instance's content.

inline constexpr int kEffectControllerSlots = 64;
// Owner kind of the figure extra data of effect nodes.
inline constexpr int kEffectNodeOwner = 4;

struct EffectControllers {
    std::array<NiTimeController*, kEffectControllerSlots> apkList{};
    int iCount = 0;
};

// Collects the time controllers of the tree and of its properties (at most
// 64), after setting each to frequency 1 (its cycle type kept unless loop is
// set, then looping) and stopping it.
void CollectEffectControllers(NiAVObject* pkTree, EffectControllers& kControllers, bool bLoop);
// Runs the collected controllers for one update of the tree at the time.
void RunEffectControllers(NiAVObject* pkTree, const EffectControllers& kControllers, float fTime);
// Particle systems of the tree stop emitting; their particles run out.
void StopEmittersRecursive(NiAVObject* pkTree);
// "NoPick" objects get collision mode 1, "HiddenPick" ones mode 3 and hidden.
void ApplyPickRules(NiAVObject* pkTree);
// The template clone's "Spell" node, taken out of the clone, when it has one;
// else the clone itself.
ObjectRef<NiAVObject> TakeSpellNode(NiAVObject* pkClone);
// Splits the content's "GSpell" part off into a holder node of its own hung
// in the world at the target root's position, named, scaled, turned half
// round and posed at time 0; none when the content has no such part.
ObjectRef<NiNode> SplitGroundPart(NiAVObject* pkContent, float fScale, const char* pcName, const NiNode& kTargetRoot,
                                  EffectControllers& kControllers);
