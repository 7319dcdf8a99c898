#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/framework/widgets/lists/cell_panel.h"

class PixelFont;
class UITexture;

// A window that takes the selector's amount into one of its fields.
class MoneyAnswerTarget {
public:
    virtual ~MoneyAnswerTarget() = default;
    virtual void TakeMoney(int32_t iField, int32_t iValue) = 0;
};

// The code-built window in which the player dials an amount of money: four
// columns (platinum, gold, silver, copper) of up and down arrows and two
// buttons whose actions the window that opened it sets.
class MoneySelectorWindow : public CellPanel {
public:
    static constexpr int32_t kPanelCode = 90;
    static constexpr int32_t kFirstButton = 1000;
    static constexpr int32_t kSecondButton = 1001;
    static constexpr int32_t kFirstArrow = 1002;
    static constexpr int32_t kLastArrow = 1009;
    static constexpr int32_t kPressFrames = 5;

    // The font draws the title and amounts, the button sheet the arrows and
    // the two buttons; without them those are left out.
    MoneySelectorWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons = nullptr);

    int32_t GetValue() const { return m_iValue; }
    void SetValue(int32_t iValue);
    // provisional: four values the opener gives the selector; the full
    // version bounds or labels the amount with them.
    void SetLimits(const int32_t (&aiLimits)[4]) { std::copy(aiLimits, aiLimits + 4, m_aiLimits); }
    const int32_t (&GetLimits() const)[4] { return m_aiLimits; }
    // What a button reports when pressed: the panel code and the action.
    // Setting the first button's action forgets the answer below.
    void SetButtonAction(int32_t iButton, int32_t iCode, int32_t iAction);
    // The first button also hands the amount to a field of the window that
    // asked for it.
    void SetAnswer(MoneyAnswerTarget* pkTarget, int32_t iField);
    // A press on a region id; shift presses step ten times as far.
    void Press(int32_t iId, bool bShift);
    int32_t GetPressTimer() const { return m_iPressTimer; }
    // The region id last shown pressed, 0 when every button looks normal.
    int32_t GetPressedButton() const { return m_iPressed; }

    void OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*) override;
    void OnRegionShiftClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*) override;
    void OnRedraw() override;
    void OnUpdate() override;

private:
    PixelFont* m_pkFont;
    int32_t m_iValue = 0;
    int32_t m_aiLimits[4] = {};
    int32_t m_aiButtonCode[2] = {-1, -1};
    int32_t m_aiButtonAction[2] = {-1, -1};
    MoneyAnswerTarget* m_pkAnswer = nullptr;
    int32_t m_iAnswerField = -1;
    int32_t m_iPressTimer = 0;
    int32_t m_iPressed = 0;
};
