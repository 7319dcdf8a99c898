/*
 * Implements two picture controls on top of ScreenImage quads. ImageArea shows one rectangle of a
 * texture found by its template's name, and StaticFileImage copies a canvas into tiles, each with
 * its own texture and quad. Both build their quads once in the constructor; later changes of
 * origin or position only rewrite the quads' screen rectangles through Place. When the texture or
 * the canvas pixels are absent no quad exists, and the drawing, fading and moving calls do
 * nothing.
 */
#include "ui/framework/widgets/image_area.h"

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/power_of_two_cut.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/widget_factory.h"


// The template is kept by reference and read again in Refresh, so it must outlive the control.
ImageArea::ImageArea(UIPoint kPosition, const ImageAreaTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                     uint32_t uiAlignment)
    : UIControl(kPosition, iControlId, kTemplate.size.x, kTemplate.size.y, uiAlignment, nullptr),
      m_spTexture(kFactory.Templates().FindTexture(kTemplate.textureName.c_str())),
      m_kTemplate(kTemplate)
{
    if (!m_spTexture)
        return;
    // The screen rectangle is top, left, bottom, right. It starts from the position alone, and the
    // screen origin is added once ApplyScreenOrigin runs.
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + GetHeight(), kPosition.x + GetWidth()},
                                StateTextureRect(m_spTexture, kTemplate.topLeft, UIPoint{GetWidth(), GetHeight()}),
                                m_spTexture.Get());
}

ImageArea::~ImageArea() = default;

void ImageArea::Draw(UIOverlay* pkOverlay)
{
    if (m_spImage)
        m_spImage->Draw(pkOverlay);
}

void ImageArea::Refresh()
{
    // Only the texture rectangle is renewed here, from the same top left corner with the current
    // size. The quad's screen rectangle keeps its old size until Place runs again.
    if (m_spImage)
        m_spImage->GetQuad()->SetQuadTextureRect(
            0, StateTextureRect(m_spTexture, m_kTemplate.topLeft, UIPoint{GetWidth(), GetHeight()}));
}

void ImageArea::ApplyAlpha(float fAlpha)
{
    if (m_spImage)
        m_spImage->SetAlpha(fAlpha);
}

// Takes origin and position separately so that each caller can pass its new value together with
// the stored other one.
void ImageArea::Place(UIPoint kOrigin, UIPoint kPosition)
{
    if (!m_spImage)
        return;
    const UIPoint kTopLeft = kOrigin + kPosition;
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
}

void ImageArea::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin, GetPosition()); }

void ImageArea::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin(), kPosition); }

void ImageArea::SetRotation(float fAngle)
{
    if (m_spImage)
        m_spImage->GetQuad()->SetRotation(fAngle);
}

void ImageArea::SetRotationCenter(UIPoint kCenter)
{
    if (m_spImage)
        m_spImage->GetQuad()->SetRotationCenter(kCenter.x, kCenter.y);
}

// A null canvas gives a control of size 0 by 0 without tiles.
StaticFileImage::StaticFileImage(UIPoint kPosition, int iControlId, UIImageElement* pkCanvas)
    : UIControl(kPosition, iControlId, pkCanvas ? static_cast<int>(pkCanvas->GetWidth()) : 0,
                pkCanvas ? static_cast<int>(pkCanvas->GetHeight()) : 0, 0, nullptr),
      m_spCanvas(pkCanvas)
{
    if (!pkCanvas || !pkCanvas->GetPixels())
        return;
    const std::vector<uint32_t> kColumns = CutIntoPowersOfTwo(pkCanvas->GetWidth(), kLargestTile);
    const std::vector<uint32_t> kRows = CutIntoPowersOfTwo(pkCanvas->GetHeight(), kLargestTile);
    m_iColumns = static_cast<int>(kColumns.size());
    m_iRows = static_cast<int>(kRows.size());
    const int iKind = pkCanvas->GetPixels()->GetPixelLayout().GetKind();
    int y = 0;
    // Tiles are stored row by row, so with 3 columns the tile at index 4 is row 1, column 1.
    for (uint32_t uiHeight : kRows) {
        int x = 0;
        for (uint32_t uiWidth : kColumns) {
            Tile kTile;
            kTile.image = new UIImageElement(iKind, uiWidth, uiHeight);
            // The tile has the pixel kind of the canvas, so a kind that uses a palette needs the
            // same palette for its colours to come out right.
            UIImageElement::CopyPalette(*pkCanvas, *kTile.image);
            // Copies the canvas part that starts at x, y to the top left corner of the tile.
            BlitPixelData(*pkCanvas, *kTile.image, 0, 0, x, y, x + static_cast<int>(uiWidth),
                          y + static_cast<int>(uiHeight), false);
            kTile.texture = UITexture::CreateFromPixels(kTile.image->GetPixels());
            // Kept relative to the control, so Place only has to add the new corner. With column
            // widths 256 and 32, the second tile has left 256 and right 288.
            kTile.rect = UIRect{y, x, y + static_cast<int>(uiHeight), x + static_cast<int>(uiWidth)};
            // The texture rectangle runs from 0 to 1 because each tile fills its whole texture.
            kTile.screenImage = new ScreenImage(UIScreenRect{kPosition.y + y, kPosition.x + x,
                                                             kPosition.y + kTile.rect.bottom, kPosition.x + kTile.rect.right},
                                                UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, kTile.texture.Get());
            m_kTiles.push_back(std::move(kTile));
            x += static_cast<int>(uiWidth);
        }
        // Moves down by the height of the finished row; x starts again at 0 for the next one.
        y += static_cast<int>(uiHeight);
    }
}

StaticFileImage::~StaticFileImage() = default;

void StaticFileImage::Draw(UIOverlay* pkOverlay)
{
    for (const Tile& kTile : m_kTiles)
        kTile.screenImage->Draw(pkOverlay);
}

void StaticFileImage::ApplyAlpha(float fAlpha)
{
    for (const Tile& kTile : m_kTiles)
        kTile.screenImage->SetAlpha(fAlpha);
}

void StaticFileImage::Place(UIPoint kTopLeft)
{
    for (const Tile& kTile : m_kTiles)
        kTile.screenImage->GetQuad()->SetQuadRect(
            0, UIScreenRect{kTopLeft.y + kTile.rect.top, kTopLeft.x + kTile.rect.left, kTopLeft.y + kTile.rect.bottom,
                            kTopLeft.x + kTile.rect.right});
}

void StaticFileImage::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition()); }

void StaticFileImage::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition); }
