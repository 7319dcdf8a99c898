#pragma once

#include "game/play/input/input_records.h"

// The click region of the whole client area while the client connects or
// waits on the login screen.
inline constexpr int kConnectClickRegion = 11;

// Takes the pending single click: a left click in the connect region counts
// as the record's Escape (cell 45) and plays the interface's click sound.
void MarkClickKind11(InputRecord& input);
