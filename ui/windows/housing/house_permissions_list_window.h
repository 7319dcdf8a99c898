#pragma once

#include <cstdint>

#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/widgets/scroll_arrows.h"
#include "ui/windows/housing/house_button_panel.h"

class PixelFont;

// The house friend permissions list: who may enter the house (a player,
// guild, guild rank, account, everyone, class or race) at which level, twenty
// rows a page. The owner raises or lowers an entry's level or marks it for
// removal; apply reports code 21 and the game code reads the first change.
class HousePermissionsListWindow : public HouseButtonPanel {
public:
    static constexpr int32_t kEntries = 60;
    static constexpr int32_t kRows = 20;
    static constexpr int32_t kNameSize = 24;
    static constexpr int32_t kInitialCount = 54;
    static constexpr int32_t kRemovedLevel = 100;
    static constexpr int32_t kApplyCode = 21;
    static constexpr int32_t kApplyEvent = 1002;
    static constexpr int32_t kCancelEvent = 1003;
    static constexpr int32_t kLevelEvent = 2000;
    static constexpr int32_t kRemoveEvent = 2001;
    static constexpr int32_t kScrollEvent = 3006;
    static constexpr int32_t kScrollUp = 1006;
    static constexpr int32_t kScrollDown = 1007;

    struct Entry {
        char name[kNameSize] = {};
        int32_t level = 0;
        int32_t type = 0;  // 0: an empty entry
    };

    // The pictures of the window's buttons.
    enum Button : size_t { kApplyButton, kCancelButton, kFirstRowButton };
    // The buttons of each row after the apply and cancel buttons.
    enum RowButton : size_t { kRaiseButton, kLowerButton, kRemoveButton, kRowButtons };
    static size_t RowButtonOf(int32_t iRow, RowButton eButton)
    {
        return kFirstRowButton + static_cast<size_t>(iRow) * kRowButtons + eButton;
    }

    explicit HousePermissionsListWindow(UIImageElement* pkSkin, PixelFont* pkFont = nullptr,
                                        const HouseButtonSheets& kSheets = {});

    // Entries above 59 are ignored; the entry count grows to cover the entry.
    void SetEntry(int32_t iEntry, int32_t iType, int32_t iLevel, const char* pcName);
    void ClearEntries();
    // The first entry marked for removal (level 100) or with a changed
    // level; (-1, -1) for none.
    void GetFirstChange(int32_t& iEntry, int32_t& iLevel) const;

    int32_t GetEntryCount() const { return m_iCount; }
    int32_t GetPage() const { return m_iPage; }
    int32_t GetPendingLevel(int32_t iEntry) const { return m_aiPending[iEntry]; }
    bool IsMarkedForRemoval(int32_t iEntry) const { return m_abRemove[iEntry]; }
    const Entry& GetEntry(int32_t iEntry) const { return m_akEntries[iEntry]; }
    const ScrollArrows& GetScrollArrows() const { return m_kScrollArrows; }

    static const char* LevelText(int32_t iLevel);
    static const char* TypeText(int32_t iType);

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    void Draw() override;

private:
    // The entry of a shown row; -1 past the last entry.
    int32_t EntryOfRow(int32_t iRow) const;
    void DrawTexts();
    void ShowRemoveButtons();
    void ReleasePressedButtons();

    PixelFont* m_pkFont;
    Entry m_akEntries[kEntries];
    int32_t m_iCount = kInitialCount;
    int32_t m_aiPending[kEntries] = {};
    bool m_abRemove[kEntries] = {};
    int32_t m_iPage = 0;
    ScrollArrows m_kScrollArrows;
};
