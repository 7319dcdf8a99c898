#include "game/play/player/chat_line_keys.h"

#include <algorithm>
#include <string>

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/text_input_line.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"

namespace {

constexpr int kChatLineKeyRepeatMs = 100;
constexpr int kReplyCycleMs = 1000;
constexpr int kHistoryEntries = 10;
// The recall cursor before the newest line: nothing recalled since a send.
constexpr int kNoRecalledLine = -1;
constexpr int kReplyNames = 3;
// The caret keys' cells: 1 one character, 2 to the start or the end.
constexpr int kCaretStep = 1;
constexpr int kCaretToEnd = 2;
// Caret moves of the text line.
constexpr int kCaretLeft = 0;
constexpr int kCaretRight = 1;
constexpr int kCaretStart = 2;
constexpr int kCaretEnd = 3;
// Chat entry opened with a command line: the reply's "send" is a command.
constexpr int kCommandEntryKind = 1;

void MoveCaret(int cell, int step, int toEnd) {
    if (cell == kCaretStep) FocusedLine().MoveCursor(step);
    if (cell == kCaretToEnd) FocusedLine().MoveCursor(toEnd);
}

void RecallHistoryLine(int entry) {
    Session().viewChoices.historyEntry = entry;
    SetChatInputText(Interface().chatHistoryLine(entry).c_str());
}

// Outside chat entry the recall opens it at the newest line.
void RecallOlderLine() {
    if (ChatEntryMode() == 0) {
        SetChatEntryMode(1);
        RecallHistoryLine(0);
        return;
    }
    RecallHistoryLine(std::min(Session().viewChoices.historyEntry + 1, kHistoryEntries - 1));
}

// Past the newest line the chat line is emptied.
void RecallNewerLine() {
    const int entry = Session().viewChoices.historyEntry;
    if (entry <= 0)
        SetChatInputText("");
    else
        RecallHistoryLine(entry - 1);
}

bool HasReplyName(int entry) {
    bool advice = false;
    return entry < kReplyNames && !Interface().replyName(entry, &advice).empty();
}

}  // namespace

void ChatLineKeys(const CommandInput& input) {
    std::int32_t& repeat = Session().controlTimers.chatHistory;
    const bool pressed = input[kCellLineLeft] != 0 || input[kCellLineRight] != 0 || input[kCellHistoryOlder] != 0 ||
                         input[kCellHistoryNewer] != 0;
    if (!pressed || repeat > 0) return;
    MoveCaret(input[kCellLineLeft], kCaretLeft, kCaretStart);
    MoveCaret(input[kCellLineRight], kCaretRight, kCaretEnd);
    if (&FocusedLine() == &ChatEntryLine()) {
        if (input[kCellHistoryOlder] != 0) RecallOlderLine();
        if (input[kCellHistoryNewer] != 0) RecallNewerLine();
    }
    repeat = kChatLineKeyRepeatMs;
}

void ForgetRecalledLine() { Session().viewChoices.historyEntry = kNoRecalledLine; }

void ReplyKey() {
    PlayerControlTimers& timers = Session().controlTimers;
    PlayerViewChoices& choices = Session().viewChoices;
    int entry = 0;
    if (timers.reply > 0 && HasReplyName(choices.replyEntry + 1)) entry = choices.replyEntry + 1;
    bool advice = false;
    const std::string name = Interface().replyName(entry, &advice);
    if (name.empty()) {
        ShowSystemLine("%s", "You cannot reply until you receive a message.");
        return;
    }
    choices.replyEntry = entry;
    SetChatEntryMode(1);
    Input().chatEntryKind = kCommandEntryKind;
    SetChatInputText(((advice ? "advice " : "send ") + name + " ").c_str());
    timers.reply = kReplyCycleMs;
}
