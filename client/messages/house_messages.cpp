#include "client/messages/house_messages.h"

#include "client/dispatch/service_flags.h"
#include "client/messages/message_online.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/objects/player/player_records.h"

namespace {

constexpr unsigned kFlaggedSubCode = 100;
constexpr int kSearchTextSize = 64;

void SendWord2(int code, int value, int parameter) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U16(2, static_cast<unsigned>(value));
    ConvertClientWord2(writer.Data(), writer.Length());
    writer.SendTcp(code, parameter);
}

}  // namespace

void SendMsg12(int a, int b, int c, int subCode, int byteArg, int d, int e) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(12);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U16(4, static_cast<unsigned>(c));
    writer.U8(6, static_cast<unsigned>(subCode));
    writer.U8(7, static_cast<unsigned>(byteArg));
    writer.U16(8, static_cast<unsigned>(d));
    writer.U16(10, static_cast<unsigned>(e));
    ConvertClient12(writer.Data(), writer.Length());
    writer.SendTcp(12, 0);
}

void SendMsg14(int a, int b, int c, int subCode) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U16(4, static_cast<unsigned>(c));
    writer.U8(6, static_cast<unsigned>(subCode));
    ConvertClientWords0To4(writer.Data(), writer.Length());
    writer.SendTcp(14, 0);
}

void SendMsg13(int a, int b, int subCode, int flag) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U8(4, static_cast<unsigned>(subCode) + ((flag & 0xFF) != 0 ? kFlaggedSubCode : 0u));
    ConvertClientWords0And2(writer.Data(), writer.Length());
    writer.SendTcp(13, 0);
}

void SendMsg1(const std::uint16_t (&record)[kMsg1RecordWords]) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(22);
    writer.U16(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    for (int i = 0; i < kMsg1RecordWords; ++i) {
        writer.U16(2 + 2 * i, record[i]);
    }
    ConvertClient1(writer.Data(), writer.Length());
    writer.SendTcp(1, 0);
}

void SendMsg6(int value, int a, int b) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(4);
    writer.U8(0, static_cast<unsigned>(a));
    writer.U8(1, static_cast<unsigned>(b));
    writer.U16(2, static_cast<unsigned>(value));
    ConvertClientWord2(writer.Data(), writer.Length());
    writer.SendTcp(6, 0);
}

void SendMsg7(const std::uint8_t (&record)[kMsg7RecordSize], int value, int byteArg) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(20);
    writer.U8(0, static_cast<unsigned>(byteArg));
    writer.U16(2, static_cast<unsigned>(value));
    writer.Bytes(4, record, kMsg7RecordSize);
    ConvertClientWord2(writer.Data(), writer.Length());
    writer.SendTcp(7, 0);
}

void SendMsg3(int value) {
    SendWord2(3, value, 0xFFFF);
}

void SendMsg5(int value) {
    SendWord2(5, value, 0xFFFF);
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
    writer.SendTcp(24, 0xFFFF);
}

void SendMerchantSearch(const char* text, const std::int32_t (&filters)[kMerchantSearchFilters], int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(124);
    writer.Text(0, kSearchTextSize, text);
    for (int i = 0; i < kMerchantSearchFilters; ++i) {
        writer.U32(kSearchTextSize + 4 * i, static_cast<std::uint32_t>(filters[i]));
    }
    writer.U8(120, static_cast<unsigned>(value));
    ConvertClient17(writer.Data(), writer.Length());
    writer.SendTcp(17, 0);
}
