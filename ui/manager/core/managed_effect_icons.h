#pragma once

#include <cstdint>

#include "ui/framework/core/grid_panel.h"

// What the manager asks of the player's effect icons (the icon bar of drag
// kind 11): the icon bar line of 21 entries and each entry's countdown. The
// game's effect icon grid implements it; the manager keeps it on a layer of
// its own.
class ManagedEffectIcons : public GridPanel {
public:
    using GridPanel::GridPanel;

    // The icon bar line of 6668 bytes; its entries' icons and states replace
    // what differs.
    virtual void SetEffects(const std::uint8_t* pucLine, std::uint32_t uiNow) = 0;
    // Entry 0..20 ends after the milliseconds from the clock time; 0 stops
    // its countdown.
    virtual void StartCountdown(int iEntry, int iMilliseconds, std::uint32_t uiNow) = 0;
    // Entry 0..20's milliseconds left by the clock time: 0 for an effect
    // without end, -1 for an empty or unknown entry.
    virtual int GetTimeLeft(int iEntry, std::uint32_t uiNow) const = 0;
};
