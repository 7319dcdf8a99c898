#include "ui/windows/character/character_sheet.h"

namespace {

CharacterSheet gSheet;
CharacterWindowCalls gCalls;

}  // namespace

CharacterSheet& Sheet() { return gSheet; }

void RefreshCharacterInfo() {
    // provisional: the full version rebuilds the lines of class, race, realm rank, titles and guild
    ++gCalls.infoRefreshes;
}

void RefreshStatsWindows() {
    // provisional: the full version redraws the stats windows from the sheet
    ++gCalls.statsRefreshes;
}

CharacterWindowCalls& RecordedCharacterWindowCalls() { return gCalls; }
