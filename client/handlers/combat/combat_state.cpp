/*
 * Applies the service's messages about combat, death, revival and health to the player and to
 * other players' objects. Each handler reads its payload, tells the own player by the server id in
 * the player stats, and otherwise looks up a session row to find the object. The own player's
 * state is spread over PlayerState, the game object, Combat() and the player stats, so the helpers
 * update these together, along with figure, name plate, music and camera. Leaving combat may put
 * off the sheathing by setting a delay in Combat().
 */
#include "client/handlers/combat/combat_state.h"

#include "client/handlers/mounts/horse_messages.h"
#include "client/messages/position_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/con_color.h"
#include "client/state/object_state.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "client/state/client_state.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/combat/combat_rows.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_equipment.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/world/camera/camera_control.h"
#include "game/play/mounts/mount_release.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_combat.h"

namespace {

constexpr char kCombatMusic1[] = "mp3_Combat1";
constexpr char kCombatMusic2[] = "mp3_Combat2";
constexpr int kQuietRegion = 27;
constexpr int kSheathMarginMs = 1000;
constexpr int kDrawSoundColumn = 2;
constexpr int kSheatheSoundColumn = 22;
constexpr int kDeathSoundColumn = 4;
constexpr int kDeathTimerMs = 5000;
constexpr int kPlateSizeWithoutRow = 75;
constexpr int kSitState = 23;
constexpr int kSitPosture = 2;
constexpr int kCircleCameraMode = 3;
constexpr int kFullHealth = 100;
constexpr int kHealthStat = 109;
constexpr int kStat111 = 111;
constexpr int kStat105 = 105;
constexpr int kFollowStat = 107;

bool CombatMusicPlaying() { return IsMusicPlaying(kCombatMusic1) || IsMusicPlaying(kCombatMusic2); }

// Gives 0 while there is no player state; callers pass the result through IsGameObjectActive
// before they change the object.
int OwnObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr ? state->ownObjectId : 0;
}

void SetPlateHeight(int object, int height) {
    // The height is kept on the object and on its figure, so both are written here to keep them
    // equal.
    GameObject& o = GetGameObject(object);
    o.plateHeight = static_cast<std::int16_t>(height);
    FigureSetOffsetHeight(o.figureId, static_cast<float>(height));
}

int PlateSize(const GameObject& o) { return o.monsterId != 0 ? o.size : kPlateSizeWithoutRow; }

void RecolourPlateUnlessTarget(int object) {
    const GameObject& o = GetGameObject(object);
    // The current target's plate is left alone, and a plate of 0 means that the object has none.
    if (object != Session().selection.currentTarget && o.namePlate != 0) {
        NamePlateSetKind(GetConColor(object), o.namePlate);
    }
}

// The sound set of the weapon in the object's held slot B; 0 without one.
int HeldWeaponSoundSet(const GameObject& o) {
    // The slot number is checked before it indexes heldItems, as it can lie outside the held
    // slots.
    if (o.activeSlotB < 0 || o.activeSlotB >= kHeldSlots) {
        return 0;
    }
    return GetWeaponSoundSet(o.heldItems[o.activeSlotB]);
}

void LeaveCombat() {
    Combat().inCombat = 0;
    IFM_SetCombatMode(0);
}

// The figure of a rider that falls plays its animations unmounted again
// (the death too); the shared state of figure-less objects stays untouched.
void ResetMountVariant(const GameObject& o) {
    if (GetFigureRoot(o.figureId) != nullptr) {
        GetFigureAnimState(o.figureId)->bVariantB = false;
    }
}

void DropOwnHorse(int own) {
    GameObject& o = GetGameObject(own);
    if (o.ridingHorse == 0) {
        return;
    }
    // The player is set beside the horse while ridingHorse is still set; the link is cleared
    // afterwards.
    StandBesideHorse(own);
    o.ridingHorse = 0;
    ResetMountVariant(o);
}

void PlayerDies(PlayerState& state) {
    const int own = state.ownObjectId;
    PlayCreatureSound(GetGameObject(own).monsterId, kDeathSoundColumn, 0);
    RemoveAllObjectEffectGroups(own);
    StopCombatMusic();
    StopFollowTarget();
    SetPlayerStat(kFollowStat, 0);
    // Set even when the player's object isn't active. ApplyDeath tests this mark, so a repeated
    // death message doesn't run these steps again.
    state.dead = 1;
    if (IsGameObjectActive(own)) {
        GameObject& o = GetGameObject(own);
        // Comes before SetObjectDead, so that the death animation already plays in its unmounted
        // form.
        DropOwnHorse(own);
        o.dead = 1;
        SetObjectDead(own);
        LeaveCombat();
        SetPlayerTarget(0);
    }
    Combat().deathTimer = kDeathTimerMs;
    Combat().deathTimerValue = 0;
    CameraSetMode(CameraGetMode());
}

void OtherPlayerDies(int row) {
    // The row is marked before the object is looked up, so the death is remembered even when the
    // player has no object here.
    Sessions().rows[row].dead = 1;
    const int object = FindPlayerObjectBySession(Sessions().rows[row].sessionId);
    if (object == 0) {
        return;
    }
    GameObject& o = GetGameObject(object);
    o.dead = 1;
    PlayCreatureSoundAt(o.monsterId, kDeathSoundColumn, o.x, o.y, o.z, 0);
    RemoveAllObjectEffectGroups(object);
    if (o.ridingHorse != 0) {
        RemoveHorse(object);
        ResetMountVariant(o);
    }
    SetObjectDead(object);
    // A dead figure carries its plate at half height: a size of 100 gives 50, and 75 without a
    // monster row gives 37. PlayerRevives restores the full height for the own player.
    SetPlateHeight(object, PlateSize(o) / 2);
    RecolourPlateUnlessTarget(object);
}

void PlayerRevives(PlayerState& state) {
    state.dead = 0;
    state.movementMode = 0;
    // Mode 3 is ended on revival, and any other camera mode is kept.
    if (CameraGetMode() == kCircleCameraMode) {
        CameraSetMode(1);
    }
    ApplyCameraSettings();
    const int own = state.ownObjectId;
    if (IsGameObjectActive(own)) {
        GameObject& o = GetGameObject(own);
        o.dead = 0;
        SetObjectAlive(own);
        SetPlateHeight(own, PlateSize(o));
        RecolourPlateUnlessTarget(own);
    }
    Combat().inCombat = 0;
    SetPlayerWeaponsDrawn(0);
    // Health is shown as full at once; the next health message overwrites both the object's value
    // and the stat.
    GetGameObject(own).health = kFullHealth;
    SetPlayerStat(kHealthStat, kFullHealth);
    RefreshPlayerTargetDisplay();
}

}  // namespace

void StartCombatMusic() {
    if (Client().choice.currentRegion == kQuietRegion) {
        return;
    }
    // A combat track that is fading out doesn't count as playing, so a fight that begins during
    // the fade starts a track afresh.
    if (CombatMusicPlaying() && !IsMusicFading()) {
        return;
    }
    PlayMusicByName(CrtRand() % 100 < 50 ? kCombatMusic2 : kCombatMusic1, 1.0f, true);
}

void StopCombatMusic() {
    // Music other than the two combat tracks isn't faded.
    if (CombatMusicPlaying()) {
        FadeOutMusic(2.0f);
    }
}

// The mode picks nothing but the sound. The callers in this file set Combat().inCombat first, and
// then call this to refresh the equipment, held items and figure.
void SetPlayerWeaponsDrawn(int mode) {
    const int own = OwnObject();
    if (!IsGameObjectActive(own)) {
        return;
    }
    const GameObject& o = GetGameObject(own);
    GameObjectRefreshEquipment(own);
    GameObjectAttachHeldItems(own);
    FigureShow(o.figureId);
    FigureRefreshProperties(o.figureId);
    FigureRefreshEffects(o.figureId);
    PlayWeaponSound(HeldWeaponSoundSet(o), mode != 0 ? kDrawSoundColumn : kSheatheSoundColumn, 0);
    SendPlayerPosition(Session().records.state, 0, 0);
}

void ApplyCombatMode(const ServerMessage& message) {
    const int on = PayloadReader(message.payload, message.length).U8At(0);
    PlayerCombat& combat = Combat();
    // Acts on a change alone: a repeated on or off does nothing, and neither does a value other
    // than 0 or 1.
    if (combat.inCombat != 0 && on == 0) {
        LeaveCombat();
        RefreshPlayerTargetDisplay();
        // An animation still running puts the sheathing off until a second after its end: 700 ms
        // remaining gives a delay of 1700. With none running, the weapons are sheathed at once.
        const int remaining = GetRemainingAnimationTime(OwnObject());
        combat.sheathDelay = 0;
        if (remaining != 0) {
            combat.sheathDelay = remaining + kSheathMarginMs;
        } else {
            SetPlayerWeaponsDrawn(0);
        }
        StopCombatMusic();
    } else if (combat.inCombat == 0 && on == 1) {
        combat.inCombat = 1;
        IFM_SetCombatMode(1);
        RefreshPlayerTargetDisplay();
        // Drops a sheathing still pending from the previous fight, before the weapons are drawn
        // again.
        combat.sheathDelay = 0;
        SetPlayerWeaponsDrawn(1);
        StartCombatMusic();
    }
}

void ApplyDeath(const ServerMessage& message) {
    const int victim = PayloadReader(message.payload, message.length).U16At(0);
    PlayerState* state = message.state;
    if (state != nullptr && victim == GetPlayerStat(kOwnServerIdStat)) {
        if (state->dead == 0) {
            PlayerDies(*state);
            RefreshPlayerTargetDisplay();
        }
        return;
    }
    const int row = FindSessionRowByObjectId(victim);
    // Row 0 means that no session has this id, so the deaths of other objects are passed over
    // here.
    if (row != 0) {
        OtherPlayerDies(row);
    }
}

void ApplyPlayerAlive(const ServerMessage& message) {
    const int serverId = PayloadReader(message.payload, message.length).U16At(0);
    PlayerState* state = message.state;
    if (state != nullptr && serverId == GetPlayerStat(kOwnServerIdStat)) {
        // A non-zero revival lock makes the own player's message have no effect.
        if (Combat().revivalLock == 0) {
            PlayerRevives(*state);
        }
        return;
    }
    const int row = FindSessionRowByObjectId(serverId);
    if (row == 0) {
        return;
    }
    Sessions().rows[row].dead = 0;
    // The session id is copied out before the removals, because the row it comes from is removed
    // as well. A player without an object keeps the row, with its dead mark cleared.
    const int sessionId = Sessions().rows[row].sessionId;
    if (FindPlayerObjectBySession(sessionId) != 0) {
        RemovePlayerObjectOfSession(sessionId);
        RemoveSessionRow(sessionId);
    }
}

void ApplyPlayerHealth(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int health = reader.U8At(0);
    // A value above 100 rejects the whole message, so posture and stats stay unchanged too.
    if (health > kFullHealth) {
        LogBadPayload(message.code, message.length, "health out of range");
        return;
    }
    const int own = OwnObject();
    if (IsGameObjectActive(own)) {
        GameObject& o = GetGameObject(own);
        o.health = health;
        // Action state 23 leaves the object in state 0 with its one-shot mark.
        const bool sitting = o.action23Flag != 0;
        const int posture = reader.U8At(4);
        // The action state is set just on a change: posture 2 sits a standing player down, posture
        // 0 raises a sitting one, and other values leave the state alone.
        if (!sitting && posture == kSitPosture) {
            SetObjectActionState(own, kSitState);
        } else if (sitting && posture == 0) {
            SetObjectActionState(own, 0);
        }
    }
    // The stats are written even when the player has no active object. The health stat comes from
    // byte 1, while the object's health comes from byte 0.
    SetPlayerStat(kHealthStat, reader.U8At(1));
    SetPlayerStat(kStat111, reader.U8At(5));
    SetPlayerStat(kStat105, reader.U8At(6));
}
