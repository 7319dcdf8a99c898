#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class ScreenImage;
class WidgetFactory;
class UITexture;
struct ProgressValue;
struct StatusIconTemplate;

// One frame of a strip of equal pictures, the later the fuller a bound
// number is; a negative number hides it.
class StatusIcon : public UIControl {
public:
    StatusIcon(UIWindowBase* pkWindow, const StatusIconTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
               UIPoint kPosition, ProgressValue* pkValue);
    ~StatusIcon() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_STATUS_ICON; }

    void SetFrame(int iFrame);
    int GetFrame() const { return m_iFrame; }
    bool IsHidden() const { return m_bHidden; }
    // The texture rectangle of a frame.
    UIFloatRect FrameRect(int iFrame) const;
    ScreenImage* GetImage() const { return m_spImage; }

private:
    void Place(UIPoint kTopLeft);

    ObjectRef<UITexture> m_spTexture;
    ProgressValue* m_pkValue;
    const StatusIconTemplate& m_kTemplate;
    ObjectRef<ScreenImage> m_spImage;
    bool m_bDirty = false;
    bool m_bHidden = false;
    int m_iFrame = 0;
};
