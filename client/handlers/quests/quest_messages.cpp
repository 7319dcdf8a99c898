/*
 * Handles the messages for quest windows, the quest journal and the search list. Each handler
 * walks a payload of variable length with a running offset that the read helpers move forward, and
 * gives up with a log entry at the first field that does not fit. Results are collected in local
 * or static scratch and handed over after the last check, so a bad message leaves the journal and
 * windows as they were. The journal is the lasting state: ApplyJournalEntry changes one entry, and
 * RefreshQuestJournal then rebuilds the whole list for the interface.
 */
#include "client/handlers/quests/quest_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "client/handlers/trade/item_wire_record.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/records/quest_journal.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/quest_rewards.h"
#include "game/play/helpers/reward_money.h"
#include "game/state/records/record_accessors.h"
#include "game/world/zones/zone_coordinates.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_quests.h"
#include "util/string_table.h"

namespace {

constexpr int kQuestOffer = 33;
constexpr int kQuestReward = 34;
constexpr int kFirstSwitchWindow = 48;
constexpr int kLastSwitchWindow = 50;
constexpr int kQuestRewardWindow = 58;
constexpr int kQuestOfferWindow = 59;
constexpr int kSearchWindow = 11;
constexpr int kQuestTextsAt = 12;
constexpr std::int16_t kNoGoalLevel = 501;
constexpr int kJournalHeaderSize = 6;
// The tail is 4 code bytes, a 16-bit zone, 3 single values, a 16-bit value and 2 flags: 4 + 2 + 3
// + 2 + 2 = 13.
constexpr int kSearchEntryTail = 13;  // after the name
// A goal's values that place it on the map: x and y in the zone, the zone.
constexpr int kGoalMapX = 6;
constexpr int kGoalMapY = 7;
constexpr int kGoalMapZone = 8;

// Each backslash followed by 'n' becomes one line feed.
void ConvertLineBreaks(char* text) {
    // Works in place: the result is never longer than the text, so out cannot overtake in. A
    // backslash at the very end is copied, as the byte after it is the terminator.
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        if (in[0] == '\\' && in[1] == 'n') {
            *out++ = '\n';
            ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
}

// A string led by a one-byte (short) or big-endian 16-bit (long) length,
// cut to the field; false when it runs past the payload.
bool ReadString(PayloadReader& reader, int& at, bool longLength, char* out, std::size_t size) {
    // The offset moves on success alone. A negative result from the short read means failure and
    // must not reach at.
    if (!longLength) {
        const int next = reader.ShortTextAt(at, out, size);
        if (next < 0) return false;
        at = next;
        return true;
    }
    if (!reader.Holds(at, 2)) return false;
    // Bytes 1 and 44 mean 1 * 256 + 44 = 300, and at then moves by 302. It moves by the full
    // length even when the text is cut to fit out.
    const int length = reader.U16BigAt(at);
    if (!reader.Holds(at + 2, length)) return false;
    reader.TextAt(at + 2, length, out, size);
    at += 2 + length;
    return true;
}

// The text is dropped and just the new offset counts, so a one-byte buffer is enough.
bool SkipString(PayloadReader& reader, int& at) {
    char ignored[1];
    return ReadString(reader, at, false, ignored, sizeof ignored);
}

// Reads count item records from at; keeps the first eight.
bool ReadItems(PayloadReader& reader, int& at, int count, ItemRecord (&items)[kQuestRewardLines], int& kept) {
    kept = 0;
    for (int n = 0; n < count; ++n) {
        ItemRecord item;
        const int used = ParseItemRecord(reader, at, item);
        if (used < 0) return false;
        at += used;
        // Records beyond the limit are still parsed, because their sizes vary and the fields after
        // the list can be found in no other way.
        if (kept < kQuestRewardLines) items[kept++] = item;
    }
    return true;
}

// Shows and keeps the items of a list; the list's other places keep empty
// records, so an earlier window's items do not linger.
void ShowItems(const ItemRecord (&items)[kQuestRewardLines], int count, int list,
               void (*show)(int index, int model, const char* text)) {
    // Places from count on are stored as empty records but not shown. The callers pass the kept
    // count, which never exceeds the array.
    ItemRecord empty;
    ResetItemRecord(empty);
    for (int i = 0; i < kQuestRewardLines; ++i) {
        if (i < count) show(i, GetObjectModel(items[i].objectRow), items[i].name);
        StoreRewardItem(list, i, i < count ? items[i] : empty);
    }
}

// Reads the complete offer before the first interface call, so that a payload cut short cannot
// leave a half-filled window. The fields have no fixed places after the texts, so the reads must
// stay in this order.
void ApplyQuestOffer(const ServerMessage& message, PayloadReader& reader, int kind) {
    char title[kQuestTitleSize];
    char summary[kQuestTitleSize];
    char story[kQuestStorySize];
    int at = kQuestTextsAt;
    if (!ReadString(reader, at, false, title, sizeof title) || !ReadString(reader, at, false, summary, sizeof summary) ||
        !ReadString(reader, at, true, story, sizeof story)) {
        return LogBadPayload(message.code, message.length, "quest text past the payload");
    }
    // Conversion can only shorten the texts, so it needs no further room check.
    ConvertLineBreaks(summary);
    ConvertLineBreaks(story);
    // Covers the two level bytes and the count byte read next.
    if (!reader.Holds(at, 3)) return LogBadPayload(message.code, message.length, "quest goals past the payload");
    at += 2;  // the quest level value
    const int goalStrings = reader.U8At(at++);
    // The goal texts are not shown in this window; they are stepped over to reach the reward.
    for (int n = 0; n < goalStrings; ++n) {
        if (!SkipString(reader, at)) return LogBadPayload(message.code, message.length, "goal text past the payload");
    }
    if (!reader.Holds(at, 4)) return LogBadPayload(message.code, message.length, "reward past the payload");
    const std::uint64_t money = RewardMoney(reader.U8At(at), reader.U8At(at + 1));
    const int experience = reader.U8At(at + 2);
    const int rewardCount = reader.U8At(at + 3);
    at += 4;
    ItemRecord rewards[kQuestRewardLines];
    ItemRecord optional[kQuestRewardLines];
    int rewardsKept = 0;
    int optionalKept = 0;
    // The second test relies on at having been moved past the reward items by the first.
    if (!ReadItems(reader, at, rewardCount, rewards, rewardsKept) || !reader.Holds(at, 2)) {
        return LogBadPayload(message.code, message.length, "reward item past the payload");
    }
    const int choose = reader.U8At(at);
    const int optionalCount = reader.U8At(at + 1);
    at += 2;
    if (!ReadItems(reader, at, optionalCount, optional, optionalKept)) {
        return LogBadPayload(message.code, message.length, "optional item past the payload");
    }

    // Clearing comes first, since the title, rewards and text are set or appended afterwards.
    IFM_ClearNewQuest();
    IFM_SetNewQuestTitle(title);
    // Splits one amount into four units, worth 10000000, 10000, 100 and 1. For 12345678 that gives
    // 1, 234, 56 and 78.
    IFM_SetNewQuestMoney(static_cast<int>(money / 10000000), static_cast<int>(money % 10000000 / 10000),
                         static_cast<int>(money % 10000 / 100), static_cast<int>(money % 100));
    IFM_SetNewQuestExperience(experience);
    ShowItems(rewards, rewardsKept, kFixedRewardList, IFM_SetNewQuestReward);
    ShowItems(optional, optionalKept, kRewardChoiceList, IFM_SetNewQuestOptionalReward);
    char chooseLine[64];
    // The line has three forms: "None" when nothing may be chosen, and otherwise one wording for a
    // reward and another for an offer.
    if (choose == 0) {
        std::snprintf(chooseLine, sizeof chooseLine, "%s", GetGameText("None", 248));
    } else if (kind == kQuestReward) {
        std::snprintf(chooseLine, sizeof chooseLine, GetGameText("Choice of %1u", 2319), choose);
    } else {
        std::snprintf(chooseLine, sizeof chooseLine, GetGameText("Choose %u", 2320), choose);
    }
    IFM_SetNewQuestOfferValues(optionalKept, choose, chooseLine);
    char text[kQuestWindowTextSize];
    // Story and summary are joined in one buffer; text beyond its size is cut.
    std::snprintf(text, sizeof text, "%s%s%s%s", GetGameText("Story\n", 2321), story,
                  GetGameText("\nSummary\n", 2322), summary);
    IFM_AppendNewQuestText(text);
    const int window = kind == kQuestReward ? kQuestRewardWindow : kQuestOfferWindow;
    IFM_ShowWindow(window, 1);
    SetQuestWindowContext({kind, reader.U16At(2), reader.U16At(4), reader.U16At(6)});
}

// Keeps a goal text with its line feeds and carriage returns as blanks,
// reusing the text's storage.
void KeepGoalText(std::optional<std::string>& kept, const char* text, int length) {
    if (!kept) kept.emplace();
    // The length is given explicitly, so a zero byte within the text does not end it.
    kept->assign(text, static_cast<std::size_t>(length));
    for (char& c : *kept) {
        if (c == '\r' || c == '\n') c = ' ';
    }
}

// The goal block after the texts: a title (short string), then per goal a
// 16-bit text length and the text, nine 16-bit values, and a byte that is
// non-zero when an item record follows.
bool ReadGoalBlock(PayloadReader& reader, int at, int goals, GoalBlock& block) {
    // The block is reused from one message to the next. Goals beyond the new count are reset here
    // so that none of an earlier entry's goals remain in it.
    for (int g = goals; g < kQuestGoals; ++g) ResetGoalEntry(block.goals[g]);
    if (!ReadString(reader, at, false, block.title, sizeof block.title)) return false;
    ConvertLineBreaks(block.title);
    block.goalCount = goals;
    for (int g = 0; g < goals; ++g) {
        QuestGoal& goal = block.goals[g];
        if (!reader.Holds(at, 2)) return false;
        goal.textLength = static_cast<std::int16_t>(reader.U16BigAt(at));
        // The unsigned length is used for the steps below, as a length above 32767 would turn
        // negative in the signed field.
        const int length = reader.U16BigAt(at);
        if (!reader.Holds(at + 2, length)) return false;
        // An empty text is passed as "" so that BytesAt is not asked for zero bytes.
        KeepGoalText(goal.text, length > 0 ? reinterpret_cast<const char*>(reader.BytesAt(at + 2, length)) : "", length);
        at += 2 + length;
        // One check covers all the 16-bit values and the flag byte: 2 * 9 + 1 = 19 bytes.
        if (!reader.Holds(at, 2 * kGoalValues + 1)) return false;
        for (int v = 0; v < kGoalValues; ++v) goal.values[v] = static_cast<std::int16_t>(reader.U16BigAt(at + 2 * v));
        at += 2 * kGoalValues;
        goal.flag = reader.U8At(at++);
        // Reset before the flag is looked at, so a goal without an item does not show the one left
        // from an earlier message.
        ResetItemRecord(goal.item);
        if (goal.flag != 0) {
            const int used = ParseItemRecord(reader, at, goal.item);
            if (used < 0) return false;
            at += used;
        }
    }
    return true;
}

// The text of length bytes at at, up to its first 0 byte, into out.
void ReadText(PayloadReader& reader, int at, int length, std::string& out) {
    out.clear();
    // With no text, out is left empty and the payload is not touched.
    if (length <= 0) return;
    const char* text = reinterpret_cast<const char*>(reader.BytesAt(at, length));
    // Padding after a zero byte is dropped: a field of 10 bytes with a zero at its fifth byte
    // gives 4 characters.
    out.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

// A goal block as the journal shows it: its title, each goal's text, its
// item's icon and its map point (the goal's seventh to ninth values).
void DescribeGoals(const GoalBlock& block, QuestJournalDetail& out) {
    out = QuestJournalDetail{};
    out.text = block.title;
    out.stepCount = std::clamp(block.goalCount, 0, kQuestGoals);
    for (int g = 0; g < out.stepCount; ++g) {
        const QuestGoal& goal = block.goals[static_cast<std::size_t>(g)];
        QuestJournalStep& step = out.steps[g];
        step.text = goal.text ? goal.text->c_str() : "";
        // A goal without an item has the icon -1.
        step.icon = goal.item.objectRow != kNoItemRow ? static_cast<int>(goal.item.model) : -1;
        // The values are stored signed but the map fields are unsigned. The cast restores the sent
        // number: 40000 is kept as -25536 and comes out as 40000 again.
        step.mapX = static_cast<std::uint16_t>(goal.values[kGoalMapX]);
        step.mapY = static_cast<std::uint16_t>(goal.values[kGoalMapY]);
        step.mapZone = static_cast<std::uint16_t>(goal.values[kGoalMapZone]);
        step.flags = goal.flag;
    }
}

// Keeps text in kept, reusing its storage; an empty text keeps none.
void KeepText(std::optional<std::string>& kept, const std::string& text) {
    // An absent text, rather than an empty one, is what RefreshQuestJournal turns into a null name
    // and counts as no quest.
    if (text.empty()) {
        kept.reset();
    } else if (kept) {
        *kept = text;
    } else {
        kept = text;
    }
}

}  // namespace

// The first 16-bit value chooses the path: 33 and 34 are quest offers and rewards, 48 to 50 switch
// between three windows, and other values ask the player a question.
void ApplyQuestWindow(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int kind = reader.U16At(0);
    if (kind == kQuestOffer || kind == kQuestReward) return ApplyQuestOffer(message, reader, kind);
    if (kind >= kFirstSwitchWindow && kind <= kLastSwitchWindow) {
        // In display modes 1 and 3 the switch is ignored. The mode is set by the decoration
        // message.
        if (Client().run.serviceDisplayMode == 1 || Client().run.serviceDisplayMode == 3) return;
        // All three are hidden first, so that just the requested one stays open.
        for (int window = kFirstSwitchWindow; window <= kLastSwitchWindow; ++window) IFM_ShowWindow(window, 0);
        IFM_ShowWindow(kind, 1);
        return;
    }
    char question[kQuestTitleSize * 4];
    // The question has no length field; it takes what is left of the payload after its 12 leading
    // bytes, cut to the buffer.
    reader.TextAt(kQuestTextsAt, reader.Length() - kQuestTextsAt, question, sizeof question);
    AskConfirmation(reader.U8At(10), question, reader.U8At(11), 0, reader.U16At(4), 0, 0);
}

// Entry 0 is the personal task and has one text with a 16-bit length. The others are quests with a
// name of up to 255 bytes and a description. The header therefore has two layouts, while the goal
// count at byte 4 and the level at byte 5 are shared.
void ApplyJournalEntry(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (!reader.Holds(0, kJournalHeaderSize)) return LogShortPayload(message.code, message.length);
    const int index = reader.U8At(0);
    if (index >= kQuestJournalEntries) return LogBadPayload(message.code, message.length, "journal entry out of range");
    const int goals = reader.U8At(4);
    // Checked here because ReadGoalBlock uses the count as an index limit without testing it.
    if (goals > kQuestGoals) return LogBadPayload(message.code, message.length, "more goals than an entry holds");

    // The entry is read into scratch first; the journal keeps its storage
    // from one message to the next.
    static std::string name;
    static std::string description;
    static GoalBlock block;
    int at = kJournalHeaderSize;
    if (index == 0) {
        // The low byte comes first in this header: bytes 44 and 1 mean 1 * 256 + 44 = 300. Lengths
        // in the goal block are the other way round.
        const int length = reader.U8At(2) * 256 + reader.U8At(1);
        if (!reader.Holds(at, length)) return LogBadPayload(message.code, message.length, "task past the payload");
        ReadText(reader, at, length, name);
        description.clear();
        at += length;
    } else {
        const int nameLength = reader.U8At(1);
        const int descriptionLength = reader.U8At(3) * 256 + reader.U8At(2);
        // One check covers both texts, which lie next to each other.
        if (!reader.Holds(at, nameLength + descriptionLength)) {
            return LogBadPayload(message.code, message.length, "quest texts past the payload");
        }
        ReadText(reader, at, nameLength, name);
        ReadText(reader, at + nameLength, descriptionLength, description);
        at += nameLength + descriptionLength;
    }
    // A failure here can leave the scratch partly filled, but the journal entry is not yet
    // touched, and the next good block overwrites or resets each goal.
    if (goals > 0 && !ReadGoalBlock(reader, at, goals, block)) {
        return LogBadPayload(message.code, message.length, "goal block past the payload");
    }

    QuestJournalEntry& entry = QuestJournal().entries[static_cast<std::size_t>(index)];
    // This stands for an entry without goals and is replaced below when goals follow.
    entry.goalLevel = kNoGoalLevel;
    entry.questLevel = reader.U8At(5);
    KeepText(entry.name, name);
    KeepText(entry.description, description);
    if (index != 0) {
        const std::size_t level = name.find("(Level ");
        unsigned value = 0;
        // When the level byte is 0 the level is taken from the name: "(Level 45)" gives 45. The 7
        // skips the searched text, and at most two digits are read. A name without such a part
        // keeps level 0.
        if (reader.U8At(5) == 0 && level != std::string::npos &&
            std::sscanf(name.c_str() + level + 7, "%2u)", &value) == 1) {
            entry.questLevel = static_cast<std::int16_t>(value);
        }
    }
    if (goals > 0) {
        // The goal storage is made once and then written over by later messages; it is freed when
        // a message brings no goals.
        if (!entry.goals) entry.goals = std::make_unique<GoalBlock>();
        *entry.goals = block;
        // The entry's goal level is the first value of its first goal, which exists because goals
        // is above 0.
        entry.goalLevel = entry.goals->goals[0].values[0];
    } else {
        entry.goals.reset();
    }
    RefreshQuestJournal();
}

// Rebuilds every line from the journal, so it can be called after a change to whichever entry or
// to the order alone.
void RefreshQuestJournal() {
    QuestJournalLine lines[kQuestJournalEntries];
    // The details live as long as the call; the interface copies what it keeps.
    static QuestJournalDetail details[kQuestJournalEntries];
    const char* noTask = GetGameText("You have no current personal task.", 2270);
    for (int i = 0; i < kQuestJournalEntries; ++i) {
        const QuestJournalEntry& entry = QuestJournal().entries[static_cast<std::size_t>(i)];
        // The lines point into the journal's own strings, so the journal must not change until the
        // list has been handed over.
        lines[i].name = entry.name ? entry.name->c_str() : nullptr;
        lines[i].description = entry.description ? entry.description->c_str() : nullptr;
        lines[i].questLevel = entry.questLevel;
        lines[i].goalLevel = entry.goalLevel;
        if (entry.goals) {
            DescribeGoals(*entry.goals, details[i]);
            lines[i].detail = &details[i];
        }
    }
    // An empty task and the server's own "no task" sentence both end up as the same replacement
    // line.
    if (lines[0].name == nullptr || std::strcmp(lines[0].name, noTask) == 0) {
        lines[0].name = GetGameText("You have no current task.", 2131);
    }
    bool anyQuest = false;
    for (int i = 1; i < kQuestJournalEntries; ++i) anyQuest |= lines[i].name != nullptr;
    // The notice takes the place of the first quest line, which is free in this case.
    if (!anyQuest) lines[1].name = GetGameText("You have no pending quests.", 269);
    IFM_SetQuestList(lines, kQuestJournalEntries, QuestJournal().byZone);
}

void RebuildJournalList(int filter) {
    // The choice is kept in the journal, so later refreshes caused by messages use it as well.
    QuestJournal().byZone = filter != 0;
    RefreshQuestJournal();
}

// Collects the entries in a static array and passes them on after the whole list has been read. A
// bad entry leaves the list already shown in place.
void ApplySearchList(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int count = reader.U8At(0);
    static SearchListEntry entries[kSearchListEntries];
    int kept = 0;
    int at = 1;
    for (int n = 0; n < count; ++n) {
        if (!reader.Holds(at, 3)) return LogBadPayload(message.code, message.length, "search entry past the payload");
        const int index = reader.U8At(at);
        const int nameLength = reader.U8At(at + 2);
        const int name = at + 3;
        // With at 1 and a name of 10 bytes, the name starts at 4, the tail at 14 and the next
        // entry at 27.
        const int rest = name + nameLength;
        if (!reader.Holds(rest, kSearchEntryTail)) {
            return LogBadPayload(message.code, message.length, "search entry past the payload");
        }
        // The index just decides whether an entry is taken; places are filled in order of arrival.
        // Entries not taken are still stepped over below.
        if (index < kSearchListEntries && kept < kSearchListEntries) {
            SearchListEntry& entry = entries[kept++];
            // Clears what an earlier message left in this place of the static array.
            entry = SearchListEntry{};
            reader.TextAt(name, nameLength, entry.name, sizeof entry.name);
            // Four bytes of text plus the terminating zero fill the five.
            reader.TextAt(rest, 4, entry.code, 5);
            std::snprintf(entry.zoneName, sizeof entry.zoneName, "%s", WldGetZoneName(reader.U16BigAt(rest + 4)));
            for (int v = 0; v < 3; ++v) entry.values[v] = reader.U8At(rest + 6 + v);
            // This value has its low byte first, unlike the zone number above: bytes 44 and 1 give
            // 300.
            entry.value = reader.U8At(rest + 9) | (reader.U8At(rest + 10) << 8);
            entry.flags[0] = reader.U8At(rest + 11);
            entry.flags[1] = reader.U8At(rest + 12);
        }
        at = rest + kSearchEntryTail;
    }
    IFM_SetSearchList(entries, kept);
    IFM_ShowWindow(kSearchWindow, 1);
}
