// The tooltips of the player's effect icons: the effect's name, its time
// left while it runs out within 100 minutes, pinned under the icon.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "platform/system/clock.h"
#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_effect_icons.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/tooltip_hooks.h"
#include "ui/windows/tooltips/tooltip_popup.h"
#include "ui/windows/window_registry.h"

namespace {

// The shown text without its colour marks.
std::string Narrow(std::u16string_view text)
{
    std::string plain(text.begin(), text.end());
    for (std::size_t at = plain.find("{{"); at != std::string::npos; at = plain.find("{{"))
        plain.erase(at, plain.find("}}", at) + 2 - at);
    return plain;
}

// Effects 0 to 3 are named; the rest of the list is empty.
bool NamedEffect(int index, EffectEntry& out)
{
    if (index < 0 || index > 3)
        return false;
    std::snprintf(out.name, sizeof out.name, "Effect %d", index);
    out.icon = 5;
    return true;
}

class EffectTooltips : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameWindows();
        manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
        icons = manager->GetEffectIcons();
        ASSERT_NE(icons, nullptr);
        // The popup over a font of its own, in place of the interface's.
        Tooltip_Destroy();
        const bool bPrecache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        store.AddTexture("sheet", UITexture::CreateFromPixels(new NiPixelData(64, 64, NiPixelLayout::RGBA32, 1)));
        NiSourceTexture::SetPrecache(bPrecache);
        auto spFrame = std::make_unique<FullResizeImageTemplate>();
        spFrame->topHeight = spFrame->middleHeight = spFrame->bottomHeight = 4;
        spFrame->leftWidth = spFrame->middleWidth = spFrame->rightWidth = 4;
        CopyName32(spFrame->textureName, "sheet");
        store.AddTemplate<FullResizeImageTemplate>("tool_tip_background", std::move(spFrame));
        ASSERT_TRUE(Tooltip_CreateWithFont(std::make_unique<FixedFont>(8, 10), store, nullptr));
        Tooltip_SetHooks(BuildTooltipOnEnter, RefreshTooltipOnHover, ClearTooltipOnLeave);
        previousSources = GetSlotSources();
        SlotSources sources = previousSources;
        sources.effect = NamedEffect;
        SetSlotSources(sources);
    }
    void TearDown() override
    {
        manager.reset();
        SetSlotSources(previousSources);
        Tooltip_ClearSymbols();
        Tooltip_Destroy();
    }

    // The icon bar line with the icons of entries 0 to 4 (entry 4 has an
    // icon but no effect behind it).
    void ShowEffects()
    {
        std::string line(kLineSize, '\0');
        auto* pucLine = reinterpret_cast<std::uint8_t*>(line.data());
        for (int k = 0; k < 21; ++k) {
            const std::int16_t iIcon = k <= 4 ? static_cast<std::int16_t>(5) : static_cast<std::int16_t>(-1);
            std::memcpy(pucLine + kLineEntryBase + k * kLineEntrySize + kEntryIcon, &iIcon, sizeof iIcon);
        }
        icons->SetEffects(pucLine, GetTickCount());
    }

    // Two frames of a rest on the tooltip id: the hover's start and its
    // first refresh.
    std::string Hover(int id)
    {
        for (int frame = 0; frame < 2; ++frame) {
            Tooltip_ReportHover(id, nullptr);
            Tooltip_Update(16);
            Tooltip_Draw(nullptr);
        }
        return Narrow(Tooltip_ShownText());
    }

    UITemplateStore store;
    SlotSources previousSources;
    std::unique_ptr<InterfaceManager> manager;
    ManagedEffectIcons* icons = nullptr;
};

TEST_F(EffectTooltips, NameAndTimeLeft)
{
    ShowEffects();
    const std::uint32_t uiNow = GetTickCount();
    icons->StartCountdown(0, 61'500, uiNow);
    icons->StartCountdown(1, 9'900, uiNow);
    icons->StartCountdown(3, 6'001'000, uiNow);
    const struct {
        int entry;
        const char* shown;
    } kCases[] = {
        {0, "Effect 0\nDuration - 1:01"},
        {1, "Effect 1\nDuration - Fading"},
        {2, "Effect 2"},  // no end
        {3, "Effect 3"},  // 100 minutes or more
    };
    for (const auto& kCase : kCases) {
        SCOPED_TRACE(kCase.entry);
        const std::string kShown = Hover(kTipEffectFirst + kCase.entry);
        // The colour marks stand outside the shown text.
        EXPECT_EQ(kShown, kCase.shown);
        Tooltip_ReportHover(-1, nullptr);
    }
}

TEST_F(EffectTooltips, PinnedUnderTheIconAndNothingForEmptyEntries)
{
    ShowEffects();
    int32_t iX = 0, iY = 0;
    icons->GetPosition(iX, iY);
    Hover(kTipEffectFirst + 2);
    EXPECT_EQ(Tooltip_GetX(), iX + 64);
    EXPECT_EQ(Tooltip_GetY(), iY + 32);
    Tooltip_ReportHover(-1, nullptr);

    // An icon without an effect behind it, and an empty entry: no text.
    Tooltip_SetText("");
    EXPECT_EQ(Hover(kTipEffectFirst + 4), "");
    EXPECT_EQ(Hover(kTipEffectFirst + 9), "");
}

}  // namespace
