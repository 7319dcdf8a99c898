#include "ui/framework/core/grid_panel.h"

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/power_of_two_cut.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

int LayoutOfMode(int iPixelMode)
{
    switch (iPixelMode) {
    case GridPanel::PIXEL_PALETTIZED:
        return NiPixelLayout::LAYOUT_PAL;
    case GridPanel::PIXEL_RGBA:
        return NiPixelLayout::LAYOUT_RGBA;
    default:
        return NiPixelLayout::LAYOUT_RGB;
    }
}

}  // namespace

GridCell::GridCell(int32_t iX, int32_t iY, uint32_t uiWidth, uint32_t uiHeight, int iPixelMode)
    : image(new UIImageElement(LayoutOfMode(iPixelMode), uiWidth, uiHeight)),
      x(iX),
      y(iY)
{
    texture = UITexture::CreateFromPixels(image->GetPixels());
    const UIScreenRect kRect{iY, iX, iY + static_cast<int32_t>(uiHeight), iX + static_cast<int32_t>(uiWidth)};
    screenImage = new ScreenImage(kRect, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, texture.Get());
}

GridCell::~GridCell()
{
    texture = nullptr;
    image = nullptr;
    screenImage = nullptr;
}

std::vector<uint32_t> GridPanel::CutSide(uint32_t uiLength) { return CutIntoPowersOfTwo(uiLength, kLargestCell); }

GridPanel::GridPanel(UIImageElement* pkSource, int32_t iSelectionKind) : source(pkSource)
{
    selection = SelectionRecord{iSelectionKind, -1, 0};
    if (!pkSource || !pkSource->GetPixels())
        return;
    width = static_cast<int32_t>(pkSource->GetWidth());
    height = static_cast<int32_t>(pkSource->GetHeight());
    switch (pkSource->GetPixels()->GetPixelLayout().GetKind()) {
    case NiPixelLayout::LAYOUT_PAL:
        pixelMode = PIXEL_PALETTIZED;
        break;
    case NiPixelLayout::LAYOUT_RGBA:
        pixelMode = PIXEL_RGBA;
        break;
    default:
        pixelMode = PIXEL_RGB;
        break;
    }
    picture = new UIImageElement(LayoutOfMode(pixelMode), width, height);
    if (pixelMode == PIXEL_PALETTIZED)
        UIImageElement::CopyPalette(*source, *picture);

    const std::vector<uint32_t> kColumns = CutSide(static_cast<uint32_t>(width));
    const std::vector<uint32_t> kRows = CutSide(static_cast<uint32_t>(height));
    m_uiColumns = static_cast<uint32_t>(kColumns.size());
    m_uiRows = static_cast<uint32_t>(kRows.size());
    m_kCells.reserve(kColumns.size() * kRows.size());
    int32_t iY = 0;
    for (uint32_t uiRowHeight : kRows) {
        int32_t iX = 0;
        for (uint32_t uiColumnWidth : kColumns) {
            auto spCell = std::make_unique<GridCell>(iX, iY, uiColumnWidth, uiRowHeight, pixelMode);
            if (pixelMode == PIXEL_PALETTIZED)
                UIImageElement::CopyPalette(*source, *spCell->image);
            m_kCells.push_back(std::move(spCell));
            iX += static_cast<int32_t>(uiColumnWidth);
        }
        iY += static_cast<int32_t>(uiRowHeight);
    }
    BlitPixelData(*source, *picture, 0, 0, 0, 0, width, height, false);
    GridPanel::Draw();
}

GridPanel::~GridPanel()
{
    m_kCells.clear();
    picture = nullptr;
    source = nullptr;
    regions.clear();
}

void GridPanel::Draw()
{
    if (redraw && picture) {
        for (const auto& spCell : m_kCells) {
            BlitPixelData(*picture, *spCell->image, 0, 0, spCell->x, spCell->y, width, height, false);
            if (spCell->texture)
                spCell->texture->MarkPixelsChanged();
        }
    }
    redraw = false;
}

void GridPanel::SetOrigin(int32_t iX, int32_t iY)
{
    originX = iX;
    originY = iY;
    if (!m_bFirstPositionSet) {
        m_iFirstX = iX;
        m_iFirstY = iY;
        m_bFirstPositionSet = true;
    }
    int32_t iTop = iY;
    for (uint32_t uiRow = 0; uiRow < m_uiRows; ++uiRow) {
        int32_t iLeft = iX;
        for (uint32_t uiColumn = 0; uiColumn < m_uiColumns; ++uiColumn) {
            GridCell& kCell = CellAt(uiRow, uiColumn);
            const auto iW = static_cast<int32_t>(kCell.image->GetWidth());
            const auto iH = static_cast<int32_t>(kCell.image->GetHeight());
            kCell.screenImage->GetQuad()->SetQuadRect(0, UIScreenRect{iTop, iLeft, iTop + iH, iLeft + iW});
            iLeft += iW;
        }
        iTop += static_cast<int32_t>(CellAt(uiRow, 0).image->GetHeight());
    }
}

void GridPanel::GetPosition(int32_t& iX, int32_t& iY) const
{
    iX = originX;
    iY = originY;
}

void GridPanel::ResetPosition() { SetOrigin(m_iFirstX, m_iFirstY); }

HotRegion* GridPanel::HitTestCell(int32_t iX, int32_t iY)
{
    for (const auto& spRegion : regions) {
        const HotRegion& r = *spRegion;
        if (r.x0 + originX <= iX && iX <= r.x1 + originX && r.y0 + originY <= iY && iY <= r.y1 + originY)
            return spRegion.get();
    }
    return nullptr;
}

void GridPanel::SetAlphaPercent(int32_t iPercent)
{
    alphaPercent = iPercent;
    for (const auto& spCell : m_kCells)
        spCell->screenImage->SetAlphaPercent(iPercent);
}

void GridPanel::Render(UIOverlay* pkOverlay)
{
    for (const auto& spCell : m_kCells)
        spCell->screenImage->Draw(pkOverlay);
    DrawOverlay(pkOverlay);
}

bool GridPanel::ContainsPoint(int32_t iX, int32_t iY) const
{
    return originX <= iX && iX <= originX + width && originY <= iY && iY <= originY + height;
}
