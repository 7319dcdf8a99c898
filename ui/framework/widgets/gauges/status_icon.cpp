/*
 * Shows a bound number as one picture out of a strip in a texture. Update divides the value by the
 * size of one level to get a frame, and SetFrame moves the image's texture rectangle to that
 * frame. A negative value sets m_bHidden, which Draw checks, so the control's own visibility is
 * left alone. Until the first change or Refresh the icon shows frame 0, set up by the constructor.
 */
#include "ui/framework/widgets/gauges/status_icon.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/widget_factory.h"

// The template is kept by reference and read on later frame changes, so it must outlive the icon.
// The image is created in the body because FrameRect reads the texture and template members.
StatusIcon::StatusIcon(UIWindowBase* pkWindow, const StatusIconTemplate& kTemplate, WidgetFactory& kFactory,
                       int iControlId, UIPoint kPosition, ProgressValue* pkValue)
    : UIControl(kPosition, iControlId, kTemplate.width, kTemplate.height, 0, pkWindow),
      m_spTexture(kFactory.Templates().FindTexture(kTemplate.textureName.c_str())),
      m_pkValue(pkValue),
      m_kTemplate(kTemplate)
{
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + kTemplate.height,
                                             kPosition.x + kTemplate.width},
                                FrameRect(0), m_spTexture.Get());
}

StatusIcon::~StatusIcon() = default;

// Gives top, left, bottom and right as shares of the texture size. In a 128 by 64 texture starting
// at 0, 0, frame 2 of a horizontal strip of 32 by 32 pictures spans 0.5 to 0.75 across and 0 to
// 0.5 down. With no texture, or one of zero size, the rectangle is empty and nothing is divided.
UIFloatRect StatusIcon::FrameRect(int iFrame) const
{
    const float fWidth = m_spTexture ? static_cast<float>(m_spTexture->GetWidth()) : 0.0f;
    const float fHeight = m_spTexture ? static_cast<float>(m_spTexture->GetHeight()) : 0.0f;
    if (fWidth == 0.0f || fHeight == 0.0f)
        return UIFloatRect{};
    const int iX = m_kTemplate.textureStart.x + (m_kTemplate.horizontal ? iFrame * m_kTemplate.width : 0);
    const int iY = m_kTemplate.textureStart.y + (m_kTemplate.horizontal ? 0 : iFrame * m_kTemplate.height);
    return UIFloatRect{static_cast<float>(iY) / fHeight, static_cast<float>(iX) / fWidth,
                       static_cast<float>(iY + m_kTemplate.height) / fHeight,
                       static_cast<float>(iX + m_kTemplate.width) / fWidth};
}

void StatusIcon::SetFrame(int iFrame)
{
    m_spImage->GetQuad()->SetQuadTextureRect(0, FrameRect(iFrame));
    m_iFrame = iFrame;
}

void StatusIcon::Update()
{
    if (!m_pkValue || !(m_pkValue->changed || m_bDirty))
        return;
    // The 0.05 margin keeps a value such as -0.03 visible as zero.
    if (m_pkValue->value + 0.05f < 0.0f) {
        m_bHidden = true;
    } else {
        const int iLevels = m_kTemplate.maxLevels;
        // A maximum of 100 with 5 levels gives a step of 20, so 45 shows frame 2. The full value
        // of 100 comes out as 5 and is cut to the last frame, 4.
        const float fStep = iLevels > 0 ? m_pkValue->maximum / static_cast<float>(iLevels) : 0.0f;
        // A zero step (no maximum or no levels) shows the first frame.
        int iFrame = fStep > 0.0f ? static_cast<int>(m_pkValue->value / fStep) : 0;
        if (iFrame > iLevels - 1)
            iFrame = iLevels > 0 ? iLevels - 1 : 0;
        SetFrame(iFrame);
        m_bHidden = false;
    }
    m_bDirty = false;
}

void StatusIcon::Draw(UIOverlay* pkOverlay)
{
    if (!m_bHidden)
        m_spImage->Draw(pkOverlay);
}

void StatusIcon::Refresh()
{
    // The dirty flag gets Update past its check, so the frame is chosen again at once without a
    // change of the value.
    m_bDirty = true;
    Update();
}

void StatusIcon::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void StatusIcon::Place(UIPoint kTopLeft)
{
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
}

void StatusIcon::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition()); }

void StatusIcon::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition); }
