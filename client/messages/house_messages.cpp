/*
 * Builds the house command payloads and sends them over TCP. The public senders for codes 12, 13
 * and 14 pass a fixed sub-code to one shared form function per code, so each payload layout is
 * written once. The others fill their own payload or use SendWordField. Along each path the online
 * check comes first, then the fields are written at fixed offsets, then a converter chosen for
 * that layout runs over the buffer, and the send comes last. Offline, a call returns without
 * sending or reporting anything.
 */
#include "client/messages/house_messages.h"

#include "client/state/service_replies.h"
#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/state/player/player_records.h"

namespace {

constexpr unsigned kFlaggedSubCode = 100;
constexpr int kSearchTextSize = 64;

// Shared body of the five code 12 forms. Sub-codes 1, 4 and 5 pass 0 for u and v, so the payload
// stays 12 bytes long whichever form is sent.
void SendMsg12Form(unsigned subCode, int a, int b, int c, int byteArg, int u, int v) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(12);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U16(4, static_cast<unsigned>(c));
    writer.U8(6, subCode);
    writer.U8(7, static_cast<unsigned>(byteArg));
    writer.U16(8, static_cast<unsigned>(u));
    writer.U16(10, static_cast<unsigned>(v));
    // The converter works on the writer's own buffer, so it has to run after the last field is
    // written and before the send.
    ConvertClient12(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage12, 0);
}

// Six bytes of words are followed by the sub-code in byte 6. Byte 7 gets no value here but still
// counts in the length of 8.
void SendMsg14Form(unsigned subCode, int a, int b, int c) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U16(4, static_cast<unsigned>(c));
    writer.U8(6, subCode);
    ConvertClientWords0To4(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage14, 0);
}

void SendMsg13Form(unsigned subCode, int a, int b, int flag) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    // Just the low byte of flag is tested, so 256 counts as not set. Kind 2 gives 2 with a clear
    // flag and 102 with flag 1.
    writer.U8(4, subCode + ((flag & 0xFF) != 0 ? kFlaggedSubCode : 0u));
    ConvertClientWords0And2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage13, 0);
}

}  // namespace

void SendMsg12(int a, int b, int c, int byteArg) {
    SendMsg12Form(1, a, b, c, byteArg, 0, 0);
}

void SendWallDecoration(int slot, int house, int wall, int u, int v, int byteArg) {
    SendMsg12Form(2, slot, house, wall, byteArg, u, v);
}

void SendFloorDecoration(int slot, int house, int floor, int u, int v, int byteArg) {
    SendMsg12Form(3, slot, house, floor, byteArg, u, v);
}

// The drag value travels in the third word, where the decoration forms carry the wall or floor.
void SendLotItemPlacement(int slot, int lot, int dragValue) {
    SendMsg12Form(4, slot, lot, dragValue, 0, 0, 0);
}

void SendHookPointItem(int slot, int hookGroup, int hookIndex) {
    SendMsg12Form(5, slot, hookGroup, hookIndex, 0, 0, 0);
}

void SendMsg14(int a, int b, int c) {
    SendMsg14Form(1, a, b, c);
}

void SendMsg14Kind2(int a, int b, int c) {
    SendMsg14Form(2, a, b, c);
}

void SendMsg14Kind3(int a, int b, int c) {
    SendMsg14Form(3, a, b, c);
}

void SendMsg13(int a, int b, int flag) {
    SendMsg13Form(1, a, b, flag);
}

void SendMsg13Kind2(int a, int b, int flag) {
    SendMsg13Form(2, a, b, flag);
}

void SendMsg13Kind3(int a, int b, int flag) {
    SendMsg13Form(3, a, b, flag);
}

void SendMsg1(const std::uint16_t (&record)[kMsg1RecordWords]) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(22);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    for (int i = 0; i < kMsg1RecordWords; ++i) {
        // The session id takes bytes 0 and 1, so field i starts at 2 + 2 * i. The last one, i = 9,
        // starts at 20 and ends exactly at the payload length of 22.
        writer.U16(2 + 2 * i, record[i]);
    }
    ConvertClient1(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage1, 0);
}

// The payload order differs from the parameter order: the bytes a and b come first, and value
// follows as the word at offset 2.
void SendMsg6(int value, int a, int b) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U8(0, static_cast<unsigned>(a));
    writer.U8(1, static_cast<unsigned>(b));
    writer.U16(2, static_cast<unsigned>(value));
    ConvertClientWord2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage6, 0);
}

void SendMsg7(const std::uint8_t (&record)[kMsg7RecordSize], int value, int byteArg) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(20);
    writer.U8(0, static_cast<unsigned>(byteArg));
    writer.U16(2, static_cast<unsigned>(value));
    // The 16 record bytes fill offsets 4 to 19, the rest of the payload. Byte 1 is skipped so that
    // value sits at offset 2, where ConvertClientWord2 is applied.
    writer.Bytes(4, record, kMsg7RecordSize);
    ConvertClientWord2(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage7, 0);
}

// SendWordField makes the online check itself, so none is needed here. The word goes at offset 2
// of a 4-byte payload, which has to agree with the converter passed along.
void SendMsg3(int value) {
    SendWordField(ClientCode::HouseMessage3, 4, 2, value, ConvertClientWord2, 0xFFFF);
}

void SendMsg5(int value) {
    SendWordField(ClientCode::HouseMessage5, 4, 2, value, ConvertClientWord2, 0xFFFF);
}

void SendMsg24(int a, int b, int c) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U8(2, static_cast<unsigned>(b));
    writer.U8(3, static_cast<unsigned>(c));
    ConvertClientWord0(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::HouseMessage24, 0xFFFF);
}

void SendMerchantSearch(const char* text, const std::int32_t (&filters)[kMerchantSearchFilters], int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(124);
    writer.Text(0, kSearchTextSize, text);
    for (int i = 0; i < kMerchantSearchFilters; ++i) {
        // The 14 filters follow the 64-byte text: filter 0 is at 64 and filter 13 at 116, ending
        // just before the value byte at 120. Changing the text size or the filter count moves this
        // boundary, and the 120 and 124 below must follow.
        writer.U32(kSearchTextSize + 4 * i, static_cast<std::uint32_t>(filters[i]));
    }
    writer.U8(120, static_cast<unsigned>(value));
    ConvertClient17(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::MerchantSearch, 0);
}
