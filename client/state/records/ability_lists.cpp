/*
 * Holds the one set of character lists and resets its tables in place, so references handed out
 * earlier stay valid.
 */
#include "client/state/records/ability_lists.h"

namespace {

CharacterLists gLists;

}  // namespace

CharacterLists& Lists() { return gLists; }

// The number indexes the array directly, so it must be 0 to 9.
AbilityList& ListEntries(int list) { return gLists.lists[static_cast<std::size_t>(list)]; }

// Also empties the trainer tables and forgets the last selection. The sheet values and the
// climbing, water and effect flags keep their values.
void ClearCharacterListTables() {
    CharacterLists& l = gLists;
    l.lists.fill(AbilityList{});
    l.abilityLines = AbilityLineTable{};
    l.spellLines = SkillLineTable{};
    l.styleLines = SkillLineTable{};
    l.sheetMap.fill(SheetMapEntry{});
    l.sheet = SheetLists{};
    l.trainers.fill(TrainerTable{});
    l.chosenPosition = 0;
    l.chosenKind = 0;
}
