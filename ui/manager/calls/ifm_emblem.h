#pragma once

#include <cstdint>

// The interface manager's flat calls for the emblem picker ("emblem_picker").

// The picker's start values: its first colour (0-15), second colour (0-7),
// pattern kind (0-3) and emblem index.
void IFM_SetEmblemPickerValues(std::int16_t firstColour, std::int16_t secondColour, std::int16_t kind,
                               std::int16_t emblem);
// Reads back the first colour, the second colour, the pattern kind and the
// emblem number the emblem index shows in the player's realm; the outputs
// stay as they are without the picker.
void IFM_GetPlayerDisplayValues(int* firstColour, int* secondColour, int* kind, int* emblemNumber);
// Shows the first colour, the second colour and the pattern kind, in the
// order IFM_GetPlayerDisplayValues reads them, with the emblem number of the
// picker's emblem index on the picker's emblem display.
void IFM_SetPlayerDisplayValues(const int (&values)[3]);
