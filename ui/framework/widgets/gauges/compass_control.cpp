/*
 * Shows a heading by sliding a quarter-wide window along a strip texture while the quad stays
 * where it is. Update moves the window when the bound value is marked as changed, and Refresh
 * moves it regardless. Origin, size and position changes go through Place, which leaves the window
 * alone.
 */
#include "ui/framework/widgets/gauges/compass_control.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// One degree as a share of the full circle, 1/360.
constexpr float kPerDegree = 0.0027777778f;
// Where 0 degrees lies in the texture, and half the shown quarter.
constexpr float kNorthOffset = 0.06f;
constexpr float kHalfWindow = 0.125f;
constexpr float kWindow = 0.25f;

}  // namespace

CompassControl::CompassControl(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment,
                               UITexture* pkTexture, ProgressValue* pkHeading)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr),
      m_pkHeading(pkHeading),
      m_spTexture(pkTexture)
{
    // The whole strip is mapped at first; the quarter window appears with the first Refresh or
    // changed heading.
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + kSize.height,
                                             kPosition.x + kSize.width},
                                UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, pkTexture);
    m_spImage->GetQuad()->SetForcedBlend(false);
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

CompassControl::~CompassControl() = default;

UIFloatRect CompassControl::StripWindow(float fHeading)
{
    // Heading 0 gives -0.065 to 0.185, centred on 0.06; heading 90 gives 0.185 to 0.435. Edges
    // below 0 or above 1 are left as they are, which relies on the texture repeating horizontally.
    const float fLeft = fHeading * kPerDegree + kNorthOffset - kHalfWindow;
    return UIFloatRect{0.0f, fLeft, 1.0f, fLeft + kWindow};
}

void CompassControl::Update()
{
    if (m_pkHeading && m_pkHeading->changed)
        m_spImage->GetQuad()->SetQuadTextureRect(0, StripWindow(m_pkHeading->value));
}

void CompassControl::Refresh()
{
    // Without a bound value the strip stands at heading 0.
    m_spImage->GetQuad()->SetQuadTextureRect(0, StripWindow(m_pkHeading ? m_pkHeading->value : 0.0f));
}

void CompassControl::Draw(UIOverlay* pkOverlay) { m_spImage->Draw(pkOverlay); }

void CompassControl::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void CompassControl::Place(UIPoint kTopLeft, UISize kSize)
{
    m_spImage->GetQuad()->SetQuadRect(0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + kSize.height,
                                                      kTopLeft.x + kSize.width});
}

void CompassControl::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition(), GetSize()); }

void CompassControl::ApplySize(UISize kSize) { Place(GetScreenOrigin() + GetPosition(), kSize); }

void CompassControl::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition, GetSize()); }
