#include "client/handlers/info/info_pages.h"

#include <cstdio>
#include <string>
#include <vector>

#include "client/diagnostics/chat_lines.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/protocol/payload_reader.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "util/string_table.h"

int InfoPageFresh = 0;

namespace {

constexpr int kInfoMode = 0;
constexpr int kEndOfLines = 0;
constexpr int kPlainLine = 100;
constexpr int kListBlock = 200;
constexpr int kListTextSize = 64;
constexpr int kInfoWindow = 19;
constexpr int kRentTopic = 106;
constexpr int kHousingRentHelp = 6;

// One line of a page: a kind and its text, or a list entry.
struct PageLine {
    int kind = 0;
    int value = 0;
    bool listEntry = false;
    std::string text;
};

bool ReadString(PayloadReader& reader, std::string& text) {
    if (!reader.Holds(reader.Position(), 1)) return false;
    const int length = reader.U8();
    if (!reader.Holds(reader.Position(), length)) return false;
    const auto* bytes = reinterpret_cast<const char*>(reader.BytesAt(reader.Position(), length));
    text.assign(bytes, static_cast<std::size_t>(length));
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    reader.Skip(length);
    return true;
}

// The {kind, string} lines up to kind 0; false when they run past the
// payload or a list block is cut short.
bool ReadLines(PayloadReader& reader, bool lists, std::vector<PageLine>& lines) {
    for (;;) {
        if (!reader.Holds(reader.Position(), 1)) return false;
        const int kind = reader.U8();
        if (kind == kEndOfLines) return true;
        if (lists && kind == kListBlock) {
            if (!reader.Holds(reader.Position(), 1)) return false;
            if (reader.U8() == 0) continue;
            if (!reader.Holds(reader.Position(), 1)) return false;
            const int count = reader.U8();
            for (int i = 0; i < count; ++i) {
                PageLine entry;
                entry.listEntry = true;
                if (!reader.Holds(reader.Position(), 1)) return false;
                entry.value = reader.U8();
                if (!ReadString(reader, entry.text)) return false;
                if (entry.text.size() >= kListTextSize) entry.text.resize(kListTextSize - 1);
                lines.push_back(std::move(entry));
            }
            continue;
        }
        PageLine line;
        line.kind = kind;
        if (!ReadString(reader, line.text)) return false;
        lines.push_back(std::move(line));
    }
}

void ShowInfoPage(const std::string& title, const std::vector<PageLine>& lines, bool more) {
    if (InfoPageFresh != 0) {
        IFM_ClearInfoText();
        InfoPageFresh = 0;
    }
    IFM_SetInfoTitle(title.c_str());
    ChatLogWrite(GetGameText("<Begin Info: %s>", 1320), title.c_str());
    for (const PageLine& line : lines) {
        if (line.kind == kPlainLine) {
            IFM_AppendInfoText(line.text.c_str());
        } else {
            IFM_AppendInfoTextAlt(line.kind - 1, line.text.c_str());
        }
        ChatLogWrite("%s", line.text.c_str());
    }
    ChatLogWrite("%s", GetGameText("<End Info>", 1321));
    IFM_ShowWindow(kInfoWindow, 1);
    if (!more) InfoPageFresh = 1;
}

void ShowTextPage(const std::vector<PageLine>& lines) {
    if (InfoPageFresh != 0) IFM_ClearTextWindow();
    int added = 0;
    for (const PageLine& line : lines) {
        if (line.listEntry) {
            IFM_AddListEntry(line.value, line.text.c_str());
        } else {
            IFM_AddTextLine(line.text.c_str(), added++ == 0 ? 0 : 1);
        }
        ChatLogWrite("%s", line.text.c_str());
    }
}

}  // namespace

void ApplyInfoPage(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int mode = reader.U8At(0);
    const bool more = reader.U8At(1) == 1;
    reader.Seek(2);
    std::string first;
    std::vector<PageLine> lines;
    if (!ReadString(reader, first) || !ReadLines(reader, mode != kInfoMode, lines)) {
        DebugLog("Info page refused: its lines run past the payload\n");
        return;
    }
    if (mode == kInfoMode) {
        ShowInfoPage(first, lines, more);
    } else {
        ShowTextPage(lines);
    }
}

void ApplyHelpTip(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int topic = reader.U16At(0);
    const int lot = reader.U16At(2);
    char title[128];
    if (topic < 100) {
        if (!IFM_TipsEnabled()) return;
        std::snprintf(title, sizeof title, "Tip %d", topic);
        IFM_ShowHelpTopic(title, topic);
    } else if (topic == kRentTopic) {
        if (lot != 0) {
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
        const Champion& champion = kChampionTopics[topic - 120];
        IFM_ShowHousingHelp(topic - 96, nullptr, GetGameText(champion.text, champion.id));
    } else if (topic < 124 || topic >= 130) {
        IFM_ShowHousingHelp(topic - 100, nullptr, GetGameText("Housing Help", 2093));
    }
}
