#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/framework/core/hot_region_panel.h"

class PixelFont;
class TexturedRectImage;
class UITexture;

// The small code-built panel with which the player sets the transparency of
// another window in steps of 10 percent.
class AlphaWindow : public HotRegionPanel {
public:
    static constexpr int32_t kPanelCode = 33;
    static constexpr int32_t kSkinImage = 25;
    static constexpr int32_t kStepUp = 1006;
    static constexpr int32_t kStepDown = 1007;
    static constexpr int32_t kFirstWide = 1008;
    static constexpr int32_t kSecondWide = 1009;
    static constexpr int32_t kStep = 10;
    static constexpr int32_t kLowest = 10;
    static constexpr int32_t kHighest = 100;
    // What must stay inside the screen when the panel opens at the cursor.
    static constexpr int32_t kFitWidth = 128;
    static constexpr int32_t kFitHeight = 96;

    // The font draws the texts and the button sheet the buttons; either may
    // be missing, and what needs it is left out.
    AlphaWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons, int32_t iManagerValue);
    ~AlphaWindow() override;

    // Opens the panel for the target at the cursor, kept inside the screen.
    void OpenFor(UILayer& kTarget, UILayer& kOwnLayer, int32_t iCursorX, int32_t iCursorY, int32_t iScreenWidth,
                 int32_t iScreenHeight);
    // A click elsewhere: the target gets its alpha at opening back and the
    // panel hides.
    void Cancel(UILayer& kOwnLayer);
    // A press on one of the four buttons.
    void Press(int32_t iId);

    int32_t GetAlpha() const { return m_iAlpha; }
    int32_t GetAlphaAtOpening() const { return m_iAlphaAtOpening; }
    UILayer* GetTarget() const { return m_pkTarget; }
    int32_t GetManagerValue() const { return m_iManagerValue; }
    // The button id last shown pressed, 0 for none.
    int32_t GetPressedButton() const { return m_iPressed; }

    void Draw() override;
    void SetOrigin(int32_t iX, int32_t iY) override;
    void DrawOverlay(UIOverlay* pkOverlay) override;
    void OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*) override;

    // Where a panel opened at the cursor goes so that the fit area stays on
    // the screen.
    static void PlaceAtCursor(int32_t iCursorX, int32_t iCursorY, int32_t iScreenWidth, int32_t iScreenHeight,
                              int32_t& iX, int32_t& iY);

private:
    struct Button {
        int32_t id;
        int32_t size;
        int32_t x;
        int32_t y;
    };
    static const std::array<Button, 4> kButtons;

    void ApplyToTarget();

    UILayer* m_pkTarget = nullptr;
    int32_t m_iAlphaAtOpening = kHighest;
    int32_t m_iAlpha = kHighest;
    PixelFont* m_pkFont;
    std::array<std::unique_ptr<TexturedRectImage>, 4> m_aspButtons;
    std::array<int32_t, 10> m_aiSteps{};
    int32_t m_iManagerValue;
    int32_t m_iPressed = 0;
};
