#include "game/objects/effects/cast_effects.h"

#include "game/objects/effects/held_item_effect_slots.h"
#include "game/objects/effects/object_effect_groups.h"
#include "game/objects/effects/object_effects.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kCastingGroup = 0;

}  // namespace

void AttachCasterEffect(int object, int effectRecord)
{
    AddEffectFromRecordId(effectRecord, object, 0, 0);
}

void EndCastEffects(int object)
{
    GameObject& kObject = GetGameObject(object);
    if (kObject.castingGroup != 0) {
        RemoveObjectEffectGroup(kCastingGroup, object);
        kObject.castingGroup = 0;
    }
    if (kObject.heldEffectsOn != 0)
        StopHeldItemEffects(object);
}
