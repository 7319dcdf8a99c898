/*
 * Builds the client messages about targets, positions and merchant purchases. The senders that
 * fill a MessageWriter themselves do nothing while offline; otherwise they write fields at fixed
 * offsets, run a converter over the buffer if it holds multi-byte fields, and pass it to SendTcp
 * with the message code. The simplest ones leave all this to SendWordField or SendByteFields.
 * Position-stamped requests share one 12-byte start taken from the session's motion record, so
 * they also send nothing while that record is null.
 */
#include "client/messages/target_messages.h"

#include "client/state/service_replies.h"
#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/messages/selection_bits.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "ui/windows/options/client_options.h"

// Keeps the full int passed to SendMsg0, although the message has only a 16-bit field for it. An
// offline call leaves it unchanged.
std::int32_t LastMsg0ServerId = 0;

namespace {

constexpr int kNoMerchantSlot = -1;

// Returns 0 for no target. The player's own object gets its server id from the player stats, not
// from the object table.
unsigned TargetServerId(const PlayerState& state) {
    const int target = Session().selection.currentTarget;
    if (target == 0) {
        return 0;
    }
    if (target == state.ownObjectId) {
        return static_cast<unsigned>(GetPlayerStat(kOwnServerIdStat));
    }
    return GetGameObject(target).serverId;
}

// x and y of the player, the session id and the value; the caller adds
// further fields before sending.
MessageWriter PositionStamped(int length, const PlayerMotion& motion, int value) {
    MessageWriter writer(length);
    // The cast goes through a signed integer because converting a negative float straight to
    // unsigned is undefined. The fraction is cut toward zero: -12.7 becomes -12 and is written as
    // 0xFFFFFFF4.
    writer.U32(0, static_cast<std::uint32_t>(static_cast<std::int32_t>(motion.x)));
    writer.U32(4, static_cast<std::uint32_t>(static_cast<std::int32_t>(motion.y)));
    writer.U16(8, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U16(10, static_cast<unsigned>(value));
    return writer;
}

void SendPositionStamped(ClientCode code, int value) {
    const PlayerMotion* motion = Session().records.motion;
    if (!MessagesOnline() || motion == nullptr) {
        return;
    }
    MessageWriter writer = PositionStamped(12, *motion, value);
    // The converter works on the finished buffer, so it must run after the last field is written
    // and just before the send.
    ConvertClientTwoLongsTwoWords(writer.Data(), writer.Length());
    writer.SendTcp(code, 0);
}

}  // namespace

void SendPlayerFlags(const PlayerState* state, int flag) {
    if (!MessagesOnline() || state == nullptr) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(0, TargetServerId(*state));
    // All the bits are ORed into one word. With stateFlags 0x0003, a non-zero flag, a visible
    // target and no second selection, ground target or third selection, the word is 0x8000 +
    // 0x4000 + 0x2000 + 0x0003 = 0xE003.
    writer.U16(2, static_cast<unsigned>(Session().selection.stateFlags) | (flag != 0 ? 0x8000u : 0u) |
                      SelectionBits(0x4000, 0x2000, 0x1000, 0x0800));
    ConvertClientWords0And2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::PlayerFlags, 0xFFFF);
}

void SendMsg236(float a, float b, float c) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(16);
    writer.U32(0, static_cast<std::uint32_t>(static_cast<std::int32_t>(a)));
    writer.U32(4, static_cast<std::uint32_t>(static_cast<std::int32_t>(b)));
    writer.U32(8, static_cast<std::uint32_t>(static_cast<std::int32_t>(c)));
    writer.U8(12, IsGroundTargetInRange() ? 1u : 0u);
    ConvertClient236(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::TargetMessage236, 0xFFFF);
}

void SendMsg0(int serverId, int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(0, static_cast<unsigned>(serverId));
    writer.U8(2, static_cast<unsigned>(value));
    // Set after the online test but before the send, so it names the last id handed over for
    // sending, whatever SendTcp does with it.
    LastMsg0ServerId = serverId;
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::ObjectMessage0, 0);
}

void SendMsg144(int value) {
    SendWordField(ClientCode::TargetMessage144, 4, 0, value, ConvertClientWord0, 0xFFFF);
}

void SendMsg116(int a, int b) {
    SendByteFields(ClientCode::TargetMessage116, 4, {a, b}, 0xFFFF);
}

void SendMsg199(int value) {
    SendByteFields(ClientCode::TargetMessage199, 4, {value}, 0);
}

void SendLineOfSightAnswer(int first, int second, bool clear) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(first));
    writer.U16(2, static_cast<unsigned>(second));
    writer.U8(4, clear ? 1 : 0);
    // The layout's converter swaps the word at 4 as well: the result byte
    // leaves at offset 5, where the service reads it.
    ConvertClientWords0To6(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::LineOfSightAnswer, 0xFFFF);
}

void SendMsg200(bool flag) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    // The single byte at offset 6 is the only field written, so no converter is needed.
    writer.U8(6, flag ? 1u : 0u);
    writer.SendTcp(ClientCode::TargetMessage200, 0);
}

void SendMsg181(int value) {
    SendPositionStamped(ClientCode::PositionStamped181, value);
}

void SendMsg122(int value) {
    SendPositionStamped(ClientCode::PositionStamped122, value);
}

void SendInteract(int slot) {
    if (slot != 0) {
        SendPositionStamped(ClientCode::Interact, slot);
    }
}

void SendMsg224(int value) {
    SendPositionStamped(ClientCode::PositionStamped224, value);
}

void SendMerchantBuy(int slot, int count) {
    const PlayerMotion* motion = Session().records.motion;
    // The slot test matters because -1 would otherwise go out as 65535 in the 16-bit field. Slot 0
    // passes here, unlike in SendInteract.
    if (!MessagesOnline() || motion == nullptr || slot == kNoMerchantSlot) {
        return;
    }
    // The first 12 bytes match the other position-stamped requests, so the same converter serves
    // this longer message; count and merchantContext follow as single bytes, which have no byte
    // order.
    MessageWriter writer = PositionStamped(16, *motion, slot);
    writer.U8(12, static_cast<unsigned>(count));
    writer.U8(13, ClientOptions.merchantContext);
    ConvertClientTwoLongsTwoWords(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::MerchantBuy, 0);
}
