/*
 * Shows one help topic as wrapped, scrollable text with clickable links. Changes to the text,
 * title or scroll position set m_changed and call Redraw, which paints the skin over the old
 * picture and then draws the title and the visible lines. Links get their numbers while they are
 * drawn, and the same number serves as the cell id of their click regions and as the index into
 * m_links. Regions and link texts are therefore rebuilt together, and a click finds its topic name
 * through that number.
 */
#include "ui/windows/help/help_topic_window.h"

#include <cstring>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/help/help_text_layout.h"
#include "ui/windows/help/panel_regions.h"

namespace {

constexpr int kWrapWidth = 360;
constexpr int kLinkFont = 5;
constexpr int kLinkHeight = 10;
constexpr int kTitleX = 12;
constexpr int kTitleY = 3;
constexpr int kTextX = 10;
constexpr int kFirstButtonX = 239;
constexpr int kSecondButtonX = 302;
constexpr int kHelpButtonY = 298;
// The button sheet's cells of the two buttons.
constexpr int kFirstButtonCell = 12;
constexpr int kSecondButtonCell = 18;
constexpr std::size_t kTitleSize = 63;
// A line of the help file shorter than this adds a single blank.
constexpr std::size_t kShortestLine = 2;

std::string TitleOf(const std::string& text) { return text.substr(0, kTitleSize); }

}  // namespace

// The table is captured by reference and has to outlive the returned function.
FontMeasure MeasureWithFonts(FontWidthTable& fonts) {
    return [&fonts](int font, const std::string& text) { return FontWidthTable::MeasureText(font, fonts, text.c_str()); };
}

// Line step and line count belong together: font 1 fills 23 * 11 = 253 pixels below textTop, font
// 5 fills 28 * 10 = 280. m_changed starts out true, so the Redraw at the end does paint.
HelpTopicWindow::HelpTopicWindow(UIImageElement* source, FontWidthTable* fonts, FontMeasure measure, int fontChoice,
                                 int textTop, UITexture* buttons)
    : HotRegionPanel(source, 0),
      m_fonts(fonts),
      m_measure(std::move(measure)),
      m_font(fontChoice == 1 ? 1 : 5),
      m_lineStep(fontChoice == 1 ? 11 : 10),
      m_visibleLines(fontChoice == 1 ? 23 : 28),
      m_textTop(textTop) {
    // The pictures use the same positions as the regions in AddButtonRegions; move both or the
    // clicks miss the buttons.
    m_pictures.Add(buttons, kFirstButtonRegion, kFirstButtonCell, kFirstButtonX, kHelpButtonY);
    m_pictures.Add(buttons, kSecondButtonRegion, kSecondButtonCell, kSecondButtonX, kHelpButtonY);
    Redraw();
}

// The button pictures keep an origin of their own and have to follow the panel.
void HelpTopicWindow::SetOrigin(int32_t x, int32_t y) {
    m_pictures.SetOrigin(x, y);
    HotRegionPanel::SetOrigin(x, y);
}

void HelpTopicWindow::DrawOverlay(UIOverlay* overlay) {
    m_pictures.Draw(overlay, kFirstButtonRegion);
    m_pictures.Draw(overlay, kSecondButtonRegion);
}

// Leaves the redraw to the caller, so that ShowTopic can replace title and lines before the
// picture is rebuilt.
void HelpTopicWindow::ForgetText() {
    m_paragraphs.clear();
    m_firstShown = 0;
    m_links = {};
    m_linkCount = 0;
    m_changed = true;
}

void HelpTopicWindow::Clear() {
    ForgetText();
    Redraw();
}

void HelpTopicWindow::AddLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // Wrapping happens once, on arrival, with the body font. Each incoming string stays one
    // paragraph however many lines it takes, and scrolling moves past all of them in one step.
    for (const std::string& text : lines)
        m_paragraphs.push_back(
            WrapToWidth(text, kWrapWidth, [this](const std::string& piece) { return m_measure(m_font, piece); }));
    m_changed = true;
    Redraw();
}

void HelpTopicWindow::SetTitle(const std::string& text) {
    m_title = TitleOf(text);
    m_changed = true;
    Redraw();
}

void HelpTopicWindow::ScrollUp() {
    if (m_firstShown <= 0) return;
    --m_firstShown;
    m_changed = true;
    Redraw();
}

void HelpTopicWindow::ScrollDown() {
    // The last paragraph may stand alone at the top: with 5 paragraphs m_firstShown stops at 4. An
    // empty text does not scroll.
    if (m_firstShown + 1 >= GetParagraphCount()) return;
    ++m_firstShown;
    m_changed = true;
    Redraw();
}

// Clearing drops the link regions too, so this runs only from Redraw, which adds them again as it
// draws the lines.
void HelpTopicWindow::AddButtonRegions() {
    ClearRegions();
    AddCornerRegions(*this);
    AddButtonRegion(*this, kFirstButtonRegion, kFirstButtonX, kHelpButtonY);
    AddButtonRegion(*this, kSecondButtonRegion, kSecondButtonX, kHelpButtonY);
}

void HelpTopicWindow::Redraw() {
    if (!m_changed) return;
    m_changed = false;
    if (source && picture) BlitWholeImage(*source, *picture, 0, 0);
    AddButtonRegions();
    // DrawLine appends to these strings, so leftovers from the last redraw would end up in the new
    // link names.
    m_links = {};
    m_linkCount = 0;
    // A link opened in a paragraph scrolled off the top does not carry over into the first visible
    // line.
    m_insideLink = false;
    m_drawn.clear();
    DrawPiece(kTitleX, kTitleY, kPlainStyle, m_title);
    int y = m_textTop;
    int drawnLines = 0;
    // The limit counts wrapped lines, not paragraphs: with 22 of 23 lines drawn, a paragraph of
    // three lines shows its first line only.
    for (int paragraph = m_firstShown; paragraph < GetParagraphCount() && drawnLines < m_visibleLines; ++paragraph) {
        for (const std::string& line : m_paragraphs[static_cast<std::size_t>(paragraph)]) {
            if (drawnLines == m_visibleLines) break;
            DrawLine(kTextX, y, line);
            y += m_lineStep;
            ++drawnLines;
        }
    }
    redraw = true;
}

void HelpTopicWindow::DrawLine(int x, int y, const std::string& text) {
    for (const HelpSegment& segment : SplitHelpLine(text, m_insideLink)) {
        DrawPiece(x, y, segment.link ? kLinkStyle : kPlainStyle, segment.text);
        // A link broken by wrapping arrives in pieces. "[Fire " and "Bolt]" give two regions with
        // the same number and the joined text "[Fire Bolt]"; the count rises at the closing
        // bracket. Links beyond kMaxLinks are still drawn in the link style but get no region.
        if (segment.link && m_linkCount < kMaxLinks) {
            const int linkWidth = m_measure(kLinkFont, segment.text);
            m_links[static_cast<std::size_t>(m_linkCount)] += segment.text;
            AddRegion(x, x + linkWidth, y, y + kLinkHeight, m_linkCount, kLinkRegionType, 0);
            if (segment.endsLink) ++m_linkCount;
        }
        x += m_measure(m_font, segment.text);
    }
}

void HelpTopicWindow::DrawPiece(int x, int y, int style, const std::string& text) {
    if (text.empty()) return;
    // Recorded even without fonts or a picture, so GetDrawnTexts gives the layout in that case
    // too.
    m_drawn.push_back({x, y, style, text});
    if (m_fonts != nullptr && picture) FontWidthTable::DrawText(*m_fonts, m_font, x, y, style, text.c_str(), picture);
}

bool HelpTopicWindow::ShowTopic(const std::string& topic) {
    std::vector<std::string> lines;
    // The lines are collected in a local list first, so a topic that is not found leaves the shown
    // one untouched.
    const bool found = ReadHelpTopic(topic.c_str(), [&lines](const char* line) {
        lines.emplace_back(std::strlen(line) < kShortestLine ? " " : line);
    });
    if (!found) return false;
    ForgetText();
    m_title = TitleOf(topic);
    AddLines(lines);
    return true;
}

void HelpTopicWindow::OnRegionClick(const HotRegion& region, int32_t, int32_t, UILayer&, InterfaceHost*) {
    RecordRegionClick(*this, region);
    // A link still open at the last drawn line has a region numbered m_linkCount; this check turns
    // it away.
    if (region.cellType != kLinkRegionType || region.cellId < 0 || region.cellId >= m_linkCount) return;
    const std::string& link = m_links[static_cast<std::size_t>(region.cellId)];
    const std::size_t open = link.find('[');
    const std::size_t close = link.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close <= open) return;
    // For "[Fire Bolt]" the brackets are at 0 and 10, giving substr(1, 9). The result is a copy,
    // which matters because ShowTopic empties m_links.
    ShowTopic(link.substr(open + 1, close - open - 1));
}
