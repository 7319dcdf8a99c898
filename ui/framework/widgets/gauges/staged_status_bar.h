#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class FrameAnim;
class UITexture;

// A gauge drawn as one of a number of frames of a texture, chosen by a
// fraction: frame 0 for none when the zero frame comes first, else the
// frames run the other way.
class StagedStatusBar : public UIControl {
public:
    StagedStatusBar(UIPoint kPosition, UITexture* pkTexture, int iControlId, UISize kSize, uint32_t uiAlignment,
                    int iStates, float fFraction, bool bZeroFrameFirst, UIPoint kStateSize);
    ~StagedStatusBar() override;

    // Shows the frame of the fraction.
    void SetFraction(float fFraction);

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_STAGED_STATUS_BAR; }

    FrameAnim& GetFrames() const { return *m_spFrames; }

private:
    bool m_bZeroFrameFirst;
    int m_iStates;
    std::unique_ptr<FrameAnim> m_spFrames;
};
