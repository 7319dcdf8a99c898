/*
 * Decodes the champion tree line by line into one static set, checking each number as it is read,
 * and hands the set to the interface once the last entry has passed. A refusal midway leaves a
 * partly filled set behind, but it never reaches the window, and the next call resets it first.
 * ReadEntry decodes a single entry, and the caller stores it at the position it reports.
 */
#include "client/handlers/lists/champion_tree.h"

#include "game/world/tables/record_icons.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/manager/calls/ifm_highlight.h"

namespace {

constexpr int kChampionTreeWindow = 57;
constexpr int kLinesOffset = 5;
constexpr int kSpellEntry = 3;
constexpr int kStyleEntry = 2;

// Group counters.
constexpr int kEntryCount = 0;
constexpr int kMarked = 1;
constexpr int kLineNumber = 2;

// Line numbers and positions count from 1, so 0 is refused; array slots are the number less 1.
bool InRange(int number, int count) { return number >= 1 && number <= count; }

bool ReadEntry(PayloadReader& reader, int line, ChampionLine& entry, int& position) {
    position = reader.U8();
    const int kind = reader.U8();
    const int raw = reader.U8() | (reader.U8() << 8);
    const int textLength = reader.U8();
    if (reader.Overrun() || !InRange(position, kChampionLinesPerGroup) || !reader.Holds(reader.Position(), textLength)) {
        return false;
    }
    entry.Reset();
    entry.text.assign(reinterpret_cast<const char*>(reader.BytesAt(reader.Position(), textLength)),
                      static_cast<std::size_t>(textLength));
    reader.Skip(textLength);
    entry.flag = reader.U8();
    const int prerequisites = reader.U8();
    // Checked before the loop, which would otherwise write past the extras.
    if (prerequisites > kChampionLineExtras) return false;
    for (int p = 0; p < prerequisites; ++p) entry.extras[static_cast<std::size_t>(p)] = reader.U8();
    entry.extraCount = static_cast<std::int16_t>(prerequisites);
    entry.numbers = {static_cast<std::int16_t>(line), static_cast<std::int16_t>(position), static_cast<std::int16_t>(kind)};
    // The amount keeps the number as sent, while the value below may become an icon.
    entry.amount = raw;
    entry.value = static_cast<std::int16_t>(kind == kSpellEntry   ? SpellRowIcon(raw)
                                            : kind == kStyleEntry ? StyleRowIcon(raw)
                                                                  : raw);
    entry.id = position - 1;
    // Asked a second time because the flag and the prerequisites are read after the first check.
    return !reader.Overrun();
}

}  // namespace

bool ApplyChampionTree(PayloadReader& reader) {
    static ChampionLineSet tree;
    tree.Reset();
    tree.counters[0] = reader.U8At(1);
    tree.counters[1] = reader.U8At(0);
    const int lines = reader.U8At(4);
    if (lines > kChampionGroupsPerSet) return false;
    tree.counters[2] = lines;
    reader.Seek(kLinesOffset);
    for (int l = 0; l < lines; ++l) {
        const int number = reader.U8();
        const int entries = reader.U8();
        if (reader.Overrun() || !InRange(number, kChampionGroupsPerSet) || entries > kChampionLinesPerGroup) return false;
        ChampionLineGroup& group = tree.groups[static_cast<std::size_t>(number - 1)];
        // Matters when a line number comes twice: the later line replaces the earlier one instead
        // of mixing with it.
        group.Reset();
        group.counters[kEntryCount] = entries;
        group.counters[kLineNumber] = number;
        for (int e = 0; e < entries; ++e) {
            ChampionLine entry;
            int position = 0;
            if (!ReadEntry(reader, number, entry, position)) return false;
            // Looks at the first entry sent, not at the lowest position. Entries at 2 and 3 fill
            // slots 1 and 2, leave slot 0 empty and set the mark.
            if (e == 0 && position != 1) group.counters[kMarked] = 1;
            group.lines[static_cast<std::size_t>(position - 1)] = std::move(entry);
        }
    }
    IFM_SetSubclassData(tree);
    IFM_ShowWindow(kChampionTreeWindow, 1);
    return true;
}
