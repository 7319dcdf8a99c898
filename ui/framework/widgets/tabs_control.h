#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Button;
class FullResizeImage;
class WidgetFactory;
struct ButtonTemplate;
struct TabsTemplate;

// A row of up to eight tab buttons over a framed area: selecting a tab
// presses its button, shows and enables the window's controls of that tab
// and hides and disables those of the others.
class TabsControl : public UIControl {
public:
    static constexpr int kMaxTabs = 8;
    static constexpr int kTabButtonId = 101;
    static constexpr int kFrameId = 100;

    TabsControl(WidgetFactory& kFactory, UIPoint kPosition, int iControlId, int iWidth, int iHeight,
                uint32_t uiAlignment, const std::map<int, std::string>& kTabNames,
                const std::multimap<int, int>& kTabControls, const TabsTemplate& kTemplate);
    ~TabsControl() override;

    // Nothing for an index outside 0 to 7 or without a button.
    void SelectTab(int iIndex);
    void SetTabEnabled(int iIndex, bool bEnabled);

    void Draw(UIOverlay* pkOverlay) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_TABS; }

    int GetSelectedTab() const { return m_iSelected; }
    Button* GetTabButton(int iIndex) const;
    FullResizeImage* GetFrame() const { return m_spFrame.get(); }

private:
    bool HasTab(int iIndex) const { return iIndex >= 0 && iIndex < kMaxTabs && m_aspButtons[iIndex]; }
    int TabStep() const;
    void ApplyTabControls();
    void ShowTabControls(int iIndex, bool bShow);
    template <class Visit>
    void ForEachPart(Visit&& kVisit);

    const TabsTemplate& m_kTemplate;
    const ButtonTemplate* m_pkButtonTemplate;
    std::unique_ptr<FullResizeImage> m_spFrame;
    std::unique_ptr<Button> m_aspButtons[kMaxTabs];
    std::multimap<int, int> m_kTabControls;
    int m_iSelected = 0;
    int m_iLastTab = 0;
};
