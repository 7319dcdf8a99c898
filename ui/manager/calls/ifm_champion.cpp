#include "ui/manager/calls/ifm_champion.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"

InterfaceChampionCalls& RecordedInterfaceChampionCalls() {
    static InterfaceChampionCalls calls;
    return calls;
}

void IFM_SetChampionTree(const ChampionLineSet& tree) {
    ++RecordedInterfaceChampionCalls().trees;
    RecordedInterfaceChampionCalls().tree = tree;
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* window = manager ? manager->GetTemplateWindow(kWindowSubclass) : nullptr;
    if (window && GetWindowFactory().championData) GetWindowFactory().championData(*window, tree);
}
