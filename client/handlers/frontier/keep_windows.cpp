/*
 * Decodes frontier messages into interface calls: the upgrade, status and claim values pass
 * straight through and are not stored here. The siege store takes a longer path: its records are
 * read into a local array, copied into the shared Stores() tables, then turned into display lines.
 * ApplySiegeStoreForced edits the payload in place and hands it to ApplySiegeStore, so both
 * messages share one set of checks.
 */
#include "client/handlers/frontier/keep_windows.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/protocol/payload_reader.h"
#include "client/state/records/store_tables.h"
#include "game/state/records/record_accessors.h"
#include "ui/manager/calls/ifm_frontier.h"
#include "ui/manager/calls/ifm_highlight.h"

namespace {

constexpr int kKeepStatusWindow = 45;
constexpr int kKeepUpgradeWindow = 46;
constexpr int kSiegeStoreWindow = 47;

constexpr int kKeepUpgradeTextOffset = 7;
constexpr int kSiegeFlagsOffset = 6;
constexpr int kSiegeCountOffset = 9;
constexpr int kSiegeRecordsOffset = 12;
constexpr int kSiegeRecordSize = 16;  // before the name
constexpr std::uint16_t kForcedValueB = 255;

}  // namespace

void ApplyKeepUpgrade(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    char text[kKeepTextSize];
    // The text carries no length of its own: it is whatever follows the seven fixed bytes, so a
    // 20-byte payload has 13 bytes of it.
    reader.TextAt(kKeepUpgradeTextOffset, message.length - kKeepUpgradeTextOffset, text, sizeof text);
    IFM_SetKeepUpgrade(reader.U16At(0), reader.U8At(4), reader.U8At(5), reader.U8At(6), reader.U8At(3), text);
    IFM_ShowWindow(kKeepUpgradeWindow, 1);
}

void ApplyKeepStatus(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetKeepStatus(reader.U16At(0), reader.U8At(2), reader.U8At(3), reader.U8At(4), reader.U8At(5));
    IFM_ShowWindow(kKeepStatusWindow, 1);
}

void ApplyKeepClaim(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    // One byte packs two values, low half first: 0x52 gives 2, then 5.
    const int second = reader.U8At(1);
    IFM_SetKeepClaim(reader.U8At(0), second & 0xF, second >> 4, reader.U8At(2), reader.U8At(3), reader.U8At(4));
}

void ApplySiegeStore(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(kSiegeCountOffset);
    // Must come before the loop below, which writes count entries into an array of
    // kSiegeStoreSize.
    if (count > kSiegeStoreSize) {
        DebugLog("Siege store refused: %d entries\n", count);
        return;
    }
    // The whole store is read before any of it is kept.
    SiegeEntry read[kSiegeStoreSize];
    int at = kSiegeRecordsOffset;
    for (int n = 0; n < count; ++n) {
        // The name length is the last of the 16 fixed bytes, so it is read only once those are
        // known to be there. If they are not, the 0 makes the next test fail for the same record.
        // A name of 5 bytes makes a record of 21.
        const int nameLength = reader.Holds(at, kSiegeRecordSize) ? reader.U8At(at + 15) : 0;
        if (!reader.Holds(at, kSiegeRecordSize + nameLength)) {
            DebugLog("Siege store refused: entry %d runs past the payload\n", n);
            return;
        }
        SiegeEntry& entry = read[n];
        // The record's byte 0 is passed over; the values start at byte 1.
        for (int v = 0; v < 5; ++v) entry.values[v] = reader.U8At(at + 1 + v);
        entry.values[5] = reader.U8At(at + 6);
        entry.values[6] = reader.U16BigAt(at + 7);
        entry.price = static_cast<std::int32_t>(reader.U32BigAt(at + 9));
        entry.objectRow = StoreObjectRow(reader.U16BigAt(at + 13));
        reader.TextAt(at + 16, nameLength, entry.name, sizeof entry.name);
        at += kSiegeRecordSize + nameLength;
    }

    StoreTables& stores = Stores();
    stores.siegeHeader = SiegeStoreHeader{reader.U16At(0), reader.U16At(2), reader.U16At(4)};
    SiegeStoreLine lines[kSiegeStoreEntries];
    for (int n = 0; n < kSiegeStoreSize; ++n) {
        // Entries past count are blanked so that nothing of a longer, earlier store stays behind.
        // They get no display line, since the window is told count.
        stores.siege[n] = n < count ? read[n] : SiegeEntry{};
        if (n >= count) continue;
        SiegeStoreLine& line = lines[n];
        line.model = GetObjectModel(read[n].objectRow);
        line.price = read[n].price;
        std::copy(std::begin(read[n].values), std::end(read[n].values), line.values);
        std::copy(std::begin(read[n].name), std::end(read[n].name), line.name);
    }
    stores.siegeCount = count;
    const int flags[3] = {reader.U8At(kSiegeFlagsOffset), reader.U8At(kSiegeFlagsOffset + 1),
                          reader.U8At(kSiegeFlagsOffset + 2)};
    IFM_SetHookpointStore(lines, count, flags);
    IFM_ShowWindow(kSiegeStoreWindow, 1);
}

void ApplySiegeStoreForced(const ServerMessage& message) {
    for (int i = 0; i < 3; ++i) message.payload[kSiegeFlagsOffset + i] = 1;
    // Replaces the header's second value, which ApplySiegeStore reads at offset 2. The change
    // stays in the message's payload after the call.
    const std::uint16_t valueB = kForcedValueB;
    std::memcpy(message.payload + 2, &valueB, sizeof valueB);
    ApplySiegeStore(message);
}
