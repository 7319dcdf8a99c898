#include "client/handlers/character_lists.h"

#include "client/handlers/lists/list_views.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/group_data.h"
#include "client/state/records/group_table.h"
#include "client/state/records/quest_journal.h"
#include "game/objects/player/player_selection.h"
#include "ui/windows/character/character_sheet.h"

void ResetCharacterLists() {
    GroupTable().fill(GroupMember{});
    ResetGroupData();
    FreeQuestJournalTexts();
    ClearEffectsDisplay();
    ClearCharacterListTables();
    Sheet().experienceMessages = 0;
    Sheet().experienceGained = 0;
    SetPlayerTarget(0);
}

void PruneDistantObjects(int) {
    // provisional: the full version removes the list entries of objects beyond the view range
}
