/*
 * Sends typed characters and committed input-method text to one text line at a time. A null focus
 * stands for the chat line, so releasing a borrowed line needs no second pointer. RouteImeResult
 * feeds its bytes through RouteTypedChar, and both share the swallow flag and the echo count kept
 * in the input state. Escape ends entry here, while Enter only marks the line as entered.
 */
#include "game/play/input/chat_entry.h"

#include "game/figures/objects/object_entry.h"
#include "game/play/input/ime_composition.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/input/text_input_line.h"
#include "platform/text/code_page_convert.h"
#include "util/text/code_page.h"

namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kTab = 9;

struct Routing {
    int chatEntryMode = 0;
    TextInputLine* focused = nullptr;
    // True when chat entry was off as a window took the focus, so releasing the focus turns it off
    // again. If the player was already typing, the mode and the chat text stay.
    bool releaseLeavesEntry = false;
};

Routing& Route() {
    static Routing routing;
    return routing;
}

// Characters dropped as the first of the chat line: the quotes always, and
// the key that opened chat entry, which arrives once more as a character.
bool DroppedOnEmptyChatLine(int c) {
    if (c == '"' || c == '\'' || c == '`') return true;
    if (c == '/' && Input().chatEntryKind == 1) return true;
    return c == ']' && Input().chatEntryKind == 2;
}

void LeaveChatEntry() {
    ChatEntryLine().SetText("");
    SetChatEntryMode(0);
    Interface().clearChatEntryText();
}

}  // namespace

int ChatEntryMode() { return Route().chatEntryMode; }

void SetChatEntryMode(int on) {
    Route().chatEntryMode = on;
    ClearKeyStates();
    if (on == 1) {
        // Cleared on entering the mode so that an Enter from an earlier line does not submit the
        // new one.
        Input().chatLineEntered = 0;
        Interface().attachInputMethod(true);
    } else if (on == 0) {
        Interface().attachInputMethod(false);
    }
}

void OpenChatEntry(int kind) {
    Input().chatEntryKind = kind;
    QueueFigureBuild(0);
    ChatImeComposition().Clear();
    SetChatEntryMode(1);
    Input().swallowNextChar = 1;
}

TextInputLine& FocusedLine() {
    TextInputLine* line = Route().focused;
    return line != nullptr ? *line : ChatEntryLine();
}

void FocusTextLine(TextInputLine& line) {
    Route().focused = &line;
    Route().releaseLeavesEntry = Route().chatEntryMode == 0;
    SetChatEntryMode(1);
}

void ReleaseTextFocus() {
    Route().focused = nullptr;
    if (Route().releaseLeavesEntry) LeaveChatEntry();
}

void SetChatInputText(const char* text) { ChatEntryLine().SetText(text); }

void RouteTypedChar(int c) {
    // Drops the characters that repeat an already inserted input-method result, one for each byte
    // counted by RouteImeResult.
    if (Input().imeEchoCount > 0 && CodePage == kCodePageJapanese && Interface().inCharacterCreation()) {
        --Input().imeEchoCount;
        return;
    }
    if (Input().swallowNextChar) {
        Input().swallowNextChar = 0;
        return;
    }
    TextInputLine& line = FocusedLine();
    const bool chatLine = &line == &ChatEntryLine();
    switch (c) {
        case kEscape:
            line.Cancel();
            if (!chatLine)
                ReleaseTextFocus();
            else
                LeaveChatEntry();
            return;
        case kEnter:
            if (chatLine)
                Input().chatLineEntered = 1;
            else
                line.entered = 1;
            return;
        case kBackspace: line.Backspace(); return;
        case kTab: return;
        default: break;
    }
    // The opening key and quotes are dropped only while the chat line is empty; after the first
    // character they are ordinary text. Lines of windows take them at once.
    if (chatLine && (c == 0 || (line.Text().empty() && DroppedOnEmptyChatLine(c)))) return;
    line.InsertChar(static_cast<char>(c));
}

void RouteImeResult(const char* text) {
    if (Route().chatEntryMode != 1) return;
    if (Input().swallowNextChar) {
        // Here the flag discards the whole committed result, not just its first byte.
        Input().swallowNextChar = 0;
        return;
    }
    // Zero during the loop, or RouteTypedChar could take these bytes for echoes and drop them. The
    // count is set afterwards for the repeats that follow.
    Input().imeEchoCount = 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p, ++count) RouteTypedChar(static_cast<unsigned char>(*p));
    Input().imeEchoCount = count;
}
