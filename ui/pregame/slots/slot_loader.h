#pragma once

#include <string>

#include "ui/pregame/screens/character_slots.h"

// What an offline run takes from "localmode.txt" [figure] when a slot has no
// name or model.
struct LocalModeFigure {
    std::string name = "NoName";
    int icon = 14;
};

// Copies a slot record into the local player: its name (or the local-mode
// name when it has none), its location and second texts, its stats, its figure model, size and appearance;
// a record without a model takes the local-mode figure, race 1, gender 0.
// Finishes with ApplyClassStats.
void LoadSlotIntoPlayer(const CharacterSlotRecord& record, const LocalModeFigure& local);
// A level below 1 becomes 1; stat 114 the class; each of stats 144-153 whose
// stat 134-143 is set takes the level.
void ApplyClassStats(int classId);
