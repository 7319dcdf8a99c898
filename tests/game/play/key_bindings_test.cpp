/*
 * Checks how key bindings are loaded, merged with the default layouts, saved and named, and how a
 * new binding is judged. A binding is a key code with a modifier mask, stored as keyNN and
 * shiftNN, where NN is the action's number. Layouts come from keyboard.dat in the install folder
 * and the player's own bindings from user.dat. All of it works on the global Input() state, so
 * tests reset the table and the modifier switches around their work.
 */
#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"
#include "game/state/notices/system_line.h"
#include "game/state/settings/menu_options.h"

#include "tests/support/ini_read_back.h"
#include "tests/support/settings_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sections differ on action 0 (17, 72 and 18), so a loaded value tells which one it came from.
// In [mmodefault] actions 7 and 12 share key 30 and differ by the mask 4 alone.
const char* kLayouts =
    "[keyboard]\nkey00=17\nkey01=31\nkey12=30\nkey05=46\n"
    "[mmodefault]\nkey00=72\nkey01=80\nkey02=75\nkey03=77\nkey04=57\nkey07=30\nshift07=4\nkey12=30\nkey33=31\n"
    "[rpgdefault]\nkey00=18\n";

// Reads the stored file through a separate reader, so a save is checked without LoadKeyBindings.
// The result lists section.key=value in the order asked, separated by spaces.
std::string ReadBack(const SettingsFolder& folder, const std::string& keys) {
    return ReadIniBack(folder.UserFile("user.dat"), keys);
}

class KeyBindingStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteInstallFile("keyboard.dat", kLayouts);
        // Bindings and modifiers are global and would otherwise carry over from an earlier test.
        Input().keyBindings = KeyBindingTable{};
        Input().altModifier = Input().ctrlModifier = 0;
    }
    void TearDown() override {
        Input().keyBindings = KeyBindingTable{};
        Input().altModifier = Input().ctrlModifier = 0;
    }
    SettingsFolder folder_;
};

TEST_F(KeyBindingStore, FirstRunStoresTheMmoLayoutWithModifiers) {
    WriteFirstRunDefaults();
    // key89=0 shows that actions without a default are written too, as unbound.
    EXPECT_EQ(ReadBack(folder_,
                       "keyboard.usemmo,keyboard.key00,keyboard.key03,keyboard.key07,keyboard.shift07,"
                       "keyboard.key89,keyboard.ctrlmodifier,keyboard.altmodifier,main.torchmode"),
              "keyboard.usemmo=1 keyboard.key00=72 keyboard.key03=77 keyboard.key07=30 keyboard.shift07=4 "
              "keyboard.key89=0 keyboard.ctrlmodifier=1 keyboard.altmodifier=1 main.torchmode=1");
    // The next start loads them back: the arrow keys move the player.
    Input().keyBindings = KeyBindingTable{};
    LoadKeyBindings();
    EXPECT_EQ(Input().keyBindings[kActionForward].key, 72);
    EXPECT_EQ(Input().keyBindings[kActionBack].key, 80);
    EXPECT_EQ(Input().keyBindings[kActionLeft].key, 75);
    EXPECT_EQ(Input().keyBindings[kActionRight].key, 77);
    // The setup turned both switches off, and the first-run file stores them as 1.
    EXPECT_TRUE(Input().altModifier);
    EXPECT_TRUE(Input().ctrlModifier);
}

TEST_F(KeyBindingStore, UnboundActionsTakeDefaultsThatAreStillFree) {
    struct Case {
        const char* userDat;
        std::vector<std::pair<int, KeyBinding>> expected;
    };
    // A default is free when its key and mask together are unused. In the second case the user's
    // plain 30 blocks action 12, whose default is also plain 30, but not action 7, whose default
    // is 30 with mask 4.
    const Case cases[] = {
        // Without usemmo the [keyboard] section fills the gaps.
        {"[keyboard]\n", {{0, {17, 0}}, {1, {31, 0}}, {12, {30, 0}}, {7, {0, 0}}}},
        // With usemmo, [mmodefault]; a user binding of 30 keeps action 12 unbound.
        {"[keyboard]\nusemmo=1\nkey05=30\n", {{0, {72, 0}}, {5, {30, 0}}, {12, {0, 0}}, {7, {30, 4}}}},
        // Shift keys never stay bound: the action takes its default instead.
        {"[keyboard]\nkey00=42\nshift00=1\nkey01=54\n", {{0, {17, 0}}, {1, {31, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDat);
        folder_.WriteUserFile("user.dat", c.userDat);
        // The table is not reset between cases, so loading has to replace it whole: action 12
        // holds 30 after the first case and must be 0 after the second.
        LoadKeyBindings();
        for (const auto& [action, binding] : c.expected) {
            EXPECT_EQ(Input().keyBindings[action].key, binding.key) << action;
            EXPECT_EQ(Input().keyBindings[action].mask, binding.mask) << action;
        }
    }
    // The merge is in memory only.
    EXPECT_EQ(folder_.ReadUserFile("user.dat"), "[keyboard]\nkey00=42\nshift00=1\nkey01=54\n");
}

TEST_F(KeyBindingStore, SavedBindingsReadBackThroughAnIniReader) {
    // This layout binds action 0 alone, which is why key01 is saved as 0 below.
    LoadKeyLayout("rpgdefault");
    Input().keyBindings[kActionJump] = KeyBinding{kKeyRightMouse, kModifierCtrl | kModifierShift};
    Input().altModifier = 1;
    SaveKeyBindings();
    EXPECT_EQ(ReadBack(folder_, "keyboard.key00,keyboard.key01,keyboard.key04,keyboard.shift04,keyboard.altmodifier,"
                                "keyboard.ctrlmodifier"),
              "keyboard.key00=18 keyboard.key01=0 keyboard.key04=101 keyboard.shift04=5 keyboard.altmodifier=1 "
              "keyboard.ctrlmodifier=0");
    // Emptied so that the values checked next can come from the file alone.
    Input().keyBindings = KeyBindingTable{};
    LoadKeyBindings();
    EXPECT_EQ(Input().keyBindings[kActionJump].key, kKeyRightMouse);
    EXPECT_EQ(Input().keyBindings[kActionJump].mask, 5);
}

TEST(KeyNames, NamesAreBoundedAndCombinationsKeepTheirOrder) {
    // The name tables are built before the lookups below read them.
    BuildKeyNames();
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{104, "Mouse5"}, {0, "unknown"}, {105, "unknown"}, {109, "<No Key>"},
                          {-5, "unknown"}, {255, "unknown"}, {72, "Up"},        {30, "A"}};
    for (const Case& c : cases) EXPECT_STREQ(KeyName(c.code), c.name) << c.code;
    // Code 0 reads differently in the two lookups: UNSET here, unknown from KeyName.
    EXPECT_STREQ(KeyTableName(0), "UNSET");
    EXPECT_STREQ(KeyTableName(200), "unknown");  // a captured scan code beyond the table
    // Mask 7 has all three modifiers and 5 lacks Alt, so Alt is the bit worth 2. The order of the
    // words is fixed.
    EXPECT_STREQ(KeyComboName(30, 7), "Ctrl-Alt-Shift-A");
    EXPECT_STREQ(KeyComboName(30, 5), "Ctrl-Shift-A");
    EXPECT_STREQ(ActionName(90), "unknown");
    EXPECT_STREQ(ActionName(-1), "unknown");
    // Action 6 is within the table but has no name, so it gives an empty text and not "unknown".
    EXPECT_STREQ(ActionName(6), "");
    EXPECT_STREQ(ActionName(33), "Back2");
}

TEST(KeyNames, BindableKeysAndConflictMessages) {
    Input().altModifier = 1;
    Input().ctrlModifier = 0;
    struct Case {
        int code, mask;
        bool bindable;
    };
    // With the Alt switch on, the Alt key 56 is kept for the modifier and refused; Ctrl is off, so
    // key 29 may be bound. Some keys are refused with a certain mask only, as 72 with 1 or 103
    // with 4.
    const Case cases[] = {{72, 0, true},  {72, 1, false}, {56, 0, false}, {29, 0, true}, {0, 0, false},
                          {1, 0, false},  {5, 0, false},  {12, 0, true},  {42, 0, false}, {103, 0, true},
                          {103, 4, false}, {100, 4, true}, {88, 0, false}, {200, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(IsBindableKey(c.code, c.mask), c.bindable) << c.code << "/" << c.mask;

    Input().keyBindings = KeyBindingTable{};
    Input().keyBindings[kActionWalk] = KeyBinding{30, 0};
    // The result is either the action that already holds the combination or one of the two special
    // values. The same key with another mask counts as free.
    EXPECT_EQ(CheckBindable(30, 0), kActionWalk);
    EXPECT_EQ(CheckBindable(30, 1), kKeyFree);
    EXPECT_EQ(CheckBindable(1, 0), kKeyRefused);

    // Static so that the sink's lambda can use it without a capture; it keeps its content between
    // runs and is therefore cleared first.
    static std::vector<std::string> lines;
    lines.clear();
    SetSystemLineSink([](const char* text) { lines.emplace_back(text); });
    BuildKeyNames();
    ReportBindConflict(kKeyFree, 30, 1, "x");
    ReportBindConflict(kKeyRefused, 28, 0, "Try again.");
    ReportBindConflict(kActionWalk, 30, 0, "");
    SetSystemLineSink(nullptr);
    // Three reports give two lines, because a free key has nothing to report.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "The key 'Enter' may not be bound to an action. Try again.");
    // The space before the closing hint stays even when the hint is empty.
    EXPECT_EQ(lines[1], "The key 'A' is already bound to 'Walk'. ");
    Input().keyBindings = KeyBindingTable{};
    Input().altModifier = 0;
}

}  // namespace
