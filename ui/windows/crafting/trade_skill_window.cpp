/*
 * Lays out and draws a scrolling list of recipe groups and their recipes, and reacts to clicks on
 * it. Changes of skill, level, open groups or scroll position only alter members and set
 * m_bLayoutDue; the next Draw then calls LayOut once. LayOut rebuilds the clickable regions
 * together with the picture, and OnRegionClick acts on the cell types and ids that LayOut gave
 * them. The scroll position m_iFirstRow counts rows, with headers and listed recipes alike, so
 * LayOut and ToggleGroup must count rows by the same rules.
 */
#include "ui/windows/crafting/trade_skill_window.h"

#include <cstdio>
#include <cstring>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/font_width_table.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/windows/crafting/item_names.h"
#include "ui/windows/crafting/recipe_file.h"

namespace {

constexpr int32_t kTextFont = 0;
constexpr int32_t kRowStep = 18;
constexpr int32_t kOpenGroupStep = 16;
constexpr int32_t kToggleLeft = 4;
constexpr int32_t kToggleRight = 132;
constexpr int32_t kToggleHeight = 14;
constexpr int32_t kGroupNameX = 22;
constexpr int32_t kIconX = 30;
constexpr int32_t kNameX = 48;
constexpr int32_t kTitleY = 4;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr int32_t kArrowSize = 16;
constexpr int32_t kSmallIcon = 16;
constexpr int32_t kScrollUpRows = 22;
constexpr int32_t kScrollDownRows = 21;
constexpr int32_t kVisibleRowsWhenOpening = 20;
constexpr int32_t kRecipeIdSkill = 100000;
constexpr int32_t kRecipeIdGroup = 200;
// Colours of the group names: with and without listed recipes.
constexpr int32_t kGroupColour = 0;
constexpr int32_t kEmptyGroupColour = 6;

// Copies the bytes because a record field need not be aligned for an int32_t; the value is taken
// in the machine's own byte order.
int32_t RecordInt(const uint8_t* pucRecord, int32_t iOffset)
{
    int32_t iValue = 0;
    std::memcpy(&iValue, pucRecord + iOffset, sizeof iValue);
    return iValue;
}

}  // namespace

TradeSkillWindow::Layout TradeSkillWindow::Layout::FromSkin()
{
    const Layout kDefault;
    Layout kLayout;
    kLayout.scrollOffset = SkinLoader::GetSkinSetting(kDefault.scrollOffset, "tradeskill", "ScrollOffset");
    kLayout.scrollTop = SkinLoader::GetSkinSetting(kDefault.scrollTop, "tradeskill", "ScrollTop");
    kLayout.scrollHeight = SkinLoader::GetSkinSetting(kDefault.scrollHeight, "tradeskill", "ScrollHeight");
    kLayout.listStart = SkinLoader::GetSkinSetting(kDefault.listStart, "tradeskill", "ListStart");
    kLayout.pointOffset = SkinLoader::GetSkinSetting(kDefault.pointOffset, "tradeskill", "PointOffset");
    return kLayout;
}

// The recipes are held by reference and must outlive the window. The base class is built first, so
// width is already set when the level column's position is worked out from it.
TradeSkillWindow::TradeSkillWindow(UIImageElement* pkSkin, const RecipeFile& kRecipes, FontWidthTable* pkFonts,
                                   const IconSheetSet* pkIcons, const Layout& kLayout, const DragHooks& kDrag)
    : HotRegionPanel(pkSkin, 0),
      m_kRecipes(kRecipes),
      m_pkFonts(pkFonts),
      m_pkIcons(pkIcons),
      m_kLayout(kLayout),
      m_kDrag(kDrag),
      m_iPointsX(width - kLayout.pointOffset)
{
    AddFixedRegions();
}

// The tests run from hardest to easiest, so each needs only its lower bound. For a player of level
// 100, recipe level 150 gives 0, 149 gives 1, 119 gives 5, 100 gives 2, 89 gives 3, 69 gives 4 and
// 50 gives 6. LayOut never gets colour 0, since IsListed drops recipes more than 49 levels above
// the player.
int32_t TradeSkillWindow::DifficultyColour(int32_t iRecipeLevel, int32_t iPlayerLevel)
{
    const int32_t iAbove = iRecipeLevel - iPlayerLevel;
    if (iAbove > 49)
        return 0;
    if (iAbove >= 20)
        return 1;
    if (iAbove >= 1)
        return 5;
    if (iAbove >= -10)
        return 2;
    if (iAbove >= -30)
        return 3;
    if (iAbove >= -49)
        return 4;
    return 6;
}

// At level 150 the whole-number division gives 1, so tiers 0 and 1 are listed, up to recipe level
// 199. The name test drops the empty item that GetItem returns for unused slots.
bool TradeSkillWindow::IsListed(const RecipeItem& kItem, int32_t iPlayerLevel)
{
    return kItem.nameText != 0 && iPlayerLevel / 100 >= kItem.tier && kItem.skillLevel <= iPlayerLevel + 49;
}

// SplitRecipeId reverses this as long as the entry stays below 50 and the group below 200. The
// largest group and entry give 199 x 200 + 49 = 39,849, which cannot carry into the skill part.
int32_t TradeSkillWindow::RecipeCellId(int32_t iSkill, int32_t iGroup, int32_t iEntry)
{
    return iSkill * kRecipeIdSkill + iGroup * kRecipeIdGroup + iEntry;
}

int32_t TradeSkillWindow::SkillLevel(int32_t iSkill) const
{
    for (const Skill& kSkill : m_akSkills)
        if (kSkill.id == iSkill)
            return kSkill.level;
    return 0;
}

void TradeSkillWindow::ShowSkill(int32_t iSkill)
{
    m_abOpen.fill(false);
    m_iSkill = iSkill;
    m_iFirstRow = 0;
    // Must follow the change of m_iSkill, from which the title takes its name and level.
    UpdateTitle();
    m_bLayoutDue = true;
}

// The buffer must hold 20 x 92 = 1,840 bytes. The title is left alone here: Draw notices a changed
// level and renews it.
void TradeSkillWindow::SetSkillList(const uint8_t* pucRecords)
{
    for (int32_t i = 0; i < kSkillRecords; ++i) {
        const uint8_t* pucRecord = pucRecords + i * kSkillRecordSize;
        Skill& kSkill = m_akSkills[static_cast<size_t>(i)];
        // A record whose first byte is 0 is an empty row. Its id of -1 keeps SkillLevel from
        // matching it to a real skill.
        kSkill.id = pucRecord[0] != 0 ? RecordInt(pucRecord, kRecordSkill) : -1;
        kSkill.level = RecordInt(pucRecord, kRecordLevel);
        kSkill.icon = RecordInt(pucRecord, kRecordIcon);
    }
    m_bLayoutDue = true;
}

void TradeSkillWindow::SetAlphaPercent(int32_t iPercent)
{
    m_iAlpha = iPercent;
    HotRegionPanel::SetAlphaPercent(iPercent);
}

void TradeSkillWindow::RequestRedraw()
{
    m_abOpen.fill(false);
    m_bLayoutDue = true;
}

// Also remembers the level shown, which Draw compares with the current one. A skill without an
// entry gets an empty name, and a long title is cut to fit the buffer.
void TradeSkillWindow::UpdateTitle()
{
    const char* pcName = m_kRecipes.GetTradeskillName(m_iSkill);
    m_iLastLevel = SkillLevel(m_iSkill);
    char acTitle[128];
    std::snprintf(acTitle, sizeof acTitle, "%s (%d)", pcName ? pcName : "", m_iLastLevel);
    m_kTitle = acTitle;
}

int32_t TradeSkillWindow::ListedCount(int32_t iGroup, int32_t iLevel) const
{
    int32_t iCount = 0;
    // Looks at all 50 slots, because an unlisted or empty slot may stand between listed ones.
    for (int32_t e = 0; e < kItems; ++e)
        if (IsListed(m_kRecipes.GetItem(m_iSkill, iGroup, e), iLevel))
            ++iCount;
    return iCount;
}

void TradeSkillWindow::Draw()
{
    // A new level can change which recipes are listed and their colours as well as the title, so
    // the whole list is laid out again.
    if (SkillLevel(m_iSkill) != m_iLastLevel) {
        UpdateTitle();
        m_bLayoutDue = true;
    }
    if (m_bLayoutDue) {
        m_bLayoutDue = false;
        LayOut();
        redraw = true;
    }
    HotRegionPanel::Draw();
}

void TradeSkillWindow::AddFixedRegions()
{
    // This drops the list's regions too, so LayOut has to call this method before it adds its own.
    ClearRegions();
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
    const int32_t iArrowX = width - m_kLayout.scrollOffset;
    // With the default layout the up arrow covers y 40 to 56 and the down arrow 224 to 240, both
    // inside the 200-pixel scroll height.
    const int32_t iTop = m_kLayout.scrollTop;
    const int32_t iBottom = iTop + m_kLayout.scrollHeight;
    AddRegion(iArrowX, iArrowX + kArrowSize, iTop, iTop + kArrowSize, kArrowUp, kCellArrow, 0);
    AddRegion(iArrowX, iArrowX + kArrowSize, iBottom - kArrowSize, iBottom, kArrowDown, kCellArrow, 0);
}

void TradeSkillWindow::DrawString(int32_t iX, int32_t iY, int32_t iColour, const std::string& kText)
{
    // Recorded before the check, so GetDrawnTexts is filled even without fonts or a picture.
    m_kDrawn.push_back({iX, iY, iColour, kText});
    if (m_pkFonts && picture)
        FontWidthTable::DrawText(*m_pkFonts, kTextFont, iX, iY, iColour, kText.c_str(), picture);
}

void TradeSkillWindow::DrawSmallIcon(int32_t iIcon, int32_t iX, int32_t iY)
{
    // Icon 0 means no icon. The pointer tests come first because the sheet count is read through
    // m_pkIcons.
    if (!m_pkIcons || !picture || iIcon <= 0 || iIcon / IconSheetSet::kIconsPerSheet >= m_pkIcons->GetSheetCount())
        return;
    UIImageElement* pkSheet = m_pkIcons->GetSheet(iIcon / IconSheetSet::kIconsPerSheet).small;
    if (!pkSheet)
        return;
    // The quotient chose the sheet and the remainder is the place in it, counted row by row: index
    // kColumns is the first icon of the second row.
    const int32_t iIndex = iIcon % IconSheetSet::kIconsPerSheet;
    const int32_t iLeft = (iIndex % IconSheetSet::kColumns) * kSmallIcon;
    const int32_t iTop = (iIndex / IconSheetSet::kColumns) * kSmallIcon;
    BlitPixelData(*pkSheet, *picture, iX, iY, iLeft, iTop, iLeft + kSmallIcon, iTop + kSmallIcon, true);
}

void TradeSkillWindow::LayOut()
{
    m_kDrawn.clear();
    // The background goes down first to cover the texts and icons of the previous layout.
    if (source && picture)
        BlitWholeImage(*source, *picture, 0, 0);
    AddFixedRegions();
    const int32_t iTitleWidth = m_pkFonts ? FontWidthTable::MeasureText(kTextFont, *m_pkFonts, m_kTitle.c_str()) : 0;
    DrawString((width - iTitleWidth) / 2, kTitleY, kGroupColour, m_kTitle);

    const int32_t iLevel = SkillLevel(m_iSkill);
    // y is the next free line, iRow counts the list's rows including those scrolled off the top,
    // and iDrawn counts only rows shown, at most 22.
    int32_t y = m_kLayout.listStart;
    int32_t iRow = 0;
    int32_t iDrawn = 0;
    char acText[256];
    for (int32_t g = 0; g < kGroups && iDrawn < kMaxRows; ++g) {
        const char* pcGroup = m_kRecipes.GetGroupName(m_iSkill, g);
        if (m_kRecipes.GetGroup(m_iSkill, g).nameText == 0 || !pcGroup)
            continue;
        const int32_t iListed = ListedCount(g, iLevel);
        // Rows above the first visible one are counted but take no space. A group without listed
        // recipes gets no toggle region, so a click cannot open it.
        if (iRow++ >= m_iFirstRow) {
            if (iListed > 0) {
                AddRegion(kToggleLeft, kToggleRight, y, y + kToggleHeight, g, kCellGroupToggle, 0);
                DrawString(kGroupNameX, y, kGroupColour, pcGroup);
            } else {
                DrawString(kGroupNameX, y, kEmptyGroupColour, pcGroup);
            }
            // An open header takes 18 + 16 = 34 pixels: with the header at y 40, its first recipe
            // is at 74 and the second at 92.
            y += kRowStep;
            ++iDrawn;
            if (m_abOpen[static_cast<size_t>(g)])
                y += kOpenGroupStep;
        }
        if (!m_abOpen[static_cast<size_t>(g)])
            continue;
        // Runs even when the group's own header is scrolled off, so the list can start in the
        // middle of an open group.
        for (int32_t e = 0; e < kItems && iDrawn < kMaxRows; ++e) {
            const RecipeItem& kItem = m_kRecipes.GetItem(m_iSkill, g, e);
            // The order matters: an unlisted recipe ends the test before iRow is raised, so it
            // does not count as a row.
            if (!IsListed(kItem, iLevel) || iRow++ < m_iFirstRow)
                continue;
            const int32_t iColour = DifficultyColour(kItem.skillLevel, iLevel);
            const int32_t iId = RecipeCellId(m_iSkill, g, e);
            DrawSmallIcon(kItem.icon, kIconX, y);
            ComposeCraftedItemName(m_kRecipes, m_iSkill, g, e, acText, sizeof acText);
            DrawString(kNameX, y, iColour, acText);
            std::snprintf(acText, sizeof acText, "%d", kItem.skillLevel);
            DrawString(m_iPointsX, y, iColour, acText);
            // Icon and name carry the same id, and the cell type tells them apart: only the icon
            // starts a drag.
            AddRegion(kIconX, kNameX - 1, y, y + kRowStep, iId, kCellRecipeIcon, 0);
            AddRegion(kNameX, m_iPointsX, y, y + kRowStep, iId, kCellRecipeName, 0);
            y += kRowStep;
            ++iDrawn;
        }
    }
    m_iRowsDrawn = iDrawn;
}

// Closing leaves the scroll position as it is. Opening scrolls down just far enough to bring the
// group's recipes into view. The index is not checked here, so the caller must pass 0 to 199.
void TradeSkillWindow::ToggleGroup(int32_t iGroup)
{
    bool& bOpen = m_abOpen[static_cast<size_t>(iGroup)];
    bOpen = !bOpen;
    if (!bOpen)
        return;
    // Rows from the first row down to the group's header.
    int32_t iRows = 0;
    // Counts as LayOut does: nameless groups take no row, and open groups add their listed
    // recipes.
    for (int32_t g = 0; g < iGroup; ++g) {
        if (m_kRecipes.GetGroup(m_iSkill, g).nameText == 0)
            continue;
        ++iRows;
        if (m_abOpen[static_cast<size_t>(g)])
            iRows += ListedCount(g, SkillLevel(m_iSkill));
    }
    const int32_t iToGroup = iRows - m_iFirstRow;
    const int32_t iListed = ListedCount(iGroup, SkillLevel(m_iSkill));
    // With the header 5 rows down and 18 recipes, 23 exceeds 20 and the list moves by 3. With 30
    // recipes it moves by 5, which puts the header on the first row. The header is never pushed
    // off the top.
    if (iToGroup + iListed > kVisibleRowsWhenOpening)
        m_iFirstRow += iListed > kVisibleRowsWhenOpening ? iToGroup : iToGroup + iListed - kVisibleRowsWhenOpening;
}

void TradeSkillWindow::OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&, InterfaceHost*)
{
    // Set before the early return, so a click that only cancels a drag is followed by a new layout
    // too.
    m_bLayoutDue = true;
    if (m_kDrag.active && m_kDrag.active()) {
        if (m_kDrag.cancel)
            m_kDrag.cancel();
        return;
    }
    switch (kRegion.cellType) {
    case kCellGroupToggle:
        // ToggleGroup indexes the open flags without a check, so the range is tested here.
        if (kRegion.cellId >= 0 && kRegion.cellId < kGroups)
            ToggleGroup(kRegion.cellId);
        break;
    case kCellRecipeIcon: {
        const RecipeId kId = SplitRecipeId(kRegion.cellId);
        const RecipeItem& kItem = m_kRecipes.GetItem(kId.skill, kId.group, kId.index);
        if (m_kDrag.begin)
            m_kDrag.begin(kItem.icon, kRecipeDragKind, kRegion.cellId, 0, iX, iY);
        break;
    }
    case kCellArrow:
        // Down moves 21 of the 22 rows, so the last row shown becomes the first; it acts only when
        // the last layout filled the window. Up goes back 22 rows and stops at 0: from 42 to 20,
        // then to 0.
        if (kRegion.cellId == kArrowUp)
            m_iFirstRow = m_iFirstRow > kScrollUpRows ? m_iFirstRow - kScrollUpRows : 0;
        else if (kRegion.cellId == kArrowDown && m_iRowsDrawn == kMaxRows)
            m_iFirstRow += kScrollDownRows;
        break;
    default:
        break;
    }
}
