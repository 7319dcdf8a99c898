/*
 * Fills the options panel with nine exterior rows and two section buttons, and passes the clicks
 * on those two buttons on as house action codes. The constructor lays the parts out from top to
 * bottom; OnOtherButton gets the button clicks that are neither arrow, OK nor cancel.
 */
#include "ui/windows/housing/house_external_options_window.h"

#include "ui/windows/housing/house_panel_actions.h"

namespace {

constexpr int32_t kRowsTop = 32;
constexpr int32_t kSectionStep = 36;
constexpr int32_t kGardenPiece = 25;
constexpr int32_t kInformationPiece = 23;
// Groups of the keys 56-65 in key order.
constexpr int32_t kKeyGroups[HouseExternalOptionsWindow::kKeys] = {6, 7, 8, 0, 1, 2, 5, 3, 4, 9};

}  // namespace

HouseExternalOptionsWindow::HouseExternalOptionsWindow(UIImageElement* pkSkin, PixelFont* pkFont,
                                                       const HouseButtonSheets& kSheets)
    : HouseOptionsWindow(pkSkin, kExternalOptionsPanelCode, {kPurchaseCode, kCancelCode, kPreviewCode},
                         {"House External Options", 1173}, pkFont, kSheets)
{
    // The order fixes the group numbers: porch must stay at 5 and tent colour at 6 to match
    // kPorchGroup and kTentColourGroup.
    static constexpr GameText kRowNames[kRowNames] = {
        {"Roof Material", 1174},    {"Wall Material", 1175},  {"Door Material", 1176},
        {"Wood Color", 1177},       {"Shutter Material", 1178}, {"Porch Material", 1179},
        {"Tent Color", 1180},       {"Guild Banner", 1181},   {"Guild Shield", 1182}};
    int32_t iY = kRowsTop;
    BuildRows(iY, {"Purchase Exterior Upgrades/Options:", 1184}, kRowNames);
    // Ids +1 and +2 belong to OK and cancel, so BuildRows, which sets them up, has to run first,
    // and OnOtherButton must test for the same +3 and +4.
    m_uiGardenButton = AddSection(iY, {"Purchase/Place Garden Objects:", 1185}, kGardenPiece, GetButtonCount() + 3);
    iY += kSectionStep;
    m_uiInformationButton = AddSection(iY, {"House Information:", 1186}, kInformationPiece, GetButtonCount() + 4);
    SetNumbered(kTentColourGroup, false);
}

int32_t HouseExternalOptionsWindow::GroupOfKey(int32_t iKey)
{
    // Key 59 reads entry 3, which is group 0, the roof; the range check keeps other keys off the
    // table.
    return IsExteriorKey(iKey) ? kKeyGroups[iKey - kFirstKey] : kTentColourGroup;
}

void HouseExternalOptionsWindow::SetExteriorFlag(bool bFlag)
{
    SetEnabled(kPorchGroup, bFlag);
    SetEnabled(kTentColourGroup, bFlag);
    m_bExterior = bFlag;
}

void HouseExternalOptionsWindow::OnOtherButton(int32_t iId)
{
    if (iId == GetButtonCount() + 3) {
        PressButton(m_uiGardenButton);
        PostHouseAction(*this, kGardenCode);
    } else if (iId == GetButtonCount() + 4) {
        PressButton(m_uiInformationButton);
        PostHouseAction(*this, kInformationCode);
    }
}
