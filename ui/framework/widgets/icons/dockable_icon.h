#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class DockHost;
class Icon;
class WidgetFactory;
struct IconTemplate;

// A quick slot inside a window showing one entry of the shared slot table:
// a press activates it, a right press reports it, a dragged entry dropped on
// it replaces what it holds, shift presses pick it up or clear it. A running
// cooldown dims it.
class DockableIcon : public UIControl {
public:
    static constexpr int kWindowDropSlot = 3001;
    static constexpr int kReportEvent = 289;
    static constexpr float kCooldownBrightness = 0.8f;

    DockableIcon(UIPoint kPosition, const IconTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                 int iClickEvent, UIWindowBase* pkWindow);
    ~DockableIcon() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void OnShiftLeftButtonDown(UIPoint kPoint) override;
    void OnShiftRightButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    int GetControlType() const override { return CONTROL_TYPE_DOCKABLE_ICON; }

    // Called by the slot table when it gives this slot an entry.
    void SetEntry(int iIconId, int iEntry, const char* pcLabel, int iColorIndex);
    // Gives the entry back to the table and empties the slot.
    void Clear();
    int GetWindowIndex() const;

    int GetEntry() const { return m_iEntry; }
    int GetIconId() const { return m_iIconId; }
    Icon* GetIcon() const { return m_spIcon.get(); }
    bool pickUpOnPress = false;
    bool removable = true;
    int specialSlotKind = -1;
    int specialSlotValue = -1;

private:
    bool IsRefusedKind(int iKind) const;
    UIPoint ScreenPoint(UIPoint kPoint) const;
    void PickUp(UIPoint kPoint);

    std::unique_ptr<Icon> m_spIcon;
    int m_iEntry = -1;
    int m_iIconId = -1;
    int m_iLastTimer = 0;
    bool m_bPressed = false;
};
