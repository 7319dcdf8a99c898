/*
 * Answers the sound system's questions about the world through one table of callbacks. Zone, sky
 * and relation queries go straight to the game's own functions, while the player's place, the zone
 * folder and the mount need the small adapters here. Objects are named by id, and each call looks
 * the object up again, so no reference to a table entry is kept between calls.
 */
#include "client/startup/sound_links.h"

#include "game/environment/sky/sky_calls.h"
#include "game/figures/objects/object_animation.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/world_picks.h"
#include "game/world/session/zone_entry.h"
#include "game/world/zones/current_zone.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_proxies.h"
#include "sound/system/sound_world_hooks.h"

namespace {

// Returns false, with the place untouched, while the session has no motion record.
bool PlayerPlace(SoundListenerPlace& place) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr)
        return false;
    place.x = motion->x;
    place.y = motion->y;
    place.z = motion->z;
    place.heading = motion->heading;
    place.underWater = motion->underWater != 0;
    return true;
}

// The first flag set decides: a zone flagged both housing and tutorial uses the housing folder.
// With none set, the general zones folder is used.
ZoneSoundFolder CurrentZoneFolder() {
    const CurrentZoneFlags flags = CurrentZoneRecord();
    return flags.housing     ? ZoneSoundFolder::kHousing
           : flags.marchfall ? ZoneSoundFolder::kMarchfall
           : flags.tutorial  ? ZoneSoundFolder::kTutorial
                             : ZoneSoundFolder::kZones;
}

// Mount 0 means the player is not riding, and is answered with row 0 without a table lookup.
std::int32_t PlayerMountRow() {
    const int mount = GetPlayerMount();
    return mount != 0 ? GetGameObject(mount).objectRow : 0;
}

}  // namespace

void ConnectSoundHooks() {
    SoundWorldHooks hooks;
    hooks.playerPlace = PlayerPlace;
    hooks.worldLoaded = WldIsWorldLoaded;
    hooks.zoneAtPoint = WldGetZoneAtPoint;
    hooks.proxyZone = WldGetProxyZone;
    hooks.worldToZoneX = WldWorldToZoneX;
    hooks.worldToZoneY = WldWorldToZoneY;
    hooks.currentZoneFolder = CurrentZoneFolder;
    hooks.nameAtPoint = WldGetNameAtPoint;
    hooks.precipitationPercent = SkyGetPrecipitationPercent;
    hooks.temperature = SkyGetTemperature;
    hooks.timeOfDay = SkyGetTimeOfDay;
    hooks.isEnemy = IsEnemyObject;
    // Animations belong to the figure, so the object id is first turned into its figure id.
    hooks.objectAnimation = [](std::int32_t objectId) { return ObjectNodeGetAnimation(GetGameObject(objectId).figureId); };
    hooks.objectAnimationDone = [](std::int32_t objectId) {
        return ObjectNodeIsAnimationDone(GetGameObject(objectId).figureId);
    };
    // This clears the binding in the object's own table entry, not in a copy.
    hooks.forgetAnimationSound = [](std::int32_t objectId) { GetGameObject(objectId).boundSound = 0; };
    hooks.playerMountRow = PlayerMountRow;
    SetSoundWorldHooks(hooks);
}
