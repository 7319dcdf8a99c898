#pragma once

#include <array>
#include <cstdint>

#include "ui/manager/core/managed_effect_icons.h"

class IconSheetSet;
class InterfaceHost;

// The player's active effects as 21 icons in three rows of seven, each with
// a tooltip region (10000 + k) enabled while it shows an effect. The list
// comes from the service as the icon bar line (its name "EFFECTS"): entry k
// gives the icon (-1 none), the state (bit 0: tinted) and the time left in
// milliseconds (0: no end). An effect's countdown also starts on its own;
// icons whose time has run out are taken down. The grid draws its icons
// from the icon sheets into its picture; where no icon is, the picture is
// clear.
class EffectIconGrid : public ManagedEffectIcons {
public:
    static constexpr int kIcons = 21;
    static constexpr int kColumns = 7;
    static constexpr int kRows = kIcons / kColumns;
    static constexpr int kIconSize = 32;
    static constexpr int kTooltipFirst = 10000;
    static constexpr std::int32_t kNoIcon = -1;

    struct Tint {
        std::uint8_t r, g, b;
        bool operator==(const Tint&) const = default;
    };
    static constexpr Tint kWhite{255, 255, 255};
    static constexpr Tint kTinted{255, 35, 97};

    struct Slot {
        std::int32_t icon = kNoIcon;
        std::int32_t state = 0;
        Tint tint = kWhite;
        // The clock time (ms) at which the effect ends; 0 for none.
        std::uint32_t endsAt = 0;
        bool tooltipEnabled = false;
    };

    EffectIconGrid(InterfaceHost* pkHost, const IconSheetSet* pkIcons);

    void SetOrigin(std::int32_t iX, std::int32_t iY) override;
    // An icon or state that differs from the shown one replaces it and ends
    // the slot's countdown; a time left above 0 starts it again.
    void SetEffects(const std::uint8_t* pucLine, std::uint32_t uiNow) override;
    void StartCountdown(int iEntry, int iMilliseconds, std::uint32_t uiNow) override;
    int GetTimeLeft(int iEntry, std::uint32_t uiNow) const override;
    // Takes down the effects that have ended by the clock time; true when
    // any did.
    bool Expire(std::uint32_t uiNow);
    void SetVisible(bool bVisible);
    // Takes down what has run out by the interface clock and draws the
    // icons again when they changed.
    void Draw() override;

    bool IsVisible() const { return m_bVisible; }
    const Slot& GetSlot(int iIcon) const { return m_akSlots[static_cast<std::size_t>(iIcon)]; }
    // The screen square of icon k.
    void GetIconRect(int iIcon, int& iLeft, int& iTop) const;

private:
    void ApplyTooltip(int iIcon);
    void ApplyEntry(int iIcon, std::int32_t iIconId, std::int32_t iState, std::int32_t iLeft, std::uint32_t uiNow);
    void Compose();

    InterfaceHost* m_pkHost;
    const IconSheetSet* m_pkIcons;
    std::array<Slot, kIcons> m_akSlots{};
    bool m_bVisible = true;
    bool m_bComposeNeeded = true;
};
