/*
 * Shows champion abilities as icons and turns clicks on them into one selection. The constructor
 * measures the template's placeholders, then builds the icons hidden. SetChampionData loads a
 * grid, Refresh lays it out and copies it onto the icons, and the tooltip regions follow from the
 * icon positions. Grid and icon arrays are indexed [line][entry] from 0, while the selection
 * counts both from 1 so that 0 can mean none. The free functions at the end work on the window
 * through its base type.
 */
#include "ui/windows/options/champion_subclass_window.h"

#include <cstdio>

#include "ui/framework/core/interface_host.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/label.h"
#include "util/string_table.h"

namespace {

constexpr const char* kIconTemplate = "plain_icon_large";

int IconId(int iLine, int iEntry) { return ChampionSubclassWindow::kFirstIcon + 10 * iEntry + iLine; }

}  // namespace

ChampionSubclassWindow::ChampionSubclassWindow(const WindowDef& kDef, UITemplateStore& kStore)
    : UIWindow(kDef, kStore)
{
    ReadGeometry();
    BuildIcons(kStore);
}

void ChampionSubclassWindow::ReadGeometry()
{
    UIControl* pkOrigin = FindControlById(kOriginPlaceholder);
    UIControl* pkAcross = FindControlById(kHorizontalPlaceholder);
    UIControl* pkDown = FindControlById(kVerticalPlaceholder);
    if (pkOrigin)
        m_kGeometry.origin = pkOrigin->GetPosition();
    // A missing placeholder leaves the default step of ChampionGeometry, 40 across or 48 down.
    if (pkOrigin && pkAcross)
        m_kGeometry.horizontalStep = pkAcross->GetPosition().x - pkOrigin->GetPosition().x;
    if (pkOrigin && pkDown)
        m_kGeometry.verticalStep = pkDown->GetPosition().y - pkOrigin->GetPosition().y;
    for (UIControl* pkPlaceholder : {pkOrigin, pkAcross, pkDown})
        if (pkPlaceholder)
            pkPlaceholder->SetVisible(false);
}

void ChampionSubclassWindow::BuildIcons(UITemplateStore& kStore)
{
    TemplateWidgetFactory kFactory(kStore);
    // Without the template all slots stay null, which is why Refresh and RegisterTooltipRegions
    // test each pointer.
    if (!kStore.FindTemplate<IconTemplate>(kIconTemplate))
        return;
    for (int e = 0; e < kChampionGridSize; ++e)
        for (int l = 0; l < kChampionGridSize; ++l) {
            std::unique_ptr<Icon> spIcon = kFactory.CreateIcon(kIconTemplate, IconId(l, e), m_kGeometry.origin, -1, "",
                                                               this, IconBindings{}, false, 0, -1);
            if (!spIcon)
                continue;
            spIcon->SetTooltipId(kFirstTooltip + 10 * e + l);
            spIcon->SetVisible(false);
            // The slot only borrows the icon. Ownership goes to AddControl, so the pointer must be
            // read before the move.
            m_aapkIcons[l][e] = spIcon.get();
            AddControl(std::move(spIcon));
        }
}

void ChampionSubclassWindow::SetChampionData(const ChampionLineSet& kData)
{
    ChampionGrid kNext;
    kNext.Load(kData);
    // Compared before m_kGrid is replaced: new data for the same subclass keeps the selection,
    // another subclass drops it because the indices would point at different abilities.
    if (!m_bHasData || kNext.GetSubclass() != m_kGrid.GetSubclass())
        ClearSelection();
    m_kGrid = kNext;
    m_bHasData = true;
    // Comes before the regions, which are built from the positions and shown flags set here.
    Refresh();
    RegisterTooltipRegions();
}

void ChampionSubclassWindow::Refresh()
{
    m_kGrid.Layout(m_kGeometry);
    for (int l = 0; l < kChampionGridSize; ++l)
        for (int e = 0; e < kChampionGridSize; ++e) {
            Icon* pkIcon = m_aapkIcons[l][e];
            if (!pkIcon)
                continue;
            const ChampionIconPlace& kPlace = m_kGrid.Icon(l, e);
            pkIcon->SetPosition(kPlace.position);
            pkIcon->SetVisible(kPlace.shown);
            if (kPlace.shown) {
                pkIcon->SetIcon(m_kGrid.Cell(l, e).icon);
                pkIcon->SetBrightness(kPlace.brightness);
            }
        }
    SetSize(m_kGrid.GetWindowSize());
    if (auto* pkLabel = dynamic_cast<Label*>(FindControlById(kPointsLabel))) {
        char acText[96];
        std::snprintf(acText, sizeof(acText), GetGameText("Remaining Champion Points: %d", 2265),
                      m_kGrid.GetRemainingPoints());
        pkLabel->SetText(-1, acText);
    }
}

void ChampionSubclassWindow::RegisterTooltipRegions()
{
    InterfaceHost* pkHost = GetInterfaceHost();
    if (!pkHost || !m_bHasData)
        return;
    const UIPoint kScreen = GetScreenPosition();
    for (int l = 0; l < kChampionGridSize; ++l)
        for (int e = 0; e < kChampionGridSize; ++e) {
            const int iTooltip = kFirstTooltip + 10 * e + l;
            const Icon* pkIcon = m_aapkIcons[l][e];
            if (!pkIcon || !m_kGrid.Icon(l, e).shown) {
                // Switches off a region that an earlier layout may have registered for this cell.
                pkHost->DisableTooltipRegion(iTooltip);
                continue;
            }
            const UIPoint kAt = kScreen + pkIcon->GetPosition();
            pkHost->AddTooltipRegion(iTooltip,
                                     UIRect{kAt.y, kAt.x, kAt.y + pkIcon->GetHeight(), kAt.x + pkIcon->GetWidth()},
                                     this);
        }
}

// The regions hold screen coordinates, so a move has to register them again.
void ChampionSubclassWindow::ApplyPosition(UIPoint) { RegisterTooltipRegions(); }

void ChampionSubclassWindow::ClearSelection()
{
    m_iSelectedLine = 0;
    m_iSelectedEntry = 0;
}

void ChampionSubclassWindow::ClickIcon(int iControlId)
{
    if (iControlId < kFirstIcon || iControlId >= kFirstIcon + 100)
        return;
    const int iLine = iControlId % 10;
    const int iEntry = (iControlId - kFirstIcon) / 10;
    if (!m_kGrid.Icon(iLine, iEntry).shown)
        return;
    if (m_iSelectedLine == iLine + 1 && m_iSelectedEntry == iEntry + 1) {
        ClearSelection();
        return;
    }
    m_iSelectedLine = iLine + 1;
    m_iSelectedEntry = iEntry + 1;
}

void ChampionSubclassWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId >= kFirstIcon && iId < kFirstIcon + 100) {
        ClickIcon(iId);
        return;
    }
    UIWindow::OnControlClick(pkControl);
}

std::string ChampionSubclassWindow::GetAbilityTooltip(int iEntry, int iLine) const
{
    // The parameters come as entry, line, the reverse of the grid's accessors.
    if (iEntry < 1 || iEntry > kChampionGridSize || iLine < 1 || iLine > kChampionGridSize)
        return {};
    const ChampionCell& kCell = m_kGrid.Cell(iLine - 1, iEntry - 1);
    return kCell.filled ? ChampionAbilityTooltip(kCell) : std::string();
}

void SetChampionWindowData(UIWindowBase& kWindow, const ChampionLineSet& kData)
{
    if (auto* pkWindow = dynamic_cast<ChampionSubclassWindow*>(&kWindow))
        pkWindow->SetChampionData(kData);
}

int ChampionWindowSelection(const UIWindowBase& kWindow)
{
    const auto* pkWindow = dynamic_cast<const ChampionSubclassWindow*>(&kWindow);
    if (!pkWindow || pkWindow->GetSelectedLine() == 0)
        return -1;
    return pkWindow->GetSelectedLine() * kChampionSelectionLineFactor + pkWindow->GetSelectedEntry();
}

int ChampionWindowSubclass(const UIWindowBase& kWindow)
{
    const auto* pkWindow = dynamic_cast<const ChampionSubclassWindow*>(&kWindow);
    return pkWindow ? pkWindow->GetGrid().GetSubclass() : 0;
}
