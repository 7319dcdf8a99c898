#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/store_writers.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

// The records the interface's writers read from outside: the first byte
// picks the character sheet record of the service, the chat buffers file or
// the skin settings text; the rest is the record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static InterfaceDataStore* store = [] {
        auto* made = new InterfaceDataStore;
        RegisterInterfaceValues(*made);
        return made;
    }();
    const std::uint8_t* record = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 3) {
        case 0: {
            std::vector<std::uint8_t> sheet(kCharacterSheetSize, 0);
            std::memcpy(sheet.data(), record, std::min<std::size_t>(length, sheet.size()));
            WriteCharacterSheet(*store, sheet.data(), 5);
            if (store->FindText("stats_name")->text.size() > 64) std::abort();
            break;
        }
        case 1: {
            std::FILE* file = fmemopen(const_cast<std::uint8_t*>(record), length, "r");
            if (file == nullptr) break;
            ReadChatBuffers(*store, file);
            std::fclose(file);
            break;
        }
        default: {
            MemoryStream text;
            text.InitCopy(record, static_cast<std::int32_t>(length));
            IniReader reader(text);
            for (const char* section : {"new-tradeskill", "old-stats", "new-tradewindow"}) {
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
