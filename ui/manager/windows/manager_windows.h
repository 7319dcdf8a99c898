#pragma once

#include <memory>

class InterfaceDataStore;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The manager's template-built windows with logic of their own, by window
// index: the mini info, information, group results, interact, vault and
// map windows; none for the other indices.
std::unique_ptr<UIWindow> BuildManagerWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore,
                                             InterfaceDataStore* pkValues);
