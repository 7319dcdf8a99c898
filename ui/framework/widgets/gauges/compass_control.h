#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class ScreenImage;
class UITexture;
struct ProgressValue;

// The compass strip: a horizontally repeating texture of the whole horizon
// of which a quarter is shown, centred on a bound heading in degrees.
class CompassControl : public UIControl {
public:
    CompassControl(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment, UITexture* pkTexture,
                   ProgressValue* pkHeading);
    ~CompassControl() override;

    // The texture window of a heading.
    static UIFloatRect StripWindow(float fHeading);

    void Update() override;
    void Refresh() override;
    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_COMPASS; }

    ScreenImage* GetImage() const { return m_spImage; }

private:
    void Place(UIPoint kTopLeft, UISize kSize);

    ProgressValue* m_pkHeading;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
};
