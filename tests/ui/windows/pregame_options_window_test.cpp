// The character selection's options window: list stepping, the water
// choice, what Accept writes to user.dat, what the window shows of it, and
// the links under the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/settings/menu_options.h"
#include "tests/support/settings_folder.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/widgets/label.h"
#include "ui/windows/options/pregame_options_window.h"
#include "util/ini/ini_file.h"

namespace pregame_options_test {

// Holds just the check box template; the buttons are registered separately by the fixture, and the
// window's size comes from a WindowDef filled in by hand.
constexpr const char* kCheckTemplate = R"(<Root>
  <CheckBoxTemplate><Name>generic_check</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
</Root>)";

using Window = PregameOptionsWindow;

// Control ids run in blocks with one id per list, so adding the list's index to the first id of a
// block gives that list's arrow or value label. CheckId does the same for the check boxes.
int LeftArrow(int iList) { return Window::kFirstLeftArrow + iList; }
int RightArrow(int iList) { return Window::kFirstRightArrow + iList; }
int ValueLabel(int iList) { return Window::kFirstListValue + iList; }
int CheckId(int iCheck) { return Window::kFirstCheck + iCheck; }

// Builds pregame windows for a chosen hardware description and collects the events they post.
// Settings go through the menu options and user.dat in the settings folder, so a test can write
// them before LoadValues or read them after Accept.
class PregameOptionsTest : public ::testing::Test {
protected:
    PregameOptionsTest()
    {
        // The window's buttons are made from these templates, so they must be in the store before
        // Make runs.
        for (const char* pcName : {"button_left", "button_right"})
            parts.AddButton(pcName, 11, 16);
        parts.AddButton("button_large", 70, 20);
        folder.WriteInstallFile("ui/uimain.xml", kCheckTemplate);
        const std::string kUi = folder.InstallFile("ui");
        parts.store.LoadTemplateFile("uimain.xml", kUi.c_str(), kUi.c_str(), "", 0);
        // The title test relies on this width of 750 when it measures the gap on the right.
        def.width = 750;
        def.height = 550;
        SetUIEventQueue(&events);
    }
    // The queue is a member, so the global pointer to it has to be cleared here, before the
    // members are destroyed.
    ~PregameOptionsTest() override { SetUIEventQueue(nullptr); }

    // Makes a visible window. bShaders switches both shader support and reflective water, so the
    // two cannot be tested apart through this helper. The memory is fixed at 512 MB, which the
    // fast preset's precache choice depends on, and kModes may stay empty when a test does not
    // look at resolutions.
    std::unique_ptr<Window> Make(bool bShaders, std::vector<PregameOptionsEnvironment::ModeSize> kModes = {},
                                 bool bNerewynContentOnly = false)
    {
        PregameOptionsEnvironment kEnvironment;
        kEnvironment.nerewynContentOnly = bNerewynContentOnly;
        kEnvironment.shaders = bShaders;
        kEnvironment.reflectiveWater = bShaders;
        kEnvironment.hardwareFigures = true;
        kEnvironment.physicalMemoryMb = 512;
        kEnvironment.modes = std::move(kModes);
        auto spWindow = std::make_unique<Window>(def, parts.store, kEnvironment);
        spWindow->SetVisible(true);
        return spWindow;
    }
    // Calls the window's click handler directly with the control, without going through pointer
    // positions. iId must be the id of a control the window has.
    static void Click(Window& kWindow, int iId) { kWindow.OnControlClick(kWindow.FindControlById(iId)); }
    // Reads a value from user.dat as text. The default is an empty string, so a key that was never
    // written comes back as "", which is how the cancel test detects that nothing was saved.
    std::string User(const char* pcSection, const char* pcKey)
    {
        char acValue[64] = {};
        IniGetString(folder.UserFile("user.dat").c_str(), pcSection, pcKey, acValue, sizeof acValue, "", false);
        return acValue;
    }
    // Empties the queue while collecting the ids, so each call reports just what was posted since
    // the last one. Tests that click more than once depend on this.
    std::vector<int> PostedEvents()
    {
        std::vector<int> kIds;
        UIEvent kEvent;
        while (events.GetCount() > 0) {
            events.PopFront(kEvent);
            kIds.push_back(kEvent.eventId);
        }
        return kIds;
    }

    SettingsFolder folder;
    WidgetStore parts;
    WindowDef def;
    UIEventQueue events;
};

// The volumes run from "Full" to "Off": the left arrow steps towards "Off",
// the right one towards "Full", and both wrap; other lists step the other
// way round. A value label steps nothing.
TEST_F(PregameOptionsTest, ArrowsStepAndWrap)
{
    auto spWindow = Make(true);
    Window& kWindow = *spWindow;
    // Eleven entries, with "Full" at position 0 and "Off" at 10. The wrap checks below rest on
    // these two ends.
    ASSERT_EQ(kWindow.ListTexts(Window::kMusicVolume).size(), 11u);
    EXPECT_EQ(kWindow.ListTexts(Window::kMusicVolume).front(), "Full");
    EXPECT_EQ(kWindow.ListTexts(Window::kMusicVolume).back(), "Off");
    Click(kWindow, RightArrow(Window::kMusicVolume));
    EXPECT_EQ(kWindow.ListPosition(Window::kMusicVolume), 10) << "Full wraps to Off";
    Click(kWindow, LeftArrow(Window::kMusicVolume));
    EXPECT_EQ(kWindow.ListPosition(Window::kMusicVolume), 0) << "Off wraps to Full";
    Click(kWindow, LeftArrow(Window::kMusicVolume));
    EXPECT_EQ(kWindow.ListPosition(Window::kMusicVolume), 1) << "left steps towards Off";

    // From position 0 the left arrow wraps to 2, the last of the three clip plane entries, and the
    // right arrow wraps back to 0. On a volume list the left arrow would have gone to 1.
    Click(kWindow, LeftArrow(Window::kClipPlane));
    EXPECT_EQ(kWindow.ListPosition(Window::kClipPlane), 2);
    Click(kWindow, RightArrow(Window::kClipPlane));
    EXPECT_EQ(kWindow.ListPosition(Window::kClipPlane), 0);
    Click(kWindow, ValueLabel(Window::kClipPlane));
    EXPECT_EQ(kWindow.ListPosition(Window::kClipPlane), 0);
}

TEST_F(PregameOptionsTest, OneWaterKindIsChecked)
{
    auto spWindow = Make(true);
    // Clicks each kind in turn and checks all three after every click, so a kind that stayed
    // checked from the previous round would fail.
    for (int iWater : {Window::kClassicWater, Window::kReflectiveWater, Window::kNerewynWater}) {
        Click(*spWindow, CheckId(iWater));
        for (int iOther : {Window::kClassicWater, Window::kReflectiveWater, Window::kNerewynWater})
            EXPECT_EQ(spWindow->IsChecked(iOther), iOther == iWater) << iWater << " " << iOther;
    }
}

// Accept writes the controls and posts 444; without shader support the
// shadow and water rows are absent and store the classic choices; the two
// internal items without a control are always written as 0.
TEST_F(PregameOptionsTest, AcceptWritesTheSettings)
{
    // One run of Accept: whether shaders are available, and the shadow and water items expected in
    // the menu. Without shaders these are 2 and 1; with dynamic shadows at quality position 1 and
    // reflective water they are 1 and 0.
    struct Case {
        bool shaders;
        int shadowItem;
        int waterItem;
    };
    for (const Case& kCase : {Case{false, 2, 1}, Case{true, 1, 0}}) {
        // Filled with 5 beforehand so that the zeros checked after Accept can only come from the
        // write.
        SetMenuOption(kMenuInternal, 3, 5);
        SetMenuOption(kMenuInternal, 5, 5);
        auto spWindow = Make(kCase.shaders, {{800, 600}, {1024, 768}, {1280, 1024}});
        spWindow->LoadValues();
        // These controls exist only with shader support, so the run without it leaves them alone
        // and expects the classic choices.
        if (kCase.shaders) {
            spWindow->SetChecked(Window::kDynamicShadows, true);
            spWindow->SetListPosition(1, Window::kShadowQuality);
            Click(*spWindow, CheckId(Window::kReflectiveWater));
        }
        // The position comes first and the list second. Position 2 of the three modes is 1280 by
        // 1024, which Accept must write to user.dat as two separate keys.
        spWindow->SetListPosition(2, Window::kResolution);
        spWindow->SetListPosition(1, Window::kSkin);
        spWindow->SetListPosition(3, Window::kMusicVolume);
        Click(*spWindow, Window::kAccept);
        EXPECT_EQ(PostedEvents(), std::vector<int>{Window::kAcceptedEvent});
        EXPECT_TRUE(spWindow->Closing());
        EXPECT_EQ(GetMenuOption(kMenuShadows, 1), kCase.shadowItem) << kCase.shaders;
        EXPECT_EQ(GetMenuOption(kMenuWater, kWaterKindItem), kCase.waterItem) << kCase.shaders;
        EXPECT_EQ(GetMenuOption(kMenuInternal, 3), 0);
        EXPECT_EQ(GetMenuOption(kMenuInternal, 5), 0);
        EXPECT_EQ(GetMenuOption(kMenuInterface, kInterfaceSkinItem), 4) << "the second skin is stored as 4";
        // The volume is stored as the list position itself: position 3, three steps down from
        // "Full", is stored as 3.
        EXPECT_EQ(GetMenuOption(kMenuSound, 2), 3) << "music volume";
        EXPECT_EQ(User("main", "screen_width"), "1280");
        EXPECT_EQ(User("main", "screen_height"), "1024");
    }
}

// With no resolution and no screen size stored the window shows 1024 by
// 768; a stored size without a mode shows the last mode not larger; stored
// values beyond a list show its first entry.
TEST_F(PregameOptionsTest, LoadShowsTheStoredValues)
{
    auto spWindow = Make(true, {{800, 600}, {1024, 768}, {1152, 864}, {1600, 1200}});
    spWindow->LoadValues();
    EXPECT_EQ(spWindow->ListPosition(Window::kResolution), 1);

    // The stored size lies between the third and fourth mode: 1152 by 864 fits within 1280 by
    // 1024, while 1600 by 1200 does not, so position 2 is shown.
    const std::string kUser = folder.UserFile("user.dat");
    IniSetInt(kUser.c_str(), "main", "screen_width", 1280);
    IniSetInt(kUser.c_str(), "main", "screen_height", 1024);
    SetMenuOption(kMenuInterface, kInterfaceSkinItem, 7);
    SetMenuOption(kMenuShadows, 1, 2);
    // 9 lies beyond the list, so the window is expected to fall back to position 0 rather than
    // keep the stored number.
    SetMenuOption(kMenuShadows, 2, 9);
    SetMenuOption(kMenuWater, kWaterKindItem, 2);
    SetMenuOption(kMenuSound, 1, 4);
    spWindow->LoadValues();
    EXPECT_EQ(spWindow->ListPosition(Window::kResolution), 2) << "1152x864 is the last mode not larger";
    EXPECT_EQ(spWindow->ListPosition(Window::kSkin), 2) << "skin 7 is the third entry";
    EXPECT_FALSE(spWindow->IsChecked(Window::kDynamicShadows)) << "shadow item 2 is no dynamic shadows";
    EXPECT_EQ(spWindow->ListPosition(Window::kShadowQuality), 0);
    EXPECT_EQ(spWindow->ListPosition(Window::kShadowFigures), 0);
    EXPECT_TRUE(spWindow->IsChecked(Window::kNerewynWater));
    EXPECT_FALSE(spWindow->IsChecked(Window::kClassicWater));
    EXPECT_EQ(spWindow->ListPosition(Window::kSoundVolume), 4);
}

// The help under the pointer fills the description; a press on a link posts
// the keyboard or figure-version event, or applies a preset; a press
// elsewhere posts nothing.
TEST_F(PregameOptionsTest, LinksUnderThePointer)
{
    auto spWindow = Make(true);
    const UIPoint kOrigin = spWindow->GetScreenPosition();
    // The mouse methods take screen points, so offsets inside the window are added to its origin.
    const auto kAt = [&](int iX, int iY) { return UIPoint{kOrigin.x + iX, kOrigin.y + iY}; };
    // 265, which puts the three lower links at heights 305, 395 and 359 inside the window.
    const int iLower = 181 + 84;

    spWindow->OnMouseMove(kAt(380, 45));
    EXPECT_EQ(spWindow->HoveredHelp(), Window::kHelpKeyboard);
    EXPECT_EQ(spWindow->Description(), "Configure your keyboard controls and hotkeys");
    spWindow->PressAt(kAt(380, 45));
    EXPECT_TRUE(spWindow->KeyboardRequested());

    spWindow->OnMouseMove(kAt(35, iLower + 40));
    EXPECT_EQ(spWindow->HoveredHelp(), Window::kHelpFigureVersions);
    spWindow->PressAt(kAt(35, iLower + 40));
    // Both presses are read in one go, which also checks that the events arrive in the order of
    // the presses.
    EXPECT_EQ(PostedEvents(), (std::vector<int>{Window::kKeyboardEvent, Window::kFigureVersionsEvent}));

    spWindow->OnMouseMove(kAt(35, iLower + 130));
    EXPECT_EQ(spWindow->HoveredHelp(), Window::kHelpFastPreset);
    // Both boxes are switched on first so that the preset visibly clears them; otherwise they
    // might have been off already.
    spWindow->SetChecked(Window::kDynamicShadows, true);
    spWindow->SetChecked(Window::kWindowed, true);
    spWindow->PressAt(kAt(35, iLower + 130));
    EXPECT_FALSE(spWindow->IsChecked(Window::kDynamicShadows));
    EXPECT_FALSE(spWindow->IsChecked(Window::kWindowed));
    EXPECT_TRUE(spWindow->IsChecked(Window::kClassicWater));
    EXPECT_EQ(spWindow->ListPosition(Window::kPrecache), 1) << "512 MB of memory";

    spWindow->OnMouseMove(kAt(35, iLower + 94));
    EXPECT_EQ(spWindow->HoveredHelp(), Window::kHelpDefaultPreset);
    EXPECT_EQ(spWindow->Description(), "Chooses the default settings for your hardware.");
    spWindow->PressAt(kAt(35, iLower + 94));
    // The default preset follows the hardware passed to Make: with shaders available it picks
    // reflective water and dynamic shadows, undoing what the fast preset chose just before.
    EXPECT_TRUE(spWindow->IsChecked(Window::kReflectiveWater));
    EXPECT_TRUE(spWindow->IsChecked(Window::kDynamicShadows));
    EXPECT_EQ(spWindow->ListPosition(Window::kShadowFigures), 2);

    spWindow->OnMouseMove(kAt(700, 5));
    EXPECT_EQ(spWindow->HoveredHelp(), -1);
    EXPECT_EQ(spWindow->Description(), "");
    // The queue was last emptied before the two presets were pressed, so finding it empty here
    // shows that neither the presets nor this press posted an event.
    spWindow->PressAt(kAt(700, 5));
    EXPECT_TRUE(PostedEvents().empty());
}

// With only the Nerewyn content installed the one skin offered is stored as
// 0; otherwise the three skins are stored as 0, 4 and 7.
TEST_F(PregameOptionsTest, TheSkinsOfferedFollowTheInstalledContent)
{
    // kTexts lists the skins in display order, and kStored gives the number saved for the skin at
    // the same position.
    struct Case {
        bool bNerewynOnly;
        std::vector<std::string> kTexts;
        std::vector<int> kStored;
    };
    const Case kCases[] = {{true, {"Nerewyn Skin"}, {0}},
                           {false, {"Sundrift Skin", "Nerewyn Skin", "Custom Skin"}, {0, 4, 7}}};
    for (const Case& kCase : kCases) {
        auto spWindow = Make(true, {}, kCase.bNerewynOnly);
        EXPECT_EQ(spWindow->ListTexts(Window::kSkin), kCase.kTexts) << kCase.bNerewynOnly;
        for (size_t i = 0; i < kCase.kStored.size(); ++i) {
            spWindow->SetListPosition(static_cast<int>(i), Window::kSkin);
            Click(*spWindow, Window::kAccept);
            EXPECT_EQ(GetMenuOption(kMenuInterface, kInterfaceSkinItem), kCase.kStored[i]) << kCase.bNerewynOnly;
            // Accept leaves the window closing; resetting the flags lets the same window take the
            // next Accept.
            spWindow->ResetEditFlags();
        }
        // The result is dropped on purpose: it throws away the Accept events so they do not pile
        // up into the next case.
        PostedEvents();
    }
}

TEST_F(PregameOptionsTest, CancelPostsItsEventAndWritesNothing)
{
    auto spWindow = Make(true);
    // Moves a control away from its first entry, so that a Cancel which did save would leave a
    // value under performance/item1.
    spWindow->SetListPosition(2, Window::kClipPlane);
    Click(*spWindow, Window::kCancel);
    EXPECT_EQ(PostedEvents(), std::vector<int>{Window::kCancelledEvent});
    EXPECT_TRUE(spWindow->Closing());
    EXPECT_EQ(User("performance", "item1"), "");
    spWindow->ResetEditFlags();
    EXPECT_FALSE(spWindow->Closing());
}

// The title stands centred across the whole window; the header under it
// starts at its own left edge.
TEST_F(PregameOptionsTest, TheTitleIsCentred)
{
    // The font has to be in the store before the window is made, because the checks measure the
    // glyphs its labels lay out.
    parts.store.AddFont("arial11", std::make_unique<FixedFont>(8, 10));
    auto spWindow = Make(true);
    // Finds a label by its exact text and returns its text block, or null when no label matches;
    // the callers assert on that before using it.
    const auto kTextBlockOf = [&](const char* pcText) -> const ColorTextBlock* {
        for (const auto& spChild : spWindow->GetChildren())
            if (spChild->GetControlType() == CONTROL_TYPE_LABEL &&
                static_cast<const Label&>(*spChild).GetNarrowText() == pcText)
                return static_cast<const Label&>(*spChild).GetTextBlock();
        return nullptr;
    };
    const int iLeft = spWindow->GetScreenPosition().x;
    const ColorTextBlock* pkTitle = kTextBlockOf("Options Menu");
    ASSERT_NE(pkTitle, nullptr);
    // The first and last glyph rectangles are read next, so there must be at least one glyph.
    ASSERT_GT(pkTitle->GetGlyphCount(), 0);
    const float fLeftGap = pkTitle->GetScreenRects().front().left - static_cast<float>(iLeft);
    const float fRightGap = static_cast<float>(iLeft + 750) - pkTitle->GetScreenRects().back().right;
    // With more than 300 free on the left and a right gap within 8 of it, the title takes up less
    // than 158 of the 750. A title starting at the window's left edge would fail the first check.
    EXPECT_GT(fLeftGap, 300.0f);
    EXPECT_NEAR(fLeftGap, fRightGap, 8.0f);

    const ColorTextBlock* pkHeader = kTextBlockOf("Graphics Options");
    ASSERT_NE(pkHeader, nullptr);
    ASSERT_GT(pkHeader->GetGlyphCount(), 0);
    // The header is the counterexample: its first glyph starts exactly 15 from the window's left
    // edge.
    EXPECT_FLOAT_EQ(pkHeader->GetScreenRects().front().left, static_cast<float>(iLeft + 15));
}

}  // namespace pregame_options_test
