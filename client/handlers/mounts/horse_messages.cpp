/*
 * Applies one horse message to the rider it names. Rider 0 is the client's own player: its mount
 * window is filled at once, and the horse is built or, while the player's object is not active,
 * kept as pending until ApplyPendingHorse can give it. A rider named by id takes the other path,
 * which mounts and dismounts. There the player's own horse object is kept when its rider leaves
 * it, while another rider's horse is created and removed with the ride.
 */
#include "client/handlers/mounts/horse_messages.h"

#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/pending_appearance.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_model.h"
#include "game/figures/objects/horse_figure.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/mounts/mount_release.h"
#include "game/play/mounts/rider_horse.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/collision_groups.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_mount.h"

namespace {

constexpr int kPlayerRider = 0;
// Shortest payload for a player's horse of non-zero kind; the name is read from offset 10, the
// last of these bytes.
constexpr int kPlayerFields = 11;
constexpr int kMountSoundColumn = 23;
constexpr int kDismountSoundColumn = 24;
// Attached effects placed on a node of the figure (mode 2) hang on the
// saddle's nodes and go with the rider.
constexpr std::uint8_t kHideableBit = 0x04;
constexpr std::size_t kHorseNameSize = 256;

template <typename Step>
void ForEachHideableEffect(int object, Step step) {
    for (auto& group : GetGameObject(object).attachedEffects) {
        for (const ObjectEffectSlot& slot : group) {
            // Empty slots are passed over. A slot with modeBits 0x05 has the bit and is visited,
            // one with 0x03 is not.
            if (slot.instance != 0 && (slot.modeBits & kHideableBit) != 0) step(slot.instance);
        }
    }
}

void HideSaddleEffects(int object) { ForEachHideableEffect(object, EffectHide); }

void ShowSaddleEffects(int object) { ForEachHideableEffect(object, EffectShow); }

// Passes on the current riding state, so callers run it after they have changed ridingHorse.
void RegisterCollision(int object) {
    const GameObject& o = GetGameObject(object);
    RegisterFigureCollision(GetFigureRootNode(o.figureId), kFigureCollisionKind, o.hoverHeight, 0, o.ridingHorse != 0);
}

bool SameHorse(const GameObject& rider, const PendingHorse& h) {
    // Without an active horse object there is nothing to compare, so the caller builds a new
    // horse.
    if (rider.horseId == 0 || !IsGameObjectActive(static_cast<int>(rider.horseId))) return false;
    const GameObject& horse = GetGameObject(static_cast<int>(rider.horseId));
    return horse.mountModel == static_cast<std::uint32_t>(h.kind) && horse.figureTextureA == h.model &&
           horse.figureTextureB == static_cast<std::uint32_t>(h.appearanceB) && horse.mountAppearanceA == h.appearanceC &&
           horse.mountAppearanceB == h.appearanceByteB;
}

void CreateHorseFor(int rider, const PendingHorse& h) {
    CreateRiderHorse(rider, h.kind, static_cast<int>(h.model), h.appearanceB, h.appearanceC, h.appearanceByteB);
}

void GivePlayerHorse(int own, const PendingHorse& h) {
    GameObject& o = GetGameObject(own);
    if (h.kind == 0) {
        RemoveHorse(own);
    } else if (!SameHorse(o, h)) {
        CreateHorseFor(own, h);
        BuildHorseFigure(own);
        // horseId is read again after the creation, since StandBesideHorse needs a horse object to
        // work on.
        if (o.ridingHorse == 0 && o.horseId != 0) StandBesideHorse(own);
    }
    RegisterCollision(own);
}

void PlayerHorse(PlayerState* state, PayloadReader& reader, const PendingHorse& h, int code) {
    char name[kHorseNameSize] = {};
    // Kind 0 means no horse, so no name is read and the mount window gets an empty name and zeros.
    if (h.kind != 0 && reader.ShortTextAt(kPlayerFields - 1, name, sizeof(name)) < 0) {
        LogShortPayload(code, reader.Length());
        return;
    }
    IFM_SetMountName(name);
    IFM_SetSaddlebagValue1(h.kind != 0 ? reader.U8At(9) : 0);
    IFM_SetSaddlebagValue2(h.kind != 0 ? reader.U8At(8) : 0);
    if (state == nullptr || !IsGameObjectActive(state->ownObjectId)) {
        PendingPlayerHorse() = h;
        // Set after the copy, because the copy overwrites the flag with the one in h.
        PendingPlayerHorse().set = true;
        return;
    }
    GivePlayerHorse(state->ownObjectId, h);
}

void OtherRider(int rider, const PendingHorse& h) {
    GameObject& o = GetGameObject(rider);
    // Taken before ridingHorse changes, so the mount and dismount sounds play only when the state
    // really changes.
    const bool wasRiding = o.ridingHorse != 0;
    const bool ownWithHorse = IsOwnObject(rider) && o.horseId != 0;
    if (h.kind == 0) {
        o.ridingHorse = 0;
        if (ownWithHorse) {
            StandBesideHorse(rider);
            if (wasRiding) PlayCreatureSound(o.monsterId, kDismountSoundColumn, 0);
            RegisterCollision(rider);
        } else {
            RemoveHorse(rider);
        }
    } else {
        o.ridingHorse = 1;
        if (ownWithHorse) {
            GetGameObject(static_cast<int>(o.horseId)).plateState = 1;
            FigureUnhide(o.figureId, true);
            ShowSaddleEffects(rider);
            if (!wasRiding) PlayCreatureSound(o.monsterId, kMountSoundColumn, 0);
            RegisterCollision(rider);
        } else {
            CreateHorseFor(rider, h);
        }
    }
    UpdateNamePlateHeight(rider);
}

}  // namespace

// Needs a non-zero horseId; the callers here check it first.
void StandBesideHorse(int object) {
    const GameObject& o = GetGameObject(object);
    GetGameObject(static_cast<int>(o.horseId)).plateState = 0;
    FigureUnhide(o.figureId, true);
    HideSaddleEffects(object);
    FigureResetModelTransform(o.figureId);
}

void ApplyHorse(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int rider = reader.U16At(0);
    PendingHorse h;
    h.kind = reader.U8At(2);
    h.appearanceByteB = reader.U8At(3);
    h.appearanceB = h.appearanceByteB & 0x7F;
    // The top bit of byte 3 is bit 16 of the model: 0x85 with a model word of 0x0123 gives model
    // 0x10123 and appearanceB 5.
    h.model = reader.U16At(4) | ((h.appearanceByteB & 0x80) != 0 ? 0x10000u : 0u);
    h.appearanceC = reader.U8At(7);
    if (rider == kPlayerRider) {
        if (h.kind != 0 && !reader.Holds(0, kPlayerFields)) {
            LogShortPayload(message.code, message.length);
            return;
        }
        PlayerHorse(message.state, reader, h, message.code);
        return;
    }
    const int object = FindObjectOrOwn(rider);
    if (object != 0) OtherRider(object, h);
}

void ApplyPendingHorse(PlayerState* state) {
    PendingHorse& pending = PendingPlayerHorse();
    if (!pending.set || state == nullptr || !IsGameObjectActive(state->ownObjectId)) return;
    // Copied out first, because the pending record is cleared before the horse is given.
    const PendingHorse h = pending;
    pending = {};
    GivePlayerHorse(state->ownObjectId, h);
}
