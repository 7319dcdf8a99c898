#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/core/window_factory.h"
#include "ui/windows/clock/game_clock.h"
#include "ui/windows/options/champion_subclass_window.h"
#include "ui/windows/options/options_windows.h"
#include "ui/windows/quickbar/quickbar_window.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.templateWindow = BuildOptionsWindow;
    kFactory.championData = SetChampionWindowData;
    kFactory.clock = [](InterfaceDataStore& kStore) -> std::unique_ptr<InterfaceFrameValue> {
        const ManagerHooks& kHooks = GetManagerHooks();
        return std::make_unique<GameClock>(*kStore.AddText("time_of_day"), kHooks.languageCode ? kHooks.languageCode() : 0);
    };
    // provisional: the full version also hands over the game's classes of the template-built windows (ChatWindow, CompassWindow, StatsIndexWindow and the others) and of the code-built windows (StatsWindow, TradeWindow, AlphaWindow, AmountChooserWindow, the house, merchant and help windows)
    SetWindowFactory(kFactory);
}
