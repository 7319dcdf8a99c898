/*
 * Feeds a built demo interface with raw byte tables and checks how the manager keeps its three
 * quick bars up to date: it places newly learnt abilities and styles, fills a default bar, hands
 * timers on to slots and renumbers item and spell slots after a move. ListRecords and Lines write
 * the tables in the byte layout the manager reads. Automatic placement depends on autoPlaceTimer,
 * where -1 is closed and 0 freshly opened, and on what arrived before, so the order of calls
 * within a case matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/core/blink_timer.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/manager/calls/ifm_sheet_lists.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/data/store_writers.h"
#include "ui/manager/records/sheet_tables.h"

namespace {

constexpr int kAbility = InterfaceManager::kDragKindAbility;
constexpr int kItem = InterfaceManager::kDragKindItem;
constexpr int kSpell = InterfaceManager::kDragKindSpell;
constexpr int kIconBar = InterfaceManager::kDragKindIconBar;

// 92-byte list records with a name and the learnt value at byte 72.
std::vector<std::uint8_t> ListRecords(int iCount, std::initializer_list<std::pair<int, int>> kLearnt)
{
    // The zero fill does two jobs: records not listed stay unnamed, and the byte after a copied
    // name ends it.
    std::vector<std::uint8_t> kBytes(static_cast<size_t>(iCount) * kListRecordSize, 0);
    for (const auto& [iIndex, iValue] : kLearnt) {
        std::uint8_t* pucRecord = kBytes.data() + iIndex * kListRecordSize;
        const std::string kName = "Ability " + std::to_string(iIndex);
        std::memcpy(pucRecord, kName.data(), kName.size());
        std::memcpy(pucRecord + 72, &iValue, sizeof(iValue));
    }
    return kBytes;
}

// Lines of 6668 bytes; entries get a name, a key (high, low) and a type.
class Lines {
public:
    explicit Lines(int iLines) : m_kBytes(static_cast<size_t>(iLines) * kLineSize, 0) {}

    Lines& Name(int iLine, const std::string& kName)
    {
        std::memcpy(Line(iLine), kName.data(), kName.size());
        return *this;
    }
    Lines& Entry(int iLine, int iEntry, const std::string& kName, int iHigh = 0, int iLow = 0, int iType = 0,
                 std::int16_t sSort = 0)
    {
        std::uint8_t* pucEntry = Line(iLine) + kLineEntryBase + iEntry * kLineEntrySize;
        std::memcpy(pucEntry, kName.data(), kName.size());
        std::memcpy(pucEntry + kEntryKeyHigh, &iHigh, 4);
        std::memcpy(pucEntry + kEntryKeyLow, &iLow, 4);
        std::memcpy(pucEntry + kEntryType, &iType, 4);
        std::memcpy(pucEntry + kEntrySortValue, &sSort, 2);
        return *this;
    }
    std::uint8_t* Line(int iLine) { return m_kBytes.data() + iLine * kLineSize; }
    const std::uint8_t* data() const { return m_kBytes.data(); }

private:
    std::vector<std::uint8_t> m_kBytes;
};

class QuickbarMaintenance : public DemoManagerTest {
protected:
    ManagedQuickbar& Bar(int iBar = 0) { return *manager->GetQuickbar(iBar); }
    SelectionRecord Slot(int iSlot, int iBar = 0) { return *Bar(iBar).GetSlot(iSlot); }
    void Bind(int iSlot, int iKind, int iIndex, int iBar = 0)
    {
        manager->SetQuickbarSlot(iSlot, iBar, iKind, iIndex, false, nullptr, 0);
    }
    void ClearBars()
    {
        for (int iBar = 0; iBar < 3; ++iBar)
            for (int iSlot = 0; iSlot < ManagedQuickbar::kSlots; ++iSlot)
                Bar(iBar).ClearSlot(iSlot);
    }
    void SetLevel(float fLevel) { manager->GetDataStore()->FindNumber("stats_level")->Set(fLevel); }
};

// The first list arrives with the window closed: ability 2 is not placed but is known from then
// on. That is why the second list places ability 5 alone, in slot 1, since an item holds slot 0.
TEST_F(QuickbarMaintenance, NewAbilitiesGoToTheFirstFreeSlotsOnlyWhileTheWindowIsOpen)
{
    ClearBars();
    manager->autoPlaceTimer = -1;
    manager->SetAbilityList(ListRecords(kAbilityRecords, {{2, 1}}).data());
    EXPECT_EQ(Slot(0).kind, -1);
    EXPECT_TRUE(manager->abilitiesReceived);

    manager->autoPlaceTimer = 0;
    Bind(0, kItem, 40);
    // Ability 2 is known already, 5 is learnt now, 6 has a name but no value.
    manager->SetAbilityList(ListRecords(kAbilityRecords, {{2, 1}, {5, 3}, {6, 0}}).data());
    EXPECT_EQ(Slot(1).kind, kAbility);
    EXPECT_EQ(Slot(1).index, 5);
    EXPECT_EQ(Slot(2).kind, -1);
    EXPECT_EQ(manager->GetDataStore()->FindList("stats_abil")->RowCount(), 7);

    // With slots 0 to 9 taken the new entry is dropped.
    for (int iSlot = 2; iSlot < 10; ++iSlot)
        Bind(iSlot, kItem, 41 + iSlot);
    manager->SetAbilityList(ListRecords(kAbilityRecords, {{2, 1}, {5, 3}, {8, 1}}).data());
    for (int iSlot = 0; iSlot < ManagedQuickbar::kSlots; ++iSlot)
        EXPECT_FALSE(Slot(iSlot).kind == kAbility && Slot(iSlot).index == 8) << iSlot;
}

TEST_F(QuickbarMaintenance, TheAutoPlaceWindowClosesASecondAfterItOpens)
{
    // An update counts the wall time since the last one: this first one
    // takes the time the fixture spent building the interface.
    manager->Update(0.0f);
    manager->autoPlaceTimer = 0;
    manager->Update(0.0f);
    EXPECT_TRUE(manager->IsAutoPlaceOpen());
    // 1001 milliseconds is just past the second the window lasts, so the next update puts it back
    // to closed.
    manager->autoPlaceTimer = 1001;
    manager->Update(0.0f);
    EXPECT_FALSE(manager->IsAutoPlaceOpen());
    SetLevel(5.0f);
    EXPECT_EQ(IFM_CheckAutoPlaceLevel(), 1);
    EXPECT_TRUE(manager->IsAutoPlaceOpen());
    manager->autoPlaceTimer = -1;
    SetLevel(6.0f);
    IFM_CheckAutoPlaceLevel();
    EXPECT_FALSE(manager->IsAutoPlaceOpen());
}

TEST_F(QuickbarMaintenance, TheCharacterSheetOpensTheAutoPlaceWindowOnALevelGainUpToTheCap)
{
    // Opening takes a real gain from a held level: 0 to 1 does not count, nor do 3 to 3 and 3 to
    // 2. The gain may end at 5 at the highest, so 4 to 5 opens and 5 to 6 does not.
    const struct {
        float held;
        int level;
        bool opens;
    } kCases[] = {{1.0f, 2, true}, {4.0f, 5, true}, {5.0f, 6, false}, {0.0f, 1, false}, {3.0f, 3, false},
                  {3.0f, 2, false}};
    std::vector<std::uint8_t> kRecord(kCharacterSheetSize, 0);
    for (const auto& kCase : kCases) {
        manager->autoPlaceTimer = -1;
        SetLevel(kCase.held);
        std::memcpy(kRecord.data() + 640, &kCase.level, sizeof(kCase.level));
        IFM_SetCharacterStats(kRecord.data());
        EXPECT_EQ(manager->IsAutoPlaceOpen(), kCase.opens) << kCase.held << " -> " << kCase.level;
        EXPECT_EQ(manager->GetDataStore()->FindNumber("stats_level")->value, static_cast<float>(kCase.level));
    }
}

TEST_F(QuickbarMaintenance, TheDefaultBarIsFilledOnceForAFirstLevelCharacterWithoutExperience)
{
    ClearBars();
    manager->autoPlaceTimer = -1;
    // Sent with the window closed, so the bar stays empty here and abilities 0 and 3 are known
    // when the default bar is built.
    manager->SetAbilityList(ListRecords(kAbilityRecords, {{0, 1}, {3, 2}}).data());
    const struct {
        float level;
        int experience;
    } kIgnored[] = {{2.0f, 0}, {1.0f, 5}};
    for (const auto& kCase : kIgnored) {
        SetLevel(kCase.level);
        // Writing summary value 28 sets off the check, so the level must be in the store by then.
        // Level 2 fails it, and so does level 1 with 5 experience.
        manager->SetSummaryValue(28, kCase.experience);
        EXPECT_TRUE(manager->IsQuickbarEmpty(0)) << kCase.level;
    }
    SetLevel(1.0f);
    manager->SetSummaryValue(28, 0);
    ASSERT_TRUE(manager->defaultQuickbarFilled);
    const int aiCommands[] = {0, 6, 7, 8, 9};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Slot(aiCommands[i]).kind, InterfaceManager::kDragKindCommand);
        EXPECT_EQ(Slot(aiCommands[i]).index, 1000 + i);
    }
    EXPECT_EQ(Slot(1).index, 0);
    EXPECT_EQ(Slot(2).index, 3);
    EXPECT_EQ(Slot(3).kind, -1);

    // The conditions hold again, but the default bar has been filled once, so an emptied bar stays
    // empty.
    ClearBars();
    manager->SetSummaryValue(28, 0);
    EXPECT_TRUE(manager->IsQuickbarEmpty(0));
}

// A slot's timer counts down on the wall clock: what it reads is what was
// set, less the milliseconds that have passed since.
void ExpectRemaining(int iRead, int iSet, std::uint32_t uSetAt)
{
    // uSetAt is read before the timer is set, and the clock here after the timer was read, so
    // iPassed cannot be shorter than the real countdown. With 1500 set and 20 passed, a reading
    // from 1480 to 1500 is accepted. The unsigned subtraction also holds when the tick count
    // wraps.
    const int iPassed = static_cast<int>(GetTickCount() - uSetAt);
    EXPECT_LE(iRead, iSet);
    EXPECT_GE(iRead, iSet - iPassed);
}

TEST_F(QuickbarMaintenance, TimersReachTheirTableEntriesAndTheMatchingSlots)
{
    ClearBars();
    Bind(4, kItem, 7);
    Bind(5, kItem, 2, 2);
    Bind(6, kIconBar, 3);
    const std::uint32_t uFirstSetAt = GetTickCount();
    manager->SetSlotTimer(1500, kItem, 7);
    ExpectRemaining(Bar().GetSlotTimer(4), 1500, uFirstSetAt);
    for (int iEntry : manager->Sheet().firstItemTimers)
        EXPECT_EQ(iEntry, 0);
    const std::uint32_t uSecondSetAt = GetTickCount();
    manager->SetSlotTimer(900, kItem, 2);
    EXPECT_EQ(manager->Sheet().firstItemTimers[5], 900);
    // A timer is matched by kind and index in the bars beyond the first, too; the slot bound to
    // item 7 keeps its own.
    ExpectRemaining(Bar(2).GetSlotTimer(5), 900, uSecondSetAt);
    ExpectRemaining(Bar().GetSlotTimer(4), 1500, uFirstSetAt);
    // Icon-bar timers stay off the quick bars.
    manager->SetSlotTimer(300, kIconBar, 3);
    EXPECT_EQ(manager->Sheet().iconBarTimers[3], 300);
    EXPECT_EQ(Bar().GetSlotTimer(6), 0);
    manager->SetSlotTimer(700, kSpell, 205);
    std::int32_t iTimer = 0;
    std::memcpy(&iTimer, manager->Sheet().spellLines.data() + 2 * kLineSize + kLineEntryBase + 5 * kLineEntrySize +
                             kEntryTimer, 4);
    EXPECT_EQ(iTimer, 700);
    manager->SetSlotTimer(700, kSpell, 99999);
}

TEST_F(QuickbarMaintenance, TimersPulseTheDragIconHoldingTheSameEntryWhateverTheKind)
{
    DragIcon& kIcon = *manager->GetDragIcon();
    // The drag's kind and index, then the timer's.
    const struct {
        int dragKind;
        int dragIndex;
        int kind;
        int index;
        bool pulses;
    } kCases[] = {{kItem, 5, kItem, 5, true},    {kIconBar, 2, kIconBar, 2, true}, {77, 4, 77, 4, true},
                  {kItem, 5, kItem, 6, false},   {kItem, 5, kAbility, 5, false}};
    for (const auto& kCase : kCases) {
        // Stops a pulse left by the case before; without it a later case that expects none could
        // fail.
        kIcon.SetFlash(0, 0);
        manager->BeginDrag(12, kCase.dragKind, kCase.dragIndex, 0, 10, 10);
        manager->SetSlotTimer(400, kCase.kind, kCase.index);
        EXPECT_EQ(kIcon.GetBlink().mode == BlinkTimer::MODE_PULSE, kCase.pulses) << kCase.kind << " " << kCase.index;
    }
}

TEST_F(QuickbarMaintenance, ItemSwapsFollowTheInventorySlotsOfUsableItems)
{
    ClearBars();
    Bind(0, kItem, 1000);      // use 1 of inventory slot 10
    Bind(1, kItem, 2010, 1);   // use 2 of inventory slot 21
    Bind(2, kItem, 5);         // no use part: unchanged
    Bind(3, kItem, 1015);      // use 1 of inventory slot 26, not swapped
    // The thousands are the use and stay put while the part below is exchanged: 1000 becomes 1010,
    // and 2010 on the second bar becomes 2000. 5 has no thousands, and 1015 names another slot.
    manager->SwapQuickbarItemSlots(10, 21);
    EXPECT_EQ(Slot(0).index, 1010);
    EXPECT_EQ(Slot(1, 1).index, 2000);
    EXPECT_EQ(Slot(2).index, 5);
    EXPECT_EQ(Slot(3).index, 1015);
}

TEST_F(QuickbarMaintenance, SpellSlotsFollowTheirEntryToTheLastLineThatHoldsIt)
{
    ClearBars();
    Lines kPrevious(kSpellLines);
    kPrevious.Entry(0, 0, "Bolt", 3, 7, 2).Entry(1, 1, "Gone", 8, 8, 1).Entry(0, 3, "Stay", 5, 5, 1);
    Lines kNext(kSpellLines);
    kNext.Entry(0, 0, "Other", 9, 9, 2).Entry(2, 5, "Bolt", 3, 7, 2).Entry(4, 1, "Bolt", 3, 7, 2);
    kNext.Entry(4, 2, "Bolt", 3, 7, 1).Entry(0, 3, "Stay", 5, 5, 1);
    Bind(0, kSpell, 0);
    Bind(1, kSpell, 101);
    Bind(2, kSpell, 3);
    manager->RemapSpellSlots(kPrevious.data(), kNext.data());
    EXPECT_EQ(Slot(0).index, 401);
    EXPECT_EQ(Slot(1).index, 101);
    EXPECT_EQ(Slot(2).index, 3);
}

// The second table's lines come first, then the first table's, and the line named abilities goes
// last, compared without regard to case. B1 to B9 take 0 to 8, A0 to A19 take 9 to 28, which
// leaves 29 for the abilities line.
TEST_F(QuickbarMaintenance, SpellTablesMergeWithTheAbilitiesLineLast)
{
    Lines kA(kSpellTableLines);
    Lines kB(kSpellTableLines);
    for (int l = 0; l < kSpellTableLines; ++l)
        kA.Name(l, std::string("A").append(std::to_string(l))).Entry(l, 0, "a");
    kB.Name(0, "aBiLiTiEs").Entry(0, 0, "b");
    for (int l = 1; l < 10; ++l)
        kB.Name(l, std::string("B").append(std::to_string(l))).Entry(l, 0, "b");
    // A named line without entries is not in use.
    kB.Name(10, "B10");
    ASSERT_EQ(IFM_SetSpellLines(kA.data(), kB.data()), 1);
    const std::uint8_t* pucTable = manager->Sheet().spellLines.data();
    const auto kName = [pucTable](int l) { return std::string(RecordText(pucTable + l * kLineSize, 0, 64)); };
    EXPECT_EQ(kName(0), "B1");
    EXPECT_EQ(kName(8), "B9");
    EXPECT_EQ(kName(9), "A0");
    EXPECT_EQ(kName(28), "A19");
    EXPECT_EQ(kName(29), "aBiLiTiEs");
    EXPECT_EQ(IFM_SetSpellLines(nullptr, kB.data()), 0);
}

TEST_F(QuickbarMaintenance, CombatStylesSortTheirEntriesAndPlaceNewOnes)
{
    ClearBars();
    manager->autoPlaceTimer = 0;
    Lines kStyles(kCombatStyleLines);
    // Entry 1 is left out and the sort values run against the order, so the line must be both
    // closed up and sorted: -4 comes before 9.
    kStyles.Name(0, "Sword").Entry(0, 0, "Late", 0, 0, 0, 9).Entry(0, 2, "Early", 0, 0, 0, -4);
    manager->SetCombatStyles(kStyles.data());
    const std::uint8_t* pucLine = manager->Sheet().combatStyles.data();
    EXPECT_EQ(RecordText(LineEntryAt(pucLine, 0), 0, 64), "Early");
    EXPECT_EQ(RecordText(LineEntryAt(pucLine, 1), 0, 64), "Late");
    // Past the sorted entries the line keeps what it received.
    EXPECT_EQ(RecordText(LineEntryAt(pucLine, 2), 0, 64), "Early");
    // Three slots are filled for two names, because the entry kept past the sorted ones is placed
    // too.
    for (int iSlot = 0; iSlot < 3; ++iSlot) {
        EXPECT_EQ(Slot(iSlot).kind, InterfaceManager::kDragKindStyle);
        EXPECT_EQ(Slot(iSlot).index, iSlot);
    }
    EXPECT_EQ(manager->GetDataStore()->FindList("stats_combat")->RowCount(), 4);
    // A second arrival of the same styles places nothing more.
    ClearBars();
    // The window is still open here, as no update has run; nothing is placed because the styles
    // are already known.
    manager->SetCombatStyles(kStyles.data());
    EXPECT_TRUE(manager->IsQuickbarEmpty(0));
}

}  // namespace
