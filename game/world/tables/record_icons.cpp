#include "game/world/tables/record_icons.h"

#include "game/state/records/game_records.h"

int SpellRowIcon(int id) {
    // provisional: the full version reads the icon column of the spell row
    return id > 0 && id < kSpellRecords ? id : -1;
}

int StyleRowIcon(int id) {
    // provisional: the full version reads the icon column of the style row
    return id > 0 && id < kStyleRecords ? id : -1;
}
