// The files the pre-game screens read, picked by the first byte of the input:
// 0 char.bin records, 1 names.dat, 2 realmdesc.txt sections, 3 loading.dat
// regions, 4 tips, 5 fig3descriptions.csv. Every text stays bounded and every
// lookup within its table, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/crt_rand.h"
#include "ui/pregame/creation/creation_choices.h"
#include "ui/pregame/creation/name_table.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/pregame/screens/realm_selection_screen.h"
#include "ui/pregame/slots/slot_file.h"
#include "ui/pregame/slots/slot_summary.h"

namespace {

void SlotRecords(const std::string& bytes) {
    // Only whole records are decoded. A tail shorter than kSlotFileRecordSize is left unread, so
    // the memcpy below stays inside the input.
    for (std::size_t at = 0; at + kSlotFileRecordSize <= bytes.size(); at += kSlotFileRecordSize) {
        std::uint8_t raw[kSlotFileRecordSize];
        std::memcpy(raw, bytes.data() + at, sizeof raw);
        CharacterSlotRecord record;
        DecodeSlotRecord(raw, record);
        if (std::strlen(record.name) > 19 || std::strlen(record.zoneName) > 31 || std::strlen(record.secondText) > 7)
            std::abort();
        const SlotSummary summary = BuildSlotSummary(record);
        // Unlike strlen, memchr stops at the end of the array, so a className without a terminator
        // aborts here instead of being read past its end.
        if (std::memchr(summary.className, '\0', sizeof summary.className) == nullptr) std::abort();
        std::uint8_t again[kSlotFileRecordSize];
        EncodeSlotRecord(record, again);
    }
}

void Names(const std::string& text) {
    static NameTable table;
    table.Read(text);
    // The generator is seeded again for each input, so the picks drawn from it repeat when the
    // same input is run again.
    CrtSrand(1);
    for (int block = 0; block < kNameBlocks; ++block) {
        for (int list = 0; list < kNameLists; ++list) {
            // A count equal to kNamesPerList is a full list and passes.
            if (table.counts[block][list] > kNamesPerList) std::abort();
        }
        if (RandomName(table, block).size() > 3 * (kNamePartSize - 1)) std::abort();
    }
}

void Sections(const std::string& text) {
    std::string holder;
    for (const char* section : {"RURORO", "DIZAZAZE", "ZAZIRED"}) {
        ReadSectionFromText(holder, text, section);
        if (holder.size() > 4999) std::abort();
    }
}

void Regions(const std::string& text) {
    // The region is kept between calls, so the bound below applies to whatever ReadLoadingRegion
    // leaves in it, whether or not the text has that number.
    static LoadingRegion region;
    for (const int number : {0, 1, 27, 999}) {
        ReadLoadingRegion(text, number, region);
        if (region.screens < 0 || region.screens > 99) std::abort();
    }
}

void Tips(const std::string& text) {
    std::string lines[2];
    const int count = SplitTip(text, lines);
    if (count < 0 || count > 2 || lines[0].size() > 160) std::abort();
}

void ChoiceNames(const std::string& text) {
    static ChoiceSets sets;
    sets.Read(text);
    // The loop ends at kChoiceSets + 1, so Count and Name are also called with set numbers past
    // the end.
    for (int set = 0; set <= kChoiceSets + 1; ++set) {
        for (int list = 0; list < kChoiceLists; ++list) {
            if (sets.Count(set, list) < 0) std::abort();
            // The count serves as the index, one past the last name; for an empty list that is
            // index 0.
            sets.Name(set, list, sets.Count(set, list));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // This must come before data[0] is read and before size - 1, which would wrap around for an
    // empty input.
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 8 gives 8 % 6 = 2 and goes to Sections.
    switch (data[0] % 6) {
        case 0: SlotRecords(rest); break;
        case 1: Names(rest); break;
        case 2: Sections(rest); break;
        case 3: Regions(rest); break;
        case 4: Tips(rest); break;
        default: ChoiceNames(rest); break;
    }
    return 0;
}
