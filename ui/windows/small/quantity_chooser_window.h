#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/manager/core/managed_amount_chooser.h"

class PixelFont;
class TexturedRectImage;

// The small code-built panel that asks how many of a stack to move: a title,
// the value between a minimum and a maximum, down and up buttons (by 1, or
// by 10 with Shift), OK and cancel.
class QuantityChooserWindow : public ManagedAmountChooser {
public:
    enum Region : int32_t {
        kRegionUp = kControlUp,
        kRegionDown = kControlDown,
        kRegionOk = kControlOk,
        kRegionCancel = kControlCancel,
        kRegionMove = kControlMove,
        kRegionClose = kControlClose,
    };

    // The font draws the title and the value, the button sheet the four
    // buttons; without them those are left out.
    explicit QuantityChooserWindow(UIImageElement* pkSkin, PixelFont* pkFont = nullptr, UITexture* pkButtons = nullptr);
    ~QuantityChooserWindow() override;

    // Value up to the maximum, down to the minimum; both mark the panel
    // changed.
    void Increase(int iStep) override;
    void Decrease(int iStep) override;
    // No title, minimum and maximum 0, value 1.
    void Reset() override;
    void SetTitle(const char* pcText) override;
    void SetRange(int iMinimum, int iMaximum, int iValue) override;

    void Draw() override;
    void SetOrigin(int32_t iX, int32_t iY) override;
    void DrawOverlay(UIOverlay* pkOverlay) override;

    int GetValue() const override { return m_iValue; }
    int GetMinimum() const { return m_iMinimum; }
    int GetMaximum() const { return m_iMaximum; }
    const std::string& GetTitle() const { return m_kTitle; }

private:
    void AddRegion(int32_t iX0, int32_t iX1, int32_t iY0, int32_t iY1, int32_t iId);

    PixelFont* m_pkFont;
    std::array<std::unique_ptr<TexturedRectImage>, 4> m_aspButtons;
    std::string m_kTitle;
    int m_iValue = 1;
    int m_iMinimum = 0;
    int m_iMaximum = 0;
};
