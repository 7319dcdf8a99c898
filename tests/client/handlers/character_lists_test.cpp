/*
 * Feeds list, effect, trainer, group and timer messages through Dispatch and checks the tables and
 * interface calls that result. The tests build payloads with the byte helpers, then read Lists()
 * and GroupTable() for what was stored and the recorded calls for what the interface was told.
 * Skill data runs furthest: list parts fill the raw entries, from which the sheet, the style and
 * ability lines and the sheet map are built, and timer messages and selection reads later find
 * entries through those. Lists and recorded calls are global, so SetUp resets them first. The last
 * test covers the removal of distant ground objects.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "client/handlers/character_lists.h"
#include "client/state/client_state.h"
#include "client/state/records/ability_list_accessors.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/group_table.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/group_members.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/unplaced_values.h"
#include "tests/client/support/sent_frames.h"
#include "game/world/tables/record_icons.h"
#include "ui/manager/calls/ifm_champion.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_lists.h"

namespace {

enum Code { kListData = 22, kGroupStatus = 112, kSpellList = 117, kTrainerOffers = 123, kActiveEffects = 127,
            kValueBindings = 214 };

using Bytes = std::vector<std::uint8_t>;

// Keeps the low eight bits of each value, so wider numbers have to be split by the caller.
void Append(Bytes& bytes, std::initializer_list<unsigned> values) {
    for (const unsigned v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}

// A name is one length byte and its characters with no closing zero, so it can hold at most 255
// characters.
void AppendName(Bytes& bytes, const std::string& name) {
    bytes.push_back(static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
}

// A list-1 record of format 3: values 1, 2 (kind), 3, 4 (style line), 6 (line), id, name.
struct Skill {
    unsigned value1, kind, value4, line, id;
    std::string name;
};

// The four leading bytes are list number, record count, format and the index of the first record.
// A non-zero first index continues the list that earlier parts began.
Bytes SkillPart(unsigned first, const std::vector<Skill>& skills) {
    Bytes bytes{kSkillList, static_cast<std::uint8_t>(skills.size()), 3, static_cast<std::uint8_t>(first)};
    for (const Skill& s : skills) {
        // The id goes high byte first, so 300 is sent as 1 and 44. The fixed 0 is value 3, which
        // Skill leaves out.
        Append(bytes, {s.value1, s.kind, 0, s.value4, s.line, s.id >> 8, s.id & 0xFF});
        AppendName(bytes, s.name);
    }
    return bytes;
}

class CharacterListsTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        ResetCharacterLists();
        Lists().climbWalls = false;
        Lists().waterBreathingPercent = 0;
        // Cleared last because ResetCharacterLists itself makes interface calls, which would
        // otherwise show up in a test's records.
        RecordedInterfaceListCalls() = InterfaceListCalls{};
    }
    static const AbilityEntry& Entry(int list, int index) {
        return Lists().lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(index)];
    }

    // A member, so each test gets its own store, in place before SetUp runs.
    DetachedDataStore store_;
};

// The second part starts at index 1, so it replaces the unnamed record there and leaves "Blades"
// at index 0. Kinds then sort the entries: 0 is a specialisation, 1 and 6 are skills, 3 is a
// style, 2 goes to an ability line, and kind 8 is shown nowhere.
TEST_F(CharacterListsTest, SkillListPartsKeepEarlierEntriesAndBuildTheSheet) {
    Dispatch(kListData, SkillPart(0, {{12, 0, 0, 0, 5, "Blades"}, {3, 0, 0, 0, 0, ""}}));
    Dispatch(kListData, SkillPart(1, {{0, 1, 0, 0, 9, "Climb Walls"},
                                      {0, 6, 0, 0, 4, "mastery OF water iii"},
                                      {4, 3, 0, 0, 300, "Slash"},
                                      {2, 2, 0, 7, 40, "Sprint"},
                                      {0, 8, 0, 0, 0, "Odd kind"}}));
    EXPECT_STREQ(Entry(kSkillList, 0).name, "Blades");
    const SheetLists& sheet = RecordedInterfaceListCalls().sheet;
    ASSERT_EQ(sheet.specialisationCount, 1);
    EXPECT_EQ(sheet.specialisations[0].value, 12);
    EXPECT_EQ(sheet.specialisations[0].icon, 5);
    EXPECT_EQ(sheet.skillCount, 2);
    EXPECT_EQ(sheet.styleCount, 1);
    EXPECT_TRUE(Lists().climbWalls);
    // The name is matched without regard to case, and its level "iii" gives 60 percent.
    EXPECT_EQ(Lists().waterBreathingPercent, 60);
    const SkillLine& line = Lists().abilityLines.lines[0];
    EXPECT_EQ(line.number, 7);
    EXPECT_STREQ(line.entries[0].name, "Sprint");
    // listIndex points back into the raw list, where "Sprint" is record 4: first index 1 plus
    // three records before it.
    EXPECT_EQ(line.entries[0].listIndex, 4);
    // The map pairs follow the entries after the specialisation.
    const auto& map = Lists().sheetMap;
    // map[0] stands for list index 1, since the one specialisation at index 0 has no pair.
    EXPECT_EQ(map[0].list, SheetOutput::Skills);
    EXPECT_EQ(map[1].position, 1);
    EXPECT_EQ(map[2].list, SheetOutput::Styles);
    EXPECT_EQ(map[3].list, SheetOutput::AbilityLines);
    EXPECT_EQ(map[3].position, 0);
    EXPECT_EQ(map[4].list, SheetOutput::None);
    // One refresh for each of the two parts received so far.
    EXPECT_EQ(RecordedInterfaceListCalls().quickbarRefreshes, 2);

    // A part from index 0 clears the list first.
    Dispatch(kListData, SkillPart(0, {{1, 0, 0, 0, 0, "Only"}}));
    EXPECT_STREQ(Entry(kSkillList, 0).name, "Only");
    EXPECT_FALSE(Entry(kSkillList, 1).Used());
}

// Line number 2 adds 2 * 256 to the value 4, giving 516. Id 0 means no icon and becomes -1.
TEST_F(CharacterListsTest, SpecialisationLevelTakesItsRangeFromTheLineNumber) {
    Dispatch(kListData, SkillPart(0, {{4, 0, 0, 2, 0, "Spec"}}));
    const SheetListEntry& spec = RecordedInterfaceListCalls().sheet.specialisations[0];
    EXPECT_EQ(spec.value, 4 + 512);
    EXPECT_EQ(spec.rangeMark, 1);
    EXPECT_EQ(spec.icon, -1);
}

TEST_F(CharacterListsTest, AnAbilityLineHoldsFiftyEntries) {
    std::vector<Skill> skills{{1, 0, 0, 0, 0, "Spec"}};
    for (unsigned i = 0; i < 51; ++i) skills.push_back({0, 2, 0, 3, 100 + i, std::string("A").append(std::to_string(i))});
    Dispatch(kListData, SkillPart(0, skills));
    const SkillLine& line = Lists().abilityLines.lines[0];
    EXPECT_EQ(line.count, 50);
    EXPECT_STREQ(line.entries[49].name, "A49");
    // "A0" was sent with value 0 and ends with the line's count as its order, just as "Tune" gets
    // 1 in the next test.
    EXPECT_EQ(line.entries[0].order, 50);
    EXPECT_EQ(Lists().abilityLines.lines[1].number, -1);
    // Pair 50 belongs to list index 51, the dropped "A50", so it must not point at any output.
    EXPECT_EQ(Lists().sheetMap[50].list, SheetOutput::None);
}

// For kind 3, value 4 is the list index of the entry that gives the line its title: 1 names
// "Parent". Kind 4 goes under "Songs", and the value 254 of "Kick" leads to "Abilities". Lines
// appear in the order in which their first member arrives.
TEST_F(CharacterListsTest, StyleLinesGroupByLineInOrderOfFirstEntry) {
    Dispatch(kListData, SkillPart(0, {{1, 0, 0, 0, 0, "Spec"},
                                      {0, 1, 0, 0, 0, "Parent"},
                                      {2, 3, 1, 0, 10, "Cut"},
                                      {0, 4, 0, 0, 11, "Tune"},
                                      {3, 3, 1, 0, 12, "Thrust"},
                                      {1, 3, 254, 0, 13, "Kick"}}));
    const SkillLineTable& styles = Lists().styleLines;
    EXPECT_STREQ(styles.lines[0].title, "Parent");
    EXPECT_EQ(styles.lines[0].count, 2);
    EXPECT_STREQ(styles.lines[0].entries[1].name, "Thrust");
    // The position counts through all styles and not within the line: "Cut" is 0, "Tune" 1,
    // "Thrust" 2.
    EXPECT_EQ(styles.lines[0].entries[1].position, 2);
    EXPECT_STREQ(styles.lines[1].title, "Songs");
    EXPECT_EQ(styles.lines[1].entries[0].icon, 11);
    EXPECT_EQ(styles.lines[1].entries[0].order, 1);
    EXPECT_STREQ(styles.lines[2].title, "Abilities");
}

// The first index of the part, 4, selects the spell line here. A record with value 0 sets that
// line's title, and the others become its entries in order of arrival.
TEST_F(CharacterListsTest, SpellLinePartsSetTitlesAndEntries) {
    Bytes part{kSpellLineList, 3, 2, 4};
    Append(part, {0, 0, 0});
    AppendName(part, "Fire");
    Append(part, {5, 0x4E, 0x22});  // id 20002: the style row's icon of 2
    AppendName(part, "Spark");
    Append(part, {7, 0, 30});
    AppendName(part, "Blaze");
    Dispatch(kListData, part);
    const SkillLine& line = Lists().spellLines.lines[4];
    EXPECT_STREQ(line.title, "Fire");
    ASSERT_EQ(line.count, 2);
    EXPECT_EQ(line.entries[0].order, 5);
    EXPECT_EQ(line.entries[0].icon, 2);
    EXPECT_EQ(line.entries[1].position, 1);
    EXPECT_EQ(line.entries[1].line, 4);
    EXPECT_EQ(RecordedInterfaceListCalls().linesReady, 0);

    const LineEntry* chosen = GetLineSkillEntry(1, 4);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Lists().chosenPosition, 4);
    EXPECT_EQ(Lists().chosenKind, 7);
    EXPECT_EQ(GetLineSkillEntry(2, 4), nullptr);
    EXPECT_EQ(Lists().chosenKind, 0);

    // Format 99 carries no records; it only reports that the spell lines are complete.
    Dispatch(kListData, {kSpellLineList, 0, 99, 0});
    EXPECT_EQ(RecordedInterfaceListCalls().linesReady, 1);  // the flag
    EXPECT_EQ(Lists().spellLines.lines[4].count, 2);
    Dispatch(kListData, {kSpellLineList, 0, 2, 0});
    EXPECT_STREQ(Lists().spellLines.lines[4].title, "Fire");
}

// A part from index 0 clears the list, so every check has to come before that clear. The last case
// shows it: cut by one byte, it must not remove "Kept".
TEST_F(CharacterListsTest, MalformedListPartsChangeNothing) {
    Dispatch(kListData, SkillPart(0, {{0, 1, 0, 0, 0, "Kept"}}));
    const Bytes whole = SkillPart(0, {{0, 1, 0, 0, 0, "Gone"}});
    const std::vector<Bytes> cases{
        {10, 0, 3, 0},                                      // list number past the tables
        {kSkillList, 1, 4, 0, 1, 1, 1, 1, 1, 0, 0, 0},      // unknown format
        {kSkillList, 2, 3, 149, 1, 1, 1, 1, 1, 0, 0, 0},    // first index plus count past 150
        {kSpellLineList, 1, 2, 20, 1, 0, 0, 0},             // no such spell line
        {kEffectList, 1, 99, 0},                            // final part of a list without one
        Bytes(whole.begin(), whole.end() - 1),              // name runs past the payload
    };
    // The entry is checked after each payload, because a later one could hide the damage of an
    // earlier one.
    for (const Bytes& payload : cases) {
        Dispatch(kListData, payload);
        EXPECT_STREQ(Entry(kSkillList, 0).name, "Kept");
    }
}

// Each record starts with its own index, so effects can sit at 3 and 20 with free places between
// them. The duration arrives in seconds, high byte first, and is stored in milliseconds: 12
// becomes 12000.
TEST_F(CharacterListsTest, ActiveEffectsStoreMillisecondsAndStartTimersOnce) {
    Bytes payload{2, 0, 0, 0};
    Append(payload, {3, 255, 9, 0x1B, 0xA4, 0, 12, 0, 1});  // index 3, id 7076, 12 s
    AppendName(payload, "Haste");
    Append(payload, {20, 0, 1, 0x1B, 0xB4, 0, 2, 0, 0});  // index 20, id 7092
    AppendName(payload, "Ward");
    Dispatch(kActiveEffects, payload);
    const AbilityEntry& haste = Entry(kEffectList, 3);
    EXPECT_EQ(haste.value[2], 12000);
    EXPECT_EQ(haste.value[4], 1);
    EXPECT_EQ(haste.value[5], 0);
    const InterfaceListCalls& calls = RecordedInterfaceListCalls();
    EXPECT_STREQ(calls.bar.title, "EFFECTS");
    EXPECT_EQ(calls.bar.entries[3].icon, 7076);
    EXPECT_EQ(calls.bar.entries[3].duration, 12000);
    // Places on the bar without an effect get icon -1.
    EXPECT_EQ(calls.bar.entries[0].icon, -1);
    EXPECT_EQ(calls.effectTimers, 2);
    EXPECT_TRUE(Lists().effect7092);
    ListEntryInfo info;
    ASSERT_TRUE(GetAbilityEntry(3, info));
    EXPECT_EQ(info.icon, 7076);
    EXPECT_EQ(info.values[0], 9);

    // An index past the list refuses the whole message.
    Bytes bad{2, 0, 0, 0};
    // This record is valid on its own. Index 4 must still stay free, so all records have to be
    // checked before the first is stored.
    Append(bad, {4, 0, 1, 0, 1, 0, 1, 0, 0, 1, 'x'});
    Append(bad, {150, 0, 1, 0, 1, 0, 1, 0, 0, 1, 'y'});
    Dispatch(kActiveEffects, bad);
    EXPECT_FALSE(Entry(kEffectList, 4).Used());
    EXPECT_EQ(calls.effectTimers, 2);
}

TEST_F(CharacterListsTest, SpellListReplacesListSevenWhole) {
    Bytes payload{1, 0, 0, 0};
    // The 6 is the value, and 0 and 44 form the id that becomes the icon. Two strings follow, the
    // name and then its description.
    Append(payload, {0, 0, 6, 0, 44});
    AppendName(payload, "Bolt");
    AppendName(payload, "Hurts");
    Dispatch(kSpellList, payload);
    ListEntryInfo info;
    ASSERT_TRUE(GetSpellListEntry(0, info));
    EXPECT_STREQ(info.text, "Hurts");
    EXPECT_EQ(info.values[0], 6);
    EXPECT_EQ(RecordedInterfaceListCalls().spellList[0].icon, 44);

    // The count now promises more than the payload holds. The message is refused whole: "Bolt"
    // stays and the interface is not called again.
    payload[0] = 2;  // a second record that is not there
    Dispatch(kSpellList, payload);
    EXPECT_STREQ(Entry(kSpellDescriptionList, 0).name, "Bolt");
    EXPECT_EQ(RecordedInterfaceListCalls().spellListCalls, 1);
}

// The third payload byte chooses the table: 3 fills the second one and 1 the first.
TEST_F(CharacterListsTest, TrainerOffersFillTheTableOfTheirKind) {
    Bytes payload{2, 0, 3, 0};
    Append(payload, {1, 2, 30});
    AppendName(payload, "Lore");
    Append(payload, {1, 2, 0});
    AppendName(payload, "");
    Dispatch(kTrainerOffers, payload);
    const InterfaceListCalls& calls = RecordedInterfaceListCalls();
    EXPECT_EQ(calls.trainerCalls, 1);
    EXPECT_STREQ(calls.trainerSecond[0].name, "Lore");
    EXPECT_EQ(calls.trainerSecond[0].value, 30);
    // The interface gets a single space for an empty name, but GetTrainerEntry below still refuses
    // that offer.
    EXPECT_STREQ(calls.trainerSecond[1].name, " ");
    EXPECT_STREQ(calls.trainerFirst[0].name, "");
    ListEntryInfo info;
    EXPECT_TRUE(GetTrainerEntry(0, info));
    EXPECT_FALSE(GetTrainerEntry(1, info));

    // The same records now go to the first table, and the second must keep its own.
    payload[2] = 1;
    Dispatch(kTrainerOffers, payload);
    EXPECT_STREQ(Lists().trainers[0][0].name, "Lore");
    EXPECT_STREQ(Lists().trainers[1][0].name, "Lore");
}

struct TreeEntry {
    unsigned position, kind, value;
    std::string text;
    std::vector<unsigned> prerequisites;
};

// Builds the form of the trainer message whose third byte is 2. Each line has a number and an
// entry count, and each entry ends with a flag byte, here 9, and a counted list of prerequisites.
Bytes ChampionTree(const std::vector<std::pair<unsigned, std::vector<TreeEntry>>>& lines) {
    Bytes bytes{7, 3, 2, 0, static_cast<std::uint8_t>(lines.size())};
    for (const auto& [number, entries] : lines) {
        Append(bytes, {number, static_cast<unsigned>(entries.size())});
        for (const TreeEntry& e : entries) {
            // The value goes low byte first, unlike the ids in the skill records.
            Append(bytes, {e.position, e.kind, e.value & 0xFF, e.value >> 8});
            AppendName(bytes, e.text);
            Append(bytes, {9, static_cast<unsigned>(e.prerequisites.size())});
            for (const unsigned p : e.prerequisites) Append(bytes, {p});
        }
    }
    return bytes;
}

TEST_F(CharacterListsTest, ChampionTreeKeepsEntriesAtTheirPositionsAndMarksLinesStartingLater) {
    // SetUp in this fixture clears only the list calls, so the champion calls are reset here.
    RecordedInterfaceChampionCalls() = InterfaceChampionCalls{};
    Dispatch(kTrainerOffers, ChampionTree({{1, {{1, 3, 0x0105, "Bolt", {}}, {2, 0, 0x0203, "Rank", {1}}}},
                                           {4, {{3, 2, 12, "Slash", {1, 2}}}}}));
    const InterfaceChampionCalls& calls = RecordedInterfaceChampionCalls();
    ASSERT_EQ(calls.trees, 1);
    const ChampionLineSet& tree = calls.tree;
    EXPECT_EQ(tree.counters[0], 3);
    EXPECT_EQ(tree.counters[1], 7);
    EXPECT_EQ(tree.counters[2], 2);
    const ChampionLine& bolt = tree.groups[0].lines[0];
    EXPECT_EQ(bolt.text, "Bolt");
    EXPECT_EQ(bolt.amount, 0x0105) << "least significant byte first";
    EXPECT_EQ(bolt.value, SpellRowIcon(0x0105));
    EXPECT_EQ(tree.groups[0].lines[1].value, 0x0203) << "a plain value stays";
    EXPECT_EQ(tree.groups[0].lines[1].extraCount, 1);
    EXPECT_EQ(tree.groups[0].counters[1], 0);
    const ChampionLine& slash = tree.groups[3].lines[2];
    EXPECT_EQ(slash.value, StyleRowIcon(12));
    EXPECT_EQ(slash.extras[1], 2);
    EXPECT_EQ(slash.flag, 9);
    EXPECT_EQ(tree.groups[3].counters[1], 1) << "the line starts at position 3";
    EXPECT_EQ(tree.groups[3].lines[0].id, -1);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 57);

    // With no prerequisites the last byte is their count, so removing it leaves the entry
    // incomplete.
    Bytes cut = ChampionTree({{1, {{1, 3, 5, "Bolt", {}}}}});
    cut.pop_back();
    for (const Bytes& refused : {cut, ChampionTree({{11, {{1, 0, 1, "Line", {}}}}}),
                                 ChampionTree({{1, {{11, 0, 1, "Position", {}}}}}),
                                 ChampionTree({{1, {{1, 0, 1, "Many", std::vector<unsigned>(11, 1)}}}})}) {
        Dispatch(kTrainerOffers, refused);
        EXPECT_EQ(calls.trees, 1);
    }
}

// Group records carry a two-byte id and two strings, of which the second becomes text. A byte of
// 255 is stored as -1.
TEST_F(CharacterListsTest, GroupListAndStatusFillTheMembers) {
    // The first member carries this same id, 77, so the list includes the player's own entry.
    stats_[kOwnServerIdStat] = 77;
    Bytes payload{kGroupList, 2, 1, 0};
    Append(payload, {50, 1, 255, 4, 5, 0, 77});
    AppendName(payload, "Ana");
    AppendName(payload, "Cleric");
    Append(payload, {40, 0, 3, 0, 0, 0, 78});
    AppendName(payload, "Bo");
    AppendName(payload, "");
    Dispatch(kListData, payload);
    auto& members = GroupTable();
    EXPECT_STREQ(members[0].text, "Cleric");
    EXPECT_EQ(members[0].value6, -1);
    EXPECT_EQ(members[0].value7, 4);
    EXPECT_EQ(GroupServerIds[1], 78);
    EXPECT_EQ(GroupServerIds[2], 0);

    // The first byte of each record gives its type and member: from 1 up for plain values, 64 plus
    // the index for the three status values, 128 plus the index for effects. Plain values count
    // members from 1, which leaves 0 free to close the message.
    Bytes status;
    Append(status, {2, 9, 255, 7, 8});                   // member 1 values
    Append(status, {64, 0x01, 0x02, 0, 3, 0, 4});        // member 0 three values
    Append(status, {129, 2, 6, 0, 21, 7, 0, 22});        // member 1 effects
    Append(status, {0});
    Dispatch(kGroupStatus, status);
    EXPECT_EQ(members[1].value5, 9);
    EXPECT_EQ(members[1].value6, -1);
    // Status values are two bytes, high byte first: 0x01 and 0x02 make 0x102.
    EXPECT_EQ(members[0].status[0], 0x102);
    EXPECT_EQ(members[0].marker, -1);
    EXPECT_EQ(members[1].effects[1].value, 7);
    EXPECT_EQ(members[1].effects[1].icon, 22);
    // Only two effects were sent, so the third slot is marked empty with -1.
    EXPECT_EQ(members[1].effects[2].icon, -1);

    const std::vector<Bytes> refused{
        {9, 1, 1, 1, 1, 0},            // member 8 does not exist
        {136, 0, 0},                   // nor among the effect records
        {129, 31, 0},                  // more effects than slots
        {2, 1, 1, 1, 1},               // no closing 0 byte
        {129, 2, 6, 0, 21, 0},         // the second effect runs past the payload
    };
    // Some of these start with a well-formed record, such as plain values of 1 for member 1. Since
    // 9 must survive, nothing may be stored until the closing 0 has been reached.
    for (const Bytes& bad : refused) {
        Dispatch(kGroupStatus, bad);
        EXPECT_EQ(members[1].value5, 9);
        EXPECT_EQ(members[1].effects[1].icon, 22);
    }
}

// Leaves four map entries: a skill, a style, an ability line and one that is shown nowhere. The
// timer message then names entries by their place in this map.
TEST_F(CharacterListsTest, ValueBindingsStartTheTimersTheSheetMapNames) {
    Dispatch(kListData, SkillPart(0, {{1, 0, 0, 0, 0, "Spec"},
                                      {0, 1, 0, 0, 0, "Swim"},
                                      {0, 3, 0, 0, 0, "Cut"},
                                      {0, 2, 0, 0, 0, "Dash"},
                                      {0, 9, 0, 0, 0, "Other"}}));
    struct Case {
        Bytes payload;
        int timers;
        int kind, position, milliseconds;
    };
    // The bytes are seconds (high byte first), a count and a mode. Mode 2 has one pair of bytes
    // per spell, and 6 and 7 give position 6 * 100 + 7 = 607. Mode 1 has a two-byte map entry and
    // its own two-byte seconds, so 9 replaces the leading 5. With count 0, or another mode, the
    // count itself is the map entry.
    const std::vector<Case> cases{
        {{0, 5, 2, 2, 3, 4, 6, 7}, 2, 0, 607, 5000},                // spell-line pairs
        {{0, 5, 1, 1, 0, 1, 0, 9}, 1, 2, 0, 9000},                  // map entry 1: the style list
        {{0, 5, 1, 1, 0, 2, 0, 3}, 1, 3, 0, 3000},                  // map entry 2: an ability line
        {{0, 4, 0, 1}, 1, 1, 0, 4000},                              // count 0: map entry 0
        {{0, 6, 1, 7}, 1, 2, 0, 6000},                              // other mode: entry count
        {{0, 4, 1, 1, 0, 3, 0, 1}, 0, 0, 0, 0},                     // map entry 3 shows nowhere
        {{0, 4, 1, 1, 0, 100, 0, 1}, 0, 0, 0, 0},                   // no map entry 100
        {{0, 4, 2, 2, 1, 1}, 0, 0, 0, 0},                           // second pair missing
    };
    for (const Case& c : cases) {
        // Starts each case at zero timers; otherwise the counts would add up over the table.
        RecordedInterfaceListCalls() = InterfaceListCalls{};
        Dispatch(kValueBindings, c.payload);
        const InterfaceListCalls& calls = RecordedInterfaceListCalls();
        ASSERT_EQ(calls.entryTimers, c.timers) << int(c.payload[3]);
        // Without a timer the index below would be -1.
        if (c.timers == 0) continue;
        // Only the last timer is compared, which in the first case is the one for the second pair.
        const int last = c.timers - 1;
        EXPECT_EQ(calls.timerKind[last], c.kind);
        EXPECT_EQ(calls.timerPosition[last], c.position);
        EXPECT_EQ(calls.timerMilliseconds[last], c.milliseconds);
    }
}

TEST_F(CharacterListsTest, SheetValuesAndInterfaceList) {
    Bytes values{kSheetTripleList, 6, 2, 0};
    for (unsigned v = 1; v <= 6; ++v) {
        Append(values, {v, 0, 0});
        AppendName(values, "v");
    }
    Dispatch(kListData, values);
    // The first pair is joined in decimal, 1 * 100 + 2, while the two after it use 256.
    EXPECT_EQ(store_.Number(kSheetListValueKey, 0), 102);
    EXPECT_EQ(store_.Number(kSheetListValueKey, 1), 3 * 256 + 4);
    EXPECT_EQ(store_.Number(kSheetListValueKey, 2), 5 * 256 + 6);
    const InterfaceListCalls& calls = RecordedInterfaceListCalls();

    Bytes list{kInterfaceList, 3, 3, 0};
    Append(list, {1, 2, 3, 0, 0, 0, 9});
    AppendName(list, "First");
    Append(list, {0, 5, 0, 0, 0, 0, 8});
    AppendName(list, "Free");
    // Apart from its id and name this record is all zero, and it is not counted: the interface
    // receives two entries.
    Append(list, {0, 0, 0, 0, 0, 0, 7});
    AppendName(list, "End");
    Dispatch(kListData, list);
    EXPECT_EQ(calls.interfaceListCount, 2);
    // The first two bytes form the value, 1 * 256 + 2, and the third becomes shown.
    EXPECT_EQ(calls.interfaceList[0].value, 258);
    EXPECT_EQ(calls.interfaceList[0].icon, 9);
    EXPECT_EQ(calls.interfaceList[0].id, 9) << "the id names the trade skill";
    EXPECT_EQ(calls.interfaceList[0].shown, 3);

    ListEntryInfo info;
    ASSERT_TRUE(GetFreeListEntry(0, info));
    EXPECT_STREQ(info.name, "Free");
    EXPECT_FALSE(GetFreeListEntry(1, info));
}

// Positions count from the entry after the specialisation: "Swim" 0, "Cut" 1, "Broken" 2, "Dash"
// 3. The id 0xFFFF of "Broken" reads as -1.
TEST_F(CharacterListsTest, SelectionReadsRememberThePositionAndSkipNegativeIds) {
    Dispatch(kListData, SkillPart(0, {{1, 0, 0, 0, 0, "Spec"},
                                      {0, 1, 0, 0, 5, "Swim"},
                                      {0, 3, 0, 0, 6, "Cut"},
                                      {0, 4, 0, 0, 0xFFFF, "Broken"},
                                      {0, 2, 0, 0, 8, "Dash"}}));
    EXPECT_TRUE(GetNthSkillKind34(0));
    EXPECT_EQ(Lists().chosenPosition, 1);
    EXPECT_EQ(Lists().chosenKind, 1);
    // The second entry of kind 3 or 4 is "Broken", whose negative id makes the read fail and
    // clears chosenKind.
    EXPECT_FALSE(GetNthSkillKind34(1));
    EXPECT_EQ(Lists().chosenKind, 0);
    EXPECT_TRUE(GetSkillKind2ForIndex(0));
    EXPECT_EQ(Lists().chosenPosition, 3);
    EXPECT_FALSE(GetSkillKind2ForIndex(1));
    // This read accepts "Broken" and remembers its position, but leaves chosenKind at 0.
    EXPECT_TRUE(GetNthSkillEntry(2));
    EXPECT_EQ(Lists().chosenPosition, 2);
    EXPECT_EQ(Lists().chosenKind, 0);

    ListEntryInfo info;
    // The plain style read does not reject the negative id; it hands it out as icon -1.
    ASSERT_TRUE(GetNthStyleEntry(1, info));
    EXPECT_EQ(info.icon, -1);
    ASSERT_TRUE(GetAbilityLineEntry(0, info));
    EXPECT_STREQ(info.name, "Dash");
    EXPECT_FALSE(GetAbilityLineEntry(150, info));
    ASSERT_TRUE(GetNthSkillKind156Entry(0, info));
    EXPECT_STREQ(info.name, "Swim");
}

TEST_F(CharacterListsTest, ResetEmptiesEveryTable) {
    Dispatch(kListData, SkillPart(0, {{1, 0, 0, 0, 0, "Spec"}, {0, 2, 0, 0, 8, "Dash"}}));
    // The reset also redraws the effect bar, so the interface shows empty places and no old icons.
    ResetCharacterLists();
    EXPECT_FALSE(Entry(kSkillList, 0).Used());
    EXPECT_EQ(Lists().abilityLines.lines[0].number, -1);
    EXPECT_STREQ(RecordedInterfaceListCalls().bar.title, "EFFECTS");
    EXPECT_EQ(RecordedInterfaceListCalls().bar.entries[0].icon, -1);
}

// Distance is measured in map cells on each axis on its own. The player stands in cell 1, 0, and x
// = 13000 lies in cell 3, two away: too far for a plain ground object but allowed for a flagged
// one.
TEST_F(CharacterListsTest, DistantGroundObjectsAreRemovedWhenThePlayerChangesCell) {
    PlayerMotion motion;
    motion.x = 5000.0f;  // cell 1
    motion.y = 100.0f;   // cell 0
    Session().records.motion = &motion;
    struct Placed {
        float x, y;
        std::int16_t kind;
        std::uint8_t flagF;
        std::int16_t kept;
        bool removed;
    };
    const Placed placed[] = {
        {13000.0f, 0.0f, kGroundObjectKind, 0, 0, true},    // two cells away in x
        {9000.0f, 4200.0f, kGroundObjectKind, 0, 0, false},  // one cell away
        {0.0f, 9000.0f, kGroundObjectKind, 0, 0, true},      // two cells away in y
        {13000.0f, 0.0f, kGroundObjectKind, 1, 0, false},    // flagged: two cells allowed
        {17000.0f, 0.0f, kGroundObjectKind, 1, 0, true},     // flagged, three cells away
        {13000.0f, 0.0f, kGroundObjectKind, 0, 1, false},    // kept
        {13000.0f, 0.0f, kCreatureKind, 0, 0, false},        // not a ground object
    };
    // A lambda because the objects are placed twice: the first call to PruneDistantObjects takes
    // some of them out of use.
    auto place = [&placed] {
        for (int i = 0; i < static_cast<int>(std::size(placed)); ++i) {
            GameObject& o = GetGameObject(i + 1);
            o.inUse = 1;
            o.x = placed[i].x;
            o.y = placed[i].y;
            o.kind = placed[i].kind;
            o.stackFlag = placed[i].flagF;
            o.graveFlagA = placed[i].kept;
            o.graveFlagB = placed[i].kept;
        }
    };
    place();
    // Drops frames left from before, so that the count below covers the pruning alone.
    TakeSentFrames();
    // The argument 1 forces the check, so the result does not depend on the cell remembered from
    // an earlier call.
    PruneDistantObjects(1);
    for (int i = 0; i < static_cast<int>(std::size(placed)); ++i) {
        EXPECT_EQ(GetGameObject(i + 1).inUse == 0, placed[i].removed) << i;
    }
    const std::vector<SentFrame> sent = TakeSentFrames();
    // Three objects go, yet only one frame is sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 165);

    // Same cell, not forced: nothing is sent or removed; a new cell checks again.
    place();
    PruneDistantObjects(0);
    EXPECT_EQ(GetGameObject(1).inUse, 1);
    EXPECT_TRUE(TakeSentFrames().empty());
    // The player is now in cell 2, so the object at x = 13000 is one cell away and stays, while
    // the one at y = 9000 is still two away and goes.
    motion.x = 9000.0f;
    PruneDistantObjects(0);
    EXPECT_EQ(GetGameObject(1).inUse, 1);
    EXPECT_EQ(GetGameObject(3).inUse, 0);
    EXPECT_EQ(TakeSentFrames().size(), 1u);
    // motion lives on this function's stack, so the session must not keep its address after the
    // test.
    Session().records.motion = nullptr;
}

}  // namespace
