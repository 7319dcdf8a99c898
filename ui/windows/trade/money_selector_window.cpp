/*
 * Builds the money selector's buttons and arrows in code and keeps the dialled amount as one
 * copper value. Region clicks lead to Press, which either steps that value or reports a button's
 * code and action through the panel's selection. The opener sets those actions first and then, if
 * it wants the amount handed back, the answer target. OnRedraw splits the value into four coins to
 * draw it, and OnUpdate counts down how long a press shows.
 */
#include "ui/windows/trade/money_selector_window.h"

#include <cstdio>
#include <memory>

#include "ui/framework/draw/blit.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/trade/panel_text.h"
#include "ui/windows/trade/money.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kColumnX[4] = {6, 39, 72, 105};
constexpr int32_t kArrowSize = 16;
constexpr int32_t kUpArrowY = 35;
constexpr int32_t kDownArrowY = 77;
constexpr int32_t kLabelY = 61;
constexpr int32_t kWideButtonY = 110;
constexpr int32_t kWideButtonWidth = 58;
// The button sheet's cells of the up and down arrows and the two buttons.
constexpr int kUpArrowCell = 7;
constexpr int kDownArrowCell = 8;
constexpr int kFirstButtonCell = 12;
constexpr int kSecondButtonCell = 13;
// Copper per step of each column: platinum, gold, silver, copper.
constexpr int64_t kColumnStep[4] = {kCopperPerPlatinum, kCopperPerGold, kCopperPerSilver, 1};

}  // namespace

MoneySelectorWindow::MoneySelectorWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons)
    : CellPanel(pkSkin, kPanelCode), m_pkFont(pkFont)
{
    // Without a button sheet only the pictures are left out; the regions are added all the same
    // and still take clicks.
    auto kPicture = [&](int iCell, int32_t iX, int32_t iY, int32_t iWidth) {
        if (pkButtons)
            GetCells().PushBack(std::make_unique<ListCellImage>(pkButtons, iCell, iX, iY, iWidth, kArrowSize));
    };
    AddRegion(0, width - 11, 0, 9, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(width - 10, width - 1, 0, 9, kCellIdClose, kCellTypeButton, 0);
    for (int32_t iColumn = 0; iColumn < 4; ++iColumn) {
        // Each column takes two ids, an even one for up and the odd one after it for down: gold,
        // column 1, has 1004 and 1005. Press relies on this order to work back from the id.
        const int32_t iX = kColumnX[iColumn];
        // The up arrow answers for 16 pixels below it as well.
        AddRegion(iX, iX + kArrowSize - 1, kUpArrowY, kUpArrowY + 2 * kArrowSize - 1, kFirstArrow + 2 * iColumn,
                  kCellTypeButton, 0);
        AddRegion(iX, iX + kArrowSize - 1, kDownArrowY, kDownArrowY + kArrowSize - 1, kFirstArrow + 2 * iColumn + 1,
                  kCellTypeButton, 0);
        kPicture(kUpArrowCell, iX, kUpArrowY, kArrowSize);
        kPicture(kDownArrowCell, iX, kDownArrowY, kArrowSize);
    }
    // The two 58-pixel buttons stand either side of the middle with two pixels between them.
    const int32_t iFirstX = width / 2 - 59;
    const int32_t iSecondX = width / 2 + 1;
    AddRegion(iFirstX, iFirstX + kWideButtonWidth - 1, kWideButtonY, kWideButtonY + kArrowSize - 1, kFirstButton,
              kCellTypeButton, 0);
    AddRegion(iSecondX, iSecondX + kWideButtonWidth - 1, kWideButtonY, kWideButtonY + kArrowSize - 1, kSecondButton,
              kCellTypeButton, 0);
    kPicture(kFirstButtonCell, iFirstX, kWideButtonY, kWideButtonWidth);
    kPicture(kSecondButtonCell, iSecondX, kWideButtonY, kWideButtonWidth);
}

void MoneySelectorWindow::SetValue(int32_t iValue)
{
    // Adding nothing puts the value through the same clamp as the arrows, so a negative amount
    // becomes 0.
    m_iValue = AddMoney(iValue, 0);
    redraw = true;
}

void MoneySelectorWindow::SetButtonAction(int32_t iButton, int32_t iCode, int32_t iAction)
{
    if (iButton != kFirstButton && iButton != kSecondButton)
        return;
    m_aiButtonCode[iButton - kFirstButton] = iCode;
    m_aiButtonAction[iButton - kFirstButton] = iAction;
    // An answer left by an earlier opener must not receive the amount of the next one. SetAnswer
    // therefore has to come after the first button's action is set, or it is lost.
    if (iButton == kFirstButton)
        m_pkAnswer = nullptr;
}

void MoneySelectorWindow::SetAnswer(MoneyAnswerTarget* pkTarget, int32_t iField)
{
    // The target is kept as a plain pointer and called on a later press, so it must outlive that
    // press or be cleared before it goes.
    m_pkAnswer = pkTarget;
    m_iAnswerField = iField;
}

void MoneySelectorWindow::Press(int32_t iId, bool bShift)
{
    if (iId == kFirstButton || iId == kSecondButton) {
        // The selection is filled in before the target is called, so TakeMoney already finds the
        // button's code and action there.
        selection.kind = m_aiButtonCode[iId - kFirstButton];
        selection.index = m_aiButtonAction[iId - kFirstButton];
        if (iId == kFirstButton && m_pkAnswer)
            m_pkAnswer->TakeMoney(m_iAnswerField, m_iValue);
    } else if (iId >= kFirstArrow && iId <= kLastArrow) {
        // Id 1005 gives column 1 and an odd remainder, which is gold downwards: 10000 copper less,
        // or 100000 with shift.
        const int32_t iColumn = (iId - kFirstArrow) / 2;
        const int64_t iStep = kColumnStep[iColumn] * (bShift ? 10 : 1);
        // The step works on the whole amount, so columns carry and borrow: 99 copper and one more
        // show as 1 silver and 0 copper. Stepping below nothing stops at 0.
        m_iValue = AddMoney(m_iValue, (iId - kFirstArrow) % 2 == 0 ? iStep : -iStep);
    } else {
        // Other regions, such as the close box and the move handle, leave the pressed state and
        // the timer alone.
        return;
    }
    m_iPressed = iId;
    m_iPressTimer = kPressFrames;
    redraw = true;
}

void MoneySelectorWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    Press(kRegion.cellId, false);
}

void MoneySelectorWindow::OnRegionShiftClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    Press(kRegion.cellId, true);
}

void MoneySelectorWindow::OnRedraw()
{
    BlitWholeImage(*source, *picture, 0, 0);
    if (!m_pkFont)
        return;
    const char* pcTitle = GetGameText("Money Selector", 1298);
    PixelTextSize kSize;
    m_pkFont->MeasureNarrow(pcTitle, kSize);
    m_pkFont->DrawNarrow((width - kSize.width) / 2, 4, kPanelTextColour, pcTitle, picture);
    // The columns are worked out afresh from the single value, so there are no separate coin
    // counts to keep in step.
    const MoneyParts kParts = SplitMoney(m_iValue);
    const struct {
        const char* format;
        uint16_t id;
        int32_t amount;
    } akLabels[4] = {{"%dp", 906, kParts.platinum}, {"%dg", 907, kParts.gold}, {"%ds", 908, kParts.silver},
                     {"%dc", 909, kParts.copper}};
    for (int i = 0; i < 4; ++i) {
        char acText[32];
        std::snprintf(acText, sizeof(acText), GetGameText(akLabels[i].format, akLabels[i].id), akLabels[i].amount);
        m_pkFont->DrawNarrow(kColumnX[i], kLabelY, kPanelTextColour, acText, picture);
    }
}

void MoneySelectorWindow::OnUpdate()
{
    // A press starts at 5, so four updates bring the timer down to 1 and the fifth clears the
    // pressed id. The timer then rests at 1 until the next press.
    if (m_iPressTimer == 1)
        m_iPressed = 0;
    else if (m_iPressTimer > 1)
        --m_iPressTimer;
}
