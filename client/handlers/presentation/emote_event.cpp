/*
 * Turns an emote message into changes on one figure. ApplyEmote finds the object, drops the
 * message if the object is moving or riding, ends the running animation and then sets the eyes or
 * plays a sound. The player's own object is judged by the session's motion record, others by their
 * entry in the object table.
 */
#include "client/handlers/presentation/emote_event.h"

#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/figures/appearance/head_and_hair.h"
#include "game/figures/objects/object_animation.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

constexpr float kMovingSpeed = 32.0f;
constexpr int kCloseEyesEmote = 47;
constexpr int kOpenEyesEmote = 48;
constexpr int kCreatureEmote = 67;
constexpr int kClosedEyes = 0;
constexpr int kOpenEyes = 8;
constexpr int kEmoteTimer = 40000;
constexpr int kEmoteSoundColumn = 22;

// Speed is signed, so both directions count: 32 and -32 are moving, 31.9 is not.
bool Moving(float speed) { return speed >= kMovingSpeed || speed <= -kMovingSpeed; }

bool IgnoresEmote(int object, bool own) {
    if (own) {
        const PlayerMotion* motion = Session().records.motion;
        // Without a motion record the player counts as standing still and the emote goes ahead.
        return motion != nullptr && Moving(motion->speed1);
    }
    const GameObject& o = GetGameObject(object);
    return Moving(o.speed) || o.ridingHorse != 0 || o.mountId != 0;
}

// The head call receives just the object number, so the new value has to be in the object before
// it runs.
void SetEyes(int object, int value) {
    GameObject& o = GetGameObject(object);
    o.appearanceF = static_cast<std::int16_t>(value);
    GameObjectApplyHeadAndHair(object);
    o.effectEndTimer = kEmoteTimer;
}

}  // namespace

void ApplyEmote(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const int emote = reader.S8At(2);
    const bool own = serverId == GetPlayerStat(kOwnServerIdStat);
    const int object = FindObjectOrOwn(serverId);
    if (object == 0 || IgnoresEmote(object, own)) return;
    const GameObject& o = GetGameObject(object);
    if (o.kind != kCreatureKind && o.kind != kPlayerFigureKind) return;
    GameObjectPlayAnimation(object, 0, 0, 0, 0);
    // Other emote numbers do no more than end the animation.
    if (emote == kCloseEyesEmote) {
        SetEyes(object, kClosedEyes);
    } else if (emote == kOpenEyesEmote) {
        SetEyes(object, kOpenEyes);
    } else if (emote == kCreatureEmote) {
        PlayCreatureSoundAt(o.monsterId, kEmoteSoundColumn, o.x, o.y, o.z, 0);
    }
}
