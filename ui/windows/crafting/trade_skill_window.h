#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/core/hot_region_panel.h"
#include "ui/manager/core/entry_icons.h"

class FontWidthTable;
class IconSheetSet;
class RecipeFile;
struct RecipeItem;

// The trade skill window: the recipes of one trade skill in their groups,
// each group opened and closed by a click on its name, each recipe coloured
// by its difficulty against the player's level in the skill, with the
// recipe level in a right-hand column. A recipe's icon starts a drag (kind
// 45) that the quick bars take.
class TradeSkillWindow : public HotRegionPanel {
public:
    static constexpr int32_t kSkillRecords = 20;
    static constexpr int32_t kSkillRecordSize = 92;
    // Fields of a service's trade skill record.
    static constexpr int32_t kRecordLevel = 68;
    static constexpr int32_t kRecordIcon = 72;
    static constexpr int32_t kRecordSkill = 84;
    static constexpr int32_t kGroups = 200;
    static constexpr int32_t kItems = 50;
    static constexpr int32_t kMaxRows = 22;
    static constexpr int32_t kFirstSkill = 6;
    // Cell types of the list's regions and the scroll arrows' ids.
    static constexpr int32_t kCellGroupToggle = 3000;
    static constexpr int32_t kCellRecipeIcon = 3001;
    static constexpr int32_t kCellRecipeName = 3002;
    static constexpr int32_t kCellArrow = 3006;
    static constexpr int32_t kArrowUp = 1006;
    static constexpr int32_t kArrowDown = 1007;
    static constexpr int32_t kRecipeDragKind = kDragKindRecipe;

    // Skin values of section "tradeskill".
    struct Layout {
        int32_t scrollOffset = 18;
        int32_t scrollTop = 40;
        int32_t scrollHeight = 200;
        int32_t listStart = 40;
        int32_t pointOffset = 12;
        static Layout FromSkin();
    };

    // A trade skill row as the service sends it: the skill id, the player's
    // level in it and the skill's icon.
    struct Skill {
        int32_t id = -1;
        int32_t level = 0;
        int32_t icon = 0;
    };

    // A drawn text, kept for the window's checks.
    struct DrawnText {
        int32_t x = 0;
        int32_t y = 0;
        int32_t colour = 0;
        std::string text;
    };

    // Starts a recipe drag: icon, drag kind, recipe cell id, value and the
    // pointer position.
    using BeginDrag = void (*)(int32_t iIcon, int32_t iKind, int32_t iId, int32_t iValue, int32_t iX, int32_t iY);
    // Whether a drag is under way; cancels it.
    using DragActive = bool (*)();
    using CancelDrag = void (*)();

    struct DragHooks {
        BeginDrag begin = nullptr;
        DragActive active = nullptr;
        CancelDrag cancel = nullptr;
    };

    TradeSkillWindow(UIImageElement* pkSkin, const RecipeFile& kRecipes, FontWidthTable* pkFonts,
                     const IconSheetSet* pkIcons, const Layout& kLayout, const DragHooks& kDrag);

    // Clears the open groups, titles the window with the skill's name and
    // level, scrolls to the top and shows the skill.
    void ShowSkill(int32_t iSkill);
    // Copies the service's 20 records of 92 bytes (level at 68, icon at 72,
    // skill id at 84).
    void SetSkillList(const uint8_t* pucRecords);
    void SetAlphaPercent(int32_t iPercent) override;
    // Clears the open groups and redraws.
    void RequestRedraw();

    // The title check every frame and, when due, the list's layout.
    void Draw() override;
    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;

    int32_t GetCurrentSkill() const { return m_iSkill; }
    int32_t GetAlpha() const { return m_iAlpha; }
    int32_t GetFirstRow() const { return m_iFirstRow; }
    int32_t GetRowsDrawn() const { return m_iRowsDrawn; }
    bool IsGroupOpen(int32_t iGroup) const { return m_abOpen[static_cast<size_t>(iGroup)]; }
    const std::string& GetTitle() const { return m_kTitle; }
    const std::vector<DrawnText>& GetDrawnTexts() const { return m_kDrawn; }
    // The player's level in a skill: its row's level, 0 without a row.
    int32_t SkillLevel(int32_t iSkill) const;

    // Palette colour of a recipe of level r for a player of level L.
    static int32_t DifficultyColour(int32_t iRecipeLevel, int32_t iPlayerLevel);
    // A recipe is listed while L / 100 reaches its tier and r <= L + 49.
    static bool IsListed(const RecipeItem& kItem, int32_t iPlayerLevel);
    // The recipe cell id: skill x 100000 + group x 200 + entry.
    static int32_t RecipeCellId(int32_t iSkill, int32_t iGroup, int32_t iEntry);

private:
    int32_t ListedCount(int32_t iGroup, int32_t iLevel) const;
    void UpdateTitle();
    void LayOut();
    void AddFixedRegions();
    void DrawString(int32_t iX, int32_t iY, int32_t iColour, const std::string& kText);
    void DrawSmallIcon(int32_t iIcon, int32_t iX, int32_t iY);
    void ToggleGroup(int32_t iGroup);

    const RecipeFile& m_kRecipes;
    FontWidthTable* m_pkFonts;
    const IconSheetSet* m_pkIcons;
    Layout m_kLayout;
    DragHooks m_kDrag;
    std::array<Skill, kSkillRecords> m_akSkills{};
    int32_t m_iSkill = kFirstSkill;
    int32_t m_iAlpha = 100;
    std::string m_kTitle;
    int32_t m_iLastLevel = -1;
    int32_t m_iFirstRow = 0;
    int32_t m_iRowsDrawn = 0;
    std::array<bool, kGroups> m_abOpen{};
    int32_t m_iPointsX = 0;
    bool m_bLayoutDue = true;
    std::vector<DrawnText> m_kDrawn;
};
