/*
 * Forwards the siege engine's title, timers, weapon and movement to whichever part shows them: the
 * data store, the manager or the siege window itself. A call whose target does not exist does
 * nothing.
 */
#include "ui/manager/calls/ifm_siege.h"

#include "ui/framework/core/ui_window_base.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/siege_display.h"
#include "ui/manager/data/store_access.h"

void IFM_SetSiegeTitle(const char* text)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore())
        SetStoreText(*pkStore, "siege_title", text != nullptr ? text : "");
}

void IFM_SetSiegeState(int milliseconds, int state)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSiegeState(milliseconds, state);
}

void IFM_SetSiegeEngine(int value, int engineType)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // The cast gives null for a missing window as well as for one of another type.
    if (auto* pkSiege = pkManager ? dynamic_cast<SiegeDisplay*>(pkManager->GetTemplateWindow(kWindowSiege)) : nullptr)
        pkSiege->SetSiegeWeapon(value, engineType);
}

void IFM_SetSiegeMoving(int moving, int hits)
{
    // Only the low byte counts: 0x100 means standing still, 0x101 moving.
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSiegeMoving((moving & 0xFF) != 0, hits);
}
