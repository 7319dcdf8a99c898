#pragma once

#include <memory>

class GridPanel;
class UIImageElement;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The small game windows, the mount and quiver windows and the group finder
// by the manager's window index; none for other indices.
std::unique_ptr<UIWindow> BuildSmallGameWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
// The quantity chooser.
std::unique_ptr<GridPanel> BuildSmallPanel(int iWindowIndex, UIImageElement* pkSkin);
