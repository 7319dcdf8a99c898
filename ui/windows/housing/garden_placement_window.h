#pragma once

#include <array>
#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/draw/ui_image_element.h"

class PixelFont;

// The garden of the current house as an 18 x 18 grid (the 16 x 16 garden
// points in rows and columns 1-16): a garden item dragged from the inventory
// is placed with its footprint turned in 90-degree steps (house command 4),
// a placed item is removed by a click (house command 13).
class GardenPlacementWindow : public HotRegionPanel {
public:
    static constexpr int32_t kGridSize = 18;
    static constexpr int32_t kPoints = 256;
    static constexpr int32_t kEntries = 30;
    static constexpr int32_t kGridRegionId = 100;
    static constexpr int32_t kGridRegionType = 3007;
    static constexpr int32_t kGardenItemType = 49;

    // Cell states; footprint marks while placing.
    enum CellState : int32_t {
        kNoPoint = 0,
        kFreePoint = 1,
        kCovered = 2,
        kPlaceable = 0x400,
        kBlocked = 0x800,
    };

    struct Cell {
        int32_t state = kNoPoint;
        int32_t entry = -1;
    };

    struct Entry {
        int32_t point = -1;  // -1 for an empty entry
        int32_t width = 1;
        int32_t length = 1;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t orientation = 0;
        int32_t number = 0;
    };

    // The drag the interface manager reports while the window is shown.
    struct Drag {
        bool active = false;
        int32_t itemType = 0;
        int32_t itemSlot = -1;
        int32_t values[4] = {};  // footprint length, width, offset x, offset y
        float* iconAlpha = nullptr;
    };

    struct Placement {
        int32_t orientation = 0;
        int32_t itemSlot = -1;
        int32_t point = 0;
    };

    // Seconds of the clock the removal click is timed by.
    using Clock = double (*)();

    // The pictures of the cell states: the skin's interface images 50-55.
    static constexpr int32_t kFirstCellImage = 50;
    using CellImages = std::array<ObjectRef<UIImageElement>, 6>;

    GardenPlacementWindow(UIImageElement* pkSkin, PixelFont* pkFont, Clock pfnClock);

    void SetCellImages(const CellImages& kImages) { m_kCellImages = kImages; }

    void SetGardenPointStates(const int32_t (&aiStates)[kPoints]);
    void SetGardenEntries(const Entry (&akEntries)[kEntries]);
    Placement GetGardenPlacement() const;
    // The clicked entry's garden point, -1 after reading it.
    int32_t TakeClickedEntry();

    // The per-frame refresh before the panel draws: follows the drag.
    void Track(bool bShown, const Drag& kDrag);
    // Every frame: follows the drag the house window links report, ends it
    // once a placement was accepted, then draws.
    void Draw() override;
    void OnPointerMove(int32_t iX, int32_t iY) override;
    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    void OnRegionShiftRightClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                                 InterfaceHost* pkHost) override;

    // The cursor cell of a screen point (-1 and 18 lie outside).
    void CursorCell(int32_t iMouseX, int32_t iMouseY, int32_t& iColumn, int32_t& iRow) const;
    const Cell& CellAt(int32_t iRow, int32_t iColumn) const { return m_akGrid[iRow * kGridSize + iColumn]; }
    bool IsPlacing() const { return m_bPlacing; }
    bool IsRemovalArmed() const { return m_bRemovalArmed; }
    int32_t GetRotation() const { return m_iRotation; }
    // Set when a placement was accepted; the manager then ends the drag.
    bool TakeDragEnd();
    void GetFootprint(int32_t& iLength, int32_t& iWidth, int32_t& iOffsetX, int32_t& iOffsetY) const;

    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;

private:
    void ClearMarks();
    void MarkPlacement();
    bool AnyBlocked() const;
    // The skin, the texts and each cell's picture by its state.
    void DrawContent();

    PixelFont* m_pkFont;
    CellImages m_kCellImages;
    Cell m_akGrid[kGridSize * kGridSize];
    Entry m_akEntries[kEntries];
    Clock m_pfnClock;
    int32_t m_iLength = 1;
    int32_t m_iWidth = 1;
    int32_t m_iOffsetX = 0;
    int32_t m_iOffsetY = 0;
    bool m_bPlacing = false;
    bool m_bRefresh = false;
    bool m_bDragEnd = false;
    int32_t m_iColumn = -1;
    int32_t m_iRow = -1;
    int32_t m_iClickedEntry = -1;
    int32_t m_iRotation = 0;
    int32_t m_iItemSlot = -1;
    bool m_bRemovalArmed = false;
    double m_dLastRemoval = 0.0;
};
