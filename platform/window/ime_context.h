#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// The input context of the display's input method: while one is associated
// with a window the display delivers compositions to it as WM_IME_*
// messages (sdl_event_translator). Typed characters come as WM_CHAR with or
// without one, as the keyboard layout makes them.

struct ImeContext;
using HIMC = ImeContext*;

// Composition string flags and styles used with the context.
constexpr long SCS_SETSTR = 9;
constexpr std::uint32_t CFS_POINT = 2;
constexpr std::uint32_t CFS_FORCE_POSITION = 32;

HIMC ImmCreateContext();
void ImmDestroyContext(HIMC context);
// Associates the context with the window or, with no context, detaches the
// window's (a composition under way is dropped). Returns the context
// associated before.
HIMC ImmAssociateContext(HWND window, HIMC context);
// Whether a context is associated: compositions are delivered only then.
bool ImeContextAssociated();
// With SCS_SETSTR and an empty text: the composition is cancelled.
bool ImmSetCompositionStringA(HIMC context, long index, const void* composition, long compositionLength,
                              const void* reading, long readingLength);
// Where the display shows its own composition window.
bool ImmSetCompositionWindow(HIMC context, std::uint32_t style, int x, int y);
// Copies the composition (GCS_COMPSTR) or result (GCS_RESULTSTR) string in
// code page 1252, at most size bytes; returns the length, 0 for anything the
// display does not report (attributes, clauses).
long ImmGetCompositionStringA(HIMC context, long index, void* buffer, long size);
