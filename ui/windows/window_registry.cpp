#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/community/community_window.h"
#include "ui/windows/help/help_window_factory.h"
#include "ui/windows/quickbar/quickbar_window.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.templateWindow = [](int iWindowIndex, const WindowDef& kDef,
                                 UITemplateStore& kStore) -> std::unique_ptr<UIWindow> {
        switch (iWindowIndex) {
        case kWindowCommunity: return std::make_unique<CommunityWindow>(kDef, kStore);
        case kWindowHelp: return BuildHelpTextWindow(kDef, kStore);
        default: return nullptr;
        }
    };
    kFactory.codeBuiltWindow = [](int iWindowIndex, UIImageElement* pkImage, UIFont*,
                                  IconSheetSet*) -> std::unique_ptr<GridPanel> {
        return BuildHelpPanel(iWindowIndex, pkImage);
    };
    ConnectHelpPanels();
    // provisional: the full version also hands over the game's classes of the template-built windows (ChatWindow, CompassWindow, StatsIndexWindow and the others) and of the code-built windows (StatsWindow, TradeWindow, AlphaWindow, AmountChooserWindow, the house and merchant windows)
    SetWindowFactory(kFactory);
}
