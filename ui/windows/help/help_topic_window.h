#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/core/hot_region_panel.h"
#include "ui/windows/help/button_pictures.h"

class FontWidthTable;

// The width of a text in a numbered font of the skin.
using FontMeasure = std::function<int(int font, const std::string& text)>;
// A FontMeasure over the skin's font table.
FontMeasure MeasureWithFonts(FontWidthTable& fonts);

// The help topic window (window id 94), drawn in code over the skin section
// "help": a title and one topic's lines, word-wrapped into paragraphs that
// scroll one at a time, with bracketed words drawn as links.
class HelpTopicWindow : public HotRegionPanel {
public:
    static constexpr int kWindowId = 94;
    static constexpr int kMaxLinks = 50;
    static constexpr int kLinkRegionType = 3007;
    static constexpr int kFirstButtonRegion = 1008;
    static constexpr int kSecondButtonRegion = 1026;
    static constexpr int kPlainStyle = 6;
    static constexpr int kLinkStyle = 0;

    // One text piece as drawn: position, style (or the font for the title)
    // and text.
    struct DrawnText {
        int x = 0;
        int y = 0;
        int style = 0;
        std::string text;
    };

    // `fontChoice` 1 picks font 1 (11-pixel lines, 23 visible), anything else
    // font 5 (10-pixel lines, 28 visible); `textTop` is the skin's
    // "HelpStart". `fonts` may be null (nothing is drawn into the picture),
    // and so may the button sheet (the buttons are left out).
    HelpTopicWindow(UIImageElement* source, FontWidthTable* fonts, FontMeasure measure, int fontChoice, int textTop,
                    UITexture* buttons = nullptr);

    void Clear();
    // Appends the lines as paragraphs and redraws once.
    void AddLines(const std::vector<std::string>& lines);
    void SetTitle(const std::string& text);
    void ScrollUp();
    void ScrollDown();
    // Loads a topic of the help file with its name as the title; a topic the
    // file lacks leaves the window as it is and gives false.
    bool ShowTopic(const std::string& topic);
    // Rebuilds the regions, the link table and the picture when changed.
    void Redraw();

    int GetFont() const { return m_font; }
    int GetVisibleLines() const { return m_visibleLines; }
    int GetParagraphCount() const { return static_cast<int>(m_paragraphs.size()); }
    int GetFirstShownParagraph() const { return m_firstShown; }
    int GetLinkCount() const { return m_linkCount; }
    const std::string& GetLinkText(int index) const { return m_links[static_cast<std::size_t>(index)]; }
    const std::vector<DrawnText>& GetDrawnTexts() const { return m_drawn; }
    const std::string& GetTitle() const { return m_title; }

    void SetOrigin(int32_t x, int32_t y) override;
    void DrawOverlay(UIOverlay* overlay) override;
    // Every click is recorded as the selection; a link also opens the topic
    // it names.
    void OnRegionClick(const HotRegion& region, int32_t x, int32_t y, UILayer& layer, InterfaceHost* host) override;

private:
    void DrawLine(int x, int y, const std::string& text);
    void DrawPiece(int x, int y, int style, const std::string& text);
    void AddButtonRegions();
    // Empties the text and the links without redrawing.
    void ForgetText();

    FontWidthTable* m_fonts;
    FontMeasure m_measure;
    ButtonPictures m_pictures;
    int m_font;
    int m_lineStep;
    int m_visibleLines;
    int m_textTop;
    std::string m_title;
    std::vector<std::vector<std::string>> m_paragraphs;
    int m_firstShown = 0;
    std::array<std::string, kMaxLinks> m_links;
    int m_linkCount = 0;
    bool m_insideLink = false;
    bool m_changed = true;
    std::vector<DrawnText> m_drawn;
};
