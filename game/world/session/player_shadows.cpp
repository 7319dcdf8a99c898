/*
 * Chooses the shadows of the player's figure from slot 0's zone type and the shadow options, then
 * creates or destroys them. Both directions read these values anew, so destruction mirrors
 * creation only while they stay unchanged.
 */
#include "game/world/session/player_shadows.h"

#include "game/render/shadows/dynamic_shadows.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

int SlotZeroType() {
    const ZoneSlot* slot = GetZoneSlot(0);
    // An absent slot counts as an outdoor zone.
    return slot != nullptr ? slot->type : kZoneOutdoor;
}

}  // namespace

PlayerShadowKinds PlayerShadowsFor(int zoneType, int oldShadowFlag, int shadowSetting) {
    if (oldShadowFlag != 0 || shadowSetting == 0) {
        return {};
    }
    return {IsOutdoorZoneType(zoneType), true};
}

void WldCreatePlayerShadows() {
    const WorldOptions& options = CurrentWorldOptions();
    const PlayerShadowKinds kinds = PlayerShadowsFor(SlotZeroType(), options.oldShadowFlag, options.shadowSetting);
    const PlayerState* player = Session().records.state;
    // An own object id of 0 means there is no object whose figure could be looked up.
    if (!kinds.figure || player == nullptr || player->ownObjectId == 0) {
        return;
    }
    const int figure = GetGameObject(player->ownObjectId).figureId;
    if (kinds.far) {
        FixtureShadowCreate(figure, options.shadowSetting);
    }
    FigureShadowCreate(figure, options.shadowSetting);
}

void WldDestroyPlayerShadows() {
    // The shadow setting is not consulted here, only the old-shadow flag.
    if (CurrentWorldOptions().oldShadowFlag != 0) {
        return;
    }
    if (IsOutdoorZoneType(SlotZeroType())) {
        FixtureShadowDestroy();
    }
    FigureShadowDestroy();
}
