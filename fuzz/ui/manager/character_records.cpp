#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/ui/manager/record_input.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/character_writers.h"

namespace {

constexpr std::size_t kUseRecordSize = 252;

}  // namespace

// The records of the group page, the concentration list, the mini info use
// list and the pet window: the first byte picks the writer (and, for the
// group and the pet, its mode values), the rest is the record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    InterfaceDataStore* store = &RecordStore();
    const std::uint8_t* record = data + 1;
    const std::size_t length = size - 1;
    const int mode = static_cast<std::int8_t>(data[0]) >> 2;
    switch (data[0] % 4) {
        case 0: {
            const std::vector<std::uint8_t> members = Sized(record, length, kGroupSlots * kGroupMemberRecordBytes);
            WriteGroupMembers(*store, members.data(), mode);
            for (int m = 0; m < kGroupSlots; ++m)
                if (store->FindText("group_name" + std::to_string(m))->text.size() > kGroupMemberNameBytes) std::abort();
            break;
        }
        case 1: {
            const std::vector<std::uint8_t> effects = Sized(record, length, kConcentrationEntries * kEffectRecordSize);
            WriteConcentrationList(*store, effects.data());
            WritePetEffects(*store, effects.data());
            break;
        }
        case 2: {
            const std::vector<std::uint8_t> use = Sized(record, length, kUseRecordSize);
            WriteMiniInfoUseList(*store, use.data());
            break;
        }
        default: {
            // A title is a C text: its last byte stays the terminator.
            const std::vector<std::uint8_t> title = Sized(record, std::min<std::size_t>(length, kPetNameSize), kPetNameSize + 1);
            WritePetWindow(*store, reinterpret_cast<const char*>(title.data()), mode, mode / 4);
            break;
        }
    }
    store->ClearChangeMarks();
    return 0;
}
