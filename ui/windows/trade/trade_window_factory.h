#pragma once

#include <memory>

class GridPanel;
class UITemplateStore;
struct CodeBuiltParts;
class UIWindow;
struct WindowDef;

// The trade, money selector, merchant, siege and emblem picker windows by the manager's window
// index; none for the indices of other windows.
std::unique_ptr<GridPanel> MakeTradeCodeBuiltWindow(int iWindowIndex, const CodeBuiltParts& kParts);
std::unique_ptr<UIWindow> MakeTradeTemplateWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
