#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/framework/core/hot_region_panel.h"
#include "ui/windows/help/button_pictures.h"
#include "ui/windows/help/help_text_layout.h"
#include "ui/windows/help/help_topic_window.h"

// The message dialog (window id 38), drawn in code: seven lines of text over
// either one button (mode 0: 1027) or two (mode 1: 1008 accept, 1026
// decline).
class MessageDialogWindow : public HotRegionPanel {
public:
    static constexpr int kWindowId = 38;
    static constexpr int kTextFont = 8;
    enum Mode : int { kOneButton = 0, kTwoButtons = 1 };

    struct ButtonPlace {
        int region = 0;
        int x = 0;
        int y = 0;
    };

    // The button sheet draws the buttons; without it they are left out.
    MessageDialogWindow(UIImageElement* source, FontWidthTable* fonts, FontMeasure measure,
                        UITexture* buttons = nullptr);

    void SetText(int id, const std::string& text, bool wrap);
    void SetMode(int mode);
    // Draws the lines into the picture when changed.
    void Redraw();

    int GetDialogId() const { return m_id; }
    int GetMode() const { return m_mode; }
    const DialogLines& GetLines() const { return m_lines; }
    // Where the last redraw put the non-empty lines.
    const std::vector<DialogLinePlace>& GetPlaces() const { return m_places; }
    // The buttons shown in the current mode.
    std::span<const ButtonPlace> ShownButtons() const;

    void SetOrigin(int32_t x, int32_t y) override;
    void DrawOverlay(UIOverlay* overlay) override;
    void OnRegionClick(const HotRegion& region, int32_t x, int32_t y, UILayer& layer, InterfaceHost* host) override;

private:
    void RebuildRegions();

    FontWidthTable* m_fonts;
    FontMeasure m_measure;
    int m_id = 0;
    DialogLines m_lines;
    int m_mode = kOneButton;
    bool m_changed = true;
    std::vector<DialogLinePlace> m_places;
    ButtonPictures m_pictures;
};
