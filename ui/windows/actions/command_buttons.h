#pragma once

#include <cstdint>
#include <string>

// A quick-bar object dragged off a button: the drag source's window index,
// the quick-bar index, the icon and the label drawn on the icon.
struct QuickbarButtonDrag {
    int sourceWindow = -1;
    int quickbarIndex = -1;
    int icon = 0;
    std::string label;
};

// Window indices the command buttons are dragged from and the windows whose
// events their quick-bar entries post.
inline constexpr int kCommandDragSource = 63;
inline constexpr int kSelfCraftDragSource = 60;
inline constexpr int kCommandEventWindow = 0;
inline constexpr int kSelfCraftEventWindow = 8;

// The label of a command-window quick-bar index (1000-1022); empty for any
// other index.
std::string GetCommandLabel(int iQuickbarIndex);

// The drag a shift-click on a button with the event starts; false for events
// without a quick-bar entry.
bool CommandButtonDrag(int iEvent, QuickbarButtonDrag& kDrag);
bool SelfCraftButtonDrag(int iEvent, QuickbarButtonDrag& kDrag);
bool IsSelfCraftEvent(int iEvent);

// A quick-bar entry of the command (source 63) or self-craft (source 60)
// buttons posts the button's event; false for other entries.
bool ReplayCommandEntry(int iSourceWindow, int iQuickbarIndex);

// Starts the interface's drag of the object with its label (the cursor
// becomes the pointer first); nothing without an interface.
void StartQuickbarButtonDrag(const QuickbarButtonDrag& kDrag);
