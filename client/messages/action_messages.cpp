/*
 * Builds two in-world messages from the caller's values. Each function fills a MessageWriter at
 * fixed offsets, converts the finished payload in place and then sends it, so the conversion has
 * to stay between the last write and the send.
 */
#include "client/messages/action_messages.h"

#include <algorithm>

#include "client/messages/message_online.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/state/player/player_session.h"

namespace {

constexpr int kTextHeaderSize = 8;
constexpr int kSeatedMovementMode = 6;

}  // namespace

void SendTextCommand(const char* text, int length, int flag, int value) {
    if (!MessagesOnline() || text == nullptr || length <= 0 || (text[0] != '&' && text[0] != ']')) {
        return;
    }
    // While seated in the world the caller's value and flag are replaced by 0 and 1. The state
    // pointer is tested before movementMode is read.
    if (Client().run.gameState == kStateWorld && Session().records.state != nullptr &&
        Session().records.state->movementMode == kSeatedMovementMode) {
        value = 0;
        flag = 1;
    }
    // The cap of 2040 plus the 8 header bytes keeps the payload within 2048.
    const int size = std::min(length, kMaxTextCommandLength);
    MessageWriter writer(kTextHeaderSize + size);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U16(2, static_cast<unsigned>(value));
    writer.U8(4, static_cast<unsigned>(flag));
    for (int i = 0; i < size; ++i) {
        // A line feed travels as '*'. The unsigned char cast stops characters above 127 from being
        // sign-extended.
        writer.U8(kTextHeaderSize + i, text[i] == '\n' ? '*' : static_cast<unsigned char>(text[i]));
    }
    ConvertClientWords0And2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::TextCommand, 0xFFFF);
}

void SendMsg64(const std::uint8_t* ids, int count, int a, int b, int c) {
    if (!MessagesOnline()) {
        return;
    }
    // A null list or a negative count gives 0 ids. The limit of 14 matters for the layout: ids
    // start at byte 2 and so end at byte 15, just before the word at 16.
    const int kept = ids == nullptr ? 0 : std::clamp(count, 0, kMsg64Ids);
    MessageWriter writer(20);
    writer.U8(0, static_cast<unsigned>(c));
    writer.U8(1, static_cast<unsigned>(kept));
    writer.Bytes(2, ids, kept);
    writer.U16(16, static_cast<unsigned>(a));
    writer.U16(18, static_cast<unsigned>(b));
    ConvertClient64(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::InterfaceList64, 0);
}
