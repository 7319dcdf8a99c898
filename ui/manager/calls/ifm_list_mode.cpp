/*
 * Hands the layout mode and button flags to the mini-info window; without a manager or a window of
 * that type, nothing happens.
 */
#include "ui/manager/calls/ifm_list_mode.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/windows/mini_info_window.h"

void IFM_SetListMode(int mode, int flags)
{
    InterfaceManager* manager = InterfaceManager::Current();
    if (auto* window = manager != nullptr ? dynamic_cast<MiniInfoWindow*>(manager->GetTemplateWindow(kWindowMiniInfo))
                                          : nullptr)
        window->SetLayout(mode, flags);
}
