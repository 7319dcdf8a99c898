/*
 * Sorts chat text to where it is shown. AddChatLine takes lines the client makes: in the world
 * they go to the interface, before that into a ring of 100 lines. ShowServerChatMessage takes
 * lines from the service and picks a path first by kind, then by the "@@" or "##" mark; the marked
 * and plain lines end with a window refresh and a log entry. Both depend on ChatLinks().inWorld(),
 * and the service path also drops lines from ignored names and keeps the reply names current.
 */
#include "ui/windows/chat/chat_output.h"

#include <algorithm>
#include <cstring>

#include "game/play/dialogs/text_menu_speaker.h"
#include "ui/framework/fonts/on_screen_messages.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/windows/chat/chat_filters.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_services.h"
#include "ui/windows/chat/community_records.h"
#include "ui/windows/chat/key_tags.h"
#include "util/string_table.h"
#include "util/text/bounded_text.h"
#include "util/text/string_utils.h"

namespace {

constexpr int kChatOutputWindow = 1;
constexpr int kInteractWindow = 12;
constexpr int kCommunityKind = 100;
constexpr int kOnScreenKind = 200;
constexpr int kOnScreenLargeKind = 201;
constexpr int kKeyTagOnScreenKind = 202;
constexpr int kKeyTagOnScreenLargeKind = 203;
constexpr int kTellKind = 2;
constexpr int kReplyFlagKind = 9;
// A sender of this kind is not checked against the ignore list, but still enters the reply names.
constexpr int kUnignorableKind = 15;
// Server texts are cut to this many characters before they are handled.
constexpr std::size_t kServerTextSize = 2048;
constexpr std::size_t kSenderSize = 256;
constexpr std::size_t kInteractTitleSize = 48;

PreWorldRing& Ring() {
    static PreWorldRing ring;
    return ring;
}


// The prefix comes out empty for kSpeakerSystem and for unknown speakers, so callers can format it
// without a check.
void SpeakerPrefix(int speaker, char* prefix, std::size_t size) {
    prefix[0] = '\0';
    if (speaker == kSpeakerAll) FormatBounded(prefix, size, "%s: ", GetGameText("[ALL]", 246));
    if (speaker == kSpeakerPlayer) FormatBounded(prefix, size, "%s: ", GetGameText("[YOU]", 247));
}

void AddToRing(const char* prefix, const char* text) {
    PreWorldRing& ring = Ring();
    RingChatLine& line = ring.lines[static_cast<std::size_t>(ring.writeIndex)];
    CopyBounded(line.prefix, sizeof line.prefix, prefix);
    CopyBounded(line.text, RingChatLine::kTextSize - 1, text);
    // writeIndex names the slot to fill next: after slot 99 it wraps to 0 and the oldest line is
    // overwritten.
    ring.writeIndex = (ring.writeIndex + 1) % PreWorldRing::kLines;
    ++ring.lineCount;
}

void RememberReplyName(int kind, const char* name) {
    ReplyNameList& names = ReplyNames();
    // Shifts before storing unless the two newest names are already equal. From A, B, C a new line
    // by A gives A, A, B; a later line by D then just replaces the front copy, giving D, A, B, so
    // the repeat disappears. The empty list also has equal names, so the first name needs no
    // shift.
    if (std::strcmp(names[0].name, names[1].name) != 0) {
        names[2] = names[1];
        names[1] = names[0];
    }
    CopyBounded(names[0].name, sizeof names[0].name, name);
    names[0].fromKind9 = kind == kReplyFlagKind ? 1 : 0;
}

// False when the sender is ignored and the line dropped.
bool ShowPlayerChat(int kind, const char* text) {
    char sender[kSenderSize];
    ExtractChatSender(kind, text, sender, sizeof sender);
    if (sender[0] != '\0' && kind != kUnignorableKind && IsIgnoredName(sender)) return false;
    char filtered[kChatFilterTextSize];
    FilterChatText(text, filtered);
    // Kinds 0 and 7 are shown as kind 1; the reply check below still uses the original kind.
    const int shownKind = kind == 0 || kind == 7 ? 1 : kind;
    IFM_AddChatLine(StartsWith(filtered, "@@") ? filtered + 2 : filtered, shownKind);
    if ((kind == kTellKind || kind == kReplyFlagKind || kind == kUnignorableKind) && sender[0] != '\0')
        RememberReplyName(kind, sender);
    return true;
}

// The window opens for the current target, who becomes the speaker whose
// keywords are whispered back and whose window closes when the player walks
// away.
void ShowInteractText(const char* text) {
    if (!IFM_IsWindowShown(kInteractWindow)) {
        const int target = ChatLinks().targetServerId();
        // Has to be compared before SetTextMenuSpeaker below, or the target would already equal
        // the speaker. Reopening for the same speaker keeps the earlier text.
        if (target != TextMenuSpeaker()) IFM_ClearInteractText();
        char title[kInteractTitleSize];
        ChatLinks().targetName(title, sizeof title);
        IFM_SetInteractTitle(title);
        IFM_ShowWindow(kInteractWindow, 1);
        SetTextMenuSpeaker(target);
    }
    IFM_AppendInteractText(text + 2);
    IFM_RefreshWindow(kInteractWindow);
}

// Kinds 6 and 7: the sender is the text up to its first blank.
bool FromIgnoredSpeaker(int kind, const char* text) {
    if (kind != 6 && kind != 7) return false;
    const char* blank = std::strchr(text, ' ');
    if (blank == nullptr || blank == text) return false;
    char sender[kSenderSize];
    // "Bob waves" has its blank at offset 3, so a size of 4 holds "Bob" and the terminating zero;
    // a longer name is cut to the buffer.
    CopyBounded(sender, std::min(sizeof sender, static_cast<std::size_t>(blank - text) + 1), text);
    return IsIgnoredName(sender);
}

}  // namespace

const PreWorldRing& ChatRing() { return Ring(); }

ReplyNameList& ReplyNames() {
    static ReplyNameList names;
    return names;
}

void AddChatLine(int speaker, const char* text, int, int noLog) {
    if (text == nullptr) text = "";
    char prefix[RingChatLine::kPrefixSize];
    SpeakerPrefix(speaker, prefix, sizeof prefix);
    if (ChatLinks().inWorld()) {
        if (StartsWith(text, "@@"))
            IFM_AddChatLine(text + 2, 0);
        else
            IFM_PrintSystemLine(text, 0);
        IFM_RefreshWindow(kChatOutputWindow);
        // In the world the prefix goes to the log line alone; the interface gets the bare text.
        if (noLog == 0 && IsChatLogOpen()) {
            char line[kServerTextSize];
            FormatBounded(line, sizeof line, "%s %s", prefix, text);
            WriteChatLogLine(line);
        }
        return;
    }
    AddToRing(prefix, text);
    if (IsChatLogOpen()) {
        char line[kServerTextSize];
        FormatBounded(line, sizeof line, "%s %s", prefix, text);
        WriteChatLogLine(line);
    }
}

void ClearChatBuffer() {
    PreWorldRing& ring = Ring();
    for (RingChatLine& line : ring.lines) {
        line.text[0] = '\0';
        line.prefix[0] = '\0';
    }
    ring.writeIndex = 0;
}

void ShowServerChatMessage(int kind, const char* received) {
    WatchCall("ShowServerChatMessage", kind, received);
    if (!ChatLinks().inWorld() || received == nullptr) return;
    char text[kServerTextSize];
    CopyBounded(text, sizeof text, received);
    if (kind == kCommunityKind) {
        HandleCommunityRecord(text);
        return;
    }
    if (kind == kOnScreenKind || kind == kOnScreenLargeKind) {
        // The difference gives 0 for kind 200 and 1 for kind 201.
        ShowOnScreenMessage(text, kind - kOnScreenKind);
        return;
    }
    if (kind == kKeyTagOnScreenKind || kind == kKeyTagOnScreenLargeKind) {
        char expanded[kServerTextSize];
        ExpandKeyTags(text, expanded, sizeof expanded);
        ShowOnScreenMessage(expanded, kind - kKeyTagOnScreenKind);
        IFM_PrintSystemLine(expanded, 1);
        return;
    }
    if (StartsWith(text, "@@")) {
        // A line from an ignored sender stops here, so it reaches neither the refresh nor the log.
        if (!ShowPlayerChat(kind, text)) return;
    } else if (StartsWith(text, "##")) {
        ShowInteractText(text);
    } else {
        if (FromIgnoredSpeaker(kind, text)) return;
        IFM_PrintSystemLine(text, kind);
    }
    IFM_RefreshWindow(kChatOutputWindow);
    // Logged as received, up to the size cut: the mark is kept and the chat filter's changes are
    // not in it.
    WriteChatLogLine(text);
}
