#pragma once

#include <memory>

class GridPanel;
struct CodeBuiltParts;
class UIImageElement;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The stats window and its sub-windows by the manager's window index; none
// for other indices.
std::unique_ptr<UIWindow> BuildStatsSubWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
std::unique_ptr<GridPanel> BuildStatsPanel(int iWindowIndex, const CodeBuiltParts& kParts);
