/*
 * Draws and moves one textured rectangle, and passes row-wide calls on to each cell of an array.
 * The image may be null, so every use checks for it, while the position is tracked regardless.
 */
#include "ui/framework/widgets/lists/list_cell.h"

#include "ui/framework/draw/screen_image.h"

ListCellImage::ListCellImage(UITexture* pkTexture, int iState, int iX, int iY, int iWidth, int iHeight)
    : m_spImage(TexturedRectImage::Create(pkTexture, iWidth, iHeight, iState)),
      m_iX(iX),
      m_iY(iY),
      m_iWidth(iWidth),
      m_iHeight(iHeight)
{
    if (m_spImage)
        m_spImage->SetPosition(iX, iY);
}

// Defined here because deleting the image needs the full TexturedRectImage type, which the header
// only declares.
ListCellImage::~ListCellImage() = default;

void ListCellImage::Draw(UIOverlay* pkOverlay)
{
    if (m_bVisible && m_spImage)
        m_spImage->Draw(pkOverlay);
}

void ListCellImage::SetAlphaPercent(int iPercent)
{
    if (m_spImage && m_spImage->GetImage())
        m_spImage->GetImage()->SetAlphaPercent(iPercent);
}

void ListCellImage::Move(int iDx, int iDy)
{
    // The step is added to the stored position, since the image takes absolute ones: 10, 20 moved
    // by 5, -3 becomes 15, 17.
    m_iX += iDx;
    m_iY += iDy;
    if (m_spImage)
        m_spImage->SetPosition(m_iX, m_iY);
}

void CellPointerArray::AttachAll()
{
    for (auto& spCell : m_kCells)
        spCell->Attach();
}

void CellPointerArray::DetachAll()
{
    for (auto& spCell : m_kCells)
        spCell->Detach();
}

void CellPointerArray::DrawAll(UIOverlay* pkOverlay)
{
    for (auto& spCell : m_kCells)
        spCell->Draw(pkOverlay);
}

void CellPointerArray::SetAlphaPercentAll(int iPercent)
{
    for (auto& spCell : m_kCells)
        spCell->SetAlphaPercent(iPercent);
}

void CellPointerArray::MoveAll(int iDx, int iDy)
{
    for (auto& spCell : m_kCells)
        spCell->Move(iDx, iDy);
}
