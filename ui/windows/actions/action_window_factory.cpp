/*
 * Maps four window indices to their window classes and passes the definition and the template
 * store on to the constructor. The caller owns the window it gets back and must test for null
 * before using it.
 */
#include "ui/windows/actions/action_window_factory.h"

#include "ui/manager/core/window_index.h"
#include "ui/windows/actions/action_windows.h"
#include "ui/windows/actions/group_window.h"
#include "ui/windows/actions/hookpoint_store_window.h"

std::unique_ptr<UIWindow> BuildActionWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore)
{
    switch (iWindowIndex) {
    case kWindowCommand:
        return std::make_unique<CommandWindow>(kDef, kStore);
    case kWindowMiniCraft:
        return std::make_unique<SelfCraftWindow>(kDef, kStore);
    case kWindowHookpointStore:
        return std::make_unique<HookpointStoreWindow>(kDef, kStore);
    case kWindowStatsGroup:
        return std::make_unique<GroupWindow>(kDef, kStore);
    default:
        return nullptr;
    }
}
