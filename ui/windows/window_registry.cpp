#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/framework/core/grid_panel.h"
#include "ui/manager/core/window_factory.h"
#include "ui/windows/housing/housing_setup.h"
#include "ui/windows/housing/housing_windows.h"
#include "ui/windows/quickbar/quickbar_window.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.codeBuiltWindow = [](int iWindowIndex, UIImageElement* pkImage, UIFont*,
                                  IconSheetSet*) -> std::unique_ptr<GridPanel> {
        return CreateHousingWindow(iWindowIndex, pkImage);
    };
    // provisional: the full version also hands over the game's classes of the template-built windows (ChatWindow, CompassWindow, StatsIndexWindow and the others) and of the code-built windows (StatsWindow, TradeWindow, AlphaWindow, AmountChooserWindow, the merchant and help windows)
    SetWindowFactory(kFactory);
    InstallHousingHooks();
}
