/*
 * Posts numbered UI events and checks which are carried out at once and which wait in the queue.
 * The fixture attaches a queue and fills the recording host's store with named numbers; value
 * events change those numbers, window events show up as recorded host calls and the others are
 * popped from the queue. The last tests cover posting without a queue and the color palette.
 */
#include <gtest/gtest.h>

#include "recording_host.h"
#include "ui/framework/core/ui_color.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"

namespace {

struct EventFixture : ::testing::Test {
    EventFixture()
    {
        SetUIEventQueue(&kQueue);
        kHost.store.AddNumber("value_chooser_qty", 1000.0f, 1.0f);
        kHost.store.AddNumber("value_chooser_max_qty", 1000.0f, 20.0f);
        kHost.store.AddNumber("value_chooser_event_panel", 100.0f, 0.0f);
        kHost.store.AddNumber("window_alpha", 100.0f, 100.0f);
        kHost.store.AddNumber("font_alpha", 100.0f, 100.0f);
        kHost.store.AddNumber("old_window_alpha", 100.0f, 30.0f);
        kHost.store.AddNumber("old_font_alpha", 100.0f, 60.0f);
        kHost.store.AddNumber("keep_upgrade_target", 10.0f, 1.0f);
    }
    // The queue is reached through a global setting, so it is detached before the member dies;
    // otherwise a later test could post into a destroyed queue.
    ~EventFixture() override { SetUIEventQueue(nullptr); }

    // The lookup result is used unchecked, so pass only keys added in the constructor.
    float Number(const char* pcKey) { return kHost.store.FindNumber(pcKey)->value; }
    void SetNumber(const char* pcKey, float fValue) { kHost.store.FindNumber(pcKey)->value = fValue; }

    RecordingHost kHost;
    UIEventQueue kQueue;
};

TEST_F(EventFixture, ValueChangesAreCarriedOutAndNotQueued)
{
    struct Case {
        const char* key;
        float before;
        int event;
        float after;
    };
    // Steps stop at their limits: quantity 15 + 10 is cut to the maximum of 20, 5 - 10 is raised
    // to 1, and alpha 15 - 10 is raised to 10. The upgrade target is rounded before it moves: 4.96
    // becomes 5 and then 6, where plain adding would give 5.96.
    const Case akCases[] = {
        {"value_chooser_qty", 5.0f, 183, 4.0f},   {"value_chooser_qty", 1.0f, 183, 1.0f},
        {"value_chooser_qty", 20.0f, 184, 20.0f}, {"value_chooser_qty", 5.0f, 185, 1.0f},
        {"value_chooser_qty", 5.0f, 186, 15.0f},  {"value_chooser_qty", 15.0f, 186, 20.0f},
        {"value_chooser_qty", 9.0f, 188, 0.0f},   {"window_alpha", 15.0f, 189, 10.0f},
        {"window_alpha", 45.0f, 189, 35.0f},      {"window_alpha", 100.0f, 190, 100.0f},
        {"window_alpha", 94.996f, 190, 100.0f},   {"font_alpha", 19.994f, 191, 10.0f},
        {"font_alpha", 50.0f, 192, 60.0f},        {"keep_upgrade_target", 1.0f, 328, 1.0f},
        {"keep_upgrade_target", 5.0f, 328, 4.0f}, {"keep_upgrade_target", 10.0f, 327, 10.0f},
        {"keep_upgrade_target", 4.96f, 327, 6.0f},
    };
    for (const Case& c : akCases) {
        SetNumber(c.key, c.before);
        PostUIEvent(1, 2, c.event, 0, 0);
        EXPECT_FLOAT_EQ(Number(c.key), c.after) << c.key << " " << c.before << " event " << c.event;
        EXPECT_EQ(kQueue.GetCount(), 0u) << c.event;
    }
}

TEST_F(EventFixture, WindowEventsGoToTheManager)
{
    // Event 188 also appears in the value table: it both clears the quantity and hides window 104.
    const std::pair<int, const char*> akCases[] = {
        {195, "page 2"},      {201, "page 6"},      {202, "toggle 14"},  {204, "toggle 151"}, {222, "toggle 139"},
        {223, "toggle 109"},  {242, "toggle 128"},  {243, "show 109"},   {262, "show 128"},   {263, "hide 109"},
        {282, "hide 128"},    {188, "hide 104"},
    };
    for (const auto& [iEvent, pcCall] : akCases) {
        kHost.calls.clear();
        PostUIEvent(0, 0, iEvent, 0, 0);
        // Stops the test on a wrong count, since the next line reads the first call.
        ASSERT_EQ(kHost.calls.size(), 1u) << iEvent;
        EXPECT_EQ(kHost.calls[0], pcCall) << iEvent;
    }
    EXPECT_EQ(kQueue.GetCount(), 0u);
}

TEST_F(EventFixture, OtherEventsWaitInTheQueueOldestFirst)
{
    PostUIEvent(11, 1005, 100, 3, 4);
    PostUIEvent(0, 0, 283, 0, 0);
    PostUIEvent(0, 0, 326, 0, 0);
    ASSERT_EQ(kQueue.GetCount(), 3u);
    UIEvent kEvent;
    // Peeking leaves the event in place, so the pop that follows returns the same one.
    kQueue.PeekFront(kEvent);
    EXPECT_EQ(kEvent.eventId, 100);
    kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, 11);
    EXPECT_EQ(kEvent.controlId, 1005);
    EXPECT_EQ(kEvent.param2, 4);
    kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.eventId, 283);
    kQueue.PopFront(kEvent);
    // The queue is empty by now. This pop overwrites the fields left from event 326 with -1
    // instead of leaving them stale.
    kQueue.PopFront(kEvent);
    EXPECT_EQ(kEvent.windowId, -1);
    EXPECT_EQ(kEvent.eventId, -1);
    EXPECT_EQ(kEvent.param1, -1);
}

TEST_F(EventFixture, AcceptingAVaultAmountQueuesItAndClosesTheChooser)
{
    SetNumber("value_chooser_event_panel", 57.0f);
    SetNumber("value_chooser_qty", 7.0f);
    PostUIEvent(0, 0, 187, 0, 0);
    UIEvent kEvent;
    kQueue.PopFront(kEvent);
    // With panel 57, accepting turns into event 180. It carries 7 although the store already reads
    // 0, so the amount has to be taken before the chooser is reset.
    EXPECT_EQ(kEvent.eventId, 180);
    EXPECT_EQ(kEvent.param1, 7);
    EXPECT_EQ(Number("value_chooser_qty"), 0.0f);
    EXPECT_EQ(kHost.calls, (std::vector<std::string>{"hide 104", "hide 104"}));
}

TEST_F(EventFixture, AlphaChooserUpdatesItsTargetLayer)
{
    UIWindowBase kWindow(5, 100, 100);
    WindowLayer kLayer(9);
    kLayer.SetWindow(&kWindow);
    kHost.alphaTarget = &kLayer;
    SetNumber("window_alpha", 50.0f);
    PostUIEvent(0, 0, 189, 0, 0);
    // 50 less one step of 10 reaches the layer at once, while the text alpha stays at 100.
    EXPECT_EQ(kLayer.GetAlphaPercent(), 40);
    EXPECT_EQ(kLayer.GetTextAlphaPercent(), 100);
    // Brings back the old alphas of the store, 30 and 60; the window receives the percentage as a
    // fraction, 30 / 100 = 0.3.
    PostUIEvent(0, 0, 194, 0, 0);
    EXPECT_EQ(kLayer.GetAlphaPercent(), 30);
    EXPECT_EQ(kLayer.GetTextAlphaPercent(), 60);
    EXPECT_FLOAT_EQ(kWindow.GetAlpha(), 0.3f);
}

TEST(UIEvents, WithoutAQueueUnhandledEventsAreDropped)
{
    SetUIEventQueue(nullptr);
    PostUIEvent(0, 0, 100, 0, 0);
    // The result says whether the dispatcher took the event. 202 is taken even with no queue; 100
    // is not, and PostUIEvent would queue such an event if it could.
    EXPECT_TRUE(UICommandDispatcher::Handle(UIEvent{0, 0, 202, 0, 0}));
    EXPECT_FALSE(UICommandDispatcher::Handle(UIEvent{0, 0, 100, 0, 0}));
}

TEST(UIColor, PaletteAndKinds)
{
    EXPECT_EQ(UIColor::FromPaletteIndex(0), (NiRGBA{1.0f, 1.0f, 1.0f, 1.0f}));
    const NiRGBA kLast = UIColor::FromPaletteIndex(24);
    EXPECT_FLOAT_EQ(kLast.r, 189 / 255.0f);
    EXPECT_FLOAT_EQ(kLast.b, 191 / 255.0f);
    // 24 is the last valid index, so 25 and negative values fall back to one opaque color.
    for (int iIndex : {-1, 25, 1000}) {
        const NiRGBA kOther = UIColor::FromPaletteIndex(iIndex);
        EXPECT_FLOAT_EQ(kOther.r, 6 / 255.0f);
        EXPECT_FLOAT_EQ(kOther.g, 5 / 255.0f);
        EXPECT_EQ(kOther.a, 1.0f);
    }
    // Indexed by kind. Kinds 2 to 5 are not in palette order, and 8 falls back to entry 0.
    const int aiExpected[] = {0, 1, 5, 2, 3, 4, 6, 7, 0};
    for (int iKind = 0; iKind <= 8; ++iKind)
        EXPECT_EQ(UIColor::PaletteIndexOfKind(iKind), aiExpected[iKind]) << iKind;
}

}  // namespace
