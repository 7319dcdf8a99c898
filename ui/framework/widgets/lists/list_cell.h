/*
 * Lets a row hold different kinds of drawable pieces behind one interface. A window hands each
 * piece to a CellPointerArray, which then owns it and forwards attach, detach, draw, alpha and
 * move calls to it. ListCellImage is the picture kind and keeps its own position and size.
 */
#pragma once

#include <memory>
#include <vector>

class TexturedRectImage;
class UIOverlay;
class UITexture;

// A piece that windows put into code-built list rows.
class ListCell {
public:
    virtual ~ListCell() = default;
    // Attach, Detach and Step do nothing by default, so a cell overrides them only when it needs
    // them.
    virtual void Attach() {}
    virtual void Detach() {}
    virtual void Draw(UIOverlay* pkOverlay) = 0;
    virtual void Step() {}
    virtual void SetAlphaPercent(int iPercent) = 0;
    virtual void Move(int iDx, int iDy) = 0;
};

// A state rectangle of a texture at a position.
class ListCellImage : public ListCell {
public:
    ListCellImage(UITexture* pkTexture, int iState, int iX, int iY, int iWidth, int iHeight);
    ~ListCellImage() override;

    void Draw(UIOverlay* pkOverlay) override;
    void SetAlphaPercent(int iPercent) override;
    void Move(int iDx, int iDy) override;

    int GetLeft() const { return m_iX; }
    // One past the last pixel: x 10 with width 16 gives 26. Without an image it equals GetLeft.
    int GetRight() const { return m_iX + GetWidth(); }
    int GetTop() const { return m_iY; }
    int GetBottom() const { return m_iY + GetHeight(); }
    // 0 without an image.
    int GetWidth() const { return m_spImage ? m_iWidth : 0; }
    int GetHeight() const { return m_spImage ? m_iHeight : 0; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }

private:
    std::unique_ptr<TexturedRectImage> m_spImage;
    int m_iX, m_iY, m_iWidth, m_iHeight;
    bool m_bVisible = true;
};

// The cells of a row, owned, with operations that reach every cell in order.
class CellPointerArray {
public:
    static constexpr size_t kRowReserve = 10;

    // The reserve only saves reallocations; more cells can still be added.
    explicit CellPointerArray(size_t uiReserve = kRowReserve) { m_kCells.reserve(uiReserve); }

    // The cell must not be null, because the calls that run over the row use it unchecked.
    void PushBack(std::unique_ptr<ListCell> spCell) { m_kCells.push_back(std::move(spCell)); }
    size_t Size() const { return m_kCells.size(); }
    ListCell* At(size_t uiIndex) const { return m_kCells[uiIndex].get(); }

    void AttachAll();
    void DetachAll();
    void DrawAll(UIOverlay* pkOverlay);
    void SetAlphaPercentAll(int iPercent);
    void MoveAll(int iDx, int iDy);

private:
    std::vector<std::unique_ptr<ListCell>> m_kCells;
};
