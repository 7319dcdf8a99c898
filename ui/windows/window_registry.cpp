#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_window.h"
#include "ui/manager/core/window_factory.h"
#include "ui/windows/character/stats_window_classes.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/small/small_window_classes.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.templateWindow = [](int iIndex, const WindowDef& kDef, UITemplateStore& kStore) -> std::unique_ptr<UIWindow> {
        if (std::unique_ptr<UIWindow> spWindow = BuildStatsSubWindow(iIndex, kDef, kStore)) return spWindow;
        return BuildSmallGameWindow(iIndex, kDef, kStore);
    };
    kFactory.codeBuiltWindow = [](int iIndex, UIImageElement* pkImage, UIFont*, IconSheetSet*) -> std::unique_ptr<GridPanel> {
        if (std::unique_ptr<GridPanel> spPanel = BuildStatsPanel(iIndex, pkImage)) return spPanel;
        return BuildSmallPanel(iIndex, pkImage);
    };
    // provisional: the full version also hands over the game's classes of the template-built windows (ChatWindow, CompassWindow and the others) and of the code-built windows (TradeWindow, AlphaWindow, the house, merchant and help windows)
    SetWindowFactory(kFactory);
}
