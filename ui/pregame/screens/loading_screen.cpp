#include "ui/pregame/screens/loading_screen.h"

#include <cstdio>

#include "game/state/player/player_records.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/screens/model_race.h"

void Pregame_CreateLoadingScreen() {
    // provisional: the full version builds the loading screen with the region's picture and the loading bar
}

void Pregame_UpdateLoadingScreen(int) {
    // provisional: the full version draws the loading bar at the progress value
}

void Pregame_DestroyLoadingScreen() {
    // provisional: the full version destroys the loading screen
}

void LoadCharacterSlot(int slot) {
    // provisional: the full version also fills the stat table and the appearance bytes from the slot
    PlayerNameRecord* names = Player().name;
    if (slot < 0 || slot >= kCharacterSlots || names == nullptr || CharacterSlots[slot].name[0] == '\0') {
        return;
    }
    const CharacterSlotRecord& record = CharacterSlots[slot];
    std::snprintf(names->name, sizeof(names->name), "%.*s", static_cast<int>(sizeof(record.name)), record.name);
    if (PlayerState* player = Player().state) {
        player->modelRow = record.model;
        player->figureModel = FigureModelOf(record.model);
        player->sizeClass = record.modelValueA;
    }
}
