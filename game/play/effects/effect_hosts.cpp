/*
 * Answers where an object's effects are hosted, how large they are drawn and how they are placed,
 * for both the attached and the timed effects.
 */
#include "game/play/effects/effect_hosts.h"

#include "game/figures/effects/effect_instances.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

int ObjectEffectTarget(int object)
{
    const GameObject& kObject = GetGameObject(object);
    if (kObject.kind == kCreatureKind || kObject.kind == kPlayerFigureKind || kObject.kind == kCorpseKind)
        return kObject.figureId;
    if (kObject.kind == kGroundObjectKind && kObject.modelHandle != 0)
        return kObjectNodeTargetBase + kObject.modelHandle;
    // Callers treat 0 as no host and create no instance.
    return 0;
}

float ObjectModelScale(int object)
{
    const GameObject& kObject = GetGameObject(object);
    if (kObject.kind != kCreatureKind)
        return 1.0f;
    // A size of 150 percent gives 1.5.
    return static_cast<float>(GetMonsterModelScale(kObject.monsterId, false)) / 100.0f;
}

int EffectPlacementMode(int modeBits)
{
    // Bit 0 wins when both are set, so 5 gives mode 1. Bit 1 has no say here; timed effects use it
    // for model scaling.
    if (modeBits & 1)
        return 1;
    if (modeBits & 4)
        return 2;
    return 0;
}
