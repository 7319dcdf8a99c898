/*
 * Shows a bound number behind a fixed prefix by driving a Label it owns. The constructor builds
 * the label from the control definition, Update rewrites its text when the value reports a change,
 * and the remaining overrides pass drawing, alpha, size and placement on to it. The label is
 * created at offset zero, so placement hands it the control's own screen corner as its origin.
 */
#include "ui/framework/widgets/gauges/scalar_label.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/label.h"

ScalarLabel::ScalarLabel(const ControlDef& kDef, UIFont* pkFont, ProgressValue* pkValue, DataStoreColor* pkColorValue)
    : UIControl(kDef.position, kDef.controlId, kDef.width, kDef.height, kDef.alignment, nullptr),
      m_spLabel(std::make_unique<Label>(UIPoint{}, kDef.controlId, kDef.width, kDef.height, pkFont,
                                        NiRGBA{kDef.color.r, kDef.color.g, kDef.color.b, kDef.color.a},
                                        kDef.data.c_str(), kDef.maxCharacters, kDef.endAligned, kDef.textCentered,
                                        nullptr, pkColorValue, 0, nullptr)),
      m_pkValue(pkValue),
      m_kPrefix(kDef.data.substr(0, kPrefixLimit)),
      m_bDontDrawWhenZero(kDef.dontDrawWhenZero)
{
    m_spLabel->ForceRefresh();
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
}

ScalarLabel::~ScalarLabel() = default;

void ScalarLabel::Update()
{
    if (m_pkValue && m_pkValue->changed) {
        // Adding 0.05 before truncating lifts 2.96 to 3, while 2.9 still gives 2.
        const int iNumber = static_cast<int>(m_pkValue->value + 0.05f);
        // With the zero flag set, the prefix stands alone; 0.9 truncates to 0 and so counts as
        // zero too.
        const std::string kNumber = m_bDontDrawWhenZero && iNumber == 0 ? std::string() : std::to_string(iNumber);
        m_spLabel->SetText(-1, (m_kPrefix + kNumber).c_str());
    }
    m_spLabel->UpdateFlash();
}

void ScalarLabel::Draw(UIOverlay* pkOverlay) { m_spLabel->DrawIfVisible(pkOverlay); }

void ScalarLabel::Refresh() { m_spLabel->Refresh(); }

void ScalarLabel::ApplyAlpha(float fAlpha) { m_spLabel->SetAlpha(fAlpha); }

void ScalarLabel::ApplyTextAlpha(float fAlpha) { m_spLabel->SetTextAlpha(fAlpha); }

void ScalarLabel::ApplyScreenOrigin(UIPoint kOrigin) { m_spLabel->SetScreenOrigin(kOrigin + GetPosition()); }

void ScalarLabel::ApplySize(UISize kSize) { m_spLabel->SetSize(kSize); }

void ScalarLabel::ApplyPosition(UIPoint kPosition) { m_spLabel->SetScreenOrigin(GetScreenOrigin() + kPosition); }
