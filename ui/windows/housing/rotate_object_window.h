#pragma once

#include <cstdint>

#include "ui/framework/core/hot_region_panel.h"

// Turns the chosen house decoration or garden object by 15 or 90 degrees
// either way: its buttons become the house commands 14-17.
class RotateObjectWindow : public HotRegionPanel {
public:
    enum Event : int32_t {
        kSmallLeft = 1000,
        kSmallRight = 1001,
        kWideLeft = 1002,
        kWideRight = 1003,
        kClose = 1004,
    };
    static constexpr int kButtons = 5;

    struct Button {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t image = 0;
        int32_t event = 0;
        bool pressed = false;
    };

    explicit RotateObjectWindow(UIImageElement* pkSkin);

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    // The press timer, after every draw.
    void DrawAfter();

    // The house command of a button's event; 0 for the close button and
    // anything else.
    static int32_t ActionOfEvent(int32_t iEvent);

    const Button& GetButton(int i) const { return m_akButtons[i]; }
    int32_t GetPressTimer() const { return m_iPressTimer; }

private:
    Button m_akButtons[kButtons];
    int32_t m_iPressTimer = 0;
};
