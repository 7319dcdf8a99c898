/*
 * Builds the use, delve and related interface requests. Codes 113 and 187 share SendMotionRequest,
 * while code 125 adds heading, zone position and height to the motion word. The senders drop their
 * message while offline, and those that need the motion record also drop it when the record is
 * null.
 */
#include "client/messages/use_request_messages.h"

#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/messages/selection_bits.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/state/player/player_session.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

// Exclusive upper bound: 19 is sent, 20 is not.
constexpr int kMsg118Values = 20;

void SendMotionRequest(ClientCode code, int a, int b) {
    const PlayerMotion* motion = Session().records.motion;
    if (!MessagesOnline() || motion == nullptr) {
        return;
    }
    MessageWriter writer(4);
    // Passing false means a zero speed is reported as 0 and the moved flag is left set for a later
    // SendMsg125.
    writer.U16(0, UseRequestMotionWord(*motion, false));
    writer.U8(2, static_cast<unsigned>(a));
    writer.U8(3, static_cast<unsigned>(b));
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(code, 0);
}

}  // namespace

void SendUseRequest(int a, int b) {
    SendMotionRequest(ClientCode::UseRequest, a, b);
}

void SendMsg187(int a, int b) {
    SendMotionRequest(ClientCode::UseMessage187, a, b);
}

void SendMsg125(int a, int b) {
    const PlayerMotion* motion = Session().records.motion;
    if (!MessagesOnline() || motion == nullptr) {
        return;
    }
    MessageWriter writer(16);
    // This call clears the moved flag, so it stays behind the guards: a message dropped while
    // offline must not use the flag up.
    writer.U16(0, UseRequestMotionWord(*motion, true));
    writer.U16(2, static_cast<unsigned>(motion->heading));
    // The position is sent relative to a zone, so the two coordinates mean something only together
    // with the zone number in the word at 8.
    writer.U16(4, static_cast<unsigned>(WldWorldToZoneX(motion->x, motion->y)));
    writer.U16(6, static_cast<unsigned>(WldWorldToZoneY(motion->x, motion->y)));
    writer.U16(8, static_cast<unsigned>(WldGetZoneAtPoint(motion->x, motion->y)));
    // Height uses a sign bit and not two's complement: -5.7 becomes 0x8005, and 0.5 becomes 0.
    writer.U16(10, SignMagnitude(motion->z, 0x7FFF, 0x8000));
    // The order is swapped here: b comes before a, whereas SendMotionRequest writes a first.
    writer.U8(12, static_cast<unsigned>(b));
    writer.U8(13, static_cast<unsigned>(a));
    ConvertClientWords0To10(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::UseMessage125, 0);
}

void SendMsg237(int value) {
    SendWordField(ClientCode::UseMessage237, 4, 0, value, ConvertClientWords0And2, 0);
}

void SendMsg138(int a, int b, int c) {
    SendByteFields(ClientCode::UseMessage138, 4, {a, b, c}, 0);
}

void SendMsg245(int a, int b) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(16);
    // The values sit at offsets 2 and 3, and bytes 0 and 1 are not written here.
    writer.U8(2, static_cast<unsigned>(a));
    writer.U8(3, static_cast<unsigned>(b));
    writer.SendTcp(ClientCode::UseMessage245, 0);
}

void SendDelveRequest(int kind, std::int32_t index) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(kind));
    // The index starts at 4, leaving bytes 2 and 3 unused after the 16-bit kind.
    writer.U32(4, static_cast<std::uint32_t>(index));
    ConvertClientWordLong(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::DelveRequest, 0);
}

void SendMsg118(int value) {
    // Values out of range are dropped silently, so the caller gets no sign that nothing was sent.
    if (!MessagesOnline() || value < 0 || value >= kMsg118Values) {
        return;
    }
    MessageWriter writer(4);
    writer.U8(0, static_cast<unsigned>(value));
    writer.SendTcp(ClientCode::UseMessage118, 0);
}

void SendMsg248(int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(0, static_cast<unsigned>(value));
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::InterfaceMessage248, 0);
}
