/*
 * Shows rows of a list model as a tree of groups, subgroups and items in a scrolling view. Update
 * has ReadSource copy changed rows into fixed pools of records; Rebuild then flattens the expanded
 * part into m_kEntries, and FillRow shows the entries from the scroll position on in a set of
 * reused row controls. A click on a group's box flips its expanded flag and rebuilds, while a
 * click on an item records the selection and tells the window. m_iSelected and the rows both refer
 * to positions in m_kEntries, so a change to that list has to be followed by a Rebuild.
 */
#include "ui/framework/widgets/tree/tree_control.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"
#include "ui/framework/widgets/widget_factory.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kLabelCapacity = 128;
constexpr int kTooltipsPerParent = 100;

void CopyText(TreeEntry& kEntry, const char* pcText)
{
    // strncpy writes no terminator when the text fills the room, so the last character is set by
    // hand. A null text is stored as an empty one.
    std::strncpy(kEntry.text, pcText ? pcText : "", TreeEntry::kTextCapacity);
    kEntry.text[TreeEntry::kTextCapacity] = '\0';
}

// Rows hide the controls they don't need instead of removing them, so visibility has to be checked
// along with the position.
template <class Control>
bool Hits(const std::unique_ptr<Control>& spControl, UIPoint kPoint)
{
    return spControl && spControl->IsVisible() && spControl->HitTest(kPoint);
}

template <class Control>
void Show(const std::unique_ptr<Control>& spControl, bool bVisible)
{
    if (spControl)
        spControl->SetVisible(bVisible);
}

}  // namespace

// m_kItems and m_kGroups get their full size here. m_kEntries holds pointers into them, so neither
// may be resized while it is filled.
TreeControl::TreeControl(UIPoint kPosition, const TreeControlTemplate& kTemplate, WidgetFactory& kFactory,
                         int iControlId, UISize kSize, uint32_t uiAlignment, const Columns& kColumns,
                         ListModel* pkSource, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, pkWindow),
      m_kTemplate(kTemplate),
      m_kFactory(kFactory),
      m_pkFont(kFactory.Templates().FindFont(kTemplate.fontName.c_str())),
      m_kColumns(kColumns),
      m_pkSource(pkSource),
      m_kItems(kMaxItems),
      m_kGroups(kMaxGroups),
      m_spScrollbar(kFactory.CreateVerticalScrollbar(kTemplate.scrollbarTemplate.c_str(), 0, UIPoint{kSize.width, 0},
                                                   kSize.height)),
      m_spBackground(kFactory.CreateFullResizeImage(kTemplate.backgroundTemplate.c_str(), 0, UIPoint{}, kSize.height,
                                                  kSize.width, 0))
{
    SetSize(kSize);
}

TreeControl::~TreeControl() = default;

void TreeControl::Reset()
{
    for (TreeEntry& kItem : m_kItems)
        kItem.Free();
    for (TreeEntry& kGroup : m_kGroups)
        kGroup.Free();
    // The entries point at the records just freed, and the selection is an index into them, so
    // both have to go as well.
    m_kEntries.clear();
    m_iSelected = -1;
    m_pkSelectedIcon = nullptr;
}

// Groups and subgroups share one pool. A group's key is its own index in m_kGroups, and that is
// what its children store as parent; a parent of -1 marks a top-level group. The result is -1 when
// the pool is full.
int TreeControl::AddGroup(const char* pcText, int iParent)
{
    for (int i = 0; i < kMaxGroups; ++i) {
        TreeEntry& kGroup = m_kGroups[static_cast<size_t>(i)];
        if (kGroup.key != -1)
            continue;
        CopyText(kGroup, pcText);
        kGroup.parent = iParent;
        kGroup.key = i;
        return i;
    }
    return -1;
}

// The key is left at -1, which still marks the record as free. The caller must set it before the
// next call, or that call would take the same record again.
int TreeControl::AddItem(const char* pcText, int iParent, int iIcon, int iSourceRow)
{
    for (int i = 0; i < kMaxItems; ++i) {
        TreeEntry& kItem = m_kItems[static_cast<size_t>(i)];
        if (kItem.key != -1)
            continue;
        CopyText(kItem, pcText);
        kItem.parent = iParent;
        kItem.icon = iIcon;
        kItem.isItem = true;
        kItem.sourceRow = iSourceRow;
        return i;
    }
    return -1;
}

// Column 0 holds the icon, column 1 the text and the kind of row, and column 2 the item's value.
// Headers set the current group or subgroup, and the item rows after them are attached to it. The
// source must not be null; Update checks that.
void TreeControl::ReadSource()
{
    Reset();
    int iGroup = -1;
    int iSubgroup = -1;
    int iPreviousParent = -1;
    int iOrdinal = 0;
    for (int iRow = 0; iRow < m_pkSource->RowCount(); ++iRow) {
        ListCellData kCell;
        int iIcon = -1;
        if (m_pkSource->GetCell(kCell, iRow, 0))
            iIcon = kCell.iconId;
        if (!m_pkSource->GetCell(kCell, iRow, 1))
            continue;
        int iItem = -1;
        switch (kCell.value) {
        case KIND_GROUP:
            iGroup = AddGroup(kCell.text, -1);
            // The count restarts only at a group, so items in its subgroups carry on from it: two
            // items in a group and two in its subgroup get keys 0 to 3. Keys repeat between
            // groups, and only parent and key together tell items apart.
            iOrdinal = 0;
            continue;
        case KIND_SUBGROUP:
            // Beyond the records' room a subgroup is left out with its items.
            iSubgroup = iGroup == -1 ? -1 : AddGroup(kCell.text, iGroup);
            continue;
        case KIND_GROUP_ITEM:
            iPreviousParent = iGroup;
            break;
        case KIND_SUBGROUP_ITEM:
            iPreviousParent = iSubgroup;
            break;
        // A row of another kind becomes an item under the parent used last.
        default:
            break;
        }
        // Either no usable header came before the item or the header found no free record, so the
        // item is left out.
        if (iPreviousParent == -1)
            continue;
        iItem = AddItem(kCell.text, iPreviousParent, iIcon, iRow);
        if (iItem == -1)
            continue;
        m_kItems[static_cast<size_t>(iItem)].key = iOrdinal++;
        if (m_pkSource->GetCell(kCell, iRow, 2))
            m_kItems[static_cast<size_t>(iItem)].value = kCell.value;
    }
}

void TreeControl::Update()
{
    if (m_pkSource && m_pkSource->RowsChanged()) {
        ReadSource();
        Rebuild();
    }
    for (Row& kRow : m_kRows)
        if (kRow.icon)
            kRow.icon->UpdateFlash();
}

// Lists the visible entries in display order and refills the rows. A group's own items come before
// its subgroups, whatever their order in the source: item a, subgroup S with item b, then item c
// is shown as a, c, S, b.
void TreeControl::Rebuild()
{
    m_kEntries.clear();
    InterfaceHost* pkHost = GetInterfaceHost();
    // Entries may have moved or vanished, so the whole id range is switched off first; FillRow
    // registers regions again for the items now in view.
    if (hoverAreas.enabled && pkHost)
        for (int iId = hoverAreas.firstTooltip; iId < hoverAreas.endTooltip; ++iId)
            pkHost->DisableTooltipRegion(iId);
    const auto kAppendItems = [&](int iParent) {
        for (TreeEntry& kItem : m_kItems) {
            // Records are handed out from the front and freed all at once, so the first free one
            // ends the list.
            if (kItem.key == -1)
                break;
            if (kItem.parent == iParent)
                m_kEntries.push_back(&kItem);
        }
    };
    for (TreeEntry& kGroup : m_kGroups) {
        if (kGroup.key == -1)
            break;
        if (kGroup.parent != -1)
            continue;
        m_kEntries.push_back(&kGroup);
        if (!kGroup.expanded)
            continue;
        kAppendItems(kGroup.key);
        for (TreeEntry& kSubgroup : m_kGroups) {
            if (kSubgroup.key == -1)
                break;
            if (kSubgroup.parent != kGroup.key)
                continue;
            m_kEntries.push_back(&kSubgroup);
            if (kSubgroup.expanded)
                kAppendItems(kSubgroup.key);
        }
    }
    const int iCount = static_cast<int>(m_kEntries.size());
    if (m_spScrollbar) {
        m_spScrollbar->SetRange(iCount, m_iRows, 1);
        // When all entries fit with room to spare, an old scroll position would leave entries
        // hidden above the view. The position is read only after this.
        if (iCount < m_iRows)
            m_spScrollbar->SetTop(0);
    }
    const int iTop = GetScrollPosition();
    for (int r = 0; r < m_iRows; ++r) {
        const int iEntry = iTop + r;
        FillRow(r, iEntry >= 0 && iEntry < iCount ? m_kEntries[static_cast<size_t>(iEntry)] : nullptr);
    }
}

// Every row owns controls for both a group and an item, and shows only the set its entry needs.
// Without an entry all of them are hidden.
void TreeControl::FillRow(int iRow, TreeEntry* pkEntry)
{
    Row& kRow = m_kRows[static_cast<size_t>(iRow)];
    if (!pkEntry) {
        Show(kRow.column1, false);
        Show(kRow.column2, false);
        Show(kRow.icon, false);
        Show(kRow.box, false);
        return;
    }
    if (!pkEntry->isItem) {
        Show(kRow.column1, false);
        Show(kRow.column2, false);
        Show(kRow.icon, false);
        if (kRow.box) {
            kRow.box->SetVisible(true);
            kRow.box->SetLabelText(pkEntry->text);
            const int iIndent = pkEntry->parent == -1 ? 0 : kSubgroupIndent;
            // Only x changes with the depth of the group; y was fixed when the row was made.
            kRow.box->SetPosition(UIPoint{m_kTemplate.offsetX + iIndent, kRow.box->GetPosition().y});
            // The box is checked while the group is collapsed.
            kRow.box->SetChecked(!pkEntry->expanded);
        }
        return;
    }
    Show(kRow.box, false);
    Show(kRow.column1, true);
    Show(kRow.column2, true);
    if (kRow.icon) {
        // Both -1 and 0 mean that the item has no icon.
        const bool bIcon = pkEntry->icon != -1 && pkEntry->icon != 0;
        kRow.icon->SetVisible(bIcon);
        if (bIcon)
            kRow.icon->SetIcon(pkEntry->icon);
    }
    if (kRow.column1)
        kRow.column1->SetText(-1, pkEntry->text);
    // A value of -1 leaves the column empty. The temporary string lives until the call has
    // returned, so its pointer is valid for the whole of SetText.
    if (kRow.column2)
        kRow.column2->SetText(-1, pkEntry->value == -1 ? "" : std::to_string(pkEntry->value).c_str());
    if (hoverAreas.enabled)
        RegisterTooltip(kRow, *pkEntry);
}

// Called only for item rows, after Rebuild has switched the old regions off. Without a host, a
// window, an icon or a first label there is nothing to register.
void TreeControl::RegisterTooltip(const Row& kRow, const TreeEntry& kEntry)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    UIWindowBase* pkWindow = GetWindow();
    if (!pkHost || !pkWindow || !kRow.icon || !kRow.column1)
        return;
    const UIPoint kWindowTopLeft = pkWindow->GetScreenPosition();
    UIRect kRect;
    // With the window at y 100, the control at 20 and the label at 36, the top is 156; a padding
    // of 2 and an icon height of 16 put the bottom at 174.
    kRect.top = kWindowTopLeft.y + GetPosition().y + kRow.column1->GetPosition().y;
    kRect.bottom = kRect.top + m_kTemplate.linePadding + kRow.icon->GetHeight();
    kRect.left = kWindowTopLeft.x + GetPosition().x + kRow.icon->GetPosition().x;
    // With firstColumnOnly set the region is as wide as the icon; otherwise the width of the first
    // label is added.
    kRect.right = kRect.left + kRow.icon->GetWidth() + (hoverAreas.firstColumnOnly ? 0 : kRow.column1->GetWidth());
    // The id combines key and parent: key 3 under parent 2 gives firstTooltip + 203.
    pkHost->AddTooltipRegion(hoverAreas.firstTooltip + kEntry.key + kTooltipsPerParent * kEntry.parent, kRect,
                             pkWindow);
}

void TreeControl::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(kSize);
    if (m_spScrollbar) {
        m_spScrollbar->SetSize(UISize{m_spScrollbar->GetWidth(), kSize.height});
        m_spScrollbar->SetPosition(UIPoint{kSize.width - m_spScrollbar->GetWidth(), 0});
    }
    const auto* pkIcon = m_kFactory.Templates().FindTemplate<IconTemplate>(m_kTemplate.iconTemplate.c_str());
    const int iIconHeight = pkIcon ? pkIcon->size.y : 0;
    const int iFontHeight = m_pkFont ? m_pkFont->GetHeight() : 0;
    // The font's height is added, not maxed, when the icon is the shorter.
    m_iRowHeight = iIconHeight + (iIconHeight < iFontHeight ? iFontHeight : 0) + m_kTemplate.linePadding;
    // An icon height of 10, a font height of 12 and a padding of 2 make rows 24 high, so a height
    // of 200 with offsetY 4 holds (200 - 8) / 24 = 8 of them. A row height of 0 gives no rows
    // instead of a division by zero.
    const int iRows = m_iRowHeight > 0 ? std::max(0, (kSize.height - 2 * m_kTemplate.offsetY) / m_iRowHeight) : 0;
    // The rows must exist before m_iRows is raised, because Rebuild, Draw and the hit tests index
    // m_kRows up to it. Shrinking lowers m_iRows but keeps the surplus rows for later.
    if (iRows > static_cast<int>(m_kRows.size()))
        AddRows(iRows);
    m_iRows = iRows;
    if (m_spScrollbar)
        m_spScrollbar->SetRange(static_cast<int>(m_kEntries.size()), m_iRows, 1);
    Rebuild();
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

// Adds rows until there are iCount, so that count is a total and not an increase. m_iRowHeight
// must already be set. A missing font or template leaves the matching controls null, which is why
// their users check each one.
void TreeControl::AddRows(int iCount)
{
    const auto* pkIcon = m_kFactory.Templates().FindTemplate<IconTemplate>(m_kTemplate.iconTemplate.c_str());
    const int iIconHeight = pkIcon ? pkIcon->size.y : 0;
    const int iFontHeight = m_pkFont ? m_pkFont->GetHeight() : 0;
    const TemplateColor& c = m_kTemplate.fontColor;
    const NiRGBA kColor{c.r, c.g, c.b, c.a};
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    for (int r = static_cast<int>(m_kRows.size()); r < iCount; ++r) {
        // Row 2 with a row height of 18 and offsetY 4 starts at 2 * 18 + 4 = 40.
        const int iY = r * m_iRowHeight + m_kTemplate.offsetY;
        Row kRow;
        if (m_pkFont) {
            kRow.column1 = std::make_unique<Label>(
                UIPoint{m_kColumns.offset1 + m_kTemplate.textOffset + m_kTemplate.offsetX + iIconHeight, iY}, r,
                m_kColumns.width1, iFontHeight, m_pkFont, kColor, "", kLabelCapacity, false, false, nullptr, nullptr,
                0, GetWindow());
            kRow.column2 = std::make_unique<Label>(
                UIPoint{m_kColumns.offset2 + m_kTemplate.offsetX + iIconHeight, iY}, r, m_kColumns.width2,
                iFontHeight, m_pkFont, kColor, "", kLabelCapacity, false, false, nullptr, nullptr, 0, GetWindow());
        }
        if (const auto* pkBox =
                m_kFactory.Templates().FindTemplate<CheckBoxTemplate>(m_kTemplate.checkBoxTemplate.c_str()))
            kRow.box = std::make_unique<CheckBox>(UIPoint{m_kTemplate.offsetX, iY}, *pkBox, m_kFactory, r, 0, "",
                                                  m_kColumns.width1, nullptr, nullptr, GetWindow());
        kRow.icon = m_kFactory.CreateIcon(m_kTemplate.iconTemplate.c_str(), r,
                                        UIPoint{m_kColumns.offset1 + m_kTemplate.offsetX, iY}, -1, "", GetWindow(),
                                        IconBindings{}, true, 0, -1);
        m_kRows.push_back(std::move(kRow));
        // The new controls need the current origin. They are reached through m_kRows, since kRow
        // was emptied by the move; setting the older rows again changes nothing.
        ForEachRowControl([&](UIControl& kControl) { kControl.SetScreenOrigin(kTopLeft); });
    }
}

// Visits the controls that exist in each row, including rows beyond m_iRows, so that rows out of
// use are in the right place when they return. A new kind of row control has to be added here as
// well as in Draw.
template <class Visit>
void TreeControl::ForEachRowControl(Visit&& kVisit)
{
    for (Row& kRow : m_kRows) {
        if (kRow.column1)
            kVisit(*kRow.column1);
        if (kRow.column2)
            kVisit(*kRow.column2);
        if (kRow.box)
            kVisit(*kRow.box);
        if (kRow.icon)
            kVisit(*kRow.icon);
    }
}

void TreeControl::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->Draw(pkOverlay);
    if (m_spScrollbar && IsScrollbarShown())
        m_spScrollbar->Draw(pkOverlay);
    for (int r = 0; r < m_iRows; ++r) {
        Row& kRow = m_kRows[static_cast<size_t>(r)];
        if (kRow.column1)
            kRow.column1->DrawIfVisible(pkOverlay);
        if (kRow.column2)
            kRow.column2->DrawIfVisible(pkOverlay);
        if (kRow.box)
            kRow.box->DrawIfVisible(pkOverlay);
        if (kRow.icon)
            kRow.icon->DrawIfVisible(pkOverlay);
    }
}

// Entries that exactly fill the view count as well: 8 entries in 8 rows show the bar, 7 don't.
bool TreeControl::IsScrollbarShown() const { return static_cast<int>(m_kEntries.size()) >= m_iRows; }

int TreeControl::GetScrollPosition() const { return m_spScrollbar ? m_spScrollbar->GetTop() : 0; }

void TreeControl::ScrollTo(int iPosition)
{
    if (m_spScrollbar)
        m_spScrollbar->SetTop(iPosition);
    Rebuild();
}

const TreeEntry* TreeControl::GetSelectedEntry() const
{
    if (m_iSelected < 0 || m_iSelected >= static_cast<int>(m_kEntries.size()))
        return nullptr;
    const TreeEntry* pkEntry = m_kEntries[static_cast<size_t>(m_iSelected)];
    // A top-level group never counts as a selected entry, so callers get null for it, just as for
    // an index out of range.
    return pkEntry->parent == -1 ? nullptr : pkEntry;
}

// Passes an event to the scroll bar and refills the rows only if the top entry moved. The callable
// form lets a caller keep the result of the dispatch.
template <class Forward>
void TreeControl::ForwardToScrollbar(Forward&& kForward)
{
    if (!m_spScrollbar)
        return;
    const int iTop = m_spScrollbar->GetTop();
    kForward(*m_spScrollbar);
    if (m_spScrollbar->GetTop() != iTop)
        Rebuild();
}

void TreeControl::OnMouseMove(UIPoint kPoint)
{
    ForwardToScrollbar([&](VerticalScrollbar& kBar) { kBar.DispatchMouseMove(kPoint); });
}

void TreeControl::OnButtonUp(UIPoint kPoint)
{
    ForwardToScrollbar([&](VerticalScrollbar& kBar) { kBar.DispatchButtonUp(kPoint); });
}

// Gives the row within the view, not the index of the entry, or -1. Icons of all rows are tested
// before any label, so an icon wins where the two overlap. Group rows are never found, because
// FillRow hides these controls for them.
int TreeControl::RowAt(UIPoint kPoint, bool& bIcon) const
{
    for (int r = 0; r < m_iRows; ++r)
        if (Hits(m_kRows[static_cast<size_t>(r)].icon, kPoint)) {
            bIcon = true;
            return r;
        }
    bIcon = false;
    for (int r = 0; r < m_iRows; ++r)
        if (Hits(m_kRows[static_cast<size_t>(r)].column1, kPoint))
            return r;
    for (int r = 0; r < m_iRows; ++r)
        if (Hits(m_kRows[static_cast<size_t>(r)].column2, kPoint))
            return r;
    return -1;
}

bool TreeControl::OnLeftButtonDown(UIPoint kPoint)
{
    // The scroll bar comes first and ends the search even if it doesn't handle the click, so
    // nothing beneath it reacts.
    if (m_spScrollbar && IsScrollbarShown() && m_spScrollbar->HitTest(kPoint)) {
        bool bHandled = false;
        ForwardToScrollbar([&](VerticalScrollbar& kBar) { bHandled = kBar.DispatchLeftButtonDown(kPoint); });
        return bHandled;
    }
    bool bIcon = false;
    const int iRow = RowAt(kPoint, bIcon);
    if (iRow != -1) {
        m_bClickedIcon = bIcon;
        // With the view scrolled to entry 10, a click on row 3 selects entry 13.
        m_iSelected = GetScrollPosition() + iRow;
        if (bIcon)
            m_pkSelectedIcon = m_kRows[static_cast<size_t>(iRow)].icon.get();
        // The selection is complete before the call, so the window can read it. No row or entry is
        // used afterwards, since the window may change the tree.
        if (UIWindowBase* pkWindow = GetWindow())
            pkWindow->OnControlClicked(this);
        return true;
    }
    for (int r = 0; r < m_iRows; ++r) {
        if (!Hits(m_kRows[static_cast<size_t>(r)].box, kPoint))
            continue;
        // Opening or closing a group shifts the entries below it, so an index kept from before
        // could point at another entry.
        m_iSelected = -1;
        m_bClickedIcon = false;
        const size_t uiEntry = static_cast<size_t>(GetScrollPosition() + r);
        // The box itself isn't given the click. Only the flag is flipped, and FillRow then sets
        // the check mark from it.
        if (uiEntry < m_kEntries.size())
            m_kEntries[uiEntry]->expanded = !m_kEntries[uiEntry]->expanded;
        Rebuild();
        return true;
    }
    return false;
}

bool TreeControl::OnRightButtonDown(UIPoint kPoint)
{
    UIWindowBase* pkWindow = GetWindow();
    bool bIcon = false;
    // Without a window there is nobody to notify, so the click is refused and the selection stays
    // as it was.
    const int iRow = pkWindow ? RowAt(kPoint, bIcon) : -1;
    if (iRow == -1)
        return false;
    m_bClickedIcon = bIcon;
    m_iSelected = GetScrollPosition() + iRow;
    pkWindow->NotifyControlRightClick(this);
    return true;
}

void TreeControl::ApplyAlpha(float fAlpha)
{
    if (m_spScrollbar)
        m_spScrollbar->SetAlpha(fAlpha);
    for (Row& kRow : m_kRows) {
        if (kRow.icon)
            kRow.icon->SetAlpha(fAlpha);
        if (kRow.box)
            kRow.box->SetAlpha(fAlpha);
    }
}

// The labels follow only the text alpha and the icons only the control's alpha, while a box takes
// both.
void TreeControl::ApplyTextAlpha(float fAlpha)
{
    for (Row& kRow : m_kRows) {
        if (kRow.box)
            kRow.box->SetTextAlpha(fAlpha);
        if (kRow.column1)
            kRow.column1->SetTextAlpha(fAlpha);
        if (kRow.column2)
            kRow.column2->SetTextAlpha(fAlpha);
    }
}

void TreeControl::PlaceChildren(UIPoint kTopLeft)
{
    ForEachRowControl([&](UIControl& kControl) { kControl.SetScreenOrigin(kTopLeft); });
    if (m_spScrollbar)
        m_spScrollbar->SetScreenOrigin(kTopLeft);
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kTopLeft);
}

void TreeControl::ApplyScreenOrigin(UIPoint kOrigin)
{
    PlaceChildren(kOrigin + GetPosition());
    // Tooltip regions are stored as screen rectangles, so they have to be registered again once
    // the origin has moved.
    Rebuild();
}

void TreeControl::ApplyPosition(UIPoint kPosition) { PlaceChildren(GetScreenOrigin() + kPosition); }
