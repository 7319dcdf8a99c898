/*
 * Carries out debug commands typed in chat. RunDebugCommand splits the line into words and picks
 * the command by the first letter of the first word, in some cases by its second letter too.
 * Commands that begin with 'e' or 'v' work for any account, the others only for a privileged one.
 * They act on shared state: the command mode, the world clock, the playback file and the figure of
 * the selected target. A jump ends as a "]jump" text handed to SendTextCommand.
 */
#include "client/session/debug_commands.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "client/diagnostics/chat_lines.h"
#include "client/messages/action_messages.h"
#include "client/session/world/read_file_playback.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/region_zones.h"
#include "util/text/number_text.h"

std::int32_t DebugCommandMode = 0;
std::int32_t DebugCommandValue = 0;

namespace {

constexpr int kWords = 10;
constexpr int kWordSize = 64;
constexpr int kRestSize = 200;
constexpr int kMostMatches = 20;
constexpr int kDisplayVariants = 7;

// The command's words: at most 10 of at most 63 characters, separated by
// one blank; a word that begins with '"' runs to the next '"'. The rest of
// the line after the first blank is kept beside them.
struct CommandWords {
    char word[kWords][kWordSize] = {};
    int count = 0;
    char rest[kRestSize] = {};

    // An index at or past count gives an empty text, so commands can read words that were not
    // typed without testing count first.
    const char* operator[](int index) const { return index < count ? word[index] : ""; }
    // The word's letter at a place, in lower case; 0 past its end.
    char Letter(int index, int at) const {
        const char* w = (*this)[index];
        if (std::strlen(w) <= static_cast<std::size_t>(at)) return '\0';
        return static_cast<char>(std::tolower(static_cast<unsigned char>(w[at])));
    }
};

CommandWords SplitWords(const char* text) {
    CommandWords words;
    if (const char* blank = std::strchr(text, ' ')) std::snprintf(words.rest, sizeof words.rest, "%s", blank + 1);
    const char* at = text;
    while (*at != '\0' && words.count < kWords) {
        const bool quoted = *at == '"';
        if (quoted) ++at;
        // The line jump "Old Fort" m gives the words jump, Old Fort and m. An unclosed quote runs
        // to the end of the line, and a second blank in a row gives an empty word.
        const char* end = quoted ? std::strchr(at, '"') : std::strchr(at, ' ');
        if (end == nullptr) end = at + std::strlen(at);
        // A longer word is cut to 63 characters, but the scan goes on from its real end, so the
        // cut part does not become the next word.
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(end - at), kWordSize - 1);
        std::memcpy(words.word[words.count], at, length);
        words.word[words.count++][length] = '\0';
        at = end;
        if (quoted && *at == '"') ++at;
        if (*at == ' ') ++at;
    }
    return words;
}

bool StartsWithNoCase(const char* text, const char* start) {
    return strncasecmp(text, start, std::strlen(start)) == 0;
}

void SetModeByWord(const CommandWords& words) {
    // The word on gives mode 1, off gives 0 and full gives 2; another f word gives 1, and another
    // o word leaves the mode as it was. Mode 2 makes ConnectToService wait for Escape even after
    // an accepted log-in, unless its waitFlag is -1, and makes JoinWorld keep the chat buffer.
    const char first = words.Letter(1, 0), second = words.Letter(1, 1);
    if (first == 'o') {
        if (second == 'n') DebugCommandMode = 1;
        if (second == 'f') DebugCommandMode = 0;
    } else if (first == 'f') {
        DebugCommandMode = second == 'u' ? 2 : 1;
    } else if (std::strchr("snamt", first) != nullptr && first != '\0') {
        // strchr also finds the terminating 0 of its text, so without the second test a missing
        // word would land here instead of setting mode 0 below.
        DebugCommandMode = 3;
    } else if (first == 'x') {
        const char third = words.Letter(2, 0);
        if (third != 'r' && third != 's') DebugCommandMode = 3;
    } else {
        DebugCommandMode = 0;
    }
}

void RegionCommand(const CommandWords& words) {
    static constexpr const char* kReserved[] = {"reloadstride", "ruleset", "realm", "reloadspells", "reloadinterface"};
    // Any r word other than region falls through to the playback part, so these names are caught
    // first; otherwise realm would close an open playback file.
    for (const char* reserved : kReserved) {
        if (strcasecmp(words[0], reserved) == 0) return;
    }
    if (strcasecmp(words[0], "region") == 0) {
        if (words.count > 1) {
            const int zone = ParseInt(words[1]);
            SystemMessage("Zone: %d is in region: %d", zone, WldGetZoneRegion(zone));
        } else {
            SystemMessage("Current region: %d", Client().choice.currentRegion);
        }
        return;
    }
    // The open file is closed before the new name is tried, so a command with no name, or with one
    // that cannot be opened, still ends the playback.
    if (IsPlaybackReadFileOpen()) ClosePlaybackReadFile();
    if (words.count > 1 && OpenPlaybackReadFile(words[1])) {
        SystemMessage("Reading from file [%s][%x]", words[1], static_cast<unsigned>(PlaybackReadFileNumber()));
    } else {
        SystemMessage("File [%s] not found for reading!", words[1]);
    }
}

void TimeCommand(const CommandWords& words) {
    WorldFrameState& frame = WorldFrame();
    const char first = words.Letter(1, 0);
    if (first == 's') {
        frame.clockEnabled = 0;
    } else if (first == 'g') {
        frame.clockEnabled = 1;
    } else if (first == 'r') {
        frame.timeRate = ParseFloat(words[2]);
    } else if (std::isalnum(static_cast<unsigned char>(first)) != 0) {
        const int hhmm = ParseInt(words[1]);
        // 1430 gives 30 * 60 + 14 * 3600 = 52200 seconds, which the message below turns back into
        // hour 14 and minutes 30. A command without a second word skips all branches and only
        // shows the time.
        frame.clockTime = frame.displayedTime = static_cast<float>((hhmm % 100) * 60.0 + (hhmm / 100) * 3600.0);
    }
    const int seconds = WholeNumber(frame.clockTime);
    SystemMessage("DayTime:  hour=%d  minutes=%d rate=%d  state=%d", seconds / 3600, seconds % 3600 / 60,
                  WholeNumber(frame.timeRate), frame.clockEnabled);
}

void SetTargetVariant(int variant) {
    const int target = Session().selection.currentTarget;
    // A target of 0 means that no object is selected.
    if (target == 0) return;
    GetGameObject(target).figureVariant = variant;
    GameObjectRebuildFigure(target, true);
}

void SetTargetVariantFlag(bool on) {
    const int target = Session().selection.currentTarget;
    if (target == 0) return;
    GetGameObject(target).specialModel = on ? 1 : 0;
    RefreshObjectFigureParts(target);
}

}  // namespace

void ListJumpPoint(int index) {
    if (index < 0 || index >= kJumpPoints) return;
    const JumpPoint& point = StartupTables().jumpPoints[static_cast<std::size_t>(index)];
    SystemMessage("Jump [%d]: %s%s", index, point.name, point.zoneM != 0 ? " (a/m/h)" : "");
}

void JumpToPoint(int index, char realm) {
    if (index < 0 || index >= kJumpPoints) return;
    const JumpPoint& point = StartupTables().jumpPoints[static_cast<std::size_t>(index)];
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(realm)));
    int zone = point.zone;
    // A zoneM or zoneH of 0 means that none is set, and the entry's plain zone stays.
    if (letter == 'm' && point.zoneM != 0) zone = point.zoneM;
    if (letter == 'h' && point.zoneH != 0) zone = point.zoneH;
    char command[96];
    std::snprintf(command, sizeof command, "]jump %d %d %d %d %d", zone, point.x, point.y, point.z, point.heading);
    // The length passed includes the terminating 0 byte.
    SendTextCommand(command, static_cast<int>(std::strlen(command)) + 1, 0, 0);
}

void JumpToPointByName(const char* name, char realm) {
    const auto& points = StartupTables().jumpPoints;
    int matches[kMostMatches];
    int found = 0;
    for (int i = 0; i < kJumpPoints; ++i) {
        const char* entry = points[static_cast<std::size_t>(i)].name;
        if (entry[0] == '\0') continue;
        // An exact name jumps at once, even if it also begins other entries: Fort wins over Fort
        // North wherever the two stand in the table.
        if (strcasecmp(entry, name) == 0) return JumpToPoint(i, realm);
        if (!StartsWithNoCase(entry, name)) continue;
        if (found == kMostMatches) {
            // The scan goes on after the 20th match, so an exact name further down is still found,
            // while matches is not written past its end.
            SystemMessage("Abbreviation [%s] matched more than %d names", name, kMostMatches);
            continue;
        }
        matches[found++] = i;
    }
    if (found == 0) {
        SystemMessage("Jumppoint [%s] not found!", name);
    } else if (found == 1) {
        SystemMessage("Jumping to nearest match [%s]...", points[static_cast<std::size_t>(matches[0])].name);
        JumpToPoint(matches[0], realm);
    } else {
        SystemMessage("Jumppoint [%s] nearest matches: ", name);
        for (int i = 0; i < found; ++i) ListJumpPoint(matches[i]);
    }
}

void RunDebugCommand(const char* text) {
    if (text == nullptr) return;
    const CommandWords words = SplitWords(text);
    const bool privileged = Replies().account.privilegedAccount != 0;
    // An empty line has the letter 0 here and falls to the default.
    switch (words.Letter(0, 0)) {
        case 'd':
            if (privileged && words.Letter(0, 1) != 'u' && words.Letter(0, 1) != 'o') SetModeByWord(words);
            break;
        case 'e':
            if (words.Letter(0, 1) == 'c') {
                const int variant = ParseInt(words[1]);
                if (variant >= 1 && variant <= kDisplayVariants) SetTargetVariant(variant);
            }
            break;
        case 'f':
            if (privileged) DebugCommandMode = 3;
            break;
        case 'j':
            if (!privileged || Client().run.gameState != kStateWorld) break;
            if (words.count > 1) {
                JumpToPointByName(words[1], words.Letter(2, 0));
            } else {
                for (int i = 0; i < kJumpPoints; ++i) {
                    if (StartupTables().jumpPoints[static_cast<std::size_t>(i)].name[0] != '\0') ListJumpPoint(i);
                }
            }
            break;
        case 'r':
            if (privileged) RegionCommand(words);
            break;
        case 't':
            if (privileged) TimeCommand(words);
            break;
        case 'v':
            if (words.Letter(0, 1) == 'a') {
                const int value = ParseInt(words[1]);
                if (value == 0 || value == 1) SetTargetVariantFlag(value == 1);
            }
            break;
        default:
            break;
    }
}
