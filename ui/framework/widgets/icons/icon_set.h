#pragma once

#include <memory>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Icon;
class InterfaceDataStore;
class WidgetFactory;
struct IconSetTemplate;

// A fixed grid of display-only icons, cell j bound to the data-store number
// named by the base name followed by j.
class IconSet : public UIControl {
public:
    IconSet(UIPoint kPosition, const IconSetTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
            uint32_t uiAlignment, const char* pcBaseName, int iRows, int iColumns, InterfaceDataStore* pkData);
    ~IconSet() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_ICON_SET; }

    int GetCount() const { return static_cast<int>(m_kIcons.size()); }
    // None when the icon template did not resolve.
    Icon* GetIcon(int iIndex) const { return m_kIcons[static_cast<size_t>(iIndex)].get(); }

private:
    void PlaceIcons(UIPoint kTopLeft);

    std::vector<std::unique_ptr<Icon>> m_kIcons;
};
