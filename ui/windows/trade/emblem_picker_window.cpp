/*
 * Keeps the four emblem values and mirrors them on a cloak preview. A change by an arrow or by
 * SetEmblemValues ends in UpdatePreview, which derives the emblem number from the index and the
 * realm and passes it on to ShowEmblemDisplay. Accept posts an event that carries no values, so
 * its receiver has to read them back from the window.
 */
#include "ui/windows/trade/emblem_picker_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/windows/trade/emblem_and_siege.h"
#include "ui/windows/trade/trade_links.h"

EmblemPickerWindow::EmblemPickerWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore)
{
    m_kPreview.LoadCloakModel();
}

int EmblemPickerWindow::GetEmblemNumber() const { return EmblemNumberFor(m_iEmblem, GetTradeLinks().realm()); }

void EmblemPickerWindow::UpdatePreview()
{
    ShowEmblemDisplay(m_iKind, m_iFirstColour, m_iSecondColour, GetEmblemNumber());
}

void EmblemPickerWindow::ShowEmblemDisplay(int iKind, int iFirstColour, int iSecondColour, int iEmblemNumber)
{
    // The second colour goes to colourA and the first to colourB. The picker's own values are not
    // touched, so a display set from outside lasts only until the next UpdatePreview.
    m_kShown = {iKind, iSecondColour, iFirstColour, iEmblemNumber};
    m_kPreview.ShowEmblem(m_kShown.kind, m_kShown.colourA, m_kShown.colourB, m_kShown.emblemNumber);
}

void EmblemPickerWindow::SetEmblemValues(const EmblemValues& kValues)
{
    m_iEmblem = kValues.emblem;
    m_iKind = kValues.kind;
    m_iFirstColour = kValues.firstColour;
    m_iSecondColour = kValues.secondColour;
    UpdatePreview();
}

EmblemValues EmblemPickerWindow::GetEmblemValues() const
{
    return {m_iEmblem, m_iKind, m_iFirstColour, m_iSecondColour};
}

void EmblemPickerWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId == kAccept || iId == kCancel) {
        if (iId == kAccept)
            PostUIEvent(GetWindowId(), iId, kEventChosen, 0, 0);
        // Both buttons hide the window and neither resets the values, so steps made before a
        // cancel are still there afterwards.
        SetVisible(false);
        return;
    }
    if (iId < kFirstArrow || iId > kLastArrow) {
        UIWindow::OnControlClick(pkControl);
        return;
    }
    // Arrow pairs, down then up: emblem, kind, first colour, second colour.
    struct Value {
        int16_t& value;
        int max;
    };
    const Value akValues[] = {{m_iEmblem, kEmblemMax},
                              {m_iKind, kEmblemKindMax},
                              {m_iFirstColour, kFirstColourMax},
                              {m_iSecondColour, kSecondColourMax}};
    const Value& kValue = akValues[(iId - kFirstArrow) / 2];
    // Control 1007 has offset 5: 5 / 2 picks entry 2, the first colour, and the odd remainder
    // steps it up. The entry holds a reference, so the result lands in the member itself.
    kValue.value = static_cast<int16_t>(StepEmblemValue(kValue.value, kValue.max, (iId - kFirstArrow) % 2 == 1));
    UpdatePreview();
}
