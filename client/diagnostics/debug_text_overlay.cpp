/*
 * Every entry point tests one constant null pointer and returns, so calls in any order leave no
 * text or state.
 */
#include "client/diagnostics/debug_text_overlay.h"

namespace {
// The overlay singleton; never set.
void* const g_overlay = nullptr;
}  // namespace

void DebugTextClear() {
    if (g_overlay == nullptr) return;
}

void DebugTextPrint(const char* text, int x, int y) {
    (void)text;
    (void)x;
    (void)y;
    if (g_overlay == nullptr) return;
}

void DebugTextDestroy() {
    if (g_overlay == nullptr) return;
}
