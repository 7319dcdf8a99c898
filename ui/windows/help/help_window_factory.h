#pragma once

#include <memory>

class GridPanel;
class UIImageElement;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The code-drawn help topic window or message dialog of a window index over
// its skin image; none for other indices.
std::unique_ptr<GridPanel> BuildHelpPanel(int windowIndex, UIImageElement* image);
// The help text window of the template "help".
std::unique_ptr<UIWindow> BuildHelpTextWindow(const WindowDef& def, UITemplateStore& store);
// Lets the interface's help calls reach the two code-drawn windows.
void ConnectHelpPanels();
