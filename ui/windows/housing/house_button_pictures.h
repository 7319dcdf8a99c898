#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TexturedRectImage;
class UIOverlay;
class UITexture;

// The interface's three button sheets ("buttons.bmp", "buttons2.bmp" and
// "buttons3.bmp"); a missing sheet draws no pictures.
struct HouseButtonSheets {
    UITexture* first = nullptr;
    UITexture* second = nullptr;
    UITexture* third = nullptr;
};

// The button pictures of a house window: pieces of a button sheet at fixed
// places over the window, each in its normal or pressed look, and the
// countdown of draws after which pressed buttons return to normal.
class HouseButtonPictures {
public:
    static constexpr int32_t kPressDraws = 5;

    HouseButtonPictures();
    ~HouseButtonPictures();
    HouseButtonPictures(const HouseButtonPictures&) = delete;
    HouseButtonPictures& operator=(const HouseButtonPictures&) = delete;

    // A picture of a piece of the sheet at a place of the window, shown
    // normal; its number is the count of pictures added before it.
    size_t Add(UITexture* pkSheet, int32_t iPiece, int32_t iX, int32_t iY, int32_t iWidth, int32_t iHeight);
    size_t Count() const { return m_kPictures.size(); }
    void Show(size_t uiButton, bool bPressed);
    bool IsPressed(size_t uiButton) const { return m_kPictures[uiButton].pressed; }
    // Shows the button pressed and starts the countdown.
    void Press(size_t uiButton);
    void StartPressTimer() { m_iPressTimer = kPressDraws; }
    // One draw's step of the countdown; true on the draw at which it runs
    // out, when the window returns its pressed buttons to normal.
    bool StepPressTimer();
    int32_t GetPressTimer() const { return m_iPressTimer; }

    void SetOrigin(int32_t iX, int32_t iY);
    void SetAlphaPercent(int32_t iPercent);
    void Draw(UIOverlay* pkOverlay);

private:
    struct Picture {
        std::unique_ptr<TexturedRectImage> image;
        int32_t x = 0;
        int32_t y = 0;
        bool pressed = false;
    };

    std::vector<Picture> m_kPictures;
    int32_t m_iOriginX = 0;
    int32_t m_iOriginY = 0;
    int32_t m_iPressTimer = 0;
};
