/*
 * Empties champion line records from the top down: sets reset their groups, groups their lines,
 * and lines return to their default values.
 */
#include "ui/manager/records/champion_lines.h"

void ChampionLine::Reset() {
    *this = ChampionLine{};
}

void ChampionLineGroup::Reset() {
    counters.fill(0);
    for (ChampionLine& line : lines) {
        line.Reset();
    }
}

void ChampionLineSet::Reset() {
    counters.fill(0);
    for (ChampionLineGroup& group : groups) {
        group.Reset();
    }
}
