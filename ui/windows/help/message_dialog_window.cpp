/*
 * Shows a short message above one or two buttons. SetText and SetMode store their input, set
 * m_changed and call Redraw, which paints the skin over the old text and draws the placed lines.
 * The buttons are not part of that picture: DrawOverlay draws them separately. ShownButtons
 * decides which buttons belong to the mode, for the click regions as well as the pictures, so the
 * two agree.
 */
#include "ui/windows/help/message_dialog_window.h"

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/windows/help/appeals.h"
#include "ui/windows/help/panel_regions.h"

namespace {

constexpr int kButtonY = 76;
// Buttons are 58 pixels wide, so accept covers 69 to 126 and decline 129 to 186. The single close
// button starts at 99, which puts its middle at 99 + 29 = 128, the x on which dialog 0 centres its
// lines.
constexpr int kAcceptX = 69;
constexpr int kDeclineX = 129;
constexpr int kCloseX = 99;
constexpr int kTextColour = 0;
// The button sheet's cells of the accept, decline and close buttons.
constexpr int kAcceptCell = 12;
constexpr int kDeclineCell = 18;
constexpr int kCloseCell = 19;

}  // namespace

MessageDialogWindow::MessageDialogWindow(UIImageElement* source, FontWidthTable* fonts, FontMeasure measure,
                                         UITexture* buttons)
    : HotRegionPanel(source, 0), m_fonts(fonts), m_measure(std::move(measure)) {
    // All three pictures are registered once; the mode later selects which of them are drawn.
    m_pictures.Add(buttons, kConfirmAcceptButton, kAcceptCell, kAcceptX, kButtonY);
    m_pictures.Add(buttons, kConfirmDeclineButton, kDeclineCell, kDeclineX, kButtonY);
    m_pictures.Add(buttons, kConfirmCloseButton, kCloseCell, kCloseX, kButtonY);
    RebuildRegions();
    Redraw();
}

void MessageDialogWindow::SetText(int id, const std::string& text, bool wrap) {
    // The id has to be set before Redraw, since PlaceDialogLines chooses centred or left-aligned
    // lines by it.
    m_id = id;
    m_lines = SplitDialogText(text, wrap, [this](const std::string& line) { return m_measure(kTextFont, line); });
    m_changed = true;
    Redraw();
}

void MessageDialogWindow::SetMode(int mode) {
    // Any value other than kTwoButtons falls back to one button.
    m_mode = mode == kTwoButtons ? kTwoButtons : kOneButton;
    RebuildRegions();
    m_changed = true;
    Redraw();
}

std::span<const MessageDialogWindow::ButtonPlace> MessageDialogWindow::ShownButtons() const {
    // The arrays are static because the returned span only points at them.
    static constexpr ButtonPlace kTwo[] = {{kConfirmAcceptButton, kAcceptX, kButtonY},
                                           {kConfirmDeclineButton, kDeclineX, kButtonY}};
    static constexpr ButtonPlace kOne[] = {{kConfirmCloseButton, kCloseX, kButtonY}};
    if (m_mode == kTwoButtons) return kTwo;
    return kOne;
}

void MessageDialogWindow::RebuildRegions() {
    // Clearing also removes the corner regions, so they are added again along with the buttons of
    // the mode.
    ClearRegions();
    AddCornerRegions(*this);
    for (const ButtonPlace& button : ShownButtons()) AddButtonRegion(*this, button.region, button.x, button.y);
}

void MessageDialogWindow::Redraw() {
    if (!m_changed) return;
    m_changed = false;
    if (source && picture) BlitWholeImage(*source, *picture, 0, 0);
    // Places are computed with the font used for drawing, and even when there is no picture, so
    // GetPlaces stays in step with the lines.
    m_places = PlaceDialogLines(m_lines, m_id, [this](const std::string& line) { return m_measure(kTextFont, line); });
    if (m_fonts != nullptr && picture)
        for (const DialogLinePlace& place : m_places)
            FontWidthTable::DrawText(*m_fonts, kTextFont, place.x, place.y, kTextColour,
                                     m_lines[static_cast<std::size_t>(place.line)].c_str(), picture);
    redraw = true;
}

void MessageDialogWindow::SetOrigin(int32_t x, int32_t y) {
    m_pictures.SetOrigin(x, y);
    HotRegionPanel::SetOrigin(x, y);
}

void MessageDialogWindow::DrawOverlay(UIOverlay* overlay) {
    for (const ButtonPlace& button : ShownButtons()) m_pictures.Draw(overlay, button.region);
}

void MessageDialogWindow::OnRegionClick(const HotRegion& region, int32_t, int32_t, UILayer&, InterfaceHost*) {
    // The dialog neither closes itself nor interprets the answer; it only leaves the button's id
    // in the selection.
    RecordRegionClick(*this, region);
}
