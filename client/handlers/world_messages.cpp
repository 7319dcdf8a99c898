/*
 * Routes world messages to the figure or object they concern. A known target gets the payload
 * passed on; for an unknown one the service is asked for its data, except that a short state of an
 * unknown session is dropped. The remaining handlers store one value, pass one on or send a reply.
 */
#include "client/handlers/world_messages.h"

#include "client/handlers/object_updates.h"
#include "client/messages/reply_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "game/state/table/game_object_table.h"
#include "ui/manager/calls/ifm_layout.h"

namespace {

constexpr int kMountAction = 6;

}  // namespace

void HandlePlayerStateUpdate(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int session = reader.U16At(0);
    if (!IsSessionKnown(session)) {
        RequestSessionInfo(session);
        return;
    }
    const int object = FindPlayerObjectBySession(session);
    if (object > 0) {
        ApplyPlayerStateUpdate(message.payload, message.length, object, session);
        return;
    }
    // The action is in bits 10 to 12 of the word at offset 2: 0x1800 shifted right by 10 is 6, the
    // mount action. The ridden object is then requested too, if the client does not have it yet.
    if (((reader.U16At(2) >> 10) & 7) == kMountAction) {
        const int ridden = reader.U16At(12);
        if (FindObjectByServerId(ridden) == 0) {
            RequestObjectInfo(ridden, false);
        }
    }
    RequestSessionInfo(session);
}

void HandlePlayerStateShort(const ServerMessage& message) {
    const int session = PayloadReader(message.payload, message.length).U16At(0);
    if (!IsSessionKnown(session)) {
        return;
    }
    const int object = FindPlayerObjectBySession(session);
    if (object > 0) {
        ApplyPlayerStateShort(message.payload, message.length, object, session);
    } else {
        RequestSessionInfo(session);
    }
}

void HandleObjectMovement(const ServerMessage& message) {
    const int serverId = PayloadReader(message.payload, message.length).U16At(16);
    const int object = FindNonPlayerObject(serverId);
    if (object == -1) {
        RequestObjectInfo(serverId, true);
        return;
    }
    const GameObject& record = GetGameObject(object);
    // Creatures and vehicles take the full movement, other ground objects take just a heading, and
    // an object of another kind is left alone.
    if (record.kind == kCreatureKind || (record.kind == kGroundObjectKind && record.isVehicle != 0)) {
        ApplyObjectMovement(message.payload, message.length, object);
    } else if (record.kind == kGroundObjectKind) {
        ApplyObjectHeading(message.payload, message.length, object);
    }
}

void HandleZoneChange(const ServerMessage& message) {
    Replies().world.zoneChangeRegion = PayloadReader(message.payload, message.length).U16At(0);
}

void HandlePlayerStateRequest(const ServerMessage& message) { SendMsg212(message.state); }

void HandleProductSet(const ServerMessage& message) {
    IFM_SetProduct(PayloadReader(message.payload, message.length).U16At(2));
}
