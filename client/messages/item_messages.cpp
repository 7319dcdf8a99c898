/*
 * Builds the item, trade, store and door messages and sends them over TCP. The file-local helpers
 * write layouts that several messages share and make no online check, so the public senders do
 * that before calling them. Multi-byte fields reach the payload in one of two ways: written
 * plainly and then passed through a converter, or written with the Big calls and sent without one.
 * The two must not be mixed for the same field. Siege purchases also depend on the store header
 * held in Stores().
 */
#include "client/messages/item_messages.h"

#include "client/state/records/store_tables.h"
#include "client/state/service_replies.h"
#include "client/messages/message_online.h"
#include "client/messages/message_sends.h"
#include "client/protocol/message_writer.h"
#include "client/protocol/payload_converters.h"
#include "game/state/player/player_records.h"
#include "game/world/zones/zone_proxies.h"

// Keeps the b of the latest SendMsg111 call made while online; an offline call leaves the earlier
// value in place.
std::int32_t LastMsg111Value = 0;

namespace {

enum TradeStep : unsigned { kTradeCancel = 0, kTradeUpdate = 1, kTradeAccept = 2 };

// Ids carry their region in the digits above the last six, so dividing by this unit gives the
// region and the remainder gives the number within it.
constexpr std::int32_t kRegionUnit = 1000000;
constexpr int kFirstUnproxiedRegion = 700;
constexpr int kLastUnproxiedRegion = 799;
// Value B of a siege store that code 229 opened.
constexpr unsigned kForcedStoreKind = 255;

void SendFourWords(ClientCode code, int a, int b, int c, int d, int parameter) {
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(a));
    writer.U16(2, static_cast<unsigned>(b));
    writer.U16(4, static_cast<unsigned>(c));
    writer.U16(6, static_cast<unsigned>(d));
    ConvertClientWords0To6(writer.Data(), writer.Length());
    writer.SendTcp(code, parameter);
}

// The two words sit behind eight bytes that get no value here. The length of 12 and the converter
// still cover those bytes.
void SendMsg124Words(unsigned word8, unsigned word10) {
    MessageWriter writer(12);
    writer.U16(8, word8);
    writer.U16(10, word10);
    ConvertClientTwoLongsTwoWords(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::ItemMessage124, 0);
}

void SendIdAndValue(ClientCode code, std::int32_t id, int value) {
    MessageWriter writer(8);
    // The id is written big-endian at once, which is why no converter runs before the send.
    writer.U32Big(0, static_cast<std::uint32_t>(id));
    writer.U8(4, static_cast<unsigned>(value));
    writer.SendTcp(code, 0xFFFF);
}

}  // namespace

void SendMoveItem(int from, int to, int count) {
    if (MessagesOnline()) {
        SendFourWords(ClientCode::MoveItem, GetPlayerStat(kSessionIdStat), from, to, count, 0);
    }
}

void SendMsg26(int a, std::int32_t b) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U8(0, static_cast<unsigned>(a));
    writer.U32Big(4, static_cast<std::uint32_t>(b));
    writer.SendTcp(ClientCode::ItemMessage26, 0);
}

void SendMsg28() {
    SendByteFields(ClientCode::ItemMessage28, 4, {}, 0);
}

void SendMsg29() {
    SendByteFields(ClientCode::TradeWindowClosed, 4, {}, 0);
}

void SendTradeUpdate(const std::int32_t (&counts)[kTradeCounts], const std::int32_t (&items)[kTradeItems], int a,
                     int b) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(28);
    writer.U8(0, kTradeUpdate);
    writer.U8(1, static_cast<unsigned>(a));
    writer.U8(2, static_cast<unsigned>(b));
    for (int i = 0; i < kTradeCounts; ++i) {
        // Negative counts are sent as 0, and positive ones keep their low byte, so 300 goes out as
        // 44. The ten counts fill offsets 4 to 13.
        writer.U8(4 + i, counts[i] > 0 ? static_cast<unsigned>(counts[i]) & 0xFF : 0u);
    }
    for (int i = 0; i < kTradeItems; ++i) {
        // The items start at 16, leaving bytes 14 and 15 unused, and the sixth ends at the payload
        // length of 28.
        writer.U16(16 + 2 * i, static_cast<unsigned>(items[i]) & 0xFFFF);
    }
    ConvertClient235(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::Trade, 0);
}

// Accept and cancel use the same code and the same 28-byte length as an update. The step in byte 0
// tells them apart.
void SendTradeAccept() {
    SendByteFields(ClientCode::Trade, 28, {kTradeAccept}, 0);
}

void SendTradeCancel() {
    SendByteFields(ClientCode::Trade, 28, {kTradeCancel}, 0);
}

void SendMsg111(int a, int b, int c, int d) {
    if (MessagesOnline()) {
        LastMsg111Value = b;
        SendFourWords(ClientCode::ItemMessage111, a, b, c, d, 0);
    }
}

void SendMsg124Values(int a, int b, int c) {
    if (MessagesOnline()) {
        // Each word packs two values. With a = 2, b = 3 and c = 5, the first is 3 * 256 + 1 = 769
        // and the second 5 + 2 * 256 = 517. A c above 255 would carry into the part that holds a.
        SendMsg124Words(static_cast<unsigned>(b * 256 + 1), static_cast<unsigned>(c + a * 256));
    }
}

void SendMsg124(int index, int kind) {
    if (MessagesOnline()) {
        // Kind 1 shifts the index by 100, so index 5 is sent as 105; other kinds send it
        // unchanged. The first word is 0 here, while SendMsg124Values always puts 1 in its low
        // byte.
        SendMsg124Words(0, static_cast<unsigned>(kind == 1 ? index + 100 : index));
    }
}

// The parameters are not in payload order: b, c and d form the three leading words, then a and e
// follow as bytes 6 and 7.
void SendMsg130(int a, int b, int c, int d, int e) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    writer.U16(0, static_cast<unsigned>(b));
    writer.U16(2, static_cast<unsigned>(c));
    writer.U16(4, static_cast<unsigned>(d));
    writer.U8(6, static_cast<unsigned>(a));
    writer.U8(7, static_cast<unsigned>(e));
    ConvertClientWords0To4(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::ItemMessage130, 0xFFFF);
}

void SendMsg130Short(int e) {
    SendMsg130(25, 0, 0, 0, e);
}

void SendMsg79(int a, int b, int c, int d) {
    if (MessagesOnline()) {
        SendFourWords(ClientCode::ItemMessage79, a, b, c, d, 0xFFFF);
    }
}

void SendMsg128(int value) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(8);
    // Both words are written big-endian directly, at offsets 0 and 4, so this message needs no
    // converter.
    writer.U16Big(0, static_cast<unsigned>(GetPlayerStat(kSessionIdStat)));
    writer.U16Big(4, static_cast<unsigned>(value));
    writer.SendTcp(ClientCode::ItemMessage128, 0);
}

void SendMsg228(std::int32_t a, int b, int c, int d, int e) {
    if (!MessagesOnline()) {
        return;
    }
    MessageWriter writer(16);
    writer.U32(0, static_cast<std::uint32_t>(a));
    // The word c comes before the byte b in the payload. SendMsg100 relies on this order when it
    // passes its own a and b.
    writer.U16(4, static_cast<unsigned>(c));
    writer.U8(6, static_cast<unsigned>(b));
    writer.U8(7, static_cast<unsigned>(d));
    writer.U8(8, static_cast<unsigned>(e));
    ConvertClient228(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::ItemMessage228, 0);
}

void SendMsg100(int a, int b) {
    if (!MessagesOnline()) {
        return;
    }
    const SiegeStoreHeader& header = Stores().siegeHeader;
    // This test comes before any payload is built because such a store uses another code and
    // layout. In SendMsg228 the a given here lands in byte 6 and b in the word at offset 4.
    if (header.valueB == kForcedStoreKind) {
        SendMsg228(header.valueA, a, b, 0, 0);
        return;
    }
    MessageWriter writer(12);
    writer.U16(0, header.valueA);
    writer.U16(2, header.valueB);
    writer.U16(4, header.valueC);
    writer.U16(6, static_cast<unsigned>(b));
    writer.U8(8, static_cast<unsigned>(a));
    ConvertClientWords0To6(writer.Data(), writer.Length());
    writer.SendTcp(ClientCode::SiegeStorePurchase, 0);
}

void SendMsg153(std::int32_t id, int value) {
    if (!MessagesOnline()) {
        return;
    }
    const std::int32_t region = id / kRegionUnit;
    if (region < kFirstUnproxiedRegion || region > kLastUnproxiedRegion) {
        if (const int proxy = WldGetProxyZone(region); proxy != 0) {
            // Only the region part is exchanged. For id 12000345 the region is 12 and the rest
            // 345, so a proxy zone of 5 gives 5000345. A proxy of 0 means there is no replacement,
            // and the id goes out as it came.
            id = proxy * kRegionUnit + id % kRegionUnit;
        }
    }
    SendIdAndValue(ClientCode::DoorMessage153, id, value);
}

// Shares the layout of SendMsg153 but sends the id without looking up a proxy zone.
void SendMsg11(std::int32_t id, int value) {
    if (MessagesOnline()) {
        SendIdAndValue(ClientCode::ObjectMessage11, id, value);
    }
}
