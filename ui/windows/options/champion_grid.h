#pragma once

#include <array>
#include <string>

#include "ui/framework/core/ui_geometry.h"

struct ChampionLineSet;

// The champion subclass tree laid out as the window shows it: ten data
// lines drawn as columns of up to ten entries, icons placed by the lines'
// narrow marks, connectors between abilities that lead to each other.
inline constexpr int kChampionGridSize = 10;

enum ChampionStatus : int {
    kChampionPrereqsMissing = 0,
    kChampionPurchased = 1,
    kChampionPurchasable = 2,
};

struct ChampionCell {
    bool filled = false;
    int icon = -1;
    int status = kChampionPrereqsMissing;
    std::string name;
};

struct ChampionConnector {
    int kind = 0;  // 0 down arrow, 1 and 2 the diagonal pieces
    bool lit = false;
    bool visible = false;
};

struct ChampionIconPlace {
    UIPoint position;
    bool shown = false;
    float brightness = 1.0f;
};

// The grid geometry of the template's placeholders.
struct ChampionGeometry {
    UIPoint origin;
    int horizontalStep = 40;
    int verticalStep = 48;
};

class ChampionGrid {
public:
    // Cells by [line][entry]. Entries with an id below 0 are empty; a
    // line's narrow mark is the low byte of its second counter.
    void Load(const ChampionLineSet& kSet);
    // Places icons and connectors and computes the window size.
    void Layout(const ChampionGeometry& kGeometry);

    const ChampionCell& Cell(int iLine, int iEntry) const { return m_aakCells[iLine][iEntry]; }
    const ChampionIconPlace& Icon(int iLine, int iEntry) const { return m_aakIcons[iLine][iEntry]; }
    const ChampionConnector& Connector(int iLine, int iEntry) const { return m_aakConnectors[iLine][iEntry]; }
    bool IsNarrow(int iLine) const { return m_abNarrow[static_cast<size_t>(iLine)]; }
    int GetRemainingPoints() const { return m_iRemaining; }
    int GetSubclass() const { return m_iSubclass; }
    UISize GetWindowSize() const { return m_kSize; }

private:
    bool Has(int iLine, int iEntry) const;

    std::array<std::array<ChampionCell, kChampionGridSize>, kChampionGridSize> m_aakCells;
    std::array<std::array<ChampionIconPlace, kChampionGridSize>, kChampionGridSize> m_aakIcons;
    std::array<std::array<ChampionConnector, kChampionGridSize>, kChampionGridSize> m_aakConnectors;
    std::array<bool, kChampionGridSize> m_abNarrow{};
    std::array<int, kChampionGridSize> m_aiEntryCounts{};
    int m_iRemaining = 0;
    int m_iLinesInUse = 0;
    int m_iSubclass = 0;
    UISize m_kSize;
};

// The tooltip of a cell: its name, then by status "You do not meet the
// prereqs" / "You have already purchased" / "You have all the prereqs" with
// their second lines.
std::string ChampionAbilityTooltip(const ChampionCell& kCell);
