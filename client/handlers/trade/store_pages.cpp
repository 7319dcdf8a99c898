/*
 * Receives store pages and market results, keeps them in the store tables and turns them into
 * window lines. A store page is parsed into locals, replaces its page in the table and is then
 * shown by one or both of two builders, chosen by the store kind. The builders read the table, not
 * the message, so a page must be stored before they run. Market rows are also parsed first and
 * stored, but their window gets a separate list packed down to the used rows.
 */
#include "client/handlers/trade/store_pages.h"

#include <cstdio>
#include <cstring>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/messages/item_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/records/store_tables.h"
#include "game/state/player/player_session.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "ui/framework/core/money_text.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_store.h"
#include "util/string_table.h"

namespace {

// Store kinds of code 23.
constexpr int kBountyStore = 1;
constexpr int kCountedStore = 2;
constexpr int kHouseMaterialsStore = 4;
constexpr int kGardenStore = 7;
constexpr int kSecondHouseStore = 11;
constexpr int kHouseBountyStore = 12;
constexpr int kGuildBountyStore = 13;

// Window kinds.
constexpr int kMerchantWindow = 5;
constexpr int kHouseMaterialsWindow = 29;
constexpr int kSecondHouseWindow = 30;
constexpr int kGardenWindow = 31;
constexpr int kPlayerMerchantWindow = 38;
constexpr int kNoResultsWindow = 40;
constexpr int kMarketWindow = 41;

constexpr int kStoreHeaderSize = 4;
constexpr int kStoreRecordSize = 16;  // before the name
constexpr int kMarketHeaderSize = 4;
constexpr int kMarketRecordSize = 26;  // before the name
constexpr int kNoMarketResults = 255;
constexpr int kColouredItem = 49;
constexpr int kMerchantValue = 6;    // value 7
constexpr int kHouseStoreValue = 4;  // value 5

struct StoreTitle {
    int kind;
    const char* text;
    std::uint16_t id;
};

// Kinds without an entry, such as 2 and 11, get their title from the current target or the general
// text instead.
constexpr StoreTitle kStoreTitles[] = {
    {1, "Bounty Store", 857},           {3, "House Store", 1164},          {4, "House Materials Store", 1165},
    {5, "House Merchant Store", 1166},  {6, "House Decoration Store", 1167}, {7, "House Garden Store", 1168},
    {8, "House Vault Store", 1169},     {9, "House Tools Store", 1170},    {10, "House Bindstone Store", 1171},
    {12, "House Bounty Store", 1300},   {13, "House Guild Bounty Store", 1301},
};

// A name led by its length byte at offset; false when it runs past the
// payload or past the field.
bool ReadName(PayloadReader& reader, int offset, char (&name)[kStoreNameSize], bool cut) {
    // Without cut, a name that would leave no room for the closing zero is refused; with cut, it
    // is shortened to the field instead.
    if (!cut && reader.U8At(offset) >= kStoreNameSize) return false;
    return reader.ShortTextAt(offset, name, sizeof name) >= 0;
}

void RefuseStorePage(const char* why) { DebugLog("Store page refused: %s\n", why); }

void PriceText(int kind, std::int32_t price, char* text, std::size_t size) {
    // Emptied first so that the text is terminated before the money branch formats it and perhaps
    // appends to it.
    text[0] = '\0';
    if (kind == kBountyStore || kind == kHouseBountyStore) {
        std::snprintf(text, size, GetGameText("%d bp", 910), price);
    } else if (kind == kGuildBountyStore) {
        std::snprintf(text, size, GetGameText("%d gbp", 1163), price);
    } else if (kind == kCountedStore) {
        // A counted store shows a price of 25 as "25 x".
        std::snprintf(text, size, "%d x", price);
    } else {
        FormatMoneyText(text, size, price);
        // The word is added behind whatever the money formatter wrote for 0, within the room that
        // is left.
        if (price == 0) std::strncat(text, "FREE", size - std::strlen(text) - 1);
    }
}

void StoreTitleText(int kind, char* title, std::size_t size) {
    // The fixed titles come first, then the name of the current target, and the general text when
    // nothing is targeted.
    for (const StoreTitle& entry : kStoreTitles) {
        if (entry.kind == kind) {
            std::snprintf(title, size, "%s", GetGameText(entry.text, entry.id));
            return;
        }
    }
    const std::int32_t target = Session().selection.currentTarget;
    if (target != 0) {
        char name[64];
        GetGameObjectName(kObjectName, target, name, sizeof name);
        // The name goes through "%s", so a percent sign in it is printed and not taken as a
        // format.
        std::snprintf(title, size, "%s", name);
    } else {
        std::snprintf(title, size, "%s", GetGameText("Items To Buy", 268));
    }
}

// Does no range check, so callers must keep the page between 0 and kStorePages - 1. Pages lie one
// after another in a single array.
const StoreEntry* PageEntries(int page) { return Stores().store + page * kStoreEntriesPerPage; }

// The lines of a page: "name [price]" by the price text, with the model of
// the object row and the entry's value (0-based index) beside them.
template <class PriceTextOf>
StorePageLines PageLines(int page, int valueIndex, PriceTextOf&& priceText) {
    StorePageLines lines;
    const StoreEntry* entries = PageEntries(page);
    for (int i = 0; i < kStorePageLines; ++i) {
        const StoreEntry& entry = entries[i];
        StoreLine& line = lines.lines[i];
        // An unused entry leaves its line at the default. Line i belongs to entry i, so a gap in
        // the page stays a gap in the window and the later lines keep their places.
        if (!entry.used) continue;
        char price[64];
        priceText(entry.price, price, sizeof price);
        std::snprintf(line.text, sizeof line.text, "%s [%s]", entry.name, price);
        line.model = GetObjectModel(entry.objectRow);
        line.value = entry.values[valueIndex];
        line.price = entry.price;
    }
    return lines;
}

}  // namespace

// Needs nothing but the stored table and the kind, so it can draw any stored page again without a
// new message. A page out of range is ignored.
void BuildMerchantPage(int kind, int page) {
    if (page < 0 || page >= kStorePages) return;
    const StorePageLines lines = PageLines(page, kMerchantValue, [kind](std::int32_t price, char* text, std::size_t size) {
        PriceText(kind, price, text, size);
    });
    char title[kStoreLineSize];
    StoreTitleText(kind, title, sizeof title);
    IFM_SetStorePage(kMerchantWindow, title, lines, page, StorePageCount());
}

// Differs from the merchant page in passing an empty title, showing another of the entry's values
// and writing prices as plain money, with no FREE for 0.
void BuildHouseStorePage(int window, int page) {
    if (page < 0 || page >= kStorePages) return;
    const StorePageLines lines = PageLines(page, kHouseStoreValue, [](std::int32_t price, char* text, std::size_t size) {
        text[0] = '\0';
        FormatMoneyText(text, size, price);
    });
    IFM_SetStorePage(window, "", lines, page, StorePageCount());
}

// The item number counts through all pages: entry 3 of page 2 is 2 * kStoreEntriesPerPage + 3.
// Numbers outside the table, unused entries and entries whose value at index 6 isn't 0 are turned
// down.
bool CanUseMerchantItem(int item) {
    if (item < 0 || item >= kStorePages * kStoreEntriesPerPage) return false;
    const StoreEntry& entry = Stores().store[item];
    return entry.used && entry.values[kMerchantValue] == 0;
}

// Counts up to the last page with a used entry, so empty pages in between are included: with pages
// 0 and 3 in use the result is 4. An empty store still has one page.
int StorePageCount() {
    int pages = 1;
    for (int page = 0; page < kStorePages; ++page) {
        const StoreEntry* entries = PageEntries(page);
        for (int i = 0; i < kStoreEntriesPerPage; ++i) {
            if (entries[i].used) pages = page + 1;
        }
    }
    return pages;
}

void ApplyStorePage(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    const int kind = reader.U8At(1);
    const int page = reader.U8At(2);
    // The page and the count come from single bytes and can't be negative, so the upper bounds are
    // enough to protect the table and the local arrays.
    if (page >= kStorePages) return RefuseStorePage("page out of range");
    if (count > kStoreEntriesPerPage) return RefuseStorePage("more entries than a page holds");

    // The whole page is read before any of it is kept.
    StoreEntry read[kStoreEntriesPerPage];
    int indices[kStoreEntriesPerPage];
    int at = kStoreHeaderSize;
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(at, kStoreRecordSize)) return RefuseStorePage("entry past the payload");
        StoreEntry& entry = read[n];
        indices[n] = reader.U8At(at);
        if (indices[n] >= kStoreEntriesPerPage) return RefuseStorePage("entry index out of range");
        for (int v = 0; v < 5; ++v) entry.values[v] = reader.U8At(at + 1 + v);
        // On the wire, index 6 comes before the 16-bit index 5, the reverse of their order in the
        // array. Index 6 is the value that CanUseMerchantItem tests.
        entry.values[6] = reader.U8At(at + 6);
        entry.values[5] = reader.U16BigAt(at + 7);
        entry.price = static_cast<std::int32_t>(reader.U32BigAt(at + 9));
        entry.objectRow = StoreObjectRow(reader.U16BigAt(at + 13));
        if (!ReadName(reader, at + 15, entry.name, false)) return RefuseStorePage("name past the payload or too long");
        entry.used = true;
        // The name's length byte is the last of the 16 fixed bytes, so an entry with a
        // 10-character name takes 26 bytes.
        at += kStoreRecordSize + reader.U8At(at + 15);
    }

    StoreEntry* entries = Stores().store + page * kStoreEntriesPerPage;
    // The whole page is emptied, so entries the message doesn't name disappear, while other pages
    // stay stored. If an index comes twice, the later entry is kept.
    for (int i = 0; i < kStoreEntriesPerPage; ++i) entries[i] = StoreEntry{};
    for (int n = 0; n < count; ++n) entries[indices[n]] = read[n];

    if (kind == kHouseMaterialsStore) {
        BuildHouseStorePage(kHouseMaterialsWindow, page);
        IFM_ShowWindow(kHouseMaterialsWindow, 1);
    } else if (kind == kSecondHouseStore) {
        BuildHouseStorePage(kSecondHouseWindow, page);
        IFM_ShowWindow(kSecondHouseWindow, 1);
    } else {
        BuildMerchantPage(kind, page);
        IFM_ShowWindow(kMerchantWindow, 1);
        // This kind opens two windows from the same stored page: the merchant window above and the
        // garden window here.
        if (kind == kGardenStore) {
            BuildHouseStorePage(kGardenWindow, page);
            IFM_ShowWindow(kGardenWindow, 1);
        }
    }
    IFM_RefreshItemLists();
    IFM_SetSelectMode(1);
    Stores().storeOpen = 1;
}

void ApplyMarketResults(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    // Tested before the row limit, because 255 is a signal here and not a count; the limit would
    // refuse it.
    if (count == kNoMarketResults) {
        // The selection is cleared and the message sent only if the player merchant window was
        // really open; the no-results window is shown either way.
        if (IFM_IsWindowShown(kPlayerMerchantWindow)) {
            IFM_ShowWindow(kPlayerMerchantWindow, 0);
            IFM_ClearMerchantSelection();
            SendMsg29();
        }
        IFM_ShowWindow(kNoResultsWindow, 1);
        return;
    }
    if (count > kMarketRows) return RefuseStorePage("more market rows than a page holds");
    const int first = reader.U8At(3);

    MarketEntry read[kMarketRows];
    int at = kMarketHeaderSize;
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(at, kMarketRecordSize)) return RefuseStorePage("market row past the payload");
        const int index = reader.U8At(at);
        if (index >= kMarketRows) return RefuseStorePage("market row index out of range");
        // Rows go straight to their index, not in order of arrival as in ApplyStorePage, so the
        // loop below meets them in index order.
        MarketEntry& entry = read[index];
        // An index may come twice; the reset keeps leftovers of the earlier row out of the later
        // one.
        entry = MarketEntry{};
        for (int v = 0; v < 5; ++v) entry.values[v] = reader.U8At(at + 1 + v);
        entry.values[10] = reader.U8At(at + 6);
        entry.values[5] = reader.U16BigAt(at + 7);
        // Indices 6 to 9 follow the 16-bit value at bytes 9 to 12, and index 10 was already read
        // from byte 6.
        for (int v = 0; v < 4; ++v) entry.values[6 + v] = reader.U8At(at + 9 + v);
        entry.objectRow = StoreObjectRow(reader.U16BigAt(at + 13));
        entry.valueA = reader.U16BigAt(at + 15);
        entry.valueB = reader.U16BigAt(at + 17);
        entry.values[11] = reader.U16BigAt(at + 19);
        entry.price = static_cast<std::int32_t>(reader.U32BigAt(at + 21));
        if (!ReadName(reader, at + 25, entry.name, true)) return RefuseStorePage("market name past the payload");
        entry.used = true;
        // Steps over the full length on the wire, even when the name was cut to fit its field;
        // otherwise the next row would be read from the middle of this name.
        at += kMarketRecordSize + reader.U8At(at + 25);
    }

    MarketRowView rows[kMarketRows];
    int shown = 0;
    for (int i = 0; i < kMarketRows; ++i) {
        // Unused rows are stored too, so results of an earlier search don't linger in the table.
        const MarketEntry& entry = Stores().market[i] = read[i];
        if (!entry.used) continue;
        MarketRowView& row = rows[shown++];
        // The list is packed but the number keeps the row's place: with first at 20 and rows 0 and
        // 3 in use, the two entries are numbered 20 and 23.
        row.number = first + i;
        // The size is that of the target field, so the entry's field must be at least as large;
        // the same holds for the values below.
        std::memcpy(row.name, entry.name, sizeof row.name);
        row.model = GetObjectModel(entry.objectRow);
        row.price = entry.price;
        std::memcpy(row.values, entry.values, sizeof row.values);
        row.valueA = entry.valueA;
        row.valueB = entry.valueB;
        if (entry.values[4] == kColouredItem) {
            row.hasColours = true;
            // Four colours are packed into two values, two to a byte with the upper half first. A
            // third value of 0x3A gives 3 and 10 as the first two colours, and the second value
            // gives the last two.
            const int third = entry.values[2], second = entry.values[1];
            row.colours[0] = static_cast<std::uint8_t>(third >> 4);
            row.colours[1] = static_cast<std::uint8_t>(third & 0xF);
            row.colours[2] = static_cast<std::uint8_t>(second >> 4);
            row.colours[3] = static_cast<std::uint8_t>(second & 0xF);
        }
    }
    IFM_SetMarketRows(rows, shown);
    IFM_ShowWindow(kMarketWindow, 1);
}
