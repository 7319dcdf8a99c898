#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/horizontal_slider.h"
#include "ui/framework/widgets/image_area.h"

namespace {

// A track image with margins of 10 on both sides, an 8 by 6 knob and a
// slider template 12 high.
struct SliderFixture : ::testing::Test {
    SliderFixture()
    {
        auto spTrack = std::make_unique<HorizontalResizeImageTemplate>();
        spTrack->height = 12;
        spTrack->leftWidth = spTrack->rightWidth = 10;
        spTrack->repeatWidth = 4;
        CopyName32(spTrack->textureName, "sheet");
        kParts.store.AddTemplate<HorizontalResizeImageTemplate>("track", std::move(spTrack));
        auto spKnob = std::make_unique<ImageAreaTemplate>();
        spKnob->size = {8, 6};
        CopyName32(spKnob->textureName, "sheet");
        kParts.store.AddTemplate<ImageAreaTemplate>("knob", std::move(spKnob));
        auto spSlider = std::make_unique<HorizontalSliderTemplate>();
        CopyName32(spSlider->backgroundHResizeTemplate, "track");
        CopyName32(spSlider->imageAreaTemplate, "knob");
        spSlider->height = 12;
        kParts.store.AddTemplate<HorizontalSliderTemplate>("slider", std::move(spSlider));
        pkValue = kData.AddNumber("volume", 100.0f, 0.0f);
    }

    // A slider at (5, 7) of a window whose screen origin is (100, 200).
    std::unique_ptr<HorizontalSlider> Make(int iWidth, int iTicks, ProgressValue* pkBound = nullptr)
    {
        auto spSlider =
            kParts.factory.CreateHorizontalSlider("slider", 4, iWidth, UIPoint{5, 7}, &kWindow, pkBound, 0, iTicks);
        spSlider->SetScreenOrigin(UIPoint{100, 200});
        return spSlider;
    }

    // The knob's left edge, relative to the slider's left edge on screen.
    static int KnobLeft(const HorizontalSlider& kSlider) { return kSlider.GetKnob()->GetScreenOrigin().x - 105; }

    WidgetStore kParts;
    InterfaceDataStore kData;
    ProgressValue* pkValue;
    RecordingWindow kWindow;
};

TEST_F(SliderFixture, TicksSpreadOverTheTrack)
{
    struct Case {
        int width, ticks, lastTick;
        float pixelsPerTick;
    } const cases[] = {
        {100, 0, 79, 1.0f},     // one tick a pixel of the 80-pixel track
        {100, 500, 79, 1.0f},   // more ticks than pixels: the same
        {101, 5, 4, 20.0f},     // 81 pixels, 5 ticks
        {100, 1, 0, 0.0f},      // one tick: nothing to divide
    };
    for (const Case& c : cases) {
        auto spSlider = Make(c.width, c.ticks);
        EXPECT_EQ(spSlider->GetLastTick(), c.lastTick) << c.width << " " << c.ticks;
        EXPECT_FLOAT_EQ(spSlider->GetPixelsPerTick(), c.pixelsPerTick) << c.width << " " << c.ticks;
        EXPECT_EQ(spSlider->GetHeight(), 12);
    }
    auto spSingle = Make(100, 1);
    EXPECT_TRUE(spSingle->DispatchLeftButtonDown(UIPoint{5 + 50, 7 + 3}));
    EXPECT_EQ(spSingle->GetTick(), 0);
}

TEST_F(SliderFixture, PressesPickTheNearestTickAndStoreIt)
{
    auto spSlider = Make(101, 5, pkValue);
    spSlider->Update();
    const std::pair<int, int> presses[] = {{29, 1}, {30, 2}, {-2, 0}, {80, 4}, {70, 4}};
    for (const auto& [along, tick] : presses) {
        EXPECT_TRUE(spSlider->DispatchLeftButtonDown(UIPoint{5 + 10 + along, 7 + 3})) << along;
        spSlider->DispatchButtonUp(UIPoint{5 + 10 + along, 7 + 3});
        EXPECT_EQ(spSlider->GetTick(), tick) << along;
        EXPECT_FLOAT_EQ(pkValue->value, static_cast<float>(tick)) << along;
        EXPECT_FALSE(pkValue->changed) << "the slider does not read its own write back";
        // The knob is centred on the tick, 3 pixels down from the slider's
        // top for a 12-high slider and a 6-high knob.
        EXPECT_EQ(KnobLeft(*spSlider), tick * 20 - 4 + 10) << along;
        EXPECT_EQ(spSlider->GetKnob()->GetScreenOrigin().y, 207 + 3) << along;
    }
    // Only changes of the tick tell the window: 29, 30, -2, 80 (70 keeps 4).
    EXPECT_EQ(kWindow.notes, (std::vector<std::string>(4, "click 4")));
}

TEST_F(SliderFixture, APressBesideTheTrackStepsWithoutStoring)
{
    auto spSlider = Make(101, 5, pkValue);
    spSlider->SetTick(2);
    pkValue->value = 2.0f;
    EXPECT_FALSE(spSlider->DispatchLeftButtonDown(UIPoint{5 + 3, 7 + 3})) << "the left margin";
    EXPECT_EQ(spSlider->GetTick(), 1);
    EXPECT_FLOAT_EQ(pkValue->value, 2.0f);
    EXPECT_EQ(KnobLeft(*spSlider), 20 - 4 + 10);
    EXPECT_FALSE(spSlider->IsDragging());
    spSlider->SetTick(4);
    EXPECT_FALSE(spSlider->DispatchLeftButtonDown(UIPoint{5 + 100, 7 + 3}));
    EXPECT_EQ(spSlider->GetTick(), 4) << "no step past the last tick";
    spSlider->SetTick(9);
    EXPECT_EQ(spSlider->GetTick(), 4) << "ticks past the last are ignored";
}

TEST_F(SliderFixture, DragsFollowThePointerWithinTheTrack)
{
    auto spSlider = Make(100, 0, pkValue);
    ASSERT_TRUE(spSlider->DispatchLeftButtonDown(UIPoint{5 + 20, 7}));
    EXPECT_EQ(spSlider->GetTick(), 10);
    spSlider->DispatchMouseMove(UIPoint{5 + 500, 7});
    EXPECT_EQ(spSlider->GetTick(), 79) << "clamped to the track's end";
    spSlider->DispatchButtonUp(UIPoint{5 - 50, 7});
    EXPECT_EQ(spSlider->GetTick(), 0);
    EXPECT_FALSE(spSlider->IsDragging());
    spSlider->DispatchMouseMove(UIPoint{5 + 40, 7});
    EXPECT_EQ(spSlider->GetTick(), 0) << "moves without a drag change nothing";
}

TEST_F(SliderFixture, TheBoundValueMovesTheKnob)
{
    auto spSlider = Make(101, 5, pkValue);
    const std::pair<float, int> values[] = {{0.0f, 0}, {50.0f, 2}, {60.0f, 2}, {63.0f, 3}, {100.0f, 4}};
    for (const auto& [value, tick] : values) {
        pkValue->Set(value);
        spSlider->Update();
        EXPECT_EQ(spSlider->GetTick(), tick) << value;
        EXPECT_FALSE(pkValue->changed);
    }
    // A one-pixel-a-tick slider at its maximum stays on its last tick.
    auto spFine = Make(100, 0, pkValue);
    spFine->Update();
    EXPECT_EQ(spFine->GetTick(), 79);
    // and a press within the tolerance left of its track stays on tick 0.
    EXPECT_TRUE(spFine->DispatchLeftButtonDown(UIPoint{5 + 10 - 2, 7}));
    EXPECT_EQ(spFine->GetTick(), 0);
}

TEST_F(SliderFixture, AMissingTemplateMakesNoSlider)
{
    EXPECT_EQ(kParts.factory.CreateHorizontalSlider("none", 4, 100, UIPoint{0, 0}, &kWindow, nullptr, 0, 5), nullptr);
}

}  // namespace
