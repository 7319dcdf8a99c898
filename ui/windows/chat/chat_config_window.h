#pragma once

#include <array>
#include <cstdint>

#include "ui/framework/factory/ui_window.h"

class CheckBox;
class UIControl;

// The chat configuration window (template "chat_config"): for the
// configuration tab which chat kinds it shows, their colours and its default
// output channel ("Chat Channels"), or for the system pane which system
// kinds it shows and their colours ("System Channels"). Nothing is stored
// until apply.
class ChatConfigWindow : public UIWindow {
public:
    enum ControlId : int {
        kFirstRowBox = 1000,
        kApply = 2000,
        kClose = 2001,
        kRowHighlight = 2003,
        kPreviousOutput = 2005,
        kNextOutput = 2006,
        kPreviousColour = 2009,
        kNextColour = 2010,
        kFirstRowArea = 3000,
        kLastRowArea = 3998,
    };
    enum Mode : std::uint8_t {
        kSystemChannels = 0,
        kChatChannels = 1,
    };
    static constexpr int kRows = 16;
    static constexpr int kPaletteColours = 26;
    static constexpr int kOutputs = 8;
    // The channels a tab can send to, as message kinds (channel + 1).
    static constexpr std::array<int, kOutputs> kOutputKinds = {1, 3, 4, 5, 8, 10, 11, 12};

    ChatConfigWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void FillChatChannelConfig();
    void FillSystemChannelConfig();
    void OnControlClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;

    Mode GetMode() const { return m_eMode; }
    int GetSelectedRow() const { return m_iSelectedRow; }
    int GetOutputIndex() const { return m_iOutputIndex; }
    int GetRowColour(int iRow) const { return m_aiRowColours[static_cast<size_t>(iRow)]; }

private:
    // The mode's row colours from the interface data.
    void ReadRowColours();
    bool RowSelectable(int iRow) const;
    void SelectRow(int iRow);
    void StepColour(int iStep);
    void StepOutput(int iStep);
    void ShowOutputName();
    void Apply();
    void Close();
    void SetRowLabel(int iRow, const char* pcText);

    std::array<int, kRows> m_aiRowColours{};
    int m_iOutputIndex = 0;
    std::array<CheckBox*, kRows> m_apkRowBoxes{};
    UIControl* m_pkRowHighlight = nullptr;
    UIControl* m_apkOutputButtons[2] = {};
    Mode m_eMode = kChatChannels;
    int m_iSelectedRow = 0;
};
