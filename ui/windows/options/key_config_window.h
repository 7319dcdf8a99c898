#pragma once

#include <array>
#include <cstdint>

#include "game/play/input/key_bindings.h"
#include "ui/framework/factory/ui_window.h"

class ListModel;

// The in-game key configuration (template "key_config"): the actions in a
// two-column list under category headers, three default layouts of
// keyboard.dat, the Ctrl and Alt modifier options, OK, Cancel and Clear.
// Edits go to a staging copy that only OK makes live and saves; every
// showing of the window reloads it from the live bindings.
class KeyConfigWindow : public UIWindow {
public:
    enum ControlId : int {
        kList = 1000,
        kCtrlOption = 1010,
        kAltOption = 1011,
    };
    enum Event : int {
        kOkEvent = 382,
        kCancelEvent = 383,
        kClearEvent = 384,
        kFpsLayoutEvent = 385,
        kRpgLayoutEvent = 386,
        kMmoLayoutEvent = 387,
    };

    KeyConfigWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void HandleMouseWheel(UIPoint kPoint, int iTurns) override;
    void OnControlClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;

    // A click event of the window's buttons (382..387).
    void HandleButton(int iEvent);
    // A click on a list row: an action row starts recording its key.
    void ClickRow(int iRow);
    void ToggleCtrlOption();
    void ToggleAltOption();
    // The key pressed while recording, for a row of the list.
    void AssignKeyToRow(int iRow, int iKey, int iFlags);

    const KeyBinding& GetStaged(int iAction) const { return m_akStaged[static_cast<size_t>(iAction)]; }
    int GetSelectedRow() const { return m_iSelectedRow; }
    bool IsRecording() const { return m_bRecording; }
    bool UsesMmo() const { return m_bMmo; }

private:
    void Open();
    void LoadLayout(const char* pcSection);
    void RefreshList();
    void ShowOptions();
    void Close();
    ListModel* List() const;
    void ClearListSelection();

    KeyBindingTable m_akStaged{};
    int m_iSelectedRow = -1;
    bool m_bRecording = false;
    bool m_bMmo = false;
    std::uint8_t m_uiOpenedCtrl = 0;
    std::uint8_t m_uiOpenedAlt = 0;
};

// The window that waits for a key, if the interface has one; the input
// code's capture calls it through the manager hooks.
void KeyConfigAssignKey(int iRow, int iKey, int iFlags);
// A key the input code captured, for the row the window records.
void KeyConfigCapturedKey(int iKey, int iFlags);
