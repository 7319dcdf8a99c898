/*
 * Shows a picture as a grid of textured cells whose sides come from cutting its width and height
 * into powers of two. The constructor copies the source into a working picture, and from there
 * into the cells. Later changes go into that picture with the redraw flag set; Draw then compares
 * each cell with its part and uploads those that differ. Render only draws the cells' screen
 * images, so Draw has to run first for changed pixels to show.
 */
#include "ui/framework/core/grid_panel.h"

#include <algorithm>
#include <cstring>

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
    // The order is top, left, bottom, right: a cell 64 wide and 32 high at x 128, y 0 gives {0,
    // 128, 32, 192}.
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
    // Without source pixels no picture or cells are made; Draw tests the picture for this case,
    // and the loops over the cells find nothing to do.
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
    // Palettized pixels are copied between images as raw indices, so the picture and every cell
    // need the source's palette for an index to mean the same colour. It is copied only here and
    // below, at construction.
    if (pixelMode == PIXEL_PALETTIZED)
        UIImageElement::CopyPalette(*source, *picture);

    const std::vector<uint32_t> kColumns = CutSide(static_cast<uint32_t>(width));
    const std::vector<uint32_t> kRows = CutSide(static_cast<uint32_t>(height));
    m_uiColumns = static_cast<uint32_t>(kColumns.size());
    m_uiRows = static_cast<uint32_t>(kRows.size());
    m_kCells.reserve(kColumns.size() * kRows.size());
    // Cells are laid out row by row, each starting where the one before ended: columns of 256 and
    // 64 start at x 0 and 256.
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
    // The first upload covers every cell, whatever the new cells held.
    for (const auto& spCell : m_kCells) {
        CopyChangedCell(*spCell);
        UploadCell(*spCell);
    }
    redraw = false;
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
        // The outlines are written into the picture itself, so they must come before the
        // comparison to reach the cells, and they stay there until something paints over them.
        if (outlineRegions)
            OutlineRegions();
        for (const auto& spCell : m_kCells) {
            if (CopyChangedCell(*spCell))
                UploadCell(*spCell);
        }
    }
    redraw = false;
}

// Compares and copies one row at a time, because a cell's row is only a slice of the picture's
// row. The cell must lie inside the picture, as no bounds are checked here. The result tells Draw
// whether an upload is needed.
bool GridPanel::CopyChangedCell(GridCell& kCell)
{
    NiPixelData* pkCellPixels = kCell.image->GetPixels();
    const uint32_t uiBytesPerPixel = pkCellPixels->GetBytesPerPixel();
    const size_t uiRowBytes = size_t{kCell.image->GetWidth()} * uiBytesPerPixel;
    const uint32_t uiRows = kCell.image->GetHeight();
    bool bChanged = false;
    for (uint32_t uiRow = 0; uiRow < uiRows; ++uiRow) {
        const uint8_t* pucFrom = picture->PixelAt(static_cast<uint32_t>(kCell.x), static_cast<uint32_t>(kCell.y) + uiRow);
        uint8_t* pucTo = kCell.image->PixelAt(0, uiRow);
        if (std::memcmp(pucFrom, pucTo, uiRowBytes) != 0) {
            std::memcpy(pucTo, pucFrom, uiRowBytes);
            bChanged = true;
        }
    }
    return bChanged;
}

void GridPanel::UploadCell(GridCell& kCell)
{
    // The texture was created from these same pixels, so it is only told that they changed; no new
    // texture is made.
    if (kCell.texture)
        kCell.texture->MarkPixelsChanged();
    m_uiUploadedBytes += kCell.image->GetPixels()->GetSizeInBytes(0);
}

void GridPanel::OutlineRegions()
{
    NiPixelData* pkPixels = picture->GetPixels();
    const int32_t iBytes = static_cast<int32_t>(pkPixels->GetBytesPerPixel());
    const auto kSetPixel = [&](int32_t iX, int32_t iY) {
        // Sets every byte of the pixel: white in RGB, opaque white in RGBA, and index 255 in a
        // palettized picture, whatever colour its palette holds there.
        std::memset(picture->PixelAt(static_cast<uint32_t>(iX), static_cast<uint32_t>(iY)), 0xFF,
                    static_cast<size_t>(iBytes));
    };
    for (const auto& spRegion : regions) {
        // The frame starts one pixel before the region and is clipped to the picture: x0 10 and x1
        // 20 give columns 9 to 20 when the picture is wide enough.
        const int32_t iX0 = std::max(spRegion->x0 - 1, 0);
        const int32_t iY0 = std::max(spRegion->y0 - 1, 0);
        const int32_t iX1 = std::min(iX0 + spRegion->x1 - spRegion->x0 + 2, width) - 1;
        const int32_t iY1 = std::min(iY0 + spRegion->y1 - spRegion->y0 + 2, height) - 1;
        // A region starting past the right or bottom edge must be skipped, since the loops below
        // would still write its first column or row outside the picture.
        if (iX0 >= width || iY0 >= height || iX1 < iX0 || iY1 < iY0)
            continue;
        for (int32_t iX = iX0; iX <= iX1; ++iX) {
            kSetPixel(iX, iY0);
            kSetPixel(iX, iY1);
        }
        for (int32_t iY = iY0; iY <= iY1; ++iY) {
            kSetPixel(iX0, iY);
            kSetPixel(iX1, iY);
        }
    }
}

void GridPanel::SetOrigin(int32_t iX, int32_t iY)
{
    originX = iX;
    originY = iY;
    // Only the first call sets the place ResetPosition returns to; later moves leave it alone.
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
        // Cells of one row share their height, so the first one gives the step to the next row.
        iTop += static_cast<int32_t>(CellAt(uiRow, 0).image->GetHeight());
    }
}

void GridPanel::GetPosition(int32_t& iX, int32_t& iY) const
{
    iX = originX;
    iY = originY;
}

// Goes through SetOrigin so that the cells' quads move along with the stored origin.
void GridPanel::ResetPosition() { SetOrigin(m_iFirstX, m_iFirstY); }

// Regions are kept relative to the panel, and both ends count: with origin 100, a region from 10
// to 20 is hit from 110 to 120. Where regions overlap, the first in the list wins.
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
    // Called after the cells, so that whatever it draws follows the picture.
    DrawOverlay(pkOverlay);
}

bool GridPanel::ContainsPoint(int32_t iX, int32_t iY) const
{
    return originX <= iX && iX <= originX + width && originY <= iY && iY <= originY + height;
}
