#pragma once

#include "ui/manager/records/champion_lines.h"

// The interface manager's flat call for the champion training tree.

void IFM_SetChampionTree(const ChampionLineSet& tree);

// What the stand-in interface layer received, for its callers' tests.
struct InterfaceChampionCalls {
    int trees = 0;
    ChampionLineSet tree;
};
InterfaceChampionCalls& RecordedInterfaceChampionCalls();
