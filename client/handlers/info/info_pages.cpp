/*
 * Shows pages of text sent by the server and opens help topics. A page is walked twice by the same
 * reader: ApplyInfoPage first runs it with an empty visitor to prove that every line fits, then
 * ShowInfoPage or ShowTextPage runs it again to fill its window and the chat log. InfoPageFresh
 * carries over between messages, so an info text can arrive in several parts. ApplyHelpTip stands
 * apart and picks a help window by topic number.
 */
#include "client/handlers/info/info_pages.h"

#include <cstdio>
#include <utility>

#include "client/diagnostics/chat_lines.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/protocol/payload_reader.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "util/string_table.h"

// Nonzero when the next page starts a new text. ShowInfoPage clears it on the first part and sets
// it again after the last; ShowTextPage reads it but leaves it unchanged.
int InfoPageFresh = 1;

namespace {

constexpr int kInfoMode = 0;
constexpr int kEndOfLines = 0;
constexpr int kPlainLine = 100;
constexpr int kListBlock = 200;
constexpr int kListTextSize = 64;
// A length byte bounds every string at 255 characters.
constexpr int kInfoTextSize = 256;
constexpr int kInfoWindow = 19;
constexpr int kRentTopic = 106;
constexpr int kHousingRentHelp = 6;

// A line of a page: its kind and text, or a list entry's value and text.
struct PageLine {
    int kind = 0;
    int value = 0;
    bool listEntry = false;
    char text[kInfoTextSize] = {};
};

// A string is a length byte followed by that many characters; both parts are tested before they
// are read.
bool ReadString(PayloadReader& reader, char* text, std::size_t size) {
    if (!reader.Holds(reader.Position(), 1)) return false;
    const int length = reader.U8();
    if (!reader.Holds(reader.Position(), length)) return false;
    reader.Text(length, text, size);
    return true;
}

// Calls visit with each {kind, string} line up to kind 0 (and, with lists,
// each entry of a list block); false when they run past the payload.
template <class Visit>
bool ForEachLine(PayloadReader& reader, bool lists, Visit&& visit) {
    // One line is reused for the whole page, so a visitor must use the text during its call. A
    // list entry leaves kind as an earlier line set it, so listEntry has to be tested first.
    PageLine line;
    for (;;) {
        if (!reader.Holds(reader.Position(), 1)) return false;
        const int kind = reader.U8();
        // Only this end mark finishes a page properly; a payload that stops without one is
        // refused.
        if (kind == kEndOfLines) return true;
        if (lists && kind == kListBlock) {
            if (!reader.Holds(reader.Position(), 1)) return false;
            // A 0 here means that the block is empty and no count byte follows, so reading goes on
            // with the next line.
            if (reader.U8() == 0) continue;
            if (!reader.Holds(reader.Position(), 1)) return false;
            const int count = reader.U8();
            for (int i = 0; i < count; ++i) {
                if (!reader.Holds(reader.Position(), 1)) return false;
                line.listEntry = true;
                line.value = reader.U8();
                if (!ReadString(reader, line.text, kListTextSize)) return false;
                visit(line);
            }
            continue;
        }
        line.listEntry = false;
        // Without lists, kind 200 arrives here too and is read as an ordinary line.
        line.kind = kind;
        if (!ReadString(reader, line.text, sizeof line.text)) return false;
        visit(line);
    }
}

// The page's first string and its lines; false when they run past the
// payload.
template <class Visit>
bool ReadPage(const ServerMessage& message, char (&first)[kInfoTextSize], Visit&& visit) {
    PayloadReader reader(message.payload, message.length);
    reader.Seek(2);
    // The first string has to be read before the lines, as both move the same cursor; && keeps
    // that order and skips the lines if the string fails. List blocks count only outside info
    // mode.
    return ReadString(reader, first, sizeof first) &&
           ForEachLine(reader, reader.U8At(0) != kInfoMode, std::forward<Visit>(visit));
}

void ShowInfoPage(const ServerMessage& message, const char* title, bool more) {
    if (InfoPageFresh != 0) {
        IFM_ClearInfoText();
        InfoPageFresh = 0;
    }
    IFM_SetInfoTitle(title);
    ChatLogWrite(GetGameText("<Begin Info: %s>", 1320), title);
    char first[kInfoTextSize];
    // The result is not looked at because ApplyInfoPage has already walked this payload. The first
    // string is read again only to get past it.
    ReadPage(message, first, [](const PageLine& line) {
        if (line.kind == kPlainLine) {
            IFM_AppendInfoText(line.text);
        } else {
            // Other kinds are passed on counted from 0, so kind 3 becomes 2.
            IFM_AppendInfoTextAlt(line.kind - 1, line.text);
        }
        ChatLogWrite("%s", line.text);
    });
    ChatLogWrite("%s", GetGameText("<End Info>", 1321));
    IFM_ShowWindow(kInfoWindow, 1);
    // While more parts are due the flag stays 0, and the next part is added to this text.
    if (!more) InfoPageFresh = 1;
}

void ShowTextPage(const ServerMessage& message) {
    if (InfoPageFresh != 0) IFM_ClearTextWindow();
    int added = 0;
    char first[kInfoTextSize];
    ReadPage(message, first, [&added](const PageLine& line) {
        if (line.listEntry) {
            IFM_AddListEntry(line.value, line.text);
        } else {
            // The first text line passes 0 and later ones 1; list entries do not count towards
            // this.
            IFM_AddTextLine(line.text, added++ == 0 ? 0 : 1);
        }
        ChatLogWrite("%s", line.text);
    });
}

}  // namespace

void ApplyInfoPage(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    char first[kInfoTextSize];
    // Nothing is cleared or shown until this walk has reached the end mark.
    if (!ReadPage(message, first, [](const PageLine&) {})) {
        DebugLog("Info page refused: its lines run past the payload\n");
        return;
    }
    if (reader.U8At(0) == kInfoMode) {
        ShowInfoPage(message, first, reader.U8At(1) == 1);
    } else {
        ShowTextPage(message);
    }
}

void ApplyHelpTip(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int topic = reader.U16At(0);
    const int lot = reader.U16At(2);
    char title[128];
    if (topic < 100) {
        // Numbered tips depend on the help window flag; the topics from 100 up do not.
        if (IFM_GetHelpWindowFlag() == 0) return;
        std::snprintf(title, sizeof title, "Tip %d", topic);
        IFM_ShowHelpTopic(title, topic);
    } else if (topic == kRentTopic) {
        if (lot != 0) {
            // The looked-up text is itself the format, so it must keep exactly one %d for the lot.
            std::snprintf(title, sizeof title, GetGameText("Rent Due on Lot %d", 2092), lot);
        } else {
            std::snprintf(title, sizeof title, "%s", GetGameText("House Rent Due", 2091));
        }
        IFM_ShowHousingHelp(kHousingRentHelp, nullptr, title);
    } else if (topic >= 120 && topic <= 123) {
        struct Champion {
            const char* text;
            std::uint16_t id;
        };
        static constexpr Champion kChampionTopics[] = {
            {"What are Champion Quests and how do I start them?", 2266},
            {"Player Controlled Horses", 2267},
            {"What are Champion Levels", 2268},
            {"Champion Level 1", 2269},
        };
        // Topics 120 to 123 index the table from 0 and open help 24 to 27: topic 121 takes the
        // second text and help 25.
        const Champion& champion = kChampionTopics[topic - 120];
        IFM_ShowHousingHelp(topic - 96, nullptr, GetGameText(champion.text, champion.id));
    } else if (topic < 124 || topic >= 130) {
        // Topic 110 opens help 10. Topics 124 to 129 match no branch and show nothing.
        IFM_ShowHousingHelp(topic - 100, nullptr, GetGameText("Housing Help", 2093));
    }
}
