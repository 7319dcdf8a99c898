/*
 * Exercises the in-game options window against the settings it edits, together with the realm
 * bonuses and compass windows. The fixture loads window templates and puts the clip, shadow,
 * volume and name plate settings at known values; MakeOptions then builds a window that shows
 * them. Tests move controls, call ApplyOptions as the OK step, and read the outcome from the
 * setting getters and the stored menu items. These settings live outside the window, so the
 * fixture has to set them before each window is made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/figures/plates/name_plates.h"
#include "game/state/settings/menu_options.h"
#include "tests/ui/framework/core/recording_host.h"
#include "tests/support/settings_folder.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/pregame/settings/stored_settings.h"
#include "ui/windows/options/compass_window.h"
#include "ui/windows/options/options_window.h"
#include "ui/windows/options/realm_bonuses_window.h"

namespace {

// The window templates: the options window's check boxes (its combo boxes
// are added by the fixture) and the compass with its two compass controls.
constexpr const char* kOptionsTemplates = R"(<Root>
  <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
  <CompassControlTemplate><Name>dial</Name></CompassControlTemplate>
  <WindowTemplate><Name>options_window</Name><Width>300</Width><Height>300</Height>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1009</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1010</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1011</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1012</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1013</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1014</Controlid></CheckBoxDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1015</Controlid></CheckBoxDef>
  </WindowTemplate>
  <WindowTemplate><Name>compass</Name><Width>100</Width><Height>40</Height>
    <CompassControlDef><Templatename>dial</Templatename><Controlid>1000</Controlid><Width>64</Width><Height>24</Height></CompassControlDef>
    <CompassControlDef><Templatename>dial</Templatename><Controlid>1001</Controlid><Width>90</Width><Height>90</Height></CompassControlDef>
  </WindowTemplate>
</Root>)";

// Ids of the combo boxes that MakeOptions adds by hand. They must stay clear of 1009 to 1015,
// which the template gives to the check boxes.
constexpr int kCombos[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1008, 1020};

// Shared setup for the window tests. The tests' expected numbers are derived from the values set
// in this constructor, so changing one here means recalculating the rows that depend on it.
class OptionsWindowTest : public ::testing::Test {
protected:
    OptionsWindowTest()
    {
        parts.AddComboBox();
        folder.WriteInstallFile("ui/uimain.xml", kOptionsTemplates);
        const std::string kUi = folder.InstallFile("ui");
        parts.store.LoadTemplateFile("uimain.xml", kUi.c_str(), kUi.c_str(), "", 0);

        SetClipPlane(0);
        SetFigureClip(4);
        SetShadowCasters(3);
        SetSoundsLevel(7);
        SetMusicLevel(10);
        SetAmbientSoundsLevel(10);
        SetAmbientMusicLevel(10);
        NamePlatesSetStyle(1);
        // The low sixteen bits are cleared first because the next call only switches bits on; the
        // filter then holds 0x100, 4 and 64 there, whatever an earlier test left behind.
        NamePlatesSetFilter(0xFFFF, false);
        NamePlatesSetFilter(0x100 | 4 | 64, true);
    }

    // The options window with its nine combo boxes, filled and showing the
    // current options.
    std::unique_ptr<OptionsWindow> MakeOptions()
    {
        auto spWindow = std::make_unique<OptionsWindow>(*parts.store.FindWindowTemplate("options_window"), parts.store);
        // The combo boxes must be in the window before its entries are filled and its options
        // shown, because both steps work on controls that are already there.
        for (int iId : kCombos) {
            auto spCombo = parts.factory.CreateComboBox("combo", iId, UIPoint{0, 0}, spWindow.get());
            spWindow->AddControl(std::move(spCombo));
        }
        spWindow->FillOptionEntries();
        spWindow->ShowCurrentOptions();
        return spWindow;
    }

    // iId must belong to a control of the requested kind, as the result of the cast is
    // dereferenced directly. The same holds for Check.
    ComboBox& Combo(OptionsWindow& kWindow, int iId) { return *dynamic_cast<ComboBox*>(kWindow.FindControlById(iId)); }
    CheckBox& Check(OptionsWindow& kWindow, int iId) { return *dynamic_cast<CheckBox*>(kWindow.FindControlById(iId)); }

    SettingsFolder folder;
    WidgetStore parts;
};

TEST(OptionValueMaps, FigureClipAndNameBits)
{
    // Only 4 and 8 have entries of their own, 1 and 2. Every other clip tried, including the
    // neighbours 3 and 5 and the negative -1, falls back to entry 0.
    const int aiClips[][2] = {{0, 0}, {4, 1}, {8, 2}, {3, 0}, {5, 0}, {-1, 0}};
    for (const auto& aiCase : aiClips)
        EXPECT_EQ(FigureClipEntry(aiCase[0]), aiCase[1]) << aiCase[0];
    const int aiEntries[][2] = {{0, 0}, {1, 4}, {2, 8}, {3, 0}};
    for (const auto& aiCase : aiEntries)
        EXPECT_EQ(FigureClipOfEntry(aiCase[0]), aiCase[1]) << aiCase[0];
    // The bits do not rise with the control ids: 1009 stands for 4, 1012 for 1 and 1015 for 64.
    // Index 7, one past the last check box, gives 0.
    const int aiBits[] = {4, 8, 2, 1, 32, 16, 64};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NameCheckBit(i), aiBits[i]) << 1009 + i;
    EXPECT_EQ(NameCheckBit(7), 0);
}

TEST_F(OptionsWindowTest, EntriesAndShownSettingsByControl)
{
    auto spWindow = MakeOptions();
    // The shown entries follow from the fixture: a sounds level of 7 selects entry 7, three shadow
    // casters select entry 3, and name plate style 1 selects entry 0. The fixture does not set the
    // effects flag, so its row compares with the current value instead of a fixed number.
    const struct {
        int id;
        int entries;
        int shown;
    } akCases[] = {
        {1000, 2, 0},  // Colored
        {1001, 11, 7}, {1002, 11, 10}, {1003, 11, 10}, {1004, 11, 10},
        {1005, 5, EffectsFlag()},
        {1006, 3, 0},
        {1008, 5, 3},
        {1020, 3, 1},  // a stored figure clip of 4 shows "Medium"
    };
    for (const auto& kCase : akCases) {
        EXPECT_EQ(Combo(*spWindow, kCase.id).GetEntryCount(), kCase.entries) << kCase.id;
        EXPECT_EQ(Combo(*spWindow, kCase.id).GetSelection(), kCase.shown) << kCase.id;
    }
    // The filter holds 4 and 64, which are the bits of the first and the last check box. Its 0x100
    // has no box and so shows nowhere.
    const bool abChecked[] = {true, false, false, false, false, false, true};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Check(*spWindow, 1009 + i).IsChecked(), abChecked[i]) << 1009 + i;
}

TEST_F(OptionsWindowTest, VolumeAppliesAtOnceTheRestOnOk)
{
    auto spWindow = MakeOptions();
    // Reports the change to the window as the combo box would, and the level follows without OK.
    // SetSelection on the clip plane box below leaves the setting alone until ApplyOptions.
    spWindow->OnControlSelectionChanged(&Combo(*spWindow, 1002), 3);
    EXPECT_EQ(GetMusicLevel(), 3);
    Combo(*spWindow, 1006).SetSelection(2);
    EXPECT_EQ(GetClipPlane(), 0) << "closing without OK keeps the old clip plane";
    spWindow->ApplyOptions();
    EXPECT_EQ(GetClipPlane(), 2);
    EXPECT_EQ(GetMusicLevel(), 3);
}

TEST_F(OptionsWindowTest, OkWithNoNameChecksKeepsTheHighBits)
{
    auto spWindow = MakeOptions();
    for (int i = 0; i < 7; ++i)
        Check(*spWindow, 1009 + i).SetChecked(false);
    // Entry 1 stands for style 0, the reverse of the opening state where style 1 showed entry 0.
    // Entry 2 of the figure clip box stands for 8.
    Combo(*spWindow, 1000).SetSelection(1);
    Combo(*spWindow, 1020).SetSelection(2);
    spWindow->ApplyOptions();
    EXPECT_EQ(NamePlatesFilter(), 0x100);
    EXPECT_EQ(NamePlatesStyle(), 0);
    EXPECT_EQ(GetFigureClip(), 8);
    // 1013 is index 4, whose bit is 32. The second ApplyOptions adds it beside 0x100, so applying
    // twice from one window does not lose the bit that has no check box.
    Check(*spWindow, 1013).SetChecked(true);
    spWindow->ApplyOptions();
    EXPECT_EQ(NamePlatesFilter(), 0x100 | 32);
}

TEST_F(OptionsWindowTest, OkWritesTheOptionMenus)
{
    auto spWindow = MakeOptions();
    Combo(*spWindow, 1006).SetSelection(1);
    Combo(*spWindow, 1008).SetSelection(4);
    spWindow->ApplyOptions();
    EXPECT_EQ(GetMenuOption(kMenuPerformance, kPerformanceClipPlaneItem), 1);
    EXPECT_EQ(GetMenuOption(kMenuPerformance, kPerformanceFigureClipItem), 4);
    EXPECT_EQ(GetMenuOption(kMenuShadows, 2), 4);
    // The menu stores volumes counted down from full: level 7 becomes 10 - 7 = 3, and level 10
    // becomes 0.
    EXPECT_EQ(GetMenuOption(kMenuSound, 1), 3);
    EXPECT_EQ(GetMenuOption(kMenuSound, 2), 0);
}

TEST_F(OptionsWindowTest, RealmBonusesColourByRealm)
{
    RecordingHost kHost;
    DataStoreColor* pkColour = kHost.store.AddColor("realm_color");
    RealmBonusesWindow kWindow(*parts.store.FindWindowTemplate("compass"), parts.store);
    // Static so that the lambda can read it without a capture while the loop changes it between
    // calls.
    static int s_iRealm = 0;
    ManagerHooks kHooks;
    kHooks.playerRealm = [] { return s_iRealm; };
    SetManagerHooks(kHooks);
    // Realms 1, 2 and 3 have palette entries 1, 3 and 4; both 0 and the out of range 4 give 6.
    const int aiCases[][2] = {{1, 1}, {2, 3}, {3, 4}, {0, 6}, {4, 6}};
    for (const auto& aiCase : aiCases) {
        s_iRealm = aiCase[0];
        // Cleared before each call so that the check proves this call marked the colour as
        // changed, not the one before it.
        pkColour->changed = false;
        kWindow.ApplyVisible(true);
        EXPECT_EQ(pkColour->paletteIndex, aiCase[1]) << "realm " << aiCase[0];
        EXPECT_TRUE(pkColour->changed);
    }
    pkColour->changed = false;
    kWindow.ApplyVisible(false);
    EXPECT_FALSE(pkColour->changed);
    // The hooks are global, so they are put back to empty ones before later tests run.
    SetManagerHooks(ManagerHooks{});
}

TEST_F(OptionsWindowTest, CompassModes)
{
    CompassWindow kCompass(*parts.store.FindWindowTemplate("compass"), parts.store);
    const struct {
        int mode;
        bool first;
        bool second;
        // Modes 0 and 1 each show one control and take its width from the template, 64 or 90.
        // Modes 2 and -1 show neither, and the window is still 90 wide after them. The cases share
        // one window, so their order matters.
        int width;
    } akCases[] = {{0, true, false, 64}, {1, false, true, 90}, {2, false, false, 90}, {-1, false, false, 90}};
    for (const auto& kCase : akCases) {
        kCompass.SetCompassMode(kCase.mode);
        EXPECT_EQ(kCompass.GetCompassMode(), kCase.mode);
        EXPECT_EQ(kCompass.FindControlById(1000)->IsVisible(), kCase.first) << kCase.mode;
        EXPECT_EQ(kCompass.FindControlById(1001)->IsVisible(), kCase.second) << kCase.mode;
        EXPECT_EQ(kCompass.GetWidth(), kCase.width) << kCase.mode;
    }
}

}  // namespace
