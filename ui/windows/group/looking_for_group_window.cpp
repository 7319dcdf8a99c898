#include "ui/windows/group/looking_for_group_window.h"

void LookingForGroupWindow::GetClassFilter(std::uint8_t (&)[kGroupSearchMessageSize]) {
    // provisional: the full version writes the window's class flags, time and purpose choices and master-level steps
}

void LookingForGroupWindow::GetSearchFilter(std::uint8_t (&)[kGroupSearchMessageSize]) {
    // provisional: the full version writes the window's option check and its minimum and maximum level
}
