/*
 * Holds one function pointer and forwards calls to it, dropping them while it is null.
 */
#include "client/handlers/error_screen_call.h"

namespace {

ErrorScreen g_errorScreen = nullptr;

}  // namespace

void SetErrorScreen(ErrorScreen screen) { g_errorScreen = screen; }

void ShowErrorScreenFromHandler(int reason, const char* text) {
    if (g_errorScreen != nullptr) g_errorScreen(reason, text);
}
