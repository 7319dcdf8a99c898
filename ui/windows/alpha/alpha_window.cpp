/*
 * Shows a small panel that changes another layer's alpha while the player watches. OpenFor must
 * come first: it stores the target, reads its alpha and remembers that value for Cancel. Presses
 * reach Press through the hot regions, and each accepted step goes to the target at once and asks
 * for a repaint. The background and texts are painted into the panel's picture, while the buttons
 * are separate images drawn on the overlay, so they have to be moved along with the panel.
 */
#include "ui/windows/alpha/alpha_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kRegionHeight = 16;
constexpr int32_t kCornerBox = 10;
constexpr int32_t kTextColour = 0;
constexpr int32_t kLabelX = 35;
constexpr int32_t kLabelY = 7;

}  // namespace

// Id, width, and x and y relative to the panel. The array index links a row to its image in
// m_aspButtons, so both must keep the same order.
const std::array<AlphaWindow::Button, 4> AlphaWindow::kButtons = {{
    {kStepDown, 16, 35, 25},
    {kStepUp, 16, 77, 25},
    {kFirstWide, 58, 35, 56},
    {kSecondWide, 58, 35, 74},
}};

AlphaWindow::AlphaWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons, int32_t iManagerValue)
    : HotRegionPanel(pkSkin, kPanelCode), m_pkFont(pkFont), m_iManagerValue(iManagerValue)
{
    for (size_t i = 0; i < m_aiSteps.size(); ++i)
        m_aiSteps[i] = kStep * static_cast<int32_t>(i + 1);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const Button& b = kButtons[i];
        m_aspButtons[i].reset(TexturedRectImage::Create(pkButtons, b.size, kRegionHeight, static_cast<int>(i)));
        m_aspButtons[i]->SetPosition(b.x, b.y);
        // The region covers the button's own rectangle, so the first one takes clicks from x 35 to
        // 51 and y 25 to 41.
        AddRegion(b.x, b.x + b.size, b.y, b.y + kRegionHeight, b.id, kCellTypeButton, 0);
    }
    // The two top corners serve as move handle and close box, 10 pixels square; with a width of
    // 128 the close box would span x 118 to 127.
    AddRegion(0, kCornerBox - 1, 0, kCornerBox - 1, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(width - kCornerBox, width - 1, 0, kCornerBox - 1, kCellIdClose, kCellTypeButton, 0);
}

// Defined here because the header only declares TexturedRectImage, and the unique_ptr members need
// the full type to delete their images.
AlphaWindow::~AlphaWindow() = default;

void AlphaWindow::PlaceAtCursor(int32_t iCursorX, int32_t iCursorY, int32_t iScreenWidth, int32_t iScreenHeight,
                                int32_t& iX, int32_t& iY)
{
    // The outer max comes last, so a screen smaller than the fit area gives 0 and not a negative
    // position. With a cursor at 1000 on a screen 1024 wide, x becomes 1024 - 128 = 896.
    iX = std::max(0, std::min(iCursorX, iScreenWidth - kFitWidth));
    iY = std::max(0, std::min(iCursorY, iScreenHeight - kFitHeight));
}

void AlphaWindow::OpenFor(UILayer& kTarget, UILayer& kOwnLayer, int32_t iCursorX, int32_t iCursorY,
                          int32_t iScreenWidth, int32_t iScreenHeight)
{
    m_pkTarget = &kTarget;
    const int32_t iAlpha = kTarget.GetAlphaPercent();
    // An alpha below 10, such as 0, is taken as 100, and this adjusted value is also the one
    // Cancel gives back.
    m_iAlpha = iAlpha < kLowest ? kHighest : iAlpha;
    m_iAlphaAtOpening = m_iAlpha;
    int32_t iX = 0;
    int32_t iY = 0;
    PlaceAtCursor(iCursorX, iCursorY, iScreenWidth, iScreenHeight, iX, iY);
    kOwnLayer.SetPosition(iX, iY);
    // Draw repaints the picture only when the flag is set; doing it before the layer becomes
    // visible keeps the previous target's percentage from showing.
    redraw = true;
    Draw();
    kOwnLayer.SetVisible(true);
}

void AlphaWindow::Cancel(UILayer& kOwnLayer)
{
    if (m_pkTarget)
        m_pkTarget->SetAlphaPercent(m_iAlphaAtOpening);
    kOwnLayer.SetVisible(false);
}

void AlphaWindow::ApplyToTarget()
{
    if (m_pkTarget)
        m_pkTarget->SetAlphaPercent(m_iAlpha);
    redraw = true;
}

void AlphaWindow::Press(int32_t iId)
{
    const auto it = std::find_if(kButtons.begin(), kButtons.end(), [iId](const Button& b) { return b.id == iId; });
    // Ids outside the table, such as the move handle and the close box, leave the buttons and the
    // alpha untouched.
    if (it == kButtons.end())
        return;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].id == iId)
            m_aspButtons[i]->ShowPressed();
        else
            m_aspButtons[i]->ShowNormal();
    }
    m_iPressed = iId;
    if (iId == kStepDown && m_iAlpha >= kLowest + 1) {
        m_iAlpha -= kStep;
        // A step that would pass 100 is refused, not shortened: 90 goes to 100, but 95 stays at
        // 95.
        ApplyToTarget();
    } else if (iId == kStepUp && m_iAlpha + kStep <= kHighest) {
        m_iAlpha += kStep;
        ApplyToTarget();
    }
}

void AlphaWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    Press(kRegion.cellId);
}

void AlphaWindow::Draw()
{
    if (redraw && picture && source) {
        picture->ClearRect(0, 0, 0, 0);
        BlitWholeImage(*source, *picture, 0, 0);
        if (m_pkFont) {
            m_pkFont->DrawNarrow(kLabelX, kLabelY, kTextColour, GetGameText("Alpha:", 837), picture);
            char acValue[16];
            std::snprintf(acValue, sizeof(acValue), "%d%%", m_iAlpha);
            // The percentage is placed from the step-down button, at x 55 and y 27, in the gap
            // between that button's end at 51 and the step-up button at 77.
            m_pkFont->DrawNarrow(kButtons[0].x + 20, kButtons[0].y + 2, kTextColour, acValue, picture);
        }
    }
    GridPanel::Draw();
}

void AlphaWindow::SetOrigin(int32_t iX, int32_t iY)
{
    // Button positions are absolute: with the origin at 100, 200 the step-up button sits at 177,
    // 225.
    for (size_t i = 0; i < kButtons.size(); ++i)
        m_aspButtons[i]->SetPosition(iX + kButtons[i].x, iY + kButtons[i].y);
    GridPanel::SetOrigin(iX, iY);
}

void AlphaWindow::DrawOverlay(UIOverlay* pkOverlay)
{
    for (const std::unique_ptr<TexturedRectImage>& spButton : m_aspButtons)
        spButton->Draw(pkOverlay);
}
