#pragma once

#include <memory>

class GridPanel;
class UIWindowBase;
struct CodeBuiltParts;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The small game windows, the mount and quiver windows and the group finder
// by the manager's window index; none for other indices.
std::unique_ptr<UIWindow> BuildSmallGameWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
// The quantity chooser made of its parts.
std::unique_ptr<GridPanel> BuildSmallPanel(int iWindowIndex, const CodeBuiltParts& kParts);
// The ridden mount's figure in the mount window; false when the window is
// not the mount window or the figure has no loaded template.
bool ShowMountFigure(UIWindowBase& kMount, int iFigure, int iSize, int iAnimation);
