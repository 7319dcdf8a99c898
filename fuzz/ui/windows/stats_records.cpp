/*
 * Runs one of five window readers on a record and aborts when a checked text has no terminator or
 * a checked count or slot leaves its range. Most cases pad or cut the record to the layout's size
 * first, because their readers get a bare pointer and no length. The two stats window cases each
 * keep one window for the whole process, so what an input leaves in it is still there for the next
 * input of that case. The other cases build their objects anew.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/state/records/item_record.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/character_info_lines.h"
#include "ui/windows/character/character_sheet.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/items/inventory_lines.h"
#include "ui/windows/small/effect_icon_grid.h"

namespace {

std::vector<std::uint8_t> Sized(const std::uint8_t* record, std::size_t length, std::size_t size) {
    // With a length of 10 and a size of 64, ten bytes are copied and 54 stay zero; a longer record
    // loses its tail.
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), record, std::min(length, size));
    return bytes;
}

void CheckLine(const char* text, std::size_t capacity) {
    // The search stops at the capacity, where strlen would run on past an unterminated field.
    if (std::memchr(text, '\0', capacity) == nullptr) std::abort();
}

}  // namespace

// The service's records that the stats, item and effect windows read: the
// first byte picks the item record of an inventory slot, the player record
// of the character sheet, the effect list, the stats window's list groups
// and group member records, or a backpack page; the rest is the record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t* record = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 5) {
    case 0: {
        ItemRecord item;
        std::memcpy(&item, record, std::min(length, sizeof item));
        // The slot is also the first byte of the item itself, so the two vary together, from 0 to
        // 255.
        const int slot = length > 0 ? record[0] : 0;
        InventoryLine line;
        WornLine(slot, item, line);
        CheckLine(line.text, sizeof line.text);
        // The remainder keeps the weapon slot within the weapon lines, while the active pair takes
        // the raw byte and can reach 255 and 256.
        WeaponLine(kWeaponFirst + slot % kWeaponLines, item, ActiveWeapons{slot, slot + 1}, line);
        CheckLine(line.text, sizeof line.text);
        QuiverLine(item, line);
        HorseLine(slot, item, line);
        StorageLine(item, line);
        if (line.count < 0) std::abort();
        ListOfSlot(slot, (slot & 1) != 0);
        break;
    }
    case 1: {
        const std::vector<std::uint8_t> sheet = Sized(record, length, kPlayerRecordSize);
        const CharacterSheetTexts texts = ReadCharacterSheetTexts(sheet.data());
        CharacterInfoList list;
        BuildCharacterInfoLines(texts, list);
        // Checked before the loop, which trusts the count as its bound into the lines.
        if (list.count < 5 || list.count > kCharacterInfoLines) std::abort();
        for (int i = 0; i < list.count; ++i) CheckLine(list.lines[i].text, sizeof list.lines[i].text);
        NamePlateTexts shown;
        UpdateNamePlateTexts(texts, shown);
        CheckLine(shown.title, sizeof shown.title);
        break;
    }
    case 2: {
        const std::vector<std::uint8_t> effects = Sized(record, length, kLineSize);
        EffectIconGrid grid(nullptr, nullptr);
        std::uint32_t now = 0;
        // The time overlaps the start of the effect bytes. It is copied because the record may not
        // be aligned, and it stays 0 below four bytes.
        if (length >= 4) std::memcpy(&now, record, 4);
        grid.SetEffects(effects.data(), now);
        // Unsigned, so it wraps: 0xFFFFFFFF + 1000 gives 999.
        grid.Expire(now + 1000);
        // The furthest step that still counts as forward in a signed 32-bit difference.
        grid.Expire(now + 0x7FFFFFFFu);
        break;
    }
    case 3: {
        static StatsWindow* window = new StatsWindow(nullptr, nullptr);
        const std::vector<std::uint8_t> lines = Sized(record, length, StatsWindow::kSecondListGroups * kLineSize);
        window->SetSecondList(lines.data());
        window->SetListGroups(lines.data());
        window->SetGroupMembers(lines.data(), 0);
        // High byte first: 1, 2 gives 258.
        const int position = length >= 2 ? record[0] << 8 | record[1] : 0;
        window->EntryNumberAt(position);
        // The values sought come from the block the window was just given, so a match is possible.
        window->FindEntry(RecordInt(lines.data(), 0), RecordInt(lines.data(), 4), RecordInt(lines.data(), 8));
        window->CountListRows();
        // The signed cast makes 0xFF page -1, so negative pages are tried as well.
        window->SetPage(length > 2 ? static_cast<std::int8_t>(record[2]) : 0);
        break;
    }
    case 4: {
        static StatsWindow* window = new StatsWindow(nullptr, nullptr);
        window->SetBackpackPage(length > 0 ? static_cast<std::int8_t>(record[0]) : 0);
        window->SetPage(StatsWindow::kPageInventory);
        window->Draw();
        // Each doll position must map to a slot from 0 to 79, whatever backpack page was set.
        for (int position = 0; position < kDollPositions; ++position)
            if (window->DollSlotAt(position) < 0 || window->DollSlotAt(position) > 79) std::abort();
        break;
    }
    }
    return 0;
}
