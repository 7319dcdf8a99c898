#include "ui/framework/widgets/gauges/status_bar.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/resize_image.h"

namespace {

constexpr int kBackgroundId = 100;
constexpr int kFillId = 200;
constexpr float kRounding = 0.05f;

// Both images of a bar, each through its own draw, alpha and placement.
template <class Image, class Visit>
void ForBoth(const std::unique_ptr<Image>& spBackground, const std::unique_ptr<Image>& spFill, Visit&& kVisit)
{
    if (spBackground)
        kVisit(*spBackground);
    if (spFill)
        kVisit(*spFill);
}

}  // namespace

StatusBar::StatusBar(UIPoint kPosition, const StatusBarTemplate& kTemplate, UITemplateStore& kStore, int iControlId,
                     int iWidth, uint32_t uiAlignment, ProgressValue* pkValue)
    : UIControl(kPosition, iControlId, iWidth, kTemplate.height, uiAlignment, nullptr),
      m_spBackground(kStore.CreateHorizontalResizeImage(kTemplate.backgroundHResizeTemplate.c_str(), kBackgroundId,
                                                        UIPoint{}, iWidth, 0, nullptr)),
      m_spFill(kStore.CreateHorizontalResizeImage(kTemplate.foregroundHResizeTemplate.c_str(), kFillId,
                                                  kTemplate.foregroundOffset,
                                                  iWidth - 2 * kTemplate.foregroundOffset.x, 0, nullptr)),
      m_kOffset(kTemplate.foregroundOffset),
      m_pkValue(pkValue)
{
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
}

StatusBar::~StatusBar() = default;

void StatusBar::Update()
{
    if (m_pkValue && (m_pkValue->changed || m_bForce) && m_spFill) {
        const float fValue = m_pkValue->value;
        const float fMaximum = m_pkValue->maximum;
        if (fValue + kRounding < 0.0f || fMaximum < kRounding) {
            SetVisible(false);
        } else {
            const int iFill = static_cast<int>(static_cast<float>(GetWidth() - 2 * m_kOffset.x) / fMaximum * fValue);
            if (iFill != m_iLastFill || m_bForce) {
                m_spFill->SetSize(UISize{iFill, m_spFill->GetHeight()});
                m_iLastFill = iFill;
            }
            SetVisible(true);
        }
    }
    m_bForce = false;
}

void StatusBar::Draw(UIOverlay* pkOverlay)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.DrawIfVisible(pkOverlay); });
}

void StatusBar::Refresh()
{
    ForBoth(m_spBackground, m_spFill, [](UIControl& kImage) { kImage.Refresh(); });
}

void StatusBar::ApplyAlpha(float fAlpha)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.SetAlpha(fAlpha); });
}

void StatusBar::PlaceImages(UIPoint kTopLeft)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.SetScreenOrigin(kTopLeft); });
}

void StatusBar::ApplyScreenOrigin(UIPoint kOrigin) { PlaceImages(kOrigin + GetPosition()); }

void StatusBar::ApplyPosition(UIPoint kPosition) { PlaceImages(GetScreenOrigin() + kPosition); }

void StatusBar::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(UISize{kSize.width, m_spBackground->GetHeight()});
    if (m_spFill)
        m_spFill->SetSize(UISize{kSize.width - 2 * m_kOffset.x, m_spFill->GetHeight()});
    HitRect().right = HitRect().left + kSize.width;
    m_bForce = true;
}

VerticalStatusBar::VerticalStatusBar(UIPoint kPosition, const VerticalStatusBarTemplate& kTemplate,
                                     UITemplateStore& kStore, int iControlId, int iHeight, uint32_t uiAlignment,
                                     ProgressValue* pkValue, bool bDontDrawWhenZero)
    : UIControl(kPosition, iControlId, kTemplate.width, iHeight, uiAlignment, nullptr),
      m_spBackground(kStore.CreateVerticalResizeImage(kTemplate.backgroundImage.c_str(), kBackgroundId, UIPoint{},
                                                      iHeight, 0)),
      m_spFill(kStore.CreateVerticalResizeImage(kTemplate.foregroundImage.c_str(), kFillId, kTemplate.foregroundOffset,
                                                iHeight - 2 * kTemplate.foregroundOffset.y, 0)),
      m_kOffset(kTemplate.foregroundOffset),
      m_pkValue(pkValue),
      m_bDontDrawWhenZero(bDontDrawWhenZero)
{
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
}

VerticalStatusBar::~VerticalStatusBar() = default;

void VerticalStatusBar::Update() { Evaluate(GetHeight()); }

void VerticalStatusBar::Evaluate(int iHeight)
{
    if (m_pkValue && (m_pkValue->changed || m_bForce) && m_spFill) {
        const float fValue = m_pkValue->value;
        const float fMaximum = m_pkValue->maximum;
        if (static_cast<int>(fValue + kRounding) == 0 && m_bDontDrawWhenZero) {
            SetVisible(false);
            m_bForce = false;
            return;
        }
        const int iFill =
            fMaximum == 0.0f ? 0 : static_cast<int>(static_cast<float>(iHeight - 2 * m_kOffset.y) / fMaximum * fValue);
        if (iFill != m_iLastFill || m_bForce) {
            m_spFill->SetSize(UISize{m_spFill->GetWidth(), iFill});
            // The fill's bottom edge lies on the bar's, also when the pieces
            // kept a fill taller than asked.
            m_spFill->SetPosition(UIPoint{m_spFill->GetPosition().x, iHeight - m_spFill->GetHeight()});
            m_iLastFill = iFill;
        }
        SetVisible(true);
    }
    m_bForce = false;
}

void VerticalStatusBar::Draw(UIOverlay* pkOverlay)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.DrawIfVisible(pkOverlay); });
}

void VerticalStatusBar::Refresh()
{
    ForBoth(m_spBackground, m_spFill, [](UIControl& kImage) { kImage.Refresh(); });
}

void VerticalStatusBar::ApplyAlpha(float fAlpha)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.SetAlpha(fAlpha); });
}

void VerticalStatusBar::PlaceImages(UIPoint kTopLeft)
{
    ForBoth(m_spBackground, m_spFill, [&](UIControl& kImage) { kImage.SetScreenOrigin(kTopLeft); });
}

void VerticalStatusBar::ApplyScreenOrigin(UIPoint kOrigin) { PlaceImages(kOrigin + GetPosition()); }

void VerticalStatusBar::ApplyPosition(UIPoint kPosition) { PlaceImages(GetScreenOrigin() + kPosition); }

void VerticalStatusBar::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(UISize{m_spBackground->GetWidth(), kSize.height});
    if (m_spFill)
        m_spFill->SetSize(UISize{m_spFill->GetWidth(), kSize.height - 2 * m_kOffset.y});
    HitRect().bottom = HitRect().top + kSize.height;
    // The new height is stored only after this reaction: evaluate with it.
    m_bForce = true;
    Evaluate(kSize.height);
    m_bForce = true;
}
