/*
 * Shows a fraction as one frame of an owned FrameAnim. SetFraction maps the fraction to a frame
 * index and updates the image when that index is new; drawing, alpha and placement go straight to
 * the frames.
 */
#include "ui/framework/widgets/gauges/staged_status_bar.h"

#include "ui/framework/widgets/gauges/frame_anim.h"

StagedStatusBar::StagedStatusBar(UIPoint kPosition, UITexture* pkTexture, int iControlId, UISize kSize,
                                 uint32_t uiAlignment, int iStates, float fFraction, bool bZeroFrameFirst,
                                 UIPoint kStateSize)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr),
      m_bZeroFrameFirst(bZeroFrameFirst),
      m_iStates(iStates),
      m_spFrames(std::make_unique<FrameAnim>(UIPoint{0, 0}, iControlId, kSize, 0, pkTexture, iStates, kStateSize))
{
    m_spFrames->SetColor(NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    // No frame has index -1, so the SetFraction call below shows its frame even when the index is
    // 0, which is FrameAnim's starting value.
    m_spFrames->SetFrame(-1);
    SetFraction(fFraction);
}

StagedStatusBar::~StagedStatusBar() = default;

void StagedStatusBar::SetFraction(float fFraction)
{
    const float fStates = static_cast<float>(m_iStates);
    // Truncates to a whole frame: with 4 states, 0.25 gives frame 1 when the zero frame comes
    // first and frame 3 otherwise.
    const int iFrame = static_cast<int>(m_bZeroFrameFirst ? fFraction * fStates : (1.0f - fFraction) * fStates);
    if (iFrame == m_spFrames->GetFrame())
        return;
    m_spFrames->SetFrame(iFrame);
    m_spFrames->ShowFrame();
}

void StagedStatusBar::Draw(UIOverlay* pkOverlay) { m_spFrames->Draw(pkOverlay); }

void StagedStatusBar::ApplyAlpha(float fAlpha) { m_spFrames->SetAlpha(fAlpha); }

void StagedStatusBar::ApplyScreenOrigin(UIPoint kOrigin) { m_spFrames->SetScreenOrigin(kOrigin + GetPosition()); }

void StagedStatusBar::ApplyPosition(UIPoint kPosition) { m_spFrames->SetScreenOrigin(GetScreenOrigin() + kPosition); }
