#pragma once

#include "engine/core/math/ni_color.h"
#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ScreenImage;
class UITexture;

// One frame of a texture holding equal frames in rows, left to right and
// top to bottom.
class FrameAnim : public UIControl {
public:
    // A texture narrower than one frame (or none) counts as one frame a row.
    FrameAnim(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment, UITexture* pkTexture,
              int iMaxFrames, UIPoint kFrameSize);
    ~FrameAnim() override;

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_FRAME_ANIM; }

    // Points the image at the current frame's cell.
    void ShowFrame();
    void SetFrame(int iFrame) { m_iFrame = iFrame; }
    // Stores and shows a colour that differs in any component.
    void SetColor(const NiRGBA& kColor);

    int GetLastFrame() const { return m_iLastFrame; }
    int GetFramesPerRow() const { return m_iFramesPerRow; }
    int GetFrame() const { return m_iFrame; }
    UIPoint GetSourceOffset() const { return m_kSourceOffset; }
    const NiRGBA& GetColor() const { return m_kColor; }
    ScreenImage* GetImage() const { return m_spImage; }

private:
    void Place(UIPoint kTopLeft);

    int m_iLastFrame;
    int m_iFramesPerRow = 1;
    int m_iFrame = 0;
    UIPoint m_kFrameSize;
    UIPoint m_kSourceOffset;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
    NiRGBA m_kColor{1.0f, 1.0f, 1.0f, 1.0f};
};
