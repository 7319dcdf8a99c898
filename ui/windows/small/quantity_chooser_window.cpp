/*
 * Lets the player pick a number within a range on a panel built in code. The constructor lays out
 * hot regions and button pictures from one table. Changes to title, range or value set the redraw
 * flag, and Draw then repaints skin and text into the panel's picture. The buttons are separate
 * images drawn on the overlay, so SetOrigin has to move them along with the panel.
 */
#include "ui/windows/small/quantity_chooser_window.h"

#include <algorithm>
#include <string>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"

namespace {

constexpr int32_t kButtonKind = 3003;
constexpr int32_t kSelectionKind = 46;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kArrowWidth = 16;
constexpr int32_t kWideWidth = 64;
constexpr int32_t kCornerSize = 10;
constexpr int32_t kTextColour = 0;
constexpr int32_t kTitleX = 35;
constexpr int32_t kTitleY = 14;

// The buttons in the order of their pictures: down, up, OK and cancel.
struct ChooserButton {
    int32_t region;
    int32_t cell;
    int32_t x;
    int32_t y;
    int32_t width;
};
// The index here is also the index into m_aspButtons, and Draw takes entry 0 as the down button,
// so the order matters.
constexpr std::array<ChooserButton, 4> kChooserButtons = {{
    {QuantityChooserWindow::kRegionDown, 10, 35, 30, kArrowWidth},
    {QuantityChooserWindow::kRegionUp, 11, 83, 30, kArrowWidth},
    {QuantityChooserWindow::kRegionOk, 12, 35, 56, kWideWidth},
    {QuantityChooserWindow::kRegionCancel, 13, 35, 74, kWideWidth},
}};

}  // namespace

QuantityChooserWindow::QuantityChooserWindow(UIImageElement* pkSkin, PixelFont* pkFont, UITexture* pkButtons)
    : ManagedAmountChooser(pkSkin, kSelectionKind), m_pkFont(pkFont) {
    for (std::size_t i = 0; i < kChooserButtons.size(); ++i) {
        const ChooserButton& kButton = kChooserButtons[i];
        // Region bounds include their last pixel, hence the - 1: the down button covers x 35..50
        // and y 30..45. The region is added even when there is no button sheet.
        AddRegion(kButton.x, kButton.x + kButton.width - 1, kButton.y, kButton.y + kButtonHeight - 1, kButton.region);
        if (pkButtons) {
            m_aspButtons[i].reset(TexturedRectImage::Create(pkButtons, kButton.width, kButtonHeight, kButton.cell));
            m_aspButtons[i]->SetPosition(kButton.x, kButton.y);
        }
    }
    // The top corners, ten pixels square, move the panel on the left and close it on the right.
    AddRegion(0, kCornerSize - 1, 0, kCornerSize - 1, kRegionMove);
    AddRegion(width - kCornerSize, width - 1, 0, kCornerSize - 1, kRegionClose);
}

QuantityChooserWindow::~QuantityChooserWindow() = default;

void QuantityChooserWindow::AddRegion(int32_t iX0, int32_t iX1, int32_t iY0, int32_t iY1, int32_t iId) {
    auto spRegion = std::make_unique<HotRegion>();
    spRegion->x0 = iX0;
    spRegion->x1 = iX1;
    spRegion->y0 = iY0;
    spRegion->y1 = iY1;
    spRegion->cellType = kButtonKind;
    spRegion->cellId = iId;
    regions.push_back(std::move(spRegion));
}

void QuantityChooserWindow::Increase(int iStep) {
    // The last step is cut short: 95 + 10 with a maximum of 100 gives 100.
    m_iValue = std::min(m_iValue + iStep, m_iMaximum);
    redraw = true;
}

void QuantityChooserWindow::Decrease(int iStep) {
    m_iValue = std::max(m_iValue - iStep, m_iMinimum);
    redraw = true;
}

void QuantityChooserWindow::Reset() {
    m_kTitle.clear();
    m_iMinimum = 0;
    m_iMaximum = 0;
    // The value 1 lies outside the range 0..0 until SetRange supplies all three numbers.
    m_iValue = 1;
    redraw = true;
}

void QuantityChooserWindow::SetTitle(const char* pcText) {
    m_kTitle = pcText != nullptr ? pcText : "";
    redraw = true;
}

void QuantityChooserWindow::SetRange(int iMinimum, int iMaximum, int iValue) {
    m_iMinimum = iMinimum;
    m_iMaximum = iMaximum;
    // The value is stored as given; limits are applied by Increase and Decrease.
    m_iValue = iValue;
    redraw = true;
}

void QuantityChooserWindow::Draw() {
    if (redraw && picture && source) {
        picture->ClearRect(0, 0, 0, 0);
        BlitWholeImage(*source, *picture, 0, 0);
        if (m_pkFont) {
            m_pkFont->DrawNarrow(kTitleX, kTitleY, kTextColour, m_kTitle.c_str(), picture);
            const std::string kValue = std::to_string(m_iValue);
            const ChooserButton& kDown = kChooserButtons[0];
            // The number starts at x 55, in the gap between the down button, which ends at 50, and
            // the up button at 83.
            m_pkFont->DrawNarrow(kDown.x + 20, kDown.y + 2, kTextColour, kValue.c_str(), picture);
        }
    }
    GridPanel::Draw();
}

void QuantityChooserWindow::SetOrigin(int32_t iX, int32_t iY) {
    for (std::size_t i = 0; i < kChooserButtons.size(); ++i)
        if (m_aspButtons[i]) m_aspButtons[i]->SetPosition(iX + kChooserButtons[i].x, iY + kChooserButtons[i].y);
    GridPanel::SetOrigin(iX, iY);
}

void QuantityChooserWindow::DrawOverlay(UIOverlay* pkOverlay) {
    for (const std::unique_ptr<TexturedRectImage>& spButton : m_aspButtons)
        if (spButton) spButton->Draw(pkOverlay);
}
