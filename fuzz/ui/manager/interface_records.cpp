/*
 * Feeds one input to the interface data writers, with the first byte choosing the case and the
 * store from RecordStore as the target. The table cases pass the bytes through Sized first, asking
 * for the full size of the table, because the writers get a bare pointer without a byte length.
 * The chat and settings cases read a stream of the input's own length instead. Each case leaves
 * the switch by break, so the change marks are cleared at the end whichever one ran.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/ui/manager/record_input.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/sheet_list_writers.h"
#include "ui/manager/data/store_writers.h"
#include "ui/manager/records/record_layouts.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

// The records the interface's writers read from outside: the first byte
// picks the character sheet record of the service, the chat buffers file,
// the skin settings text or one of the list records (item records of the
// vault and the siege, lines of the spell and style tables, list records of
// the character sheet, the group finder's results); the rest is the record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    InterfaceDataStore* store = &RecordStore();
    const std::uint8_t* record = data + 1;
    const std::size_t length = size - 1;
    // The remainders 2 and 10 have no case of their own and go to the settings text: a first byte
    // of 13 gives 2 and lands in default.
    switch (data[0] % 11) {
        case 0: {
            const std::vector<std::uint8_t> sheet = Sized(record, length, kCharacterSheetSize);
            WriteCharacterSheet(*store, sheet.data(), 5);
            // A name of exactly 64 units passes; 65 stops the run.
            if (store->FindText("stats_name")->text.size() > 64) std::abort();
            break;
        }
        case 1: {
            // Mode "r" keeps the stream from writing to the input, which the cast would otherwise
            // allow. If no stream can be opened, break still reaches the clearing of the marks.
            std::FILE* file = fmemopen(const_cast<std::uint8_t*>(record), length, "r");
            if (file == nullptr) break;
            ReadChatBuffers(*store, file);
            std::fclose(file);
            break;
        }
        case 3: {
            // The count is the record's first byte, 0 to 255, and that byte is also part of the
            // first item, since record is not advanced. It is not compared with kVaultRecordsMax
            // here.
            const int count = length > 0 ? record[0] : 0;
            const std::vector<std::uint8_t> items = Sized(record, length, kVaultRecordsMax * kItemRecordSize);
            WriteVaultItems(*store, items.data(), count);
            break;
        }
        case 4: {
            const std::vector<std::uint8_t> items = Sized(record, length, kSiegeAmmoRecords * kItemRecordSize);
            WriteSiegeAmmo(*store, items.data());
            break;
        }
        case 5: {
            const std::vector<std::uint8_t> lines = Sized(record, length, kSpellLines * kLineSize);
            WriteLineTable(*store, "stats_spells", lines.data(), kSpellLines);
            // The same lines serve both tables, so kCombatStyleLines must not exceed kSpellLines,
            // for which the buffer was sized.
            WriteLineTable(*store, "stats_combat", lines.data(), kCombatStyleLines);
            break;
        }
        case 6: {
            const std::vector<std::uint8_t> records = Sized(record, length, kSpecializationRecords * kListRecordSize);
            WriteSpecializations(*store, records.data());
            break;
        }
        case 7: {
            const std::vector<std::uint8_t> records = Sized(record, length, kAbilityRecords * kListRecordSize);
            WriteAbilities(*store, records.data());
            break;
        }
        case 8: {
            const std::vector<std::uint8_t> records = Sized(record, length, kAdditionalInfoRecords * kListRecordSize);
            WriteTradeSkills(*store, records.data());
            WriteAdditionalInfo(*store, records.data());
            break;
        }
        case 9: {
            const int count = length > 0 ? record[0] : 0;
            const std::vector<std::uint8_t> results = Sized(record, length, kGroupResultsMax * kGroupResultSize);
            WriteGroupResults(*store, results.data(), count);
            break;
        }
        default: {
            MemoryStream text;
            text.InitCopy(record, static_cast<std::int32_t>(length));
            IniReader reader(text);
            for (const char* section : {"new-tradeskill", "old-stats", "new-tradewindow"}) {
                // The result is not checked, so the keys are asked for even when the text lacks
                // the section.
                reader.FindSection(section);
                int value = 0;
                for (const char* key : {"ScrollOffset", "ScrollTop", "ScrollHeight", "CheckBoxTop"})
                    reader.GetInt(key, &value, 0);
            }
            break;
        }
    }
    store->ClearChangeMarks();
    return 0;
}
