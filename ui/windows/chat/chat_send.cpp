/*
 * Turns a chat line into a service command and sends it. SendChatEntry refreshes the entry display
 * and, once chatLineEntered is set, passes the text to SendChatLine, which tests for "*", then
 * "/", then "]", and otherwise speaks on the chat target's channel. For a typed line the entry
 * kind can stand in for a missing "/" or "]". StartTellToName prepares a half-written command that
 * a later SendChatEntry completes.
 */
#include "ui/windows/chat/chat_send.h"

#include <cstring>

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_state.h"
#include "game/play/input/text_input_line.h"
#include "game/play/player/chat_line_keys.h"
#include "game/state/player/player_session.h"
#include "ui/windows/chat/chat_entry_control.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/chat/chat_services.h"
#include "ui/windows/chat/command_history.h"
#include "ui/windows/commands/chat_command.h"
#include "util/string_table.h"
#include "util/text/bounded_text.h"

namespace {

constexpr std::size_t kLineSize = 300;
constexpr std::size_t kChatCommandSize = 290;

enum EntryKind { kEntryNormal = 0, kEntryCommand = 1, kEntryBracket = 2, kEntryCast = 3 };

void Send(const char* text) { ChatLinks().sendTextCommand(text, static_cast<int>(std::strlen(text)) + 1); }

int ChatTarget() {
    // Without a control record the target is 0, which TargetCommand turns into "&s".
    const PlayerControlRecord* control = Session().records.control;
    return control != nullptr ? control->chatTarget : 0;
}

// The service command that speaks on the chat target's channel.
const char* TargetCommand(int target) {
    switch (target) {
        case 3: return "&g";
        case 4: return "&gu";
        case 5: return "&b";
        case 8: return "&chat";
        case 10: return "&os";
        case 11: return "&as";
        case 12:
        case 13: return "&bc";
        default: return "&s";
    }
}

int DisplayPrefixKind() {
    switch (Input().chatEntryKind) {
        case kEntryCommand: return 5;
        case kEntryBracket: return 6;
        case kEntryCast: return 7;
        default: return ChatLinks().inWorld() ? 4 : 0;
    }
}

}  // namespace

void SendChatEntry() {
    UpdateChatEntryDisplay(DisplayPrefixKind());
    char text[kLineSize];
    CopyBounded(text, sizeof text, ChatEntryLine().Text().c_str());
    if (Input().chatLineEntered == 0) return;
    // Must run before entry mode is left, because a typed line still takes its kind from
    // chatEntryKind.
    SendChatLine(text, SendMode::Typed);
    ForgetRecalledLine();
    ChatEntryLine().SetText("");
    SetChatEntryMode(0);
    Input().chatLineEntered = 0;
    ClearChatEntryText();
}

void SendChatLine(const char* text, SendMode mode) {
    const bool record = mode == SendMode::Typed;
    const int kind = mode == SendMode::Typed ? Input().chatEntryKind : kEntryNormal;
    char line[kLineSize];
    CopyBounded(line, sizeof line, text != nullptr ? text : "");
    if (line[0] == '\0') return;

    if (line[0] == '*') {
        ChatLinks().runDebugCommand(line + 1);
        // Debug lines enter the history only when typed by an account whose privilege level is not
        // 0.
        if (ChatLinks().privilegeLevel() != 0 && record) AddCommandHistory(line);
        return;
    }
    // One byte more than line, since a line without its own mark grows by the added "&" or "]".
    char built[kLineSize + 1];
    if (line[0] == '/' || kind == kEntryCommand) {
        FormatBounded(built, sizeof built, "&%s", line[0] == '/' ? line + 1 : line);
        // Generated lines skip RunChatCommand and go straight to the service.
        if (mode == SendMode::Generated)
            Send(built);
        else
            RunChatCommand(built, record);
        return;
    }
    if (line[0] == ']' || kind == kEntryBracket) {
        FormatBounded(built, sizeof built, "]%s", line[0] == ']' ? line + 1 : line);
        AddChatLine(kSpeakerAll, built, 1, 0);
        Send(built);
        if (record) AddCommandHistory(built);
        return;
    }
    char chat[kChatCommandSize];
    // With target 3, "hello" is sent as "&g hello"; the first character is then changed so the
    // history holds "/g hello", which SendChatLine would turn into the same command again.
    FormatBounded(chat, sizeof chat, "%s %s", TargetCommand(ChatTarget()), line);
    Send(chat);
    chat[0] = '/';
    if (record) AddCommandHistory(chat);
}

int StartTellToName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        AddChatLine(kSpeakerSystem, GetGameText("Invalid NameList Name!", 2297), 254, 0);
        return 1;
    }
    SetChatEntryMode(1);
    Input().chatLineEntered = 0;
    // As command kind, the finished line "send Bob hi" becomes "&send Bob hi" without a typed
    // slash.
    Input().chatEntryKind = kEntryCommand;
    char line[kLineSize];
    FormatBounded(line, sizeof line, "send %s ", name);
    SetChatInputText(line);
    return 1;
}
