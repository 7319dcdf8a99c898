#pragma once

#include "ui/manager/records/champion_lines.h"

// The interface manager's flat calls for the champion subclass window
// ("vesk_subclass").

// The window takes the champion data; a new subclass clears its selection.
void IFM_SetSubclassData(const ChampionLineSet& tree);
// The selected ability as line x 256 + ability, both counted from 1; -1
// without a selection or without an interface.
int IFM_GetSubclassSelection();
// The subclass the window shows; -1 without an interface, 0 without the
// window.
int IFM_GetSubclassValue();
