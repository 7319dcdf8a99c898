/*
 * Sends the client's UDP hello and ping, its requests for object, session and endpoint data, and
 * one position reply. The hello chooses the UDP peer before its first datagram, and the ping waits
 * until the login state marks UDP as confirmed. The three requests share a 4-byte payload with the
 * id in its first word.
 */
#include "client/messages/message_online.h"
#include "client/net/net_link.h"
#include "client/messages/message_sends.h"
#include "client/messages/reply_messages.h"
#include "client/net/socket_record.h"
#include "client/net/udp_socket.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

constexpr int kReplyParameter = 0xFFFF;

void SendIdRequest(ClientCode code, int id) {
    SendWordField(code, 4, 0, id, ConvertClientWord0, kReplyParameter);
}

// Sends the local socket address as 20 bytes of text followed by the port. The port is written
// big-endian, so no converter is needed. Callers check the connection first.
void SendDatagramAddress(ClientCode code) {
    char address[32] = {};
    int port = 0;
    GetLocalSocketAddress(&ServiceLink().udpSocket, address, &port);
    MessageWriter writer(24);
    writer.Text(0, 20, address);
    writer.U32Big(20, static_cast<std::uint32_t>(port));
    writer.SendUdp(code, kReplyParameter);
}

}  // namespace

void SendUdpHello() {
    if (!MessagesOnline()) {
        return;
    }
    const ServerEndpoint& endpoint = ServerEndpointTable()[CurrentEndpointIndex()];
    const bool odd = (GetPlayerStat(kSessionIdStat) & 1) != 0;
    // The peer is set before the datagram is sent, so the hello already goes to the chosen port.
    // An odd session id such as 7 takes the second port and an even one the first.
    SetUdpPeer(endpoint.host, odd ? endpoint.secondPort : endpoint.firstPort);
    SendDatagramAddress(ClientCode::DatagramHello);
}

void SendUdpPing() {
    if (MessagesOnline() && Replies().login.udpConfirmed != 0) {
        SendDatagramAddress(ClientCode::DatagramPing);
    }
}

void RequestObjectInfo(int serverId, bool checkRecent) {
    // The recent-request check applies only when the caller asks for it. A request sent without it
    // is still noted below, so later checked calls can see it.
    if (!MessagesOnline() || (checkRecent && WasObjectRequestedRecently(serverId))) {
        return;
    }
    SendIdRequest(ClientCode::ObjectInfoRequest, serverId);
    NoteObjectRequest(serverId);
}

void RequestSessionInfo(int sessionId) {
    // The player's own session is never requested.
    if (MessagesOnline() && sessionId != GetPlayerStat(kSessionIdStat)) {
        SendIdRequest(ClientCode::SessionInfoRequest, sessionId);
    }
}

void RequestEndpoint(int id) {
    if (MessagesOnline()) {
        SendIdRequest(ClientCode::EndpointRequest, id);
    }
}

void SendMsg212(const PlayerState* state) {
    if (!MessagesOnline() || state == nullptr) {
        return;
    }
    // Without a motion record the reply is still sent, using a default-constructed motion. Copying
    // the record also spares the lines below a null check.
    const PlayerMotion motion = Session().records.motion != nullptr ? *Session().records.motion : PlayerMotion{};
    MessageWriter writer(22);
    writer.U16(4, static_cast<unsigned>(WldWorldToZoneX(motion.x, motion.y)));
    writer.U16(6, static_cast<unsigned>(WldWorldToZoneY(motion.x, motion.y)));
    writer.U16(8, static_cast<unsigned>(WldGetZoneAtPoint(motion.x, motion.y)));
    // The height goes through int first because converting a negative float straight to unsigned
    // is undefined. The fraction is dropped toward zero, so -3.7 becomes -3.
    writer.U16(10, static_cast<unsigned>(static_cast<int>(motion.z)));
    writer.U16(12, static_cast<unsigned>(motion.heading));
    // The pending horse's appearance values are not part of the player's
    // state record yet; the word carries the own object alone.
    writer.U16(14, static_cast<unsigned>(state->ownObjectId));
    writer.U8(17, static_cast<unsigned>(Client().choice.lastSlot));
    ConvertClientWords0To14(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::PositionMessage212, kReplyParameter);
}
