/*
 * A menu keeps its entries as labels with a parallel list of check flags, and turns them into
 * textured quads in screen coordinates. BuildRows does that work and runs again whenever the
 * highlight, the origin or the position changes, on opening, and when an entry is added to an open
 * menu. Mouse points are turned into a row index, which becomes the highlight. Opening and closing
 * set the height of the hit rectangle, so a closed menu takes up no room.
 */
#include "ui/framework/widgets/menus/menu.h"

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/widget_factory.h"
#include "util/string_table.h"

namespace {

constexpr uint32_t kCentredText = UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY;
const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};

NiRGBA ToColor(const TemplateColor& c) { return NiRGBA{c.r, c.g, c.b, c.a}; }

// The order is top, left, bottom, right: x 10, y 20, width 100 and height 16 give 20, 10, 36, 110.
UIFloatRect ScreenRect(int iX, int iY, int iWidth, int iHeight)
{
    return UIFloatRect{static_cast<float>(iY), static_cast<float>(iX), static_cast<float>(iY + iHeight),
                       static_cast<float>(iX + iWidth)};
}

// Replaces all quads of the batch. Both vectors need the same length, as only the first one's size
// is passed. The alpha is set last, after the white colour with its own alpha of 1.
void Submit(ScreenQuad& kQuads, const std::vector<UIFloatRect>& kRects, const std::vector<UIFloatRect>& kCoords,
            float fAlpha)
{
    kQuads.Clear();
    kQuads.AddQuads(kRects.data(), kCoords.data(), static_cast<int>(kRects.size()));
    kQuads.SetColorRange(kQuads.GetCapacity(), kWhite, 0);
    kQuads.SetAlpha(fAlpha);
}

}  // namespace

// The base gets no window; the listener is kept apart and is told of choices in OnLeftButtonDown.
// The template and the store are held by reference and must outlive the menu.
Menu::Menu(UIPoint kPosition, const MenuTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
           UIWindowBase* pkListener)
    : UIControl(kPosition, iControlId, kTemplate.width, kTemplate.height, 0, nullptr),
      m_kTemplate(kTemplate),
      m_pkListener(pkListener),
      m_kTemplates(kFactory.Templates())
{
    m_spTexture = kFactory.Templates().FindTexture(kTemplate.textureName.c_str());
    m_spRows = new ScreenQuad(4, m_spTexture.Get());
    // m_spChecks stays null when the template names no check texture or the texture is not found;
    // the other methods test it before use.
    if (!kTemplate.checkTextureName.IsEmpty()) {
        m_spCheckTexture = kFactory.Templates().FindTexture(kTemplate.checkTextureName.c_str());
        if (m_spCheckTexture)
            m_spChecks = new ScreenQuad(4, m_spCheckTexture.Get());
    }
    // Zero height while closed, so no point falls on the list.
    SetHitRect(UIRect{0, 0, 0, kTemplate.width});
}

Menu::~Menu() = default;

int Menu::GetRowHeight() const { return m_kTemplate.height; }

int Menu::GetMenuWidth() const { return m_kTemplate.width; }

Label* Menu::GetEntry(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetEntryCount() ? m_kEntries[iIndex].get() : nullptr;
}

// The label's id is its row index and its position is relative to the menu: with rows of 20, the
// third entry gets id 2 and y 40.
void Menu::AddEntry(const char* pcText, bool bChecked)
{
    const int iIndex = GetEntryCount();
    m_kEntries.push_back(std::make_unique<Label>(
        UIPoint{0, iIndex * m_kTemplate.height}, iIndex, m_kTemplate.width, m_kTemplate.height,
        m_kTemplates.FindFont(m_kTemplate.fontName.c_str()), ToColor(m_kTemplate.colorNormal), pcText,
        m_kTemplate.labelLength, false, false, nullptr, nullptr, kCentredText, nullptr));
    // Grows together with m_kEntries, because BuildRows reads both with the same index.
    m_kChecks.push_back(bChecked);
    // A closed menu can wait, since Open builds the rows anyway.
    if (m_bOpen) {
        HitRect().bottom = GetEntryCount() * m_kTemplate.height;
        RebuildRows();
    }
}

void Menu::Clear()
{
    m_kEntries.clear();
    m_kChecks.clear();
}

void Menu::Open(UIPoint kAt)
{
    m_bOpen = true;
    // Only the row quads follow kAt; the labels follow the stored position. Text and rows line up
    // when the caller passes GetPosition(), as both owning controls do.
    BuildRows(GetScreenOrigin() + kAt, GetScreenOrigin() + GetPosition());
    HitRect().bottom = m_kTemplate.height * GetEntryCount();
}

void Menu::Close()
{
    m_bOpen = false;
    HitRect().bottom = 0;
}

const char* Menu::GetEntryText(int iIndex) const
{
    if (Label* pkEntry = GetEntry(iIndex))
        return pkEntry->GetNarrowText().c_str();
    return GetGameText("INVALID", kInvalidEntryText);
}

const char* Menu::GetSelectedText() const { return GetEntryText(m_iHighlighted); }

void Menu::SetChecked(int iIndex, bool bChecked)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(m_kChecks.size()))
        m_kChecks[iIndex] = bChecked;
}

bool Menu::IsChecked(int iIndex) const
{
    return iIndex >= 0 && iIndex < static_cast<int>(m_kChecks.size()) && m_kChecks[iIndex];
}

void Menu::SetHighlighted(int iIndex)
{
    // The index is not limited: one outside the entries highlights no row, and GetSelectedText
    // then gives the invalid text.
    m_iHighlighted = iIndex;
    RebuildRows();
}

void Menu::BuildRows(UIPoint kScreen, UIPoint kLabelOrigin)
{
    m_kRowRects.clear();
    m_kRowCoords.clear();
    m_kCheckRects.clear();
    m_kCheckCoords.clear();
    const UIPoint kRowSize{m_kTemplate.width, m_kTemplate.height};
    int y = kScreen.y;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const bool bHighlit = i == m_iHighlighted;
        m_kRowRects.push_back(ScreenRect(kScreen.x, y, m_kTemplate.width, m_kTemplate.height));
        m_kRowCoords.push_back(
            StateTextureRect(m_spTexture, bHighlit ? m_kTemplate.highlit : m_kTemplate.normal, kRowSize));
        // Only checked rows add a rectangle, so positions in the check vectors do not match row
        // numbers.
        if (m_kChecks[i] && m_spChecks) {
            m_kCheckRects.push_back(ScreenRect(kScreen.x + m_kTemplate.checkOffset.x, y + m_kTemplate.checkOffset.y,
                                               m_kTemplate.checkTextureSize.x, m_kTemplate.checkTextureSize.y));
            m_kCheckCoords.push_back(
                StateTextureRect(m_spCheckTexture, m_kTemplate.checkTextureCoords, m_kTemplate.checkTextureSize));
        }
        // All labels get the same origin, without y, because each one already carries its row
        // offset from AddEntry.
        m_kEntries[i]->SetScreenOrigin(kLabelOrigin);
        m_kEntries[i]->SetColor(ToColor(bHighlit ? m_kTemplate.colorHighlit : m_kTemplate.colorNormal));
        y += m_kTemplate.height;
    }
    Submit(*m_spRows, m_kRowRects, m_kRowCoords, GetAlpha());
    if (m_spChecks)
        Submit(*m_spChecks, m_kCheckRects, m_kCheckCoords, GetAlpha());
}

void Menu::Draw(UIOverlay* pkOverlay)
{
    if (!m_bOpen)
        return;
    // Back to front: rows, then text, then check marks.
    m_spRows->Draw(pkOverlay);
    for (auto& spEntry : m_kEntries)
        spEntry->DrawIfVisible(pkOverlay);
    if (m_bShowCheckMarks && m_spChecks)
        m_spChecks->Draw(pkOverlay);
}

int Menu::RowAt(UIPoint kPoint) const
{
    // Rows of no height hold no point.
    if (m_kTemplate.height <= 0 || !GetHitRect().Contains(kPoint))
        return -1;
    // With rows of 20, a y of 45 gives row 2. The result may lie past the last entry, so callers
    // compare it with the entry count.
    return kPoint.y / m_kTemplate.height;
}

void Menu::OnMouseMove(UIPoint kPoint)
{
    if (!m_bOpen)
        return;
    const int i = RowAt(kPoint);
    // Leaving the rows keeps the last highlight.
    if (i >= 0 && i < GetEntryCount())
        SetHighlighted(i);
}

bool Menu::OnLeftButtonDown(UIPoint kPoint)
{
    const int i = m_bOpen ? RowAt(kPoint) : -1;
    if (i < 0)
        return false;
    // A point inside the hit rectangle but past the last entry closes the list and still counts as
    // handled.
    if (i >= GetEntryCount()) {
        Close();
        return true;
    }
    // Set before the listener is called, so GetHighlighted already gives the pressed row there.
    SetHighlighted(i);
    // With a listener a choice closes the menu; without one it stays open and the owner decides.
    if (m_pkListener) {
        m_pkListener->OnControlSelectionChanged(this, i);
        Close();
    }
    m_kChecks[i] = !m_kChecks[i];
    return true;
}

void Menu::ApplyAlpha(float fAlpha)
{
    m_spRows->SetAlpha(fAlpha);
    if (m_spChecks)
        m_spChecks->SetAlpha(fAlpha);
}

void Menu::ApplyTextAlpha(float fAlpha)
{
    for (auto& spEntry : m_kEntries)
        spEntry->SetTextAlpha(fAlpha);
}

// Rows and labels share one corner here, computed from the origin passed in.
void Menu::ApplyScreenOrigin(UIPoint kOrigin) { BuildRows(kOrigin + GetPosition(), kOrigin + GetPosition()); }

void Menu::ApplyPosition(UIPoint kPosition)
{
    BuildRows(GetScreenOrigin() + kPosition, GetScreenOrigin() + kPosition);
}
