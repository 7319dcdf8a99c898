#include "ui/manager/calls/ifm_champion.h"

InterfaceChampionCalls& RecordedInterfaceChampionCalls() {
    static InterfaceChampionCalls calls;
    return calls;
}

void IFM_SetChampionTree(const ChampionLineSet& tree) {
    // provisional: the full version fills the champion subclass window's lines and prerequisites
    ++RecordedInterfaceChampionCalls().trees;
    RecordedInterfaceChampionCalls().tree = tree;
}
