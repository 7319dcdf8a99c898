#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/manager/core/character_item_tables.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_inventory_layout.h"

class FigureView;
class IconSheetSet;
class InterfaceHost;
class PixelFont;
class UIImageElement;

// The character panel on the right of the screen: attributes, inventory
// with the paper doll and backpack, skills, styles, spells and group, one
// page at a time. The inventory page is drawn by the panel; the other pages
// are template windows that sit on it. The interface's setters copy the
// character's data in; each copy marks the panel for redrawing.
class StatsWindow : public GridPanel, public CharacterItemTables {
public:
    enum Page : std::int32_t {
        kPageAttributes = 0,
        kPageInventory = 1,
        kPageSkills = 2,
        kPageStyles = 3,
        kPageSpells = 4,
        kPageGroup = 5,
        kPageNone = 6,
    };
    static constexpr int kSkillRows = kAbilityRecords;
    static constexpr int kStyleRows = kSpecializationRecords;
    static constexpr int kAbilityRows = kAdditionalInfoRecords;
    static constexpr int kListGroups = kCombatStyleLines;
    static constexpr int kSecondListGroups = kSpellLines;
    static constexpr int kEquipmentRecords = 18;
    static constexpr int kWeaponRecords = 4;
    static constexpr int kBackpackRecords = 70;
    static constexpr int kGroupMembers = 8;
    static constexpr int kGroupMemberSize = 4060;
    static constexpr int kMoneyValues = kMoneyCells;

    // Where the doll figure's picture sits on the inventory page.
    static constexpr int kDollFigureX = 40;
    static constexpr int kDollFigureY = 58;

    // The font and the icon sheets draw the inventory page's names and icons;
    // without them those are left out.
    StatsWindow(UIImageElement* pkSkin, InterfaceHost* pkHost, PixelFont* pkFont = nullptr,
                const IconSheetSet* pkIcons = nullptr);
    ~StatsWindow() override;

    // A negative page advances by one (6 wraps to 0); 0..6 set it; other
    // values change nothing.
    void SetPage(std::int32_t iPage);
    std::int32_t GetPage() const { return m_iPage; }
    // 0..4, other values ignored; the doll's backpack positions follow.
    void SetBackpackPage(std::int32_t iPage);
    std::int32_t GetBackpackPage() const { return m_iBackpackPage; }
    void SetEncumbrance(std::int32_t iMaximum, std::int32_t iCurrent) override;

    // The interface's data copies; each marks the panel changed.
    void SetSkillRows(const std::uint8_t* pucRows);
    void SetStyleRows(const std::uint8_t* pucRows);
    void SetAbilityRows(const std::uint8_t* pucRows);
    void SetListGroups(const std::uint8_t* pucGroups);
    void SetListGroup(int iGroup, const std::uint8_t* pucGroup);
    void SetSecondList(const std::uint8_t* pucGroups);
    void SetEquipmentRecords(const std::uint8_t* pucRecords) override;
    void SetWeaponRecords(const std::uint8_t* pucRecords, const std::int32_t (&aiActive)[kWeaponRecords]) override;
    void SetMountRecords(const std::uint8_t* pucRecords) override;
    void SetBackpackRecords(const std::uint8_t* pucRecords) override;
    void SetGroupMembers(const std::uint8_t* pucRecords, std::int32_t iValue) override;
    const std::uint8_t* ItemTableRecord(int iEntry) const override;
    void SetMoney(const std::int32_t (&aiMoney)[kMoneyValues]);
    void SetListGroupOpen(int iGroup, bool bOpen);

    int GetSkillCount() const { return m_iSkillCount; }
    int GetStyleCount() const { return m_iStyleCount; }

    // The entry of the second list at (group, row): its list kind, index and
    // third value; false outside the list or for an unnamed entry.
    bool GetEntry(int iGroup, int iRow, std::int32_t& iKind, std::int32_t& iIndex, std::int32_t& iThird) const;
    // Position / 100 is the group, position % 100 the row of the list
    // groups (the combat window's lines): the row's key, 0 for none.
    std::int32_t EntryNumberAt(int iPosition) const;
    // The first in-use entry of a named group of the list kind with the two
    // keys: group x 100 + row, or 0.
    std::int32_t FindEntry(std::int32_t iKind, std::int32_t iKey, std::int32_t iSecondKey) const;
    // Named groups of the first list, and the named entries of the open ones.
    int CountListRows() const;

    // The doll position's inventory slot, -1 for none.
    int DollSlotAt(int iPosition) const { return m_aiDollSlots[static_cast<std::size_t>(iPosition)]; }
    void MapDollSlots();
    void RegisterTooltipRegions();

    // Rebuilds the inventory page's cells in place: no allocation once the
    // page has been built.
    void BuildInventoryPage();

    // The player's figure on the inventory page: the figure number, its
    // size and the animation; false when the figure has no loaded template.
    bool SetDollFigure(int iFigure, int iSize, int iAnimation);
    FigureView& GetDollFigure() const { return *m_spDollFigure; }

    void Draw() override;
    // The doll figure over the inventory page's cells.
    void DrawOverlay(UIOverlay* pkOverlay) override;
    // A press on a filled item slot of the inventory page picks its item up
    // for a drag, or puts the dragged item down there
    // (ui/windows/items/stats_item_drag.cpp).
    bool OnPress(int32_t iX, int32_t iY) override;
    // The record of an item slot of the page (weapons 0-3, worn 10-27,
    // backpack 40-109), none for other numbers.
    const std::uint8_t* SlotRecord(int iSlot) const;
    void SetOrigin(std::int32_t iX, std::int32_t iY) override;
    void SetAlphaPercent(std::int32_t iPercent) override;
    // Removes every data block, the list open flags and the encumbrance.
    void ClearContents() override;

    bool IsChanged() const { return redraw; }
    std::int32_t GetEncumbrance() const { return m_iEncumbrance; }
    std::int32_t GetMaximumEncumbrance() const { return m_iMaximumEncumbrance; }
    const std::uint8_t* BackpackRecord(int iRow) const;
    std::int32_t GetGroupValue() const { return m_iGroupValue; }
    bool IsMemberBarShown(int iMember, int iBar) const { return m_abMemberBars[iMember][iBar]; }

private:
    static int CountNamed(const std::uint8_t* pucRows, int iRows);
    const std::uint8_t* SecondListEntry(int iGroup, int iRow) const;
    void ApplyMemberBars();
    // The inventory page's icons and texts over the skin picture
    // (ui/windows/items/stats_inventory_drawing.cpp).
    void DrawInventoryPage();
    // The frames of the active weapons and the strip at the shown
    // backpack page's button.
    void DrawPageMarks();

    InterfaceHost* m_pkHost;
    PixelFont* m_pkFont;
    const IconSheetSet* m_pkIcons;
    std::unique_ptr<FigureView> m_spDollFigure;
    // The colour of the frames and the page strip, as big as a frame.
    ObjectRef<UIImageElement> m_spMarks;
    std::int32_t m_iPage = kPageNone;
    std::int32_t m_iBackpackPage = 0;
    std::int32_t m_iEncumbrance = 0;
    std::int32_t m_iMaximumEncumbrance = 0;
    std::array<std::int32_t, kWeaponRecords> m_aiActiveWeapons{};
    std::array<std::int32_t, kMoneyValues> m_aiMoney{};
    std::array<std::uint8_t, kSkillRows * kListRecordSize> m_aucSkills{};
    std::array<std::uint8_t, kStyleRows * kListRecordSize> m_aucStyles{};
    std::array<std::uint8_t, kAbilityRows * kListRecordSize> m_aucAbilities{};
    int m_iSkillCount = 0;
    int m_iStyleCount = 0;
    std::array<std::uint8_t, kListGroups * kLineSize> m_aucListGroups{};
    std::array<bool, kListGroups> m_abGroupOpen{};
    bool m_bHasListGroups = false;
    std::array<std::uint8_t, kSecondListGroups * kLineSize> m_aucSecondList{};
    std::array<std::uint8_t, kEquipmentRecords * kItemRecordSize> m_aucEquipment{};
    std::array<std::uint8_t, kWeaponRecords * kItemRecordSize> m_aucWeapons{};
    std::array<std::uint8_t, kBackpackRecords * kItemRecordSize> m_aucBackpack{};
    std::array<std::uint8_t, kMountRecords * kItemRecordSize> m_aucMount{};
    std::int32_t m_iGroupValue = 0;
    std::array<std::uint8_t, kGroupMembers * kGroupMemberSize> m_aucMembers{};
    std::array<std::array<bool, 2>, kGroupMembers> m_abMemberBars{};
    std::array<int, kDollPositions> m_aiDollSlots{};
};
