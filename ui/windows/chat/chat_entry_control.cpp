/*
 * Builds the single string shown for the chat entry line and hands it to the interface: prefix,
 * text before the caret, pending composition, caret bar, remaining text. The prefix kind of the
 * latest update is remembered, so a redraw can repeat it without the caller knowing it; clearing
 * empties the shown text but leaves that kind alone.
 */
#include "ui/windows/chat/chat_entry_control.h"

#include <string>

#include "game/play/input/text_input_line.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_windows.h"
#include "util/string_table.h"

namespace {

constexpr int kEntryWindow = 2;
constexpr std::size_t kShownSize = 299;
constexpr char kCaret[] = "|";

int g_lastPrefixKind = 0;

void ShowEntryText(std::string text) {
    if (text.size() > kShownSize) text.resize(kShownSize);
    if (DataStoreText* shown = InterfaceText("chat_entry")) {
        shown->text = std::move(text);
        shown->changed = true;
    }
    IFM_RefreshWindow(kEntryWindow);
}

const char* EntryPrefix(int prefixKind) {
    switch (prefixKind) {
        case 4: return GetGameText("ALL:  ", 88);
        case 5: return "/";
        case 6: return "]";
        case 7: return GetGameText("cast ", 89);
        default: return "";
    }
}

}  // namespace

void UpdateChatEntryDisplay(int prefixKind) {
    g_lastPrefixKind = prefixKind;
    const TextInputLine& line = ChatEntryLine();
    const std::string& text = line.Text();
    const std::size_t caret = static_cast<std::size_t>(line.Cursor());
    const std::string composition = line.candidatesShown != 0 ? line.FormatClauses() : line.Composition();
    // With prefix "/", text "who" and caret 1 this shows "/w|ho". The caret must not exceed the
    // text length, since substr throws beyond it.
    ShowEntryText(EntryPrefix(prefixKind) + text.substr(0, caret) + composition + kCaret + text.substr(caret));
}

void RedrawChatEntryDisplay() { UpdateChatEntryDisplay(g_lastPrefixKind); }

void ClearChatEntryText() { ShowEntryText(std::string()); }
