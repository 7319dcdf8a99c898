/*
 * Checks the table that ties keys to quickbar slots: binding by command, validating a loaded
 * layout, and recording a key press. An entry's number encodes its place as quickbar x 100 + bank
 * x 10 + slot, with quickbar and slot counted from 0 but the bank from 1. Commands and messages
 * count all three from 1. The tests replace the system line sink and the interface hooks, so what
 * would reach the player can be compared as text.
 */
#include "game/play/input/input_records.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"
#include "game/play/input/quick_binds.h"
#include "game/state/notices/system_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Static storage, because the sink is a lambda without captures; SetUp empties it, as it lives on
// between tests.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

class QuickBindTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input().quickBinds = QuickBindTable{};
        Input().keyBindings = KeyBindingTable{};
        // Key 72 belongs to Forward in each test, which gives the conflict cases a key that is
        // already taken.
        Input().keyBindings[kActionForward] = {72, 0};
        BuildKeyNames();
        Lines().clear();
        SetSystemLineSink([](const char* text) { Lines().emplace_back(text); });
    }
    void TearDown() override {
        SetSystemLineSink(nullptr);
        Interface() = InterfaceHooks{};
        Input().quickBinds = QuickBindTable{};
        Input().keyBindings = KeyBindingTable{};
    }
};

TEST_F(QuickBindTableTest, BindingMovesRefusesAndReportsInOneLineEach) {
    BindQuickKey(1, 2, 3, 28, 0);  // Enter may not be bound
    BindQuickKey(1, 2, 3, 72, 0);  // bound to Forward
    EXPECT_EQ(FindQuickBind(28, 0, kQuickBindCount), -1);
    BindQuickKey(1, 2, 3, 30, 0);
    // Quickbar 1, bank 2, slot 3 is entry 0 x 100 + 2 x 10 + 2 = 22; on quickbar 2 the same place
    // is entry 122.
    EXPECT_EQ(Input().quickBinds[22].key, 30);
    BindQuickKey(1, 2, 3, 30, 0);  // the same slot again: nothing changes
    BindQuickKey(2, 2, 3, 30, 0);  // the same bank and slot on another quickbar: moves
    EXPECT_EQ(Input().quickBinds[22].key, 0);
    EXPECT_EQ(Input().quickBinds[122].key, 30);
    BindQuickKey(4, 2, 3, 31, 0);  // out of range: silent
    UnbindQuickKey(1, 1, 1);
    UnbindQuickKey(2, 2, 3);
    // Eight calls give seven lines, since the out-of-range quickbar 4 reports nothing. The order
    // must match the calls.
    const std::vector<std::string> expected = {
        "The key 'Enter' may not be bound to an action. ",
        "The key 'Up' is already bound to 'Forward'. ",
        "Key 'A' bound to bank #2 slot #3 quickbar #1",
        "Key 'A' was already bound to bank #2 slot #3 quickbar #1",
        "Key 'A' bound to bank #2 slot #3 quickbar #2 (changed from bank #2 slot #3 quickbar #1)",
        "There was nothing bound to bank #1 slot #1 quickbar #1.",
        "Cleared quickbind for bank #2 slot #3 quickbar #2",
    };
    EXPECT_EQ(Lines(), expected);
    // A cleared entry keeps the coordinates of its number.
    EXPECT_EQ(Input().quickBinds[122].quickbar, 1);
    EXPECT_EQ(Input().quickBinds[122].bank, 2);
    EXPECT_EQ(Input().quickBinds[122].slot, 2);
}

TEST_F(QuickBindTableTest, ALoadedLayoutDropsDuplicatesAndDisablesActionKeys) {
    static QuickBindTable stored{};
    stored = QuickBindTable{};
    // The three nines are wrong coordinates on purpose: validation must replace them with those
    // that follow from number 15, bank 1 and slot 5.
    stored[15] = QuickBindEntry{30, 0, 9, 9, 9, 0};
    stored[25] = QuickBindEntry{30, 0, 0, 0, 0, 0};
    stored[40] = QuickBindEntry{72, 0, 0, 0, 0, 0};
    // The hundreds digit 3 would mean a fourth quickbar, which does not exist. The entry is
    // emptied without a message, so only two lines are expected below.
    stored[315] = QuickBindEntry{44, 0, 0, 0, 0, 0};
    Interface().fetchQuickBinds = [](QuickBindEntry* entries, int count) {
        std::copy(stored.begin(), stored.begin() + count, entries);
        return true;
    };
    ValidateQuickBinds();
    EXPECT_EQ(Input().quickBinds[15].key, 30);
    EXPECT_EQ(Input().quickBinds[15].bank, 1);  // coordinates rewritten from the number
    EXPECT_EQ(Input().quickBinds[15].slot, 5);
    EXPECT_EQ(Input().quickBinds[25].key, 0);
    // A clash with an action key only disables the entry and keeps its key, so the list below can
    // still show it; the duplicate in entry 25 loses its key.
    EXPECT_EQ(Input().quickBinds[40].disabled, 1);
    EXPECT_EQ(Input().quickBinds[315].key, 0);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0],
              "Duplicate quickbinding, key 'A' was already bound to quickbar #1 slot #6 (while trying to bind to "
              "quickbar #2 slot #6)");
    EXPECT_EQ(Lines()[1], "The key 'Up' is already bound to 'Forward'. (while trying to bind to quickbar #4 slot #1)");

    static std::vector<std::string> shown;
    Interface().showInformation = [](const std::string&, const std::vector<std::string>& lines) { shown = lines; };
    ListQuickBinds();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Quickbar #1 bank #1 Slot #6: A");
    EXPECT_EQ(shown[1], "Quickbar #1 bank #4 Slot #1: Up (conflict, disabled)");
}

TEST_F(QuickBindTableTest, ARecordedKeyPressCompletesThePendingBind) {
    // The arguments here are bank, slot, quickbar, while BindQuickKey takes quickbar, bank, slot.
    // The request becomes entry 1 x 100 + 3 x 10 + 3 = 133.
    RequestQuickBindRecording(3, 4, 2);
    EXPECT_EQ(Input().keyCaptureRequested, 1);
    EXPECT_EQ(Lines().back(), "Recording Next Keypress for bank 3 slot 4 quickbar 2.");
    const QuickBindRequest& pending = Input().pendingQuickBind;
    BindQuickKey(pending.quickbar, pending.bank, pending.slot, 33, kModifierShift);
    EXPECT_EQ(Input().quickBinds[133].key, 33);
    EXPECT_EQ(Input().quickBinds[133].mask, kModifierShift);
    // Neither SetUp nor TearDown resets the capture flag and the pending request, so a later test
    // would still find them set.
    Input().keyCaptureRequested = 0;
    Input().pendingQuickBind = QuickBindRequest{};

    static int used = 0;
    used = 0;
    Interface().useQuickbarSlot = [](int quickbar, int bank, int slot) { used = quickbar * 100 + bank * 10 + slot; };
    QuickBindInput input;
    // These are stored coordinates, not the numbers shown to players: bank 3, slot 3 and quickbar
    // 1 stand for slot #4 on quickbar #2. The hook packs them the way entry numbers are built,
    // which gives 133 again.
    input.bank[0] = 3;
    input.slot[0] = 3;
    input.quickbar[0] = 1;
    UseQuickBindKeys(input);
    EXPECT_EQ(used, 133);
}

}  // namespace
