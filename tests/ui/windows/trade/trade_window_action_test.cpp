#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_interface.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/siege_window.h"
#include "ui/windows/trade/trade_links.h"
#include "ui/windows/trade/trade_rules.h"
#include "ui/windows/trade/trade_window.h"
#include "ui/windows/trade/trade_window_action.h"

namespace {

std::vector<std::string> g_kSaid;

// The trade messages said and the updates sent (with their repair flag) go
// to g_kSaid.
void RecordTrade()
{
    g_kSaid.clear();
    TradeLinks kLinks;
    kLinks.systemMessage = [](const char* pc) { g_kSaid.emplace_back(pc); };
    kLinks.sendTradeUpdate = [](const int32_t(&)[10], const int32_t(&)[6], int iRepair, int) {
        g_kSaid.push_back("235 repair " + std::to_string(iRepair));
    };
    SetTradeLinks(kLinks);
}

TEST(HandleTradeWindowAction, CarriesOutTheTradeWindowsPendingActionOnce)
{
    auto spManager = MakeGameInterface();
    auto* pkTrade = dynamic_cast<TradeWindow*>(spManager->GetWindowByIndex(kWindowTrade));
    ASSERT_NE(pkTrade, nullptr);
    RecordTrade();
    pkTrade->AddOwnOffer(504, 7);
    HandleTradeWindowAction();
    HandleTradeWindowAction();
    EXPECT_EQ(g_kSaid, (std::vector<std::string>{"You adjust your trade.", "235 repair 0"}));
    EXPECT_EQ(pkTrade->selection.index, -1);
    EXPECT_EQ(GetLastSelection().kind, kSlotTrade);
    EXPECT_EQ(GetLastSelection().index, kTradeContentsChanged);
    SetTradeLinks(TradeLinks{});
}

// The trade window's buttons reach the trade rules through the interface's
// selection report: Repair pressed twice switches to a repair and back, each
// with an update carrying the new flag.
TEST(HandleTradeWindowAction, RepairPressedTwiceSwitchesBackAndForth)
{
    auto spManager = MakeGameInterface();
    auto* pkTrade = dynamic_cast<TradeWindow*>(spManager->GetWindowByIndex(kWindowTrade));
    ASSERT_NE(pkTrade, nullptr);
    RecordTrade();
    for (int i = 0; i < 2; ++i) {
        pkTrade->selection.index = kTradeButtonRepair;
        HandleTradeWindowAction();
    }
    EXPECT_EQ(g_kSaid, (std::vector<std::string>{"You try to switch the trade to a repair.", "235 repair 1",
                                                 "You try to switch the repair to a trade.", "235 repair 0"}));
    SetTradeLinks(TradeLinks{});
}

// The selection report: the quick bars first, then the windows by index
// (code-built and template windows alike) with the slot kind of each; the
// drop flag is the record's third value; clearing a slot kind clears it.
TEST(SelectionReport, QuickbarsFirstThenWindowsByIndex)
{
    auto spManager = MakeGameInterface();
    int iKind = 0, iBar = 0, iDrop = 0;
    EXPECT_EQ(IFM_GetSelectionInfo(&iKind, &iBar, &iDrop), -1);

    SelectionRecord* pkVault = spManager->GetSelectionRecord(kWindowVault);
    SelectionRecord* pkTrade = spManager->GetSelectionRecord(kWindowTrade);
    ASSERT_NE(pkVault, nullptr);
    ASSERT_NE(pkTrade, nullptr);
    pkVault->index = 4;
    pkVault->value = 1;
    pkTrade->index = kTradeButtonCancel;
    EXPECT_EQ(IFM_GetSelectionInfo(&iKind, &iBar, &iDrop), kTradeButtonCancel);
    EXPECT_EQ(iKind, kSlotTrade);
    EXPECT_EQ(iBar, 0);
    IFM_ClearSelectionForSlotKind(kSlotTrade);
    EXPECT_EQ(IFM_GetSelectionInfo(&iKind, &iBar, &iDrop), 4);
    EXPECT_EQ(iKind, kSlotStorage);
    EXPECT_EQ(iDrop, 1);
    EXPECT_EQ(ScreenSelection().kind, kSlotStorage);

    ManagedQuickbar* pkQuickbar = spManager->GetQuickbar(1);
    ASSERT_NE(pkQuickbar, nullptr);
    pkQuickbar->selection = SelectionRecord{InterfaceManager::kDragKindSpell, 203, 0};
    EXPECT_EQ(IFM_GetSelectionInfo(&iKind, &iBar, &iDrop), 203);
    EXPECT_EQ(iKind, kSlotReadied);
    EXPECT_EQ(iBar, 1);
    IFM_ClearSelectionForDragKind(kAllQuickbarsDragKind);
    IFM_ClearScreenSelection();
    EXPECT_EQ(IFM_GetSelectionInfo(&iKind, &iBar, &iDrop), -1);
    EXPECT_EQ(ScreenSelection().index, 0);
}

// A quick-bar key uses the object of the slot in the bar's shown bank (or
// of the bank named), through the selection rules; not while the pointer is
// over a window, and not for an empty slot.
TEST(QuickbarKeys, UseTheSlotsObjectUnlessThePointerIsOverAWindow)
{
    auto spManager = MakeGameInterface();
    static std::vector<std::string> s_kSent;
    s_kSent.clear();
    const WindowActionHooks kSaved = WindowActions();
    WindowActions().sendRequest = [](WindowRequest eRequest, const WindowRequestValues& kValues) {
        s_kSent.push_back(std::to_string(eRequest) + " " + std::to_string(kValues.a));
    };
    spManager->SetQuickbarSlot(2, 0, InterfaceManager::kDragKindItem, 41, false, nullptr, 0);
    spManager->SetQuickbarSlot(13, 0, InterfaceManager::kDragKindItem, 2, false, nullptr, 0);
    UseQuickbarKey(0, 0, 2);
    UseQuickbarKey(0, 2, 3);
    UseQuickbarKey(0, 0, 4);
    spManager->pointerOverWindow = true;
    UseQuickbarKey(0, 0, 2);
    WindowActions() = kSaved;
    EXPECT_EQ(s_kSent, (std::vector<std::string>{"113 41", "113 12"}));
}

}  // namespace

namespace {

TEST(SiegeWindowControls, TheWeaponKindShowsItsControls)
{
    auto spManager = MakeGameInterface();
    auto* pkSiege = dynamic_cast<SiegeWindow*>(spManager->GetTemplateWindow(kWindowSiege));
    if (!pkSiege)
        GTEST_SKIP() << "the interface has no siege template";
    pkSiege->SetSiegeWeapon(1, 39);
    EXPECT_TRUE(pkSiege->ShowsSecondPicture());
    if (UIControl* pkMode = pkSiege->FindControlById(SiegeWindow::kModeButton)) {
        EXPECT_FALSE(pkMode->IsVisible());
    }
    pkSiege->SetSiegeWeapon(1, 19);
    EXPECT_FALSE(pkSiege->ShowsSecondPicture());
    if (UIControl* pkList = pkSiege->FindControlById(SiegeWindow::kAmmunitionList)) {
        EXPECT_TRUE(pkList->IsVisible());
    }
}

}  // namespace

namespace {

// A bare control that only carries the id a press reports.
struct PressedControl : UIControl {
    explicit PressedControl(int iId) : UIControl(UIPoint{0, 0}, iId, 1, 1, 0, nullptr) {}
    int GetControlType() const override { return 0; }
};

TEST(EmblemPickerControls, ArrowsStepAndWrapTheFourValues)
{
    auto spManager = MakeGameInterface();
    auto* pkPicker = dynamic_cast<EmblemPickerWindow*>(spManager->GetTemplateWindow(kWindowEmblemPicker));
    if (!pkPicker)
        GTEST_SKIP() << "the interface has no emblem picker template";
    struct Case {
        int control;
        int emblem, kind, first, second;
    };
    // Every value starts at 1.
    const Case akCases[] = {{1002, 0, 1, 1, 1}, {1002, 64, 1, 1, 1}, {1005, 64, 2, 1, 1},
                            {1007, 64, 2, 2, 1}, {1009, 64, 2, 2, 2}, {1008, 64, 2, 2, 1}};
    for (const Case& c : akCases) {
        PressedControl kButton(c.control);
        pkPicker->OnControlClick(&kButton);
        EXPECT_EQ(pkPicker->GetEmblem(), c.emblem) << c.control;
        EXPECT_EQ(pkPicker->GetKind(), c.kind) << c.control;
        EXPECT_EQ(pkPicker->GetFirstColour(), c.first) << c.control;
        EXPECT_EQ(pkPicker->GetSecondColour(), c.second) << c.control;
    }
}

}  // namespace
