/*
 * Checks icons, sets of icons and a cell picker that a factory builds from templates registered in
 * memory. The fixture registers the icon template, its font and two bound numbers, and the picker
 * tests add their own templates on top of it. A typical icon test changes a number or starts a
 * timer, calls Update or StepTimer to carry the change into the widget, and then reads the result
 * back. Presses go straight to a widget and are judged by its return value and by the controls the
 * shared window has recorded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/icons/icon_set.h"
#include "ui/framework/widgets/icons/image_picker.h"

namespace {

// A window that records which controls it was told about.
class ClickWindow : public UIWindowBase {
public:
    // The window has to be visible, because a press in a hidden window is taken but not reported,
    // as ClicksInsideReachTheWindow shows.
    ClickWindow() : UIWindowBase(7, 400, 300) { SetVisible(true); }
    void OnControlClick(UIControl* pkControl) override { clicks.push_back(pkControl); }
    void OnControlRightClick(UIControl* pkControl) override { rightClicks.push_back(pkControl); }

    // Plain pointers in the order of the calls. The tests compare their addresses or count them
    // and leave ownership with the test's own unique_ptr.
    std::vector<UIControl*> clicks;
    std::vector<UIControl*> rightClicks;
};

struct IconFixture : ::testing::Test {
    IconFixture()
    {
        auto spIcon = std::make_unique<IconTemplate>();
        spIcon->size = {32, 32};
        spIcon->iconSize = 1;
        // Must match the name given to AddFont below, since an icon whose template names no font
        // gets no label.
        CopyName32(spIcon->fontName, "fixed");
        kStore.AddTemplate<IconTemplate>("icon", std::move(spIcon));
        kStore.AddFont("fixed", std::make_unique<FixedFont>());
        // The 1000 caps the icon number: a value of 1234 ends as icon 1000.
        pkNumber = kData.AddNumber("slot", 1000.0f, 0.0f);
        pkState = kData.AddNumber("pressed", 1.0f, 0.0f);
    }

    // The icon sits at (10, 20), carries the label "x" and reports click event 55. Its picture
    // follows pkNumber and its pressed look follows pkState, while the middle binding stays empty.
    // Without an argument it starts with icon -1.
    std::unique_ptr<Icon> Make(int iIconId = -1)
    {
        return kFactory.CreateIcon("icon", 3, {10, 20}, iIconId, "x", &kWindow,
                                   IconBindings{pkNumber, nullptr, pkState}, true, 0, 55);
    }

    // The image's top-left screen corner.
    static NiVec3 TopLeft(const Icon& kIcon) { return kIcon.GetImage()->GetQuad()->GetPositions()[3]; }

    // Declared before the factory, which takes a reference to it: members are built in this order
    // and destroyed in reverse.
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    InterfaceDataStore kData;
    // Handed back by kData in the constructor body, so both point into the fixture and are set
    // again for each test.
    ProgressValue* pkNumber;
    ProgressValue* pkState;
    ClickWindow kWindow;
};

TEST_F(IconFixture, BoundValueChoosesTheIconRoundingUpFromFivePercent)
{
    auto spIcon = Make();
    struct Case {
        float value;
        int id;
    };
    // The expected numbers fit adding 0.05 and rounding down: 2.96 becomes 3.01 and gives 3, while
    // 2.94 becomes 2.99 and gives 2. A value below zero gives -1, which differs from icon 0 at
    // exactly zero.
    const Case akCases[] = {{2.96f, 3}, {2.94f, 2}, {-0.5f, -1}, {0.0f, 0}, {1234.0f, 1000}};
    for (const Case& c : akCases) {
        pkNumber->Set(c.value);
        spIcon->Update();
        EXPECT_EQ(spIcon->GetIconId(), c.id) << c.value;
    }
    // An unchanged value is not looked at.
    pkNumber->changed = false;
    // The flag was cleared by hand, so Update leaves this icon alone although the number still
    // holds 1234 from the last case.
    spIcon->SetIcon(7);
    spIcon->Update();
    EXPECT_EQ(spIcon->GetIconId(), 7);
}

TEST_F(IconFixture, SameIconCopiesOnceAndRefreshCopiesAgain)
{
    auto spIcon = Make(4);
    EXPECT_EQ(spIcon->GetCopyCount(), 1);
    // Asking for the icon already shown is a no-op, so the copy count stays at 1.
    spIcon->SetIcon(4);
    EXPECT_EQ(spIcon->GetCopyCount(), 1);
    spIcon->Refresh();
    EXPECT_EQ(spIcon->GetIconId(), 4);
    // Refresh accounts for two more copies, from 1 to 3, and ends on the same icon.
    EXPECT_EQ(spIcon->GetCopyCount(), 3);
    EXPECT_EQ(spIcon->GetPicture()->GetWidth(), 32u);
}

TEST_F(IconFixture, PressedStateShiftsAndDimsWhileDrawing)
{
    auto spIcon = Make(1);
    spIcon->SetScreenOrigin({100, 200});
    // Set alone does not alter the icon; brightness and offset are read only after Update has
    // carried the state over.
    pkState->Set(1.0f);
    spIcon->Update();
    EXPECT_FLOAT_EQ(spIcon->GetBrightness(), 0.4f);
    EXPECT_EQ(spIcon->GetStateOffset(), 1);
    // Drawing moves the picture by the offset and back again.
    spIcon->Draw(nullptr);
    // The resting corner is the screen origin plus the icon's position: 100 + 10 and 200 + 20. A
    // shift left behind by Draw would show up here and would add up from frame to frame.
    EXPECT_FLOAT_EQ(TopLeft(*spIcon).x, 110.0f);
    EXPECT_FLOAT_EQ(TopLeft(*spIcon).y, 220.0f);
    pkState->Set(0.0f);
    spIcon->Update();
    EXPECT_FLOAT_EQ(spIcon->GetBrightness(), 1.0f);
    EXPECT_EQ(spIcon->GetStateOffset(), 0);
}

TEST_F(IconFixture, PulseHoldsDimThenBrightensOverTheLastHalfSecond)
{
    auto spIcon = Make(1);
    spIcon->StartTimer(1, 5000);
    EXPECT_FLOAT_EQ(spIcon->GetBrightness(), 0.4f);
    // Steps are given relative to the tick stored by StartTimer, so the test passes its own times
    // and doesn't wait for a real clock.
    const uint32_t uiStart = spIcon->GetTimer().lastTick;
    struct Step {
        uint32_t at;
        float brightness;
        int mode;
    };
    // The timer runs for 5000 ms and brightens over the last 500. At 4750 half of that is gone, so
    // brightness is 0.4 + 0.6 * 0.5 = 0.7. The step at 5200 is past the end and gives full
    // brightness with the mode still 1; the mode reads 0 at the following step.
    const Step akSteps[] = {{1000, 0.4f, 1}, {4500, 0.4f, 1}, {4750, 0.7f, 1}, {5200, 1.0f, 1}, {5300, 1.0f, 0}};
    // The steps share one timer and must run in rising order, because each starts from the state
    // the previous one left.
    for (const Step& s : akSteps) {
        spIcon->StepTimer(uiStart + s.at);
        EXPECT_NEAR(spIcon->GetBrightness(), s.brightness, 1e-4f) << s.at;
        EXPECT_EQ(spIcon->GetTimer().mode, s.mode) << s.at;
    }
}

TEST_F(IconFixture, FlashBlinksInHalfSecondsUntilStopped)
{
    auto spIcon = Make(1);
    spIcon->StartTimer(2, 3000);
    const uint32_t uiStart = spIcon->GetTimer().lastTick;
    // At 2.5 s less than a second is left: the flash restarts at 10 s and
    // alternates from then on; a long gap restarts it again.
    const std::pair<uint32_t, float> akSteps[] = {{1000, 1.0f},  {2500, 1.0f},  {3000, 0.0f}, {3500, 1.0f},
                                                  {4000, 0.0f},  {60000, 0.0f}, {61000, 1.0f}};
    for (const auto& [uiAt, fAlpha] : akSteps) {
        spIcon->StepTimer(uiStart + uiAt);
        EXPECT_EQ(spIcon->GetAlpha(), fAlpha) << uiAt;
    }
    // Brings the icon to its hidden phase first. Stopped while visible, it would have alpha 1
    // anyway and the check below would prove nothing.
    spIcon->StepTimer(uiStart + 61500);
    ASSERT_EQ(spIcon->GetAlpha(), 0.0f);
    // A duration of 0 stops the timer and restores full alpha and brightness, so an icon can't
    // stay invisible when its flash is cut short.
    spIcon->StartTimer(2, 0);
    EXPECT_EQ(spIcon->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(spIcon->GetBrightness(), 1.0f);
    EXPECT_FALSE(spIcon->GetTimer().IsRunning());
}

TEST_F(IconFixture, ClicksInsideReachTheWindow)
{
    auto spIcon = Make(1);
    EXPECT_EQ(spIcon->GetClickEvent(), 55);
    // Points count from the icon's own corner, not the window's. The icon is 32 wide, so x = 31 is
    // the last column inside and 32 is already a miss.
    EXPECT_FALSE(spIcon->OnLeftButtonDown({32, 5}));
    EXPECT_TRUE(spIcon->OnLeftButtonDown({31, 31}));
    EXPECT_TRUE(spIcon->OnRightButtonDown({0, 0}));
    // One entry for two left presses: the miss at x = 32 was not passed on.
    EXPECT_EQ(kWindow.clicks, std::vector<UIControl*>{spIcon.get()});
    EXPECT_EQ(kWindow.rightClicks, std::vector<UIControl*>{spIcon.get()});
    kWindow.SetVisible(false);
    // With the window hidden the press still returns true, but the window isn't told, so the count
    // stays at 1.
    EXPECT_TRUE(spIcon->OnRightButtonDown({0, 0}));
    EXPECT_EQ(kWindow.rightClicks.size(), 1u);
}

TEST_F(IconFixture, LabelNeedsAFont)
{
    auto spIcon = Make();
    ASSERT_NE(spIcon->GetLabel(), nullptr);
    EXPECT_STREQ(spIcon->GetLabelText(), "x");
    auto spTemplate = std::make_unique<IconTemplate>();
    // No font name is set here. The same text "x" then yields no label text, in contrast to the
    // fixture's template.
    spTemplate->size = {16, 16};
    kStore.AddTemplate<IconTemplate>("plain", std::move(spTemplate));
    auto spPlain = kFactory.CreateIcon("plain", 1, {}, -1, "x", nullptr, {}, true, 0, 0);
    EXPECT_EQ(spPlain->GetLabelText(), nullptr);
    // The colour index is kept by the icon itself, so it can be set and read without a label.
    spPlain->SetLabelColor(3);
    EXPECT_EQ(spPlain->GetLabelColorIndex(), 3);
    // A click event of 0 passed to the factory reads back as -1.
    EXPECT_EQ(spPlain->GetClickEvent(), -1);
    // An unknown template name yields null instead of an icon, so callers have to check the
    // result.
    EXPECT_EQ(kFactory.CreateIcon("missing", 1, {}, -1, "", nullptr, {}, true, 0, 0), nullptr);
}

TEST_F(IconFixture, IconSetLaysOutItsCellsAndBindsThemByNumber)
{
    auto spSet = std::make_unique<IconSetTemplate>();
    CopyName32(spSet->iconTemplate, "icon");
    spSet->cellPadding = 4;
    spSet->linePadding = 2;
    kStore.AddTemplate<IconSetTemplate>("set", std::move(spSet));
    // The only number registered under the "buff" prefix, so just the cell with index 5 finds a
    // value to follow.
    ProgressValue* pkFifth = kData.AddNumber("buff5", 1000.0f, 0.0f);
    auto spIcons = kFactory.CreateIconSet("set", 9, {0, 0}, 0, "buff", 2, 3, &kData);
    ASSERT_EQ(spIcons->GetCount(), 6);
    // Two rows of three cells, numbered row by row from 0. The column step is 32 + 4 = 36 and the
    // row step 32 + 2 = 34, so index 4 is row 1, column 1, at (36, 34).
    EXPECT_EQ(spIcons->GetIcon(2)->GetPosition(), (UIPoint{72, 0}));
    EXPECT_EQ(spIcons->GetIcon(4)->GetPosition(), (UIPoint{36, 34}));
    EXPECT_EQ(spIcons->GetIcon(5)->GetPosition(), (UIPoint{72, 34}));
    pkFifth->Set(12.0f);
    spIcons->Update();
    EXPECT_EQ(spIcons->GetIcon(5)->GetIconId(), 12);
    // There is no "buff4", so this cell keeps icon -1 while its neighbour shows 12.
    EXPECT_EQ(spIcons->GetIcon(4)->GetIconId(), -1);

    auto spEmpty = std::make_unique<IconSetTemplate>();
    // No icon template has this name. The set keeps its count of 2 but holds null cells, which
    // Update has to pass over.
    CopyName32(spEmpty->iconTemplate, "nothing");
    kStore.AddTemplate<IconSetTemplate>("empty", std::move(spEmpty));
    auto spNone = kFactory.CreateIconSet("empty", 9, {0, 0}, 0, "buff", 1, 2, &kData);
    ASSERT_EQ(spNone->GetCount(), 2);
    EXPECT_EQ(spNone->GetIcon(0), nullptr);
    spNone->Update();
    // With zero rows a set is still returned, with no cells in it.
    EXPECT_EQ(kFactory.CreateIconSet("empty", 9, {0, 0}, 0, "buff", 0, 2, &kData)->GetCount(), 0);
}

struct PickerFixture : IconFixture {
    // Twelve columns of 8 take 96 of the 100 pixels and seven rows take 56 of the 60. The 4 left
    // over each way equal the border of 2 on both sides.
    PickerFixture()
    {
        auto spPicker = std::make_unique<ImagePickerTemplate>();
        CopyName32(spPicker->indicatorTemplate, "ring");
        spPicker->width = 100;
        spPicker->height = 60;
        spPicker->borderSize = 2;
        spPicker->cellSize = 8;
        kStore.AddTemplate<ImagePickerTemplate>("picker", std::move(spPicker));
        auto spArea = std::make_unique<ImageAreaTemplate>();
        spArea->size = {8, 8};
        kStore.AddTemplate<ImageAreaTemplate>("ring", std::move(spArea));
        kStore.AddTemplate<ImageAreaTemplate>("colours", std::make_unique<ImageAreaTemplate>());
    }
};

TEST_F(PickerFixture, PressSelectsTheCellFoundWithTwiceTheBorder)
{
    auto spPicker = kFactory.CreateImagePicker("picker", 4, {10, 10}, 0, "colours", &kWindow);
    spPicker->SetScreenOrigin({100, 50});
    EXPECT_EQ(spPicker->GetColumns(), 12);
    EXPECT_EQ(spPicker->GetRows(), 7);
    // Taking twice the border off 20 leaves 16, and 16 / 8 is cell 2 in both directions.
    EXPECT_TRUE(spPicker->OnLeftButtonDown({20, 20}));
    EXPECT_EQ(spPicker->GetSelectedRow(), 2);
    EXPECT_EQ(spPicker->GetSelectedColumn(), 2);
    // The indicator sits 18 pixels right and down of the picker's corner.
    EXPECT_EQ(spPicker->GetIndicator()->GetScreenOrigin(), (UIPoint{128, 78}));
    // Points beyond the cells clamp to the last ones.
    spPicker->OnMouseMove({99, 59});
    EXPECT_EQ(spPicker->GetSelectedColumn(), 11);
    EXPECT_EQ(spPicker->GetSelectedRow(), 6);
    // The button was not released after the press, so the move counted as a drag and reported a
    // second selection.
    EXPECT_EQ(kWindow.clicks.size(), 2u);
}

TEST_F(PickerFixture, DragSelectsOnlyInsideAndOnlyNewCells)
{
    auto spPicker = kFactory.CreateImagePicker("picker", 4, {0, 0}, 0, "colours", &kWindow);
    spPicker->OnMouseMove({20, 20});
    EXPECT_TRUE(kWindow.clicks.empty()) << "not pressed";
    spPicker->OnLeftButtonDown({4, 4});
    spPicker->OnMouseMove({5, 5});
    EXPECT_EQ(kWindow.clicks.size(), 1u) << "same cell";
    // x = 120 lies outside the width of 100. The drag is ignored there, not clamped to the last
    // column, and the selection stays at 0.
    spPicker->OnMouseMove({120, 20});
    EXPECT_EQ(spPicker->GetSelectedColumn(), 0) << "outside";
    // Exactly on the far corner, (100 - 4) / 8 gives 12, one past the last column, so the result
    // is held at 11.
    spPicker->OnMouseMove({100, 60});
    EXPECT_EQ(spPicker->GetSelectedColumn(), 11) << "edges count as inside";
    // Releasing ends the drag wherever the pointer is; the move after it changes nothing and the
    // count stays at 2.
    spPicker->OnButtonUp({0, 0});
    spPicker->OnMouseMove({20, 20});
    EXPECT_EQ(spPicker->GetSelectedColumn(), 11);
    EXPECT_EQ(kWindow.clicks.size(), 2u);
}

TEST_F(PickerFixture, ZeroCellSizeIgnoresPresses)
{
    auto spZero = std::make_unique<ImagePickerTemplate>();
    CopyName32(spZero->indicatorTemplate, "ring");
    // Only the width is set; the cell size keeps its default. A zero size can't be divided by, so
    // the press is refused, and the move after it finds no drag to continue.
    spZero->width = 50;
    kStore.AddTemplate<ImagePickerTemplate>("flat", std::move(spZero));
    auto spPicker = kFactory.CreateImagePicker("flat", 4, {0, 0}, 0, "colours", &kWindow);
    EXPECT_FALSE(spPicker->OnLeftButtonDown({1, 1}));
    spPicker->OnMouseMove({2, 2});
    EXPECT_TRUE(kWindow.clicks.empty());
}

}  // namespace
