/*
 * Turns a stored character slot into the state of the local player. Texts go to the name record
 * and the figure to the player state, each only if the session has that record, while numbers go
 * through SetPlayerStat. Order matters towards the end: the local-mode figure replaces the race
 * and gender already set from the slot, and ApplyClassStats works on the level and stat rows
 * loaded before it.
 */
#include "ui/pregame/slots/slot_loader.h"

#include <cstdio>

#include "game/state/player/player_session.h"
#include "ui/pregame/screens/model_race.h"
#include "ui/pregame/slots/slot_appearance.h"

namespace {

enum PlayerStatNumber : int {
    kLevelStat = 0,
    kStat1 = 1,
    kStat3 = 3,
    kStatRow1 = 5,
    kStatRow2 = 15,
    kWideStatFirst = 25,
    kClassStat = 114,
    kStat120 = 120,
    kStatRow3 = 134,
    kStatRow4 = 144,
    kRaceStat = 155,
    kGenderStat = 156,
};

void SetStatRow(int first, const std::uint8_t* values, int count) {
    for (int i = 0; i < count; ++i) SetPlayerStat(first + i, values[i]);
}

}  // namespace

void ApplyClassStats(int classId) {
    if (GetPlayerStat(kLevelStat) < 1) SetPlayerStat(kLevelStat, 1);
    SetPlayerStat(kClassStat, classId);
    for (int k = 0; k < 10; ++k) {
        // At level 20 a non-zero stat 136 sets stat 146 to 20; if stat 136 is zero, stat 146 stays
        // as loaded.
        if (GetPlayerStat(kStatRow3 + k) != 0) SetPlayerStat(kStatRow4 + k, GetPlayerStat(kLevelStat));
    }
}

void LoadSlotIntoPlayer(const CharacterSlotRecord& record, const LocalModeFigure& local) {
    PlayerRecords& player = Session().records;
    if (player.name != nullptr) {
        std::snprintf(player.name->name, sizeof player.name->name, "%.19s",
                      record.name[0] != '\0' ? record.name : local.name.c_str());
        player.name->name[24] = '\0';
        // The precision stops the read at the end of zoneName even if the array holds no
        // terminator.
        std::snprintf(player.name->location, sizeof player.name->location, "%.*s",
                      static_cast<int>(sizeof record.zoneName), record.zoneName);
        std::snprintf(player.name->secondText, sizeof player.name->secondText, "%.*s",
                      static_cast<int>(sizeof record.secondText), record.secondText);
    }
    // Only eight values come from the record; the zeros behind them clear what an earlier
    // character left in the rest of the row.
    std::uint8_t row1[kStatRowLength] = {};
    for (int i = 0; i < 8; ++i) row1[i] = record.statBytes[i];
    SetStatRow(kStatRow1, row1, kStatRowLength);
    SetStatRow(kStatRow2, record.statRows[0], kStatRowLength);
    SetStatRow(kStatRow3, record.statRows[1], kStatRowLength);
    SetStatRow(kStatRow4, record.statRows[2], kStatRowLength);
    for (int i = 0; i < kWideStats; ++i) SetPlayerStat(kWideStatFirst + i, record.wideStats[i]);
    SetPlayerStat(kClassStat, record.classId);
    SetPlayerStat(kRaceStat, record.race);
    SetPlayerStat(kGenderStat, record.gender);
    SetPlayerStat(kLevelStat, record.level);
    SetPlayerStat(kStat1, record.value128);
    // One byte packs two stats: 0x35 gives 5 to stat 3 and 3 to stat 120.
    SetPlayerStat(kStat3, record.value122 & 0x0F);
    SetPlayerStat(kStat120, record.value122 >> 4);
    if (PlayerState* state = player.state) {
        state->sizeClass = record.modelValueA;
        for (int i = 0; i < kAppearanceB; ++i) state->appearance[i] = static_cast<std::uint8_t>(SlotAppearanceB(record, i));
        // class58 goes behind the seven B values, into appearance[7].
        state->appearance[kAppearanceB] = record.class58;
        for (int i = 0; i < kAppearanceA; ++i) state->moreAppearance[i] = static_cast<std::uint8_t>(SlotAppearanceA(record, i));
        if (record.model != 0) {
            state->modelRow = record.model;
            state->figureModel = FigureModelOf(record.model);
        } else {
            state->modelRow = local.icon;
            state->figureModel = FigureModelOf(local.icon);
            // This must follow the writes from the record above, or the slot's own race and gender
            // would win over the local-mode figure.
            SetPlayerStat(kRaceStat, 1);
            SetPlayerStat(kGenderStat, 0);
        }
    }
    ApplyClassStats(GetPlayerStat(kClassStat));
}
