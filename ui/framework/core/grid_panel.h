#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"

class ScreenImage;
class UIImageElement;
class UIOverlay;
class UITexture;

// A rectangle of a code-built window that answers the mouse; both edges
// belong to it. Coordinates are relative to the panel's origin.
struct HotRegion {
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
    // 0 no region; 3003 a button; 3000 to 3009 kinds of the windows.
    int32_t cellType = 0;
    // With cell type 3003: 1036 the move handle, 1037 the close button.
    int32_t cellId = 0;
    int32_t reserved = 0;
    int32_t extra = 0;
};

// What a window has selected or produced: kind, index (-1 none) and value.
struct SelectionRecord {
    int32_t kind = 0;
    int32_t index = -1;
    int32_t value = 0;
};

// One piece of the picture, a power of two wide and high, at most 128.
struct GridCell {
    GridCell(int32_t iX, int32_t iY, uint32_t uiWidth, uint32_t uiHeight, int iPixelMode);
    ~GridCell();

    ObjectRef<UITexture> texture;
    ObjectRef<UIImageElement> image;
    ObjectRef<ScreenImage> screenImage;
    int32_t x;
    int32_t y;
};

// The base of the windows built in code: a picture composed on the
// processor, cut into cell textures, with hot regions and a selection.
class GridPanel {
public:
    // Pixel modes: the picture's layout.
    enum PixelMode : int32_t { PIXEL_PALETTIZED = 0, PIXEL_RGBA = 1, PIXEL_RGB = 2 };
    static constexpr uint32_t kLargestCell = 128;

    GridPanel(UIImageElement* pkSource, int32_t iSelectionKind);
    virtual ~GridPanel();
    GridPanel(const GridPanel&) = delete;
    GridPanel& operator=(const GridPanel&) = delete;

    // Copies the picture into the cells when the redraw mark is set, then
    // clears the mark. Only cells whose pixels differ from the picture are
    // copied and handed to the renderer again.
    virtual void Draw();
    virtual void Refresh() {}
    // Windows empty what they show here.
    virtual void ClearContents() {}
    virtual void SetOrigin(int32_t iX, int32_t iY);
    virtual void GetPosition(int32_t& iX, int32_t& iY) const;
    virtual void ResetPosition();
    // The first region, in the order appended, that holds the point.
    virtual HotRegion* HitTestCell(int32_t iX, int32_t iY);
    virtual void SetAlphaPercent(int32_t iPercent);
    virtual void DrawOverlay(UIOverlay*) {}
    // A left press at a screen point on a panel without hot-region hooks;
    // true when the panel took it.
    virtual bool OnPress(int32_t, int32_t) { return false; }

    void Render(UIOverlay* pkOverlay);
    // Both far edges count as inside.
    bool ContainsPoint(int32_t iX, int32_t iY) const;

    // The sizes a side is cut into: powers of two from 128 down.
    static std::vector<uint32_t> CutSide(uint32_t uiLength);

    int32_t width = 0;
    int32_t height = 0;
    bool redraw = true;
    int32_t pixelMode = PIXEL_PALETTIZED;
    SelectionRecord selection;
    int32_t alphaPercent = 100;
    ObjectRef<UIImageElement> source;
    ObjectRef<UIImageElement> picture;
    int32_t originX = 0;
    int32_t originY = 0;
    std::vector<std::unique_ptr<HotRegion>> regions;
    // A diagnostic switch: non-zero frames every region in the picture.
    int32_t outlineRegions = 0;

    uint32_t GetColumns() const { return m_uiColumns; }
    uint32_t GetRows() const { return m_uiRows; }
    GridCell& CellAt(uint32_t uiRow, uint32_t uiColumn) { return *m_kCells[uiRow * m_uiColumns + uiColumn]; }
    // Bytes of cell pixels handed to the renderer since construction.
    uint64_t GetUploadedBytes() const { return m_uiUploadedBytes; }

private:
    void OutlineRegions();
    // Copies the cell's piece of the picture when it differs; true when it did.
    bool CopyChangedCell(GridCell& kCell);
    // Has the renderer take the cell's pixels again.
    void UploadCell(GridCell& kCell);

    std::vector<std::unique_ptr<GridCell>> m_kCells;
    uint32_t m_uiColumns = 0;
    uint32_t m_uiRows = 0;
    int32_t m_iFirstX = 0;
    int32_t m_iFirstY = 0;
    bool m_bFirstPositionSet = false;
    uint64_t m_uiUploadedBytes = 0;
};
