/*
 * Edits what each permission level may do in the house: vault and decoration bits and a set of
 * on/off rights. A drop-down list picks the level, box clicks flip values in that level's record,
 * and both accept and closing the list post a save action. Before posting, the level to save is
 * kept in m_iSavingLevel, and GetLevelPermissions packs that level rather than the selected one.
 * SetLevelPermissions is the way in, using the same value order as the packed record.
 */
#include "ui/windows/housing/house_permissions_window.h"

#include <string>
#include <vector>

#include "ui/framework/core/ui_layer.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kSaveAction = 20;
constexpr int32_t kRegionKind = 1000;
constexpr int32_t kListX = 225;
constexpr int32_t kListY = 27;
constexpr int32_t kListWidth = 120;
constexpr int32_t kRowHeight = 20;
constexpr int32_t kBoxColumns[3] = {225, 275, 325};
constexpr int32_t kVaultRows[4] = {72, 88, 104, 120};
constexpr int32_t kDecorationRows[2] = {160, 176};
constexpr int32_t kFirstRightRow = 216;
constexpr int32_t kRightRowStep = 16;
constexpr int32_t kButtonRow = 396;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr uint8_t kConsignmentAddRemoveByte = 3;
constexpr uint8_t kConsignmentWithdrawByte = 0x10;

struct LevelName {
    const char* text;
    uint16_t id;
};
// The position is the level index used by m_akLevels and the list. It starts at "Visitor", whereas
// the level table of the permissions list window has "None" at 0 and "Visitor" at 1.
constexpr LevelName kLevelNames[HousePermissionsWindow::kLevels] = {
    {"Visitor", 1187}, {"Guest", 1188},  {"Resident", 1189}, {"Tenant", 1190},  {"Acquaintance", 1191},
    {"Associate", 1192}, {"Friend", 1193}, {"Ally", 1194},     {"Partner", 1195},
};

std::vector<std::string> LevelNames()
{
    std::vector<std::string> kNames;
    for (const LevelName& n : kLevelNames)
        kNames.emplace_back(GetGameText(n.text, n.id));
    return kNames;
}

// The vault bit of a box column: view, add, remove.
int32_t VaultBit(int32_t iColumn)
{
    return iColumn == 0 ? HousePermissionsWindow::kViewBit
                        : iColumn == 1 ? HousePermissionsWindow::kAddBit : HousePermissionsWindow::kRemoveBit;
}

}  // namespace

HousePermissionsWindow::HousePermissionsWindow(UIImageElement* pkSkin)
    : HotRegionPanel(pkSkin, kPermissionsPanelCode), m_kList(kListX, kListY, kListWidth, kRowHeight, LevelNames())
{
    BuildRegions();
    redraw = true;
}

void HousePermissionsWindow::BuildRegions()
{
    // The regions are rebuilt from nothing whenever the list opens or closes, since the list's
    // region takes its height from m_kList. Without clearing first, each rebuild would add a
    // second set.
    ClearRegions();
    AddRegion(kListX, kListX + kListWidth, kListY, kListY + m_kList.Height(), kListEvent, kRegionKind, 0);
    auto addBox = [this](int32_t iX, int32_t iRow, int32_t iEvent) {
        // The clickable area is 14 by 14: column 225 and row 72 give x 223 to 237 and y 74 to 88.
        // With rows 16 apart, two pixels remain between neighbouring boxes.
        const int32_t iY = iRow + 4;
        AddRegion(iX - 2, iX - 2 + 14, iY - 2, iY + 12, iEvent, kRegionKind, 0);
    };
    for (int32_t v = 0; v < kVaults; ++v)
        for (int32_t c = 0; c < 3; ++c)
            addBox(kBoxColumns[c], kVaultRows[v], kVaultEvents + v * 3 + c);
    for (int32_t d = 0; d < 2; ++d)
        for (int32_t c = 0; c < 2; ++c)
            addBox(kBoxColumns[c], kDecorationRows[d], kDecorationEvents + d * 2 + c);
    for (int32_t r = 0; r < kRights; ++r)
        addBox(kBoxColumns[0], kFirstRightRow + r * kRightRowStep, kRightEvents + r);
    const int32_t iHalf = width / 2;
    AddRegion(iHalf - 59, iHalf - 59 + kButtonWidth, kButtonRow, kButtonRow + kButtonHeight, kAcceptEvent,
              kRegionKind, 0);
    AddRegion(iHalf + 1, iHalf + 1 + kButtonWidth, kButtonRow, kButtonRow + kButtonHeight, kCloseEvent, kRegionKind,
              0);
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
}

HousePermissionsWindow::Level* HousePermissionsWindow::Selected()
{
    // Gives null when the list's selection is not a valid level, so callers have to check before
    // toggling.
    const int32_t iLevel = m_kList.GetSelected();
    return iLevel >= 0 && iLevel < kLevels ? &m_akLevels[iLevel] : nullptr;
}

void HousePermissionsWindow::SetLevelPermissions(const int32_t (&aiValues)[kIncomingValues], int32_t iLevel)
{
    if (iLevel < 0 || iLevel >= kLevels)
        return;
    Level& l = m_akLevels[iLevel];
    // The != 0 reduces a right to off or on, the two states a box click flips between. Vault and
    // decoration values are kept as they come, with whatever bits they hold.
    l.rights[kEnterHouse] = aiValues[0] != 0;
    for (int32_t v = 0; v < kVaults; ++v)
        l.vaults[v] = aiValues[1 + v];
    l.rights[kExternalAppearance] = aiValues[5] != 0;
    l.decorations[0] = aiValues[6];
    l.decorations[1] = aiValues[7];
    l.rights[kBanish] = aiValues[8] != 0;
    l.rights[kUseMerchants] = aiValues[9] != 0;
    l.rights[kTools] = aiValues[10] != 0;
    l.rights[kBindStones] = aiValues[11] != 0;
    // Value 12 packs two rights, each read from a single bit: 1 sets only the first, 0x10 only the
    // second and 0x11 both.
    l.rights[kConsignmentAddRemove] = (aiValues[12] & 1) != 0;
    l.rights[kConsignmentWithdraw] = (aiValues[12] & 0x10) != 0;
    l.rights[kPayRent] = aiValues[13] != 0;
    redraw = true;
}

void HousePermissionsWindow::GetLevelPermissions(uint8_t (&aucRecord)[kRecordSize]) const
{
    // Zeroing comes before the range check, so a caller with no valid level to save still gets a
    // defined record of zeros.
    for (uint8_t& b : aucRecord)
        b = 0;
    if (m_iSavingLevel < 0 || m_iSavingLevel >= kLevels)
        return;
    const Level& l = m_akLevels[m_iSavingLevel];
    aucRecord[0] = l.rights[kEnterHouse];
    for (int32_t v = 0; v < kVaults; ++v)
        aucRecord[1 + v] = static_cast<uint8_t>(l.vaults[v]);
    aucRecord[5] = l.rights[kExternalAppearance];
    aucRecord[6] = static_cast<uint8_t>(l.decorations[0]);
    aucRecord[7] = static_cast<uint8_t>(l.decorations[1]);
    aucRecord[8] = l.rights[kBanish];
    aucRecord[9] = l.rights[kUseMerchants];
    aucRecord[10] = l.rights[kTools];
    aucRecord[11] = l.rights[kBindStones];
    // Add/remove is written as 3 although reading tests bit 0 alone, so an incoming 1 goes out as
    // 3. With both rights the byte is 3 | 0x10 = 0x13.
    aucRecord[12] = static_cast<uint8_t>((l.rights[kConsignmentAddRemove] ? kConsignmentAddRemoveByte : 0) |
                                         (l.rights[kConsignmentWithdraw] ? kConsignmentWithdrawByte : 0));
    aucRecord[13] = l.rights[kPayRent];
}

void HousePermissionsWindow::ClearPermissions()
{
    for (Level& l : m_akLevels)
        l = Level{};
    redraw = true;
}

void HousePermissionsWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer& kLayer,
                                           InterfaceHost*)
{
    // The id is copied because BuildRegions, called further down, clears the regions; kRegion
    // should not be read after that.
    const int32_t iEvent = kRegion.cellId;
    const bool bToggle = (iEvent >= kVaultEvents && iEvent < kVaultEvents + kVaults * 3) ||
                         (iEvent >= kDecorationEvents && iEvent < kDecorationEvents + 4) ||
                         (iEvent >= kRightEvents && iEvent < kRightEvents + kRights);
    if (bToggle) {
        Level* pkLevel = Selected();
        // The list shares its columns with the boxes, so box clicks are ignored while it is open.
        if (m_kList.IsOpen() || pkLevel == nullptr)
            return;
        // Only upper bounds are tested here, which works because bToggle has checked the ranges
        // and as long as the vault ids lie below the decoration ids and those below the right ids.
        if (iEvent < kVaultEvents + kVaults * 3)
            pkLevel->vaults[(iEvent - kVaultEvents) / 3] ^= VaultBit((iEvent - kVaultEvents) % 3);
        else if (iEvent < kDecorationEvents + 4)
            pkLevel->decorations[(iEvent - kDecorationEvents) / 2] ^= (iEvent % 2 == 0 ? kAddBit : kRemoveBit);
        else
            pkLevel->rights[iEvent - kRightEvents] ^= 1;
        redraw = true;
        return;
    }
    if (iEvent == kAcceptEvent) {
        m_bAcceptPressed = true;
        m_iPressTimer = kPressFrames;
        // Fixes the level now, so choosing another one before the record is read does not change
        // what is saved.
        m_iSavingLevel = m_kList.GetSelected();
        PostHouseAction(*this, kSaveAction);
    } else if (iEvent == kCloseEvent) {
        m_bClosePressed = true;
        m_iPressTimer = kPressFrames;
        kLayer.SetVisible(false);
    } else if (iEvent == kListEvent) {
        const bool bWasOpen = m_kList.IsOpen();
        // Must be read before Click, which can change the selection; afterwards the level being
        // left would be lost.
        const int32_t iPrevious = m_kList.GetSelected();
        m_kList.Click();
        if (bWasOpen != m_kList.IsOpen()) {
            BuildRegions();
            redraw = true;
        }
        // Closing the list saves the level selected before the click, so its edits go out as the
        // user moves on. This happens even if the same level is picked again; opening posts
        // nothing.
        if (bWasOpen && !m_kList.IsOpen()) {
            m_iSavingLevel = iPrevious;
            PostHouseAction(*this, kSaveAction);
        }
    }
}

void HousePermissionsWindow::Draw()
{
    // Hover is updated first so that a change it causes sets redraw in time for the base class's
    // Draw below.
    m_kList.UpdateHover();
    if (m_kList.TakeChanged())
        redraw = true;
    HotRegionPanel::Draw();
}

void HousePermissionsWindow::DrawAfter()
{
    // Starting from kPressFrames, 5, four calls count down to 1 and the fifth releases both
    // buttons. The timer then rests at 1 until the next press sets it again.
    if (m_iPressTimer == 1) {
        m_bAcceptPressed = false;
        m_bClosePressed = false;
    } else if (m_iPressTimer > 1) {
        --m_iPressTimer;
    }
}

