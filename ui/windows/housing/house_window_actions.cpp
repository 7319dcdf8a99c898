/*
 * Polls the selection records of six housing windows and passes each pending action number to
 * HandleHouseCommand, in the order the windows are listed.
 */
#include "ui/windows/housing/house_window_actions.h"

#include "ui/framework/core/grid_panel.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/house_commands.h"

void HandleHouseWindowActions()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    for (int iIndex : {kWindowHousingIntOptions, kWindowHousingExtOptions, kWindowHousingGarden,
                       kWindowHousingLevelPermissions, kWindowHousingPermissionsList, kWindowHousingIntRotation}) {
        SelectionRecord* pkRecord = pkManager->GetSelectionRecord(iIndex);
        if (!pkRecord || pkRecord->index == -1)
            continue;
        const int iAction = pkRecord->index;
        // Cleared before the command runs, so an index that the command itself stores in this
        // record survives for the next call.
        pkRecord->index = -1;
        HandleHouseCommand(iAction);
    }
}
