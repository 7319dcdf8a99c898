#pragma once

#include <cstdint>

class UIWindowBase;

// The interface manager's flat calls of the quiver window and the key
// configuration window.

inline constexpr int kQuiverRows = 4;

// The quiver's four rows from four item records of 252 bytes: a record
// with a name and a count above 0 gives its name (after the first blank
// for a count other than 1), count and icon; any other an empty row. The
// rows go to "quiver_count_string%d", "quiver_name%d",
// "quiver_slot_count%d" and "quiver_icon%d". Nothing without the quiver
// window.
void IFM_SetQuiverSlots(const std::uint8_t* pucRecords);
// Highlights quiver slot 1-4 when its row holds arrows, else clears the
// highlight.
void IFM_SelectQuiverSlot(int iSlot);
// Binds key 0-109 with its modifier to action row 0-90 of the key
// configuration window.
void IFM_SetKeyBinding(int iKey, int iModifier, int iRow);

// The quiver window's highlight, handed over by the window's owner at
// start-up.
struct QuiverWindowCalls {
    void (*setActiveSlot)(UIWindowBase& kWindow, int iSlot) = nullptr;
};
void SetQuiverWindowCalls(const QuiverWindowCalls& kCalls);
