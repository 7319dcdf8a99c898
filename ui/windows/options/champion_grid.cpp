/*
 * Keeps a grid of champion abilities, lines across and entries down, and works out where its icons
 * and connectors go. Load copies a line set into the cells; Layout then derives icon places,
 * connectors and the overall size from them, so it has to run again after each Load or change of
 * geometry. The tooltip function works from a single cell and needs no layout.
 */
#include "ui/windows/options/champion_grid.h"

#include <algorithm>

#include "ui/manager/records/champion_lines.h"
#include "util/string_table.h"

namespace {

constexpr float kDimmed = 0.4f;
constexpr int kExtraWidth = 40;
constexpr int kExtraHeight = 150;

}  // namespace

void ChampionGrid::Load(const ChampionLineSet& kSet)
{
    m_iRemaining = kSet.counters[0];
    // The counts come from outside the grid, so they are clamped to its size before Layout
    // computes the window size from them.
    m_iLinesInUse = std::clamp(kSet.counters[2], 0, kChampionGridSize);
    m_iSubclass = kSet.counters[3];
    for (int l = 0; l < kChampionGridSize; ++l) {
        const ChampionLineGroup& kGroup = kSet.groups[static_cast<size_t>(l)];
        // Only the low byte decides, so a counter of 256 does not make the line narrow.
        m_abNarrow[static_cast<size_t>(l)] = (kGroup.counters[1] & 0xFF) != 0;
        m_aiEntryCounts[static_cast<size_t>(l)] = std::clamp(kGroup.counters[0], 0, kChampionGridSize);
        for (int e = 0; e < kChampionGridSize; ++e) {
            const ChampionLine& kLine = kGroup.lines[static_cast<size_t>(e)];
            ChampionCell& kCell = m_aakCells[l][e];
            kCell.filled = kLine.id >= 0;
            kCell.icon = kCell.filled ? kLine.value : -1;
            kCell.status = kLine.flag;
            // The line's text stands in when it has no name.
            kCell.name = kLine.name.empty() ? kLine.text : kLine.name;
        }
    }
}

bool ChampionGrid::Has(int iLine, int iEntry) const
{
    return iLine >= 0 && iLine < kChampionGridSize && iEntry >= 0 && iEntry < kChampionGridSize &&
           m_aakCells[iLine][iEntry].filled;
}

void ChampionGrid::Layout(const ChampionGeometry& kGeometry)
{
    const int iHalfStep = kGeometry.horizontalStep / 2;
    int iNarrowCount = 0;
    for (int e = 0; e < kChampionGridSize; ++e) {
        int iFullCount = -1;
        iNarrowCount = 0;
        for (int l = 0; l < kChampionGridSize; ++l) {
            const bool bNarrow = m_abNarrow[static_cast<size_t>(l)] || (l > 0 && m_abNarrow[static_cast<size_t>(l - 1)]);
            if (bNarrow)
                ++iNarrowCount;
            else
                ++iFullCount;
            ChampionIconPlace& kIcon = m_aakIcons[l][e];
            kIcon.position = {kGeometry.origin.x + kGeometry.horizontalStep * iFullCount + iHalfStep * iNarrowCount,
                              kGeometry.origin.y + kGeometry.verticalStep * e};
            const ChampionCell& kCell = m_aakCells[l][e];
            kIcon.shown = kCell.filled && kCell.icon >= 0;
            kIcon.brightness = kCell.status == kChampionPurchased || kCell.status == kChampionPurchasable ? 1.0f : kDimmed;
        }
    }
    for (auto& akLine : m_aakConnectors)
        for (ChampionConnector& kConnector : akLine)
            kConnector.visible = false;
    // Both loops stop one short of the grid because each cell looks at the next entry and the next
    // line.
    for (int e = 0; e < kChampionGridSize - 1; ++e)
        for (int l = 0; l < kChampionGridSize - 1; ++l) {
            ChampionConnector& kConnector = m_aakConnectors[l][e];
            const bool bNextNarrow = m_abNarrow[static_cast<size_t>(l + 1)];
            const bool bPreviousNarrow = l > 0 && m_abNarrow[static_cast<size_t>(l - 1)];
            if (Has(l, e) && Has(l, e + 1)) {
                kConnector.visible = true;
                // A straight connector is judged by the entry it leads down to, not the one it
                // starts from.
                kConnector.lit = m_aakCells[l][e + 1].status != kChampionPrereqsMissing;
            } else if (bNextNarrow && Has(l, e) && !Has(l + 1, e) && Has(l + 1, e + 1) && e >= 1) {
                // The next line is narrow and has its icon one row lower with nothing beside this
                // cell, so the connector slants over to it; kind 1 below is the mirror case
                // towards the previous line.
                kConnector.kind = 2;
                kConnector.visible = true;
            } else if (bPreviousNarrow && Has(l, e) && !Has(l - 1, e) && Has(l - 1, e + 1) && e >= 1) {
                kConnector.kind = 1;
                kConnector.visible = true;
            }
            const ChampionCell& kCell = m_aakCells[l][e];
            if (m_abNarrow[static_cast<size_t>(l)] && Has(l, e) && kCell.status != kChampionPrereqsMissing && e >= 1) {
                const bool bLit = kCell.status == kChampionPurchased;
                if (l >= 1)
                    m_aakConnectors[l - 1][e - 1].lit = bLit;
                m_aakConnectors[l + 1][e - 1].lit = bLit;
            }
        }
    // The narrow count left from the last row equals that of any row, as it depends on the lines
    // alone. With 4 lines in use, 2 of them counted narrow, and a step of 40, the width is 80 + 40
    // + 40 = 160.
    const int iMostEntries = *std::max_element(m_aiEntryCounts.begin(), m_aiEntryCounts.end());
    m_kSize = {(m_iLinesInUse - iNarrowCount) * kGeometry.horizontalStep + iHalfStep * iNarrowCount + kExtraWidth,
               kGeometry.verticalStep * iMostEntries + kExtraHeight};
}

std::string ChampionAbilityTooltip(const ChampionCell& kCell)
{
    std::string kText = kCell.name + "\n";
    switch (kCell.status) {
    case kChampionPrereqsMissing:
        return kText + GetGameText("You do not meet the prereqs\n", 2273) +
               GetGameText("to purchase this ability.", 2274);
    case kChampionPurchased:
        return kText + GetGameText("You have already purchased\n", 2275) + GetGameText("this ability.", 2276);
    case kChampionPurchasable:
        return kText + GetGameText("You have all the prereqs\n", 2277) +
               GetGameText("to purchase this ability.", 2278);
    // Any other status shows the name alone, still followed by its line break.
    default: return kText;
    }
}
