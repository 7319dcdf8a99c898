#pragma once

#include <memory>

class UITemplateStore;
class UIWindow;
struct WindowDef;

// The command, self-craft, hook-point store and group windows by window
// index; none for other indices.
std::unique_ptr<UIWindow> BuildActionWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
