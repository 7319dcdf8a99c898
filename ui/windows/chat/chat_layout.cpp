/*
 * Converts the chat window's settings to and from the text values of the layout. A line index
 * selects both key and default in kLayoutChatKeys: 0 for the system flags, then one line per tab,
 * then the scroll setting. ApplyChatLayout and StoreChatLayout rely on the same order, so a change
 * to one must be matched in the other. The scroll-lock toggle is handed over separately as a
 * callback.
 */
#include "ui/windows/chat/chat_layout.h"

#include <cstdlib>
#include <cstring>

#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/layout/layout_lines.h"
#include "ui/windows/chat/chat_window.h"

namespace {

constexpr int kChannelLines = ChatWindow::kTabs;
constexpr int kSystemLine = 0;
constexpr int kScrollLine = kChannelLines + 1;
// Flag 16 of a tab (its last configurable kind) is always shown.
constexpr int kAlwaysShownFlag = ChatWindow::kConfigKinds - 1;
// A file older than version 1 has no system flags 8 and 16 of its own.
constexpr int kOlderFileFlags[] = {7, 15};

// The default applies only when the key is absent, not when its value is empty. The pointer may
// lead into the map, so it holds only while that entry is unchanged.
const char* ValueOf(const std::map<std::string, std::string>& kValues, int iLine) {
    const auto& kEntry = kLayoutChatKeys[iLine];
    const auto it = kValues.find(kEntry[0]);
    return it != kValues.end() ? it->second.c_str() : kEntry[1];
}

// Reads up to 16 comma-separated flags from pc on; the rest of the line
// after them, or none when the line ends first.
const char* ReadFlags(const char* pc, ChatWindow::KindFlags& kFlags) {
    // Any non-zero number becomes 1, so "0,2,1" gives 0, 1, 1. When the line ends early, the
    // remaining flags keep the values the caller put there.
    for (int i = 0; pc != nullptr && i < ChatWindow::kConfigKinds; ++i) {
        kFlags[static_cast<size_t>(i)] = std::atoi(pc) != 0 ? 1 : 0;
        pc = std::strchr(pc, ',');
        if (pc != nullptr) ++pc;
    }
    return pc;
}

std::string FlagsText(const ChatWindow::KindFlags& kFlags) {
    std::string kText;
    for (int iFlag : kFlags) kText.append(kText.empty() ? "" : ",").append(std::to_string(iFlag));
    return kText;
}

}  // namespace

void ReadChatChannelLine(const char* pcLine, ChatWindow::KindFlags& kFlags, int& iChannel) {
    // Everything up to the first comma is the name and is skipped; a line without a comma changes
    // neither flags nor channel.
    const char* pcFlags = std::strchr(pcLine, ',');
    if (const char* pcChannel = ReadFlags(pcFlags != nullptr ? pcFlags + 1 : nullptr, kFlags))
        iChannel = std::atoi(pcChannel);
}

void ApplyChatLayout(UIWindow& kChat, const std::map<std::string, std::string>& kValues) {
    auto* pkChat = dynamic_cast<ChatWindow*>(&kChat);
    if (pkChat == nullptr) return;
    ChatWindow::KindFlags kSystem{};
    ReadFlags(ValueOf(kValues, kSystemLine), kSystem);
    const auto itVersion = kValues.find(kLayoutChatVersionKey);
    // A missing version counts as older. These are indexes from 0, so 7 and 15 are the eighth and
    // sixteenth flags; they are cleared even if the line sets them.
    if (itVersion == kValues.end() || std::atoi(itVersion->second.c_str()) < 1)
        for (int iFlag : kOlderFileFlags) kSystem[static_cast<size_t>(iFlag)] = 0;
    pkChat->SetSystemFilters(kSystem);
    for (int iTab = 0; iTab < kChannelLines; ++iTab) {
        ChatWindow::KindFlags kFlags{};
        // Starts from the current channel, so a line that ends before its channel leaves the tab's
        // output as it is.
        int iChannel = pkChat->GetTabOutputChannel(iTab);
        ReadChatChannelLine(ValueOf(kValues, iTab + 1), kFlags, iChannel);
        // Set after reading, so a 0 in the file cannot hide this kind.
        kFlags[kAlwaysShownFlag] = 1;
        pkChat->SetTabFilters(iTab, kFlags);
        pkChat->SetTabOutputChannel(iTab, iChannel);
    }
    pkChat->SetChatScrolling(std::atoi(ValueOf(kValues, kScrollLine)) != 0);
}

void StoreChatLayout(const UIWindow& kChat, std::map<std::string, std::string>& kValues) {
    const auto* pkChat = dynamic_cast<const ChatWindow*>(&kChat);
    if (pkChat == nullptr) return;
    kValues[kLayoutChatKeys[kSystemLine][0]] = FlagsText(pkChat->GetSystemFilters());
    for (int iTab = 0; iTab < kChannelLines; ++iTab) {
        const int iChannel = pkChat->GetTabOutputChannel(iTab);
        kValues[kLayoutChatKeys[iTab + 1][0]] = std::string(ChatWindow::GetChatTabName(iChannel)) + "," +
                                                FlagsText(pkChat->GetTabFilters(iTab)) + "," +
                                                std::to_string(iChannel);
    }
    // Stored inverted: a locked pane gives "0", which ApplyChatLayout reads back as scrolling off.
    kValues[kLayoutChatKeys[kScrollLine][0]] = std::string(pkChat->IsScrollLocked() ? "0" : "1");
}

void ConnectChatScrollCalls() {
    ChatScrollCalls kCalls;
    kCalls.toggleScrollLock = [](UIWindowBase& kWindow) {
        auto* pkChat = dynamic_cast<ChatWindow*>(&kWindow);
        if (pkChat == nullptr) return false;
        // Passing the current lock state as the new scrolling state flips it: locked turns
        // scrolling on, unlocked turns it off. The return value is the lock state afterwards.
        pkChat->SetChatScrolling(pkChat->IsScrollLocked());
        pkChat->MarkPanesChanged();
        return pkChat->IsScrollLocked();
    };
    SetChatScrollCalls(kCalls);
}
