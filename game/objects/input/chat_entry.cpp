#include "game/objects/input/chat_entry.h"

namespace {
int g_chatEntryMode = 0;
}

int ChatEntryMode() { return g_chatEntryMode; }

void SetChatEntryMode(int on) {
    // provisional: the full version also switches the input-method state
    g_chatEntryMode = on != 0 ? 1 : 0;
}

void RouteTypedChar(int character) {
    // provisional: the full version edits the focused text entry line
    if (character == 27) g_chatEntryMode = 0;
}

std::int32_t SwallowNextChar = 0;

void RouteImeResult(const char* text) {
    // provisional: the full version also drops the typed echo of the result
    for (; text && *text; ++text) RouteTypedChar(static_cast<unsigned char>(*text));
}
