#include "ui/windows/window_registry.h"

#include <memory>

#include "ui/framework/core/interface_host.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/windows/quickbar/quickbar_window.h"

void RegisterGameWindows()
{
    WindowFactory kFactory = GetWindowFactory();
    kFactory.quickbar = [](int iBar, IconSheetSet* pkIcons) -> std::unique_ptr<ManagedQuickbar> {
        return std::make_unique<QuickbarWindow>(iBar, pkIcons);
    };
    kFactory.templateWindow = [](int iWindowIndex, const WindowDef& kDef,
                                 UITemplateStore& kStore) -> std::unique_ptr<UIWindow> {
        if (iWindowIndex == kWindowChat) {
            InterfaceHost* pkHost = GetInterfaceHost();
            return std::make_unique<ChatWindow>(kDef, kStore, pkHost ? pkHost->GetDataStore() : nullptr);
        }
        return nullptr;
    };
    // provisional: the full version also hands over the game's classes of the template-built windows (CompassWindow, StatsIndexWindow and the others) and of the code-built windows (StatsWindow, TradeWindow, AlphaWindow, AmountChooserWindow, the house, merchant and help windows)
    SetWindowFactory(kFactory);
}
