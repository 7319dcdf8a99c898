#pragma once

#include <memory>

class GridPanel;
struct CodeBuiltParts;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The code-drawn help topic window or message dialog of a window index made
// of its parts; none for other indices.
std::unique_ptr<GridPanel> BuildHelpPanel(int windowIndex, const CodeBuiltParts& parts);
// The help text window of the template "help".
std::unique_ptr<UIWindow> BuildHelpTextWindow(const WindowDef& def, UITemplateStore& store);
// Lets the interface's help calls reach the two code-drawn windows.
void ConnectHelpPanels();
