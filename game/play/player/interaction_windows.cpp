#include "game/play/player/interaction_windows.h"

void CloseInteractionWindows(bool) {}
