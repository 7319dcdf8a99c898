/*
 * Compares the control ids, types, click events and list names that the window classes rely on
 * with the demo templates loaded by the manager fixture. A static table states what each window
 * needs, and one test walks it, looking up each window and control through the manager. A second
 * test follows a right click on a chat tab through to the configuration window it opens and
 * closes. Both tests depend on the manager that DemoManagerTest sets up.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_config_window.h"
#include "ui/windows/chat/chat_window.h"
#include "ui/windows/options/champion_subclass_window.h"

namespace {

// A control a window's class (or the events and values behind the window)
// looks up in the demo template: its id, its control type, the click event
// it must carry (-1: any) and the data-store list a list box shows.
struct TemplateControl {
    int id;
    int type;
    // Any negative value skips the event check, since the test compares only events of 0 and
    // above.
    int event = -1;
    // Null means that no list is compared. A list box may leave it out, as the one in
    // candidate_window does, and then only its type is checked.
    const char* list = nullptr;
};

// The index finds the window in the manager; the name is used only to label failures.
struct TemplateWindowControls {
    int index;
    const char* name;
    std::vector<TemplateControl> controls;
};

// Short names for the types that fill the table. The rarer types are written out where they occur.
constexpr int kDemoButton = CONTROL_TYPE_BUTTON;
constexpr int kDemoCheckBox = CONTROL_TYPE_CHECK_BOX;
constexpr int kDemoCombo = CONTROL_TYPE_COMBO_BOX;
constexpr int kDemoLabel = CONTROL_TYPE_LABEL;
constexpr int kDemoList = CONTROL_TYPE_LIST_BOX;
constexpr int kDemoImage = CONTROL_TYPE_IMAGE_AREA;

// Both ends are included: 1000 to 1015 gives 16 controls. They carry the default event and list,
// so only their presence and type are checked. A last id below the first gives an empty vector.
std::vector<TemplateControl> IdRange(int iFirst, int iLast, int iType)
{
    std::vector<TemplateControl> kControls;
    for (int iId = iFirst; iId <= iLast; ++iId)
        kControls.push_back({iId, iType});
    return kControls;
}

// Joins ranges and hand-written entries into one list in the order given. The elements of an
// initializer list are const, so the controls are copied rather than moved.
std::vector<TemplateControl> Concat(std::initializer_list<std::vector<TemplateControl>> kParts)
{
    std::vector<TemplateControl> kAll;
    for (const std::vector<TemplateControl>& kPart : kParts)
        kAll.insert(kAll.end(), kPart.begin(), kPart.end());
    return kAll;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A control added to a window class needs a row here before its template is checked
// for it.
const std::vector<TemplateWindowControls>& DemoWindowTemplates()
{
    static const std::vector<TemplateWindowControls> kWindows = {
        {kWindowChatConfig, "chat_config",
         Concat({IdRange(1000, 1015, kDemoCheckBox), IdRange(3000, 3015, CONTROL_TYPE_INVISIBLE_BUTTON),
                 {{2003, CONTROL_TYPE_FULL_RESIZE_IMAGE},
                  {2000, kDemoButton},
                  {2001, kDemoButton},
                  {2005, kDemoButton},
                  {2006, kDemoButton},
                  {2009, kDemoButton},
                  {2010, kDemoButton}}})},
        {kWindowKeyConfig, "key_config",
         {{1000, kDemoList, -1, "key_config"},
          {1010, kDemoCheckBox},
          {1011, kDemoCheckBox},
          {1005, kDemoButton, 382},
          {1006, kDemoButton, 383},
          {1004, kDemoButton, 384},
          {1001, kDemoButton, 385},
          {1002, kDemoButton, 386},
          {1003, kDemoButton, 387}}},
        {kWindowOptions, "options_window",
         Concat({IdRange(1000, 1006, kDemoCombo),
                 {{1008, kDemoCombo}, {1020, kDemoCombo}, {1016, kDemoButton}},
                 IdRange(1009, 1015, kDemoCheckBox),
                 IdRange(1017, 1019, kDemoCheckBox)})},
        {kWindowMiniCraft, "mini_craft",
         {{1000, kDemoButton, 130}, {1001, kDemoButton, 131}, {1002, kDemoButton, 132}}},
        {kWindowSiege, "siege",
         Concat({{{1000, kDemoList, -1, "siege_ammo"},
                  {1001, kDemoImage},
                  {1100, kDemoButton, 163},
                  {1101, kDemoButton, 158}},
                 IdRange(1102, 1104, kDemoButton),
                 IdRange(1105, 1107, kDemoLabel)})},
        {kWindowEmblemPicker, "emblem_picker", IdRange(1000, 1009, kDemoButton)},
        {kWindowMinoRelic, "mino_relic", {{1002, CONTROL_TYPE_STATUS_BAR}, {1003, kDemoButton, 535}}},
        {kWindowSubclass, "vesk_subclass",
         {{1000, kDemoLabel}, {1001, kDemoLabel}, {2011, kDemoLabel}, {2012, kDemoLabel}, {2021, kDemoLabel}}},
        {kWindowCandidate, "candidate_window", {{1005, kDemoList}}},
        {kWindowKeepUpgrade, "keep_upgrade",
         {{1000, kDemoCombo},
          {1001, kDemoLabel},
          {1002, kDemoButton, 328},
          {1003, kDemoButton, 327},
          {1004, kDemoButton, 329},
          {1005, kDemoLabel},
          {1006, kDemoButton, 331},
          {1007, kDemoButton, 330}}},
        {kWindowKeepStatus, "keep_status",
         {{1006, CONTROL_TYPE_STATUS_BAR}, {1007, kDemoButton, 332}, {1008, kDemoButton, 333}}},
        {kWindowHookpointStore, "hookpoint_store",
         {{1000, kDemoList, -1, "hookpoint_store_list"},
          {1001, kDemoLabel},
          {1002, kDemoButton, 334},
          {1003, kDemoButton, 335},
          {1004, kDemoButton, 336},
          {1005, kDemoButton, 337},
          {1006, kDemoButton, 338}}},
        {kWindowRealmWarKey, "realmwar_key",
         Concat({IdRange(1000, 1003, kDemoImage), IdRange(1010, 1013, kDemoImage)})},
        {kWindowMapKey, "map_key", IdRange(1000, 1004, kDemoImage)},
    };
    return kWindows;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DemoWindowTemplateControls : public DemoManagerTest {};

// A missing window ends the test, because nothing in it could be looked up. A missing control is
// only recorded, so one run lists all the gaps of the windows it reaches.
TEST_F(DemoWindowTemplateControls, EveryControlTheWindowsUseIsInTheirDemoTemplates)
{
    InterfaceDataStore* pkStore = manager->GetDataStore();
    ASSERT_NE(pkStore, nullptr);
    for (const TemplateWindowControls& kWindow : DemoWindowTemplates()) {
        // Together with the trace on the control id below, this puts window and control into each
        // failure message, which the bare comparisons would not show.
        SCOPED_TRACE(kWindow.name);
        const UIWindowBase* pkWindow = manager->GetTemplateWindow(kWindow.index);
        ASSERT_NE(pkWindow, nullptr);
        for (const TemplateControl& kWanted : kWindow.controls) {
            SCOPED_TRACE(kWanted.id);
            UIControl* pkControl = pkWindow->FindControlById(kWanted.id);
            if (!pkControl) {
                ADD_FAILURE() << "missing control";
                // The checks below dereference the control, so this entry has to be left here.
                continue;
            }
            EXPECT_EQ(pkControl->GetControlType(), kWanted.type);
            if (kWanted.event >= 0) {
                EXPECT_EQ(pkControl->GetClickEvent(), kWanted.event);
            }
            if (kWanted.list) {
                // Compares pointers: the list box must show the very list object the store holds
                // under that name, not one with equal contents. If the control is no ListBox the
                // cast gives null and the check fails without touching it.
                const auto* pkList = dynamic_cast<const ListBox*>(pkControl);
                EXPECT_TRUE(pkList && pkList->GetModel() == pkStore->FindList(kWanted.list)) << kWanted.list;
            }
        }
    }
    // The champion window makes its hundred ability icons of the template's
    // icon kind.
    const auto* pkChampion = dynamic_cast<const ChampionSubclassWindow*>(manager->GetTemplateWindow(kWindowSubclass));
    ASSERT_NE(pkChampion, nullptr);
    // Counting from 0, (9, 9) is the last cell of the ten by ten grid.
    EXPECT_NE(pkChampion->GetIconControl(9, 9), nullptr);
}

// The right click acts as a toggle: the first one opens the configuration for the clicked tab and
// a second one on the same tab closes it.
TEST_F(DemoWindowTemplateControls, ARightClickOnAChatTabOpensItsChannelConfiguration)
{
    auto* pkChat = dynamic_cast<ChatWindow*>(manager->GetTemplateWindow(kWindowChat));
    auto* pkConfig = dynamic_cast<ChatConfigWindow*>(manager->GetTemplateWindow(kWindowChatConfig));
    ASSERT_NE(pkChat, nullptr);
    ASSERT_NE(pkConfig, nullptr);
    // Starts from a known hidden state; if the window were already shown, the first click could
    // close it.
    manager->ShowWindow(kWindowChatConfig, false);
    pkChat->OnControlRightClick(pkChat->FindControlById(ChatWindow::kFirstTab + 1));
    EXPECT_TRUE(manager->IsWindowShown(kWindowChatConfig));
    EXPECT_EQ(pkConfig->GetMode(), ChatConfigWindow::kChatChannels);
    // Shows that the click also filled in the channel texts, beyond showing the window and setting
    // its mode.
    EXPECT_EQ(manager->GetDataStore()->FindText("chat_config_channel1")->text, "'Say' Messages");
    pkChat->OnControlRightClick(pkChat->FindControlById(ChatWindow::kFirstTab + 1));
    EXPECT_FALSE(manager->IsWindowShown(kWindowChatConfig)) << "the second click closes it";
}

}  // namespace
