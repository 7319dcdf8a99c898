/*
 * Routes messages about figures and objects in the world to the functions that apply them.
 * Movement and player state first have to be matched to an entry of the object table; when the
 * sender is unknown, the update is dropped and, in most cases, its data is requested from the
 * server.
 */
#include "client/dispatch/world_messages.h"

#include "client/client_messages.h"
#include "client/dispatch/service_flags.h"
#include "client/dispatch/unbuilt_handlers.h"
#include "client/handlers/object_updates.h"
#include "client/protocol/payload_reader.h"
#include "client/session/object_lookups.h"
#include "game/objects/table/game_object_table.h"
#include "ui/manager/calls/ifm_layout.h"

namespace {

constexpr int kMountAction = 6;

// Code 169: the full state of a player figure.
void DispatchPlayerState(std::uint8_t* payload, int length) {
    PayloadReader reader(payload, length);
    if (!PayloadHolds(169, length, 18)) {
        return;
    }
    const int session = reader.U16At(0);
    // A figure can only be matched through its session, so an unknown session is requested and
    // this state is not kept.
    if (!IsSessionKnown(session)) {
        RequestSessionInfo(session);
        return;
    }
    const int object = FindPlayerObjectBySession(session);
    if (object > 0) {
        ApplyPlayerStateUpdate(payload, length, object, session);
        return;
    }
    // Bits 10 to 12 of the second word hold the action: 0x1800 >> 10 is 6, a mounted figure. The
    // word at 12 then names the mount, which is requested too if it is not in the table.
    if (((reader.U16At(2) >> 10) & 7) == kMountAction) {
        const int ridden = reader.U16At(12);
        if (FindObjectByServerId(ridden) == 0) {
            RequestObjectInfo(ridden, false);
        }
    }
    RequestSessionInfo(session);
}

// Code 186: the short state of a player figure.
void DispatchPlayerStateShort(std::uint8_t* payload, int length) {
    PayloadReader reader(payload, length);
    if (!PayloadHolds(186, length, 10)) {
        return;
    }
    const int session = reader.U16At(0);
    // Unlike the full state, the short one does not ask for an unknown session.
    if (!IsSessionKnown(session)) {
        return;
    }
    const int object = FindPlayerObjectBySession(session);
    if (object > 0) {
        ApplyPlayerStateShort(payload, length, object, session);
    } else {
        RequestSessionInfo(session);
    }
}

// Code 161: the movement of a creature or a ground object.
void DispatchMovement(std::uint8_t* payload, int length) {
    PayloadReader reader(payload, length);
    if (!PayloadHolds(161, length, 24)) {
        return;
    }
    const int serverId = reader.U16At(16);
    const int object = FindNonPlayerObject(serverId);
    // Here -1 means that no object has this server id.
    if (object == -1) {
        RequestObjectInfo(serverId, true);
        return;
    }
    const GameObject& record = GetGameObject(object);
    // Vehicles are ground objects but move like creatures. Other ground objects only take a new
    // heading, and remaining kinds are ignored.
    if (record.kind == kCreatureKind || (record.kind == kGroundObjectKind && record.isVehicle != 0)) {
        ApplyObjectMovement(payload, length, object);
    } else if (record.kind == kGroundObjectKind) {
        ApplyObjectHeading(payload, length, object);
    }
}

}  // namespace

// Codes without a case of their own are only noted, and their payload has no effect.
void HandleWorldMessage(int code, std::uint8_t* payload, int length, PlayerState* state) {
    PayloadReader reader(payload, length);
    switch (code) {
        case 161: DispatchMovement(payload, length); return;
        case 162: ApplyObjectRemove(payload, length); return;
        case 169: DispatchPlayerState(payload, length); return;
        case 186: DispatchPlayerStateShort(payload, length); return;
        case 18: ApplyEmblemObjectCreate(payload, length); return;
        case 75: ApplyPlayerCreate(payload, length); return;
        case 217: ApplyGroundObjectCreate(payload, length); return;
        case 218: ApplyCreatureCreate(payload, length); return;
        case 183: ZoneChangeRegion = reader.U16At(0); return;
        case 213: SendMsg212(state); return;
        case 237: IFM_SetProduct(reader.U16At(2)); return;
        default: OnUnbuiltServerMessage(code, length); return;
    }
}
