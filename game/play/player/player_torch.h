#pragma once

// The torch the player carries: the world's carried light follows the
// player's figure and the figure's own light is lit.

void TorchOn();
void TorchOff();
// The torch key: off when on, else on.
void ToggleTorch();
