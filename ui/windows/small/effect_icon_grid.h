#pragma once

#include <array>
#include <cstdint>

class InterfaceHost;
struct EffectsBar;

// The player's active effects as 21 icons in three rows of seven, each with
// a tooltip region (10000 + k) enabled while it shows an effect. The list
// comes from the service as a line of entries (its name "EFFECTS"): entry k
// gives the icon (-1 none), the state (bit 0: tinted) and the time left in
// milliseconds (0: no end). Icons whose time has run out are taken down.
class EffectIconGrid {
public:
    static constexpr int kIcons = 21;
    static constexpr int kColumns = 7;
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

    explicit EffectIconGrid(InterfaceHost* pkHost);

    void SetOrigin(int iX, int iY);
    // Reads the list's 21 entries at the clock time; an icon or state that
    // differs from the shown one replaces it.
    void SetEffects(const std::uint8_t* pucList, std::uint32_t uiNow);
    // The same from the effects bar the character lists make (its order is
    // the state, its duration the time left).
    void SetEffects(const EffectsBar& kBar, std::uint32_t uiNow);
    // Takes down the effects that have ended by the clock time; true when
    // any did.
    bool Expire(std::uint32_t uiNow);
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }

    bool IsVisible() const { return m_bVisible; }
    const Slot& GetSlot(int iIcon) const { return m_akSlots[static_cast<std::size_t>(iIcon)]; }
    // The screen square of icon k.
    void GetIconRect(int iIcon, int& iLeft, int& iTop) const;

private:
    void ApplyTooltip(int iIcon);
    void ApplyEntry(int iIcon, std::int32_t iIconId, std::int32_t iState, std::int32_t iLeft, std::uint32_t uiNow);

    InterfaceHost* m_pkHost;
    std::array<Slot, kIcons> m_akSlots{};
    int m_iOriginX = 0;
    int m_iOriginY = 0;
    bool m_bVisible = true;
};
