#pragma once

#include <cstdint>

#include "ui/framework/core/grid_panel.h"

// What the manager asks of the amount chooser (window index 46): a value
// between a minimum and a maximum with a title, and the record of what the
// chosen amount is for. The game's quantity chooser implements it; the
// manager handles its clicks.
class ManagedAmountChooser : public GridPanel {
public:
    using GridPanel::GridPanel;

    enum Control : int32_t {
        kControlUp = 1006,
        kControlDown = 1007,
        kControlOk = 1008,
        kControlCancel = 1009,
        kControlMove = 1036,
        kControlClose = 1037,
    };
    enum class ClickResult { None, Changed, Accepted, Cancelled };
    static constexpr int kSmallStep = 1;
    static constexpr int kShiftStep = 10;
    // Money modes: 0 mithril to 4 copper; a stack has none.
    static constexpr int kNoMoneyMode = -1;

    // Value up to the maximum, down to the minimum; both mark the panel
    // changed.
    virtual void Increase(int iStep) = 0;
    virtual void Decrease(int iStep) = 0;
    // No title, minimum and maximum 0, value 1.
    virtual void Reset() = 0;
    virtual void SetTitle(const char* pcText) = 0;
    virtual void SetRange(int iMinimum, int iMaximum, int iValue) = 0;
    virtual int GetValue() const = 0;

    // A click on one of the chooser's controls: down and up by 1, or by 10
    // with Shift; OK; cancel and close.
    ClickResult OnControlClick(int iControl, bool bShift)
    {
        const int iStep = bShift ? kShiftStep : kSmallStep;
        switch (iControl) {
        case kControlUp: Increase(iStep); return ClickResult::Changed;
        case kControlDown: Decrease(iStep); return ClickResult::Changed;
        case kControlOk: return ClickResult::Accepted;
        case kControlCancel:
        case kControlClose: return ClickResult::Cancelled;
        default: return ClickResult::None;
        }
    }

    // The drag kind and index the chosen amount goes to.
    SelectionRecord target{-1, -1, 0};
    int moneyMode = kNoMoneyMode;
};

class UILayer;

// Where and for what the amount chooser opens: the point, the range and
// start value, the title, the drag kind and index the amount goes to, the
// layer whose position the move's grab offset is taken from, and the money
// mode.
struct AmountChooserRequest {
    int x = 0;
    int y = 0;
    int minimum = 1;
    int maximum = 1;
    int value = 1;
    const char* label = "";
    int targetKind = -1;
    int targetIndex = -1;
    UILayer* reference = nullptr;
    int moneyMode = ManagedAmountChooser::kNoMoneyMode;
};
