#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ScreenImage;
class WidgetFactory;
class UITexture;

// A rectangle of a texture shown at the control's size; game code points it
// at another texture or another rectangle while it runs.
class DynamicImage : public UIControl {
public:
    DynamicImage(UIPoint kPosition, UISize kSize, WidgetFactory& kFactory, const char* pcTextureName, int iControlId,
                 uint32_t uiAlignment, UIPoint kSourceOrigin);
    ~DynamicImage() override;

    // Nothing changes without a texture.
    void Setup(UITexture* pkTexture, UIPoint kSourceOrigin, UISize kSize);
    // A new source origin and control size; the source extent stays the one
    // of the last Setup.
    void SetSource(UIPoint kSourceOrigin, UISize kSize);
    void SetColor(float fRed, float fGreen, float fBlue, float fAlpha);

    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_DYNAMIC_IMAGE; }

    UITexture* GetTexture() const { return m_spTexture; }
    ScreenImage* GetImage() const { return m_spImage; }
    UIPoint GetSourceOrigin() const { return m_kSourceOrigin; }
    UISize GetSourceSize() const { return m_kSourceSize; }

private:
    void PlaceImage(UIPoint kTopLeft);

    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
    UIPoint m_kSourceOrigin;
    UISize m_kSourceSize;
};
