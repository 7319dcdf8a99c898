/*
 * Checks DockableIcon against a host that keeps a small entry table and one drag record, and
 * IconGroup's batching of slot pictures by texture. A press on the slot asks the host for the drag
 * record: an accepted entry is added to the table, and the host hands its index back to the icon
 * through SetEntry. Later presses, pick-ups and cooldowns work through that index. The host logs
 * its drag, remove, activate and window calls, so the tests can check their order as well as their
 * results.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/icons/dock_host.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/icons/icon_group.h"

namespace {

// A slot table of a few entries with a drag record, recording the calls.
class TableHost : public RecordingHost, public DockHost {
public:
    DockHost* GetDockHost() override { return this; }

    DockEntry GetDrag() override { return drag; }
    void BeginDrag(UIPoint kPoint, const DockEntry& kEntry) override
    {
        drag = kEntry;
        dragPoint = kPoint;
        log.push_back("begin " + std::to_string(kEntry.value));
    }
    // Wipes the record whatever it holds, so a swap must cancel the old drag before it begins the
    // new one.
    void CancelDrag() override
    {
        drag = DockEntry{};
        log.push_back("cancel");
    }
    // The new index is the table's size before the push. Entries are not erased, so indices handed
    // out earlier stay valid. The icon id is set to the value, which lets the tests tell by
    // GetIconId which entry a slot shows.
    void Add(int, DockableIcon& kIcon, int iValue, int iKind) override
    {
        const int iEntry = static_cast<int>(entries.size());
        DockEntry kEntry;
        kEntry.index = iEntry;
        kEntry.kind = iKind;
        kEntry.value = iValue;
        kEntry.iconId = iValue;
        entries.push_back(kEntry);
        kIcon.SetEntry(kEntry.iconId, iEntry, "x", 0);
    }
    // Only logs; the entry stays in the table and the next one added gets a new index.
    void Remove(int iEntry, int, int) override { log.push_back("remove " + std::to_string(iEntry)); }
    // On a bad index the caller's entry is left as it was.
    bool GetEntry(int iEntry, DockEntry& kEntry) override
    {
        if (iEntry < 0 || iEntry >= static_cast<int>(entries.size()))
            return false;
        kEntry = entries[static_cast<size_t>(iEntry)];
        return true;
    }
    // Has no range check, unlike GetTimer, so the index must be one that Add gave out.
    void SetTimer(int iEntry, int iMs) override { entries[static_cast<size_t>(iEntry)].timer = iMs; }
    int GetTimer(int iEntry) override
    {
        return iEntry >= 0 && iEntry < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(iEntry)].timer
                                                                         : -1;
    }
    void Activate(int iEntry, int iEvent, int, int) override
    {
        log.push_back("activate " + std::to_string(iEntry) + " " + std::to_string(iEvent));
    }
    void DropOnWindow(UIWindowBase*, int iIndex, int, int iValue) override
    {
        log.push_back("window " + std::to_string(iIndex) + " " + std::to_string(iValue));
    }

    // A dragged entry of kind and value.
    void Drag(int iKind, int iValue, int iTimer = 0)
    {
        drag = DockEntry{};
        drag.index = 9;
        drag.kind = iKind;
        drag.value = iValue;
        drag.timer = iTimer;
    }

    DockEntry drag;
    UIPoint dragPoint;
    std::vector<DockEntry> entries;
    std::vector<std::string> log;
};

struct DockFixture : ::testing::Test {
    DockFixture()
    {
        auto spIcon = std::make_unique<IconTemplate>();
        spIcon->size = {32, 32};
        kStore.AddTemplate<IconTemplate>("slot", std::move(spIcon));
        // The 77 is the event that Activate later logs for this slot.
        spSlot = kFactory.CreateDockableIcon("slot", 4, {10, 10}, 77, nullptr);
    }

    TableHost kHost;
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    // Declared last, so the icon is destroyed while the host, store and factory still exist.
    std::unique_ptr<DockableIcon> spSlot;
};

TEST_F(DockFixture, DropFillsAnEmptySlotAndSwapsWithAnOccupiedOne)
{
    kHost.Drag(3, 100, 1500);
    EXPECT_TRUE(spSlot->OnLeftButtonDown({5, 5}));
    EXPECT_EQ(spSlot->GetEntry(), 0);
    EXPECT_EQ(spSlot->GetIconId(), 100);
    // The time left on the dragged entry moves to the new one with the drop.
    EXPECT_EQ(kHost.entries[0].timer, 1500);
    EXPECT_EQ(kHost.log, (std::vector<std::string>{"cancel"}));

    kHost.Drag(3, 200);
    EXPECT_TRUE(spSlot->OnLeftButtonDown({5, 5}));
    EXPECT_EQ(spSlot->GetIconId(), 200);
    EXPECT_EQ(kHost.drag.value, 100) << "the former entry is dragged";
    // The drag of 200 is cancelled first, then entry 0 is removed and its value 100 becomes the
    // new drag.
    EXPECT_EQ(kHost.log, (std::vector<std::string>{"cancel", "remove 0", "begin 100"}));
}

TEST_F(DockFixture, RefusedKindsActivateInsteadAndWindowSlotsHandTheDropOn)
{
    kHost.Drag(3, 100);
    spSlot->OnLeftButtonDown({5, 5});
    // Entries of these two kinds are not accepted. The press counts as a use of the slot's own
    // entry, and the drag goes on, as no further "cancel" is logged.
    for (const int iKind : {16, 57}) {
        kHost.Drag(iKind, 300);
        EXPECT_TRUE(spSlot->OnLeftButtonDown({5, 5})) << iKind;
        EXPECT_EQ(spSlot->GetIconId(), 100) << iKind;
    }
    // Points are relative to the icon, which is 32 wide. The miss adds nothing to the log.
    EXPECT_FALSE(spSlot->OnLeftButtonDown({40, 5})) << "outside the icon";
    EXPECT_EQ(kHost.log, (std::vector<std::string>{"cancel", "activate 0 77", "activate 0 77"}));

    spSlot->specialSlotKind = DockableIcon::kWindowDropSlot;
    spSlot->specialSlotValue = 12;
    kHost.Drag(3, 400);
    EXPECT_FALSE(spSlot->OnLeftButtonDown({5, 5}));
    // 9 is the dragged entry's index and 12 the slot's own value. The drop is passed on, yet the
    // press is returned as not handled.
    EXPECT_EQ(kHost.log.back(), "window 9 12");
}

TEST_F(DockFixture, PickUpClearAndReport)
{
    kHost.Drag(3, 100);
    spSlot->OnLeftButtonDown({5, 5});
    spSlot->SetScreenOrigin({200, 100});
    spSlot->OnShiftLeftButtonDown({3, 4});
    EXPECT_EQ(kHost.drag.value, 100);
    // The drag point is in screen pixels: origin, icon position and press add up to 200 + 10 + 3 =
    // 213 and 100 + 10 + 4 = 114.
    EXPECT_EQ(kHost.dragPoint, (UIPoint{213, 114}));
    // With a drag still set, the next press would be taken as a drop.
    kHost.drag = DockEntry{};
    spSlot->pickUpOnPress = true;
    EXPECT_FALSE(spSlot->OnLeftButtonDown({5, 5}));
    EXPECT_EQ(kHost.drag.value, 100) << "a press picks the entry up";
    EXPECT_TRUE(spSlot->OnRightButtonDown({5, 5}));

    // While this is false the shift right press leaves the entry in place; afterwards the same
    // press empties the slot and hides its picture.
    spSlot->removable = false;
    spSlot->OnShiftRightButtonDown({5, 5});
    EXPECT_EQ(spSlot->GetEntry(), 0);
    spSlot->removable = true;
    spSlot->OnShiftRightButtonDown({5, 5});
    EXPECT_EQ(spSlot->GetEntry(), -1);
    EXPECT_FALSE(spSlot->GetIcon()->IsVisible());
    EXPECT_FALSE(spSlot->OnRightButtonDown({5, 5}));
}

TEST_F(DockFixture, CooldownDimsAndRestoresOnce)
{
    kHost.Drag(3, 100);
    spSlot->OnLeftButtonDown({5, 5});
    // Each step is the time left and the brightness expected for it. An entry near its end is
    // darker than one with 2000 left, and 0 brings full brightness back.
    const std::pair<int, float> akSteps[] = {{2000, 0.8f}, {250, 0.7f}, {0, 1.0f}};
    for (const auto& [iTimer, fBrightness] : akSteps) {
        kHost.entries[0].timer = iTimer;
        spSlot->Update();
        EXPECT_NEAR(spSlot->GetIcon()->GetBrightness(), fBrightness, 1e-4f) << iTimer;
    }
    // Stands for a brightness set by other code: with the cooldown over, Update must not overwrite
    // it.
    spSlot->GetIcon()->SetBrightness(0.5f);
    spSlot->Update();
    EXPECT_FLOAT_EQ(spSlot->GetIcon()->GetBrightness(), 0.5f) << "restored only once";
}

TEST(IconGroup, BatchesPerTextureRebuiltOnlyWhenDirty)
{
    ObjectRef<UIImageElement> spPixels = new UIImageElement(1, 16, 16);
    // Both textures come from the same pixels, so only their being separate objects can split the
    // batches.
    ObjectRef<UITexture> spA = UITexture::CreateFromPixels(spPixels->GetPixels());
    ObjectRef<UITexture> spB = UITexture::CreateFromPixels(spPixels->GetPixels());
    IconGroup kGroup({5, 5}, 1, {100, 20}, 0);
    for (int i = 0; i < 4; ++i)
        kGroup.AddSlot(20 * i, 0);
    kGroup.SetSlotPicture(0, spA, 16, 16, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f});
    kGroup.SetSlotPicture(1, spB, 16, 16, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f});
    // Slot 2 gets no picture and must not add a quad. Slots 0 and 3 share a texture though they
    // are not neighbours.
    kGroup.SetSlotPicture(3, spA, 16, 16, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f});
    kGroup.Draw(nullptr);
    ASSERT_EQ(kGroup.GetBatches().size(), 2u);
    EXPECT_EQ(kGroup.GetBatches()[0]->GetUsedCount(), 2);
    EXPECT_EQ(kGroup.GetBatches()[1]->GetUsedCount(), 1);
    // The index skips the first quad's four corners and takes the last corner of the second, on
    // the left edge of slot 3: 5 + 3 * 20 = 65.
    EXPECT_FLOAT_EQ(kGroup.GetBatches()[0]->GetPositions()[4 + 3].x, 65.0f);
    kGroup.Draw(nullptr);
    // The second draw changed nothing and reuses the batches.
    EXPECT_EQ(kGroup.GetRebuildCount(), 1);
    kGroup.SetScreenOrigin({100, 0});
    kGroup.Draw(nullptr);
    EXPECT_EQ(kGroup.GetRebuildCount(), 2);
    // Positions hold the screen origin, so a move forces a rebuild: 100 + 5 + 0 = 105 for slot 0.
    EXPECT_FLOAT_EQ(kGroup.GetBatches()[0]->GetPositions()[3].x, 105.0f);
}

}  // namespace
