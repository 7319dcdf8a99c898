/*
 * Tracks the live owner in one pointer, set on construction and cleared on destruction, through
 * which screens are reached.
 */
#include "ui/pregame/screens/pregame_screens.h"

namespace {

PregameScreens* g_live = nullptr;

}  // namespace

PregameScreens::PregameScreens() { g_live = this; }

PregameScreens::~PregameScreens() { g_live = nullptr; }

PregameScreens* LivePregameScreens() { return g_live; }

void FreeLivePregameScreen(PregameScreenHolder holder) {
    if (g_live != nullptr) (g_live->*holder).reset();
}
