/*
 * Keeps one pending house action per panel; a newer action overwrites it.
 */
#include "ui/windows/housing/house_panel_actions.h"

#include "ui/framework/core/grid_panel.h"

void PostHouseAction(GridPanel& panel, int32_t action) {
    panel.selection.index = action;
    panel.selection.value = action;
}
