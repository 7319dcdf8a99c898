#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/manager/core/window_factory.h"
#include "ui/windows/frontier/realm_war_map_window.h"
#include "ui/windows/quickbar/quickbar_window.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.templateWindow = [](int iIndex, const WindowDef& kDef, UITemplateStore& kStore) {
        return MakeRealmWarMapWindow(iIndex, kDef, kStore);
    };
    // provisional: the full version also hands over the game's classes of the template-built windows (ChatWindow, CompassWindow, StatsIndexWindow and the others) and of the code-built windows (StatsWindow, TradeWindow, AlphaWindow, AmountChooserWindow, the house, merchant and help windows)
    SetWindowFactory(kFactory);
    ConnectRealmWarMapCalls();
}
