#pragma once

#include <cstdint>
#include <vector>

#include "ui/framework/core/grid_panel.h"

class InterfaceHost;
class UILayer;

// Cell types and ids every code-built window answers.
constexpr int32_t kCellTypeButton = 3003;
constexpr int32_t kCellIdMoveHandle = 1036;
constexpr int32_t kCellIdClose = 1037;

// A grid panel whose clickable parts are hot regions; presses on them become
// calls of hooks that the windows override. The move handle and the close
// button are handled here.
class HotRegionPanel : public GridPanel {
public:
    HotRegionPanel(UIImageElement* pkSource, int32_t iSelectionKind);
    ~HotRegionPanel() override;

    // The id comes before the type here and after it in the record.
    void AddRegion(int32_t iX0, int32_t iX1, int32_t iY0, int32_t iY1, int32_t iId, int32_t iType, int32_t iExtra);
    void ClearRegions();
    // A copy of the first region holding the point; a zero region if none.
    HotRegion HitTest(int32_t iX, int32_t iY) const;
    // The hit is kept as the last hit; it is the result when its type is set.
    HotRegion* HitTestCell(int32_t iX, int32_t iY) override;
    bool OnClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost);
    void OnShiftClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost);
    void OnShiftRightClick(int32_t iX, int32_t iY, UILayer& kLayer, InterfaceHost* pkHost);

    virtual void OnRegionClick(const HotRegion&, int32_t, int32_t, UILayer&, InterfaceHost*) {}
    virtual void OnRegionShiftClick(const HotRegion&, int32_t, int32_t, UILayer&, InterfaceHost*) {}
    virtual void OnRegionShiftRightClick(const HotRegion&, int32_t, int32_t, UILayer&, InterfaceHost*) {}
    virtual void OnClose() {}
    // The pointer's screen position, for a window that follows it while
    // shown.
    virtual void OnPointerMove(int32_t, int32_t) {}

    const std::vector<HotRegion>& GetRegions() const { return m_kRegions; }
    const HotRegion& GetLastHit() const { return m_kLastHit; }

private:
    std::vector<HotRegion> m_kRegions;
    HotRegion m_kLastHit;
};
