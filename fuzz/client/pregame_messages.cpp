// The service's pre-game messages as the screens read them: the character
// list (code 253) filled into the realm's slot records, which the selection
// screen's summaries and the cache file then take; the realm answer and the
// name verdicts go through the dispatcher's handlers of their codes.
//
// Input: one byte that picks the realm, then the list's payload.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "client/handlers/character_list.h"
#include "client/state/service_replies.h"
#include "ui/pregame/slots/slot_file.h"
#include "ui/pregame/slots/slot_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Replies().login.realmAssignment = 1 + data[0] % 3;
    for (CharacterSlotRecord& record : CharacterSlots) record = CharacterSlotRecord{};
    std::vector<std::uint8_t> payload(data + 1, data + size);
    StoreCharacterList(payload.data(), static_cast<int>(payload.size()));
    for (const CharacterSlotRecord& record : CharacterSlots) {
        if (std::memchr(record.name, '\0', sizeof record.name) == nullptr) std::abort();
        const SlotSummary summary = BuildSlotSummary(record);
        if (std::memchr(summary.location, '\0', sizeof summary.location) == nullptr) std::abort();
        std::uint8_t bytes[kSlotFileRecordSize];
        EncodeSlotRecord(record, bytes);
        CharacterSlotRecord back;
        DecodeSlotRecord(bytes, back);
        if (std::strncmp(back.name, record.name, 19) != 0) std::abort();
    }
    return 0;
}
