/*
 * Checks the key configuration window from its row table to the saved file. Edits and layouts go
 * into a staged copy of the bindings, while the game reads the live ones in Input(). OK makes the
 * staged copy live and saves it, and Cancel or reopening drops it. The modifier options differ: a
 * layout changes them in Input() at once, so Cancel has to put them back. Input() is shared by all
 * tests, so the fixture sets its bindings and options before it opens the window.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "game/play/input/key_states.h"
#include "tests/ui/windows/window_fixture.h"
#include "ui/windows/options/key_actions.h"
#include "ui/windows/options/key_config_window.h"

namespace {

constexpr const char* kKeyConfigTemplate = "<WindowTemplate><Name>key_config</Name><Width>300</Width>"
                                  "<Height>400</Height></WindowTemplate>";

// Three layouts; "mmodefault" binds Move Forward to key 17 and Jump to key 57
// with Shift, "fpsdefault" only Move Forward to key 30.
constexpr const char* kKeyboardDat = "[fpsdefault]\nkey00=30\n"
                                     "[rpgdefault]\nkey00=72\nkey04=57\n"
                                     "[mmodefault]\nkey00=17\nshift00=0\nkey04=57\nshift04=1\n";

// The reverse of the row table: finds the first row that shows an action, or -1 if none does.
// Tests name actions through it, because the window's calls take rows.
int RowOf(int iAction)
{
    const auto& aiRows = KeyConfigRowTable();
    for (int i = 0; i < kKeyConfigRows; ++i)
        if (aiRows[static_cast<size_t>(i)] == iAction)
            return i;
    return -1;
}

// Opens the window over two live bindings: action 2 on key 30 without modifiers and action 3 on
// key 32 with Shift. They are set before ApplyVisible, which copies the live bindings into the
// staged ones.
class KeyConfigTest : public ::testing::Test {
protected:
    KeyConfigTest() : fixture(kKeyConfigTemplate)
    {
        fixture.folder.WriteInstallFile("keyboard.dat", kKeyboardDat);
        Input().keyBindings = KeyBindingTable{};
        Input().keyBindings[2] = KeyBinding{30, 0};
        Input().keyBindings[3] = KeyBinding{32, kModifierShift};
        Input().ctrlModifier = 0;
        Input().altModifier = 0;
        window = std::make_unique<KeyConfigWindow>(fixture.Def("key_config"), fixture.store);
        window->ApplyVisible(true);
    }

    WindowFixture fixture;
    std::unique_ptr<KeyConfigWindow> window;
};

TEST(KeyActions, RowTableHasEveryNamedActionButChatOnce)
{
    const auto& aiRows = KeyConfigRowTable();
    // The set refuses a second insert of the same action, which finds duplicates; the loop further
    // down then looks for named actions without a row. Action 23, Chat, is the one exception and
    // must have none.
    std::set<int> kSeen;
    int iHeaders = 0;
    for (int iRow = 0; iRow < kKeyConfigRows; ++iRow) {
        const int iAction = aiRows[static_cast<size_t>(iRow)];
        if (iAction == kKeyRowHeader) {
            ++iHeaders;
            EXPECT_STRNE(GetCategoryName(iRow), "ERROR") << iRow;
        } else if (iAction >= 0) {
            EXPECT_TRUE(kSeen.insert(iAction).second) << "action " << iAction << " twice";
            EXPECT_STRNE(GetActionName(iAction), "") << iAction;
        }
    }
    EXPECT_EQ(iHeaders, 8);
    for (int iAction = 0; iAction < kActionCount; ++iAction) {
        if (iAction != 23 && GetActionName(iAction)[0] != '\0') {
            EXPECT_TRUE(kSeen.count(iAction)) << "action " << iAction << " has no row";
        }
    }
    EXPECT_FALSE(kSeen.count(23));
}

TEST(KeyActions, NamesAndHeadersByCase)
{
    const struct {
        int row;
        const char* category;
    } akHeaders[] = {{0, "   Movement"}, {21, "   Combat"},   {27, "   Targeting"}, {44, "   Interaction"},
                     {53, "   Camera"},  {62, "   Chat"},     {70, "   Show"},      {79, "   Misc"},
                     {1, "ERROR"},       {20, "ERROR"},      {91, "ERROR"},       {-1, "ERROR"}};
    // Headers are looked up by row and names by action, two separate numberings. A row that isn't
    // a header gives "ERROR", whereas an action without a name gives an empty string.
    for (const auto& kCase : akHeaders)
        EXPECT_STREQ(GetCategoryName(kCase.row), kCase.category) << kCase.row;
    const struct {
        int action;
        const char* name;
    } akNames[] = {{0, "Move Forward"}, {20, "Move Forward"}, {33, "Move Backward"}, {23, "Chat"},
                   {45, "Target Group #1"}, {52, "Target Group #8"}, {84, "Show Character Info"},
                   {83, "Run Lock"}, {15, ""}, {73, ""}, {89, ""}, {90, ""}, {-1, ""}};
    for (const auto& kCase : akNames)
        EXPECT_STREQ(GetActionName(kCase.action), kCase.name) << kCase.action;
    EXPECT_EQ(KeyConfigRowTable()[90], 80);
}

TEST(KeyActions, BindingNameCarriesModifiersInOrder)
{
    // The modifiers are combined in the opposite order to the expected text, which runs Ctrl, Alt,
    // SH whatever the order here.
    Input().keyBindings[5] = KeyBinding{30, kModifierShift | kModifierAlt | kModifierCtrl};
    char acText[64];
    KeyBindingName(5, acText, sizeof(acText));
    EXPECT_EQ(std::string(acText), std::string("Ctrl-Alt-SH-") + KeyTableName(30));
    // Six bytes hold the five characters of "Ctrl-" and the terminator, so the name is cut and
    // still ended.
    char acShort[6];
    KeyBindingName(5, acShort, sizeof(acShort));
    EXPECT_STREQ(acShort, "Ctrl-");
    // The buffer still holds the long name, so the empty result shows that it is cleared for an
    // action without a binding.
    KeyBindingName(90, acText, sizeof(acText));
    EXPECT_STREQ(acText, "");
}

TEST_F(KeyConfigTest, SameKeyAndModifiersMovesTheBinding)
{
    // Key 30 without modifiers belongs to action 2. Giving it to action 0 leaves action 2 unbound,
    // so no two actions share a key with the same modifiers.
    window->AssignKeyToRow(RowOf(0), 30, 0);
    EXPECT_EQ(window->GetStaged(0).key, 30);
    EXPECT_EQ(window->GetStaged(2).key, kKeyUnbound);
    // The same key with Shift held is another binding: action 3 keeps it.
    window->AssignKeyToRow(RowOf(1), 32, 0);
    EXPECT_EQ(window->GetStaged(3).key, 32);
    EXPECT_EQ(window->GetStaged(3).mask, kModifierShift);
    // Nothing is live before OK.
    EXPECT_EQ(Input().keyBindings[2].key, 30);
}

TEST_F(KeyConfigTest, OutOfRangeRowsKeysAndHeadersAreIgnored)
{
    const KeyBinding kBefore = window->GetStaged(0);
    // Rows -1 and 91 are outside the table and row 0 is the Movement header. The last two pairs
    // use a valid row with keys out of range, 110 and -1.
    for (const auto& [iRow, iKey] : {std::pair{-1, 5}, {91, 5}, {0, 5}, {20, 5}, {RowOf(0), 110}, {RowOf(0), -1}})
        window->AssignKeyToRow(iRow, iKey, 0);
    EXPECT_EQ(window->GetStaged(0).key, kBefore.key);
}

TEST_F(KeyConfigTest, ClickingARowRecordsAndClearGivesNoKey)
{
    // Row 0 is a header, so a click on it starts no recording.
    window->ClickRow(0);
    EXPECT_FALSE(window->IsRecording());
    window->ClickRow(RowOf(2));
    EXPECT_TRUE(window->IsRecording());
    EXPECT_EQ(window->GetSelectedRow(), RowOf(2));
    // Clear stages kKeyNoKey, which has a name other than "UNSET". The row stays selected, so the
    // assignment below can still use it; that assignment ends the recording and the selection.
    window->HandleButton(KeyConfigWindow::kClearEvent);
    EXPECT_EQ(window->GetStaged(2).key, kKeyNoKey);
    EXPECT_STRNE(KeyTableName(kKeyNoKey), "UNSET");
    // The key pressed while recording lands on the recorded row.
    window->AssignKeyToRow(window->GetSelectedRow(), 44, 0);
    EXPECT_EQ(window->GetStaged(2).key, 44);
    EXPECT_FALSE(window->IsRecording());
    EXPECT_EQ(window->GetSelectedRow(), -1);
}

TEST_F(KeyConfigTest, DefaultLayoutsSetTheModifierOptions)
{
    const struct {
        int event;
        bool mmo;
        int ctrl;
        int forwardKey;
        int jumpKey;
        int jumpMask;
    } akCases[] = {
        {KeyConfigWindow::kFpsLayoutEvent, false, 0, 30, 0, 0},
        {KeyConfigWindow::kRpgLayoutEvent, false, 0, 72, 57, 0},
        {KeyConfigWindow::kMmoLayoutEvent, true, 1, 17, 57, kModifierShift},
    };
    // The layouts load one after another into the same window. The first names no key for action
    // 4, so Jump is 0 there; the third gives it key 57 with Shift and is the only one to turn the
    // Ctrl option on.
    for (const auto& kCase : akCases) {
        window->HandleButton(kCase.event);
        EXPECT_EQ(window->UsesMmo(), kCase.mmo) << kCase.event;
        EXPECT_EQ(Input().ctrlModifier, kCase.ctrl) << kCase.event;
        EXPECT_EQ(Input().altModifier, 1) << kCase.event;
        EXPECT_EQ(window->GetStaged(0).key, kCase.forwardKey) << kCase.event;
        EXPECT_EQ(window->GetStaged(4).key, kCase.jumpKey) << kCase.event;
        EXPECT_EQ(window->GetStaged(4).mask, kCase.jumpMask) << kCase.event;
        // Action 2 was staged with key 30 from the live bindings, and none of the three layouts
        // names it, so it must fall to 0.
        EXPECT_EQ(window->GetStaged(2).key, 0) << "a layout replaces every action";
        EXPECT_EQ(Input().keyBindings[2].key, 30) << "live bindings wait for OK";
    }
}

TEST_F(KeyConfigTest, MissingLayoutFileLoadsEveryActionUnset)
{
    std::remove(fixture.folder.InstallFile("keyboard.dat").c_str());
    window->HandleButton(KeyConfigWindow::kRpgLayoutEvent);
    for (int iAction = 0; iAction < kActionCount; ++iAction)
        EXPECT_EQ(window->GetStaged(iAction).key, 0);
}

TEST_F(KeyConfigTest, CancelAfterALayoutRestoresOptionsAndBindings)
{
    window->HandleButton(KeyConfigWindow::kMmoLayoutEvent);
    window->HandleButton(KeyConfigWindow::kCancelEvent);
    // The layout had set both options to 1 in Input(); Cancel returns them to the 0 they had when
    // the window opened.
    EXPECT_EQ(Input().ctrlModifier, 0);
    EXPECT_EQ(Input().altModifier, 0);
    EXPECT_EQ(Input().keyBindings[0].key, 0);
    EXPECT_EQ(Input().keyBindings[2].key, 30);
}

TEST_F(KeyConfigTest, ReopeningDropsStagedEdits)
{
    // Action 10 has no live binding, so showing the window again must bring its staged key back to
    // 0.
    window->AssignKeyToRow(RowOf(10), 59, 0);
    window->ApplyVisible(true);
    EXPECT_EQ(window->GetStaged(10).key, 0);
}

TEST_F(KeyConfigTest, OkSavesWhatTheNextRunLoads)
{
    window->HandleButton(KeyConfigWindow::kMmoLayoutEvent);
    window->AssignKeyToRow(RowOf(10), 59, kModifierCtrl);
    // The layout turned the Alt option on, so this toggle turns it off, and that is the value to
    // be saved.
    window->ToggleAltOption();
    window->HandleButton(KeyConfigWindow::kOkEvent);
    EXPECT_EQ(Input().keyBindings[10].key, 59);
    const std::string kUser = fixture.folder.ReadUserFile("user.dat");
    EXPECT_NE(kUser.find("usemmo=1"), std::string::npos) << kUser;
    EXPECT_NE(kUser.find("key10=59"), std::string::npos) << kUser;
    // The modifier mask is saved as a number under the action's shift entry; Ctrl is 4.
    EXPECT_NE(kUser.find("shift10=4"), std::string::npos) << kUser;

    // The next run.
    Input().keyBindings = KeyBindingTable{};
    // The bindings are emptied and both options set to the opposite of what was saved, so the
    // values checked below can only come from the file.
    Input().ctrlModifier = 0;
    Input().altModifier = 1;
    LoadKeyBindings();
    EXPECT_EQ(Input().keyBindings[10].key, 59);
    EXPECT_EQ(Input().keyBindings[10].mask, kModifierCtrl);
    // Key 17 came from the layout and not from a single edit, which shows that OK saved the whole
    // staged table.
    EXPECT_EQ(Input().keyBindings[0].key, 17);
    EXPECT_EQ(Input().ctrlModifier, 1);
    EXPECT_EQ(Input().altModifier, 0);
}

}  // namespace
