#pragma once

#include <memory>

class UITemplateStore;
class UIWindow;
struct WindowDef;

// The window of an interface index among the key configuration, options,
// compass, realm bonuses and champion subclass windows; none for other
// indices.
std::unique_ptr<UIWindow> BuildOptionsWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
