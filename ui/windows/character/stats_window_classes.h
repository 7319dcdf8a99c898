#pragma once

#include <cstdint>
#include <memory>

class GridPanel;
class UIWindowBase;
struct CodeBuiltParts;
class UIImageElement;
class UITemplateStore;
class UIWindow;
struct WindowDef;

// The stats window and its sub-windows by the manager's window index; none
// for other indices.
std::unique_ptr<UIWindow> BuildStatsSubWindow(int iWindowIndex, const WindowDef& kDef, UITemplateStore& kStore);
std::unique_ptr<GridPanel> BuildStatsPanel(int iWindowIndex, const CodeBuiltParts& kParts);
// The player's figure on the stats window's inventory page; false when the
// panel is not the stats window or the figure has no loaded template.
bool ShowStatsDollFigure(GridPanel& kStats, int iFigure, int iSize, int iAnimation);
// The stack count of the item in an item slot of the stats window's
// inventory page (its interface slot number); 0 for an empty slot, another
// slot or another panel.
int InventoryStackCount(GridPanel& kStats, int iSlot);
// The combat window's lines into the stats window's list groups and the
// spells page's lines into its second list; nothing for another panel.
void SetStatsListGroups(GridPanel& kStats, const std::uint8_t* pucLines);
void SetStatsSecondList(GridPanel& kStats, const std::uint8_t* pucLines);
// The stats window shows the page (0-5, 6 none) and its index lights it.
void ShowStatsPage(GridPanel* pkStats, UIWindowBase* pkIndex, int iPage);
