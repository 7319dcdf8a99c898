#pragma once

#include "platform/window/window_types.h"

// Colour cursors loaded from cursor files and set on the display. Without a
// display the files are still read and checked, and setting a cursor only
// records it.

struct HCURSOR__;
using HCURSOR = HCURSOR__*;  // an opaque cursor number, never dereferenced
using HANDLE = void*;

inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;

// Loads a cursor image (type IMAGE_CURSOR with LR_LOADFROMFILE) from a data
// name; the size arguments are ignored (the picture nearest 32 pixels is
// taken). None for any other type, a missing file or a malformed one.
HANDLE LoadImageA(void* instance, const char* name, UINT type, int width, int height, UINT flags);
// Makes the cursor current and returns the previous one; none hides nothing
// and leaves the system's arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Frees a loaded cursor; destroying the current one gives back the
// system arrow.
bool DestroyCursor(HCURSOR cursor);
// The hot spot and size of a loaded cursor, false for an unknown handle.
bool GetCursorSize(HCURSOR cursor, int* width, int* height, int* hotspotX, int* hotspotY);
