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
    ShowEntryText(EntryPrefix(prefixKind) + ChatEntryLine().TextWithCaret());
}

void ClearChatEntryText() { ShowEntryText(std::string()); }
