/*
 * Works out page choices from control ids, looks up summary modes and reduces the group page's
 * check boxes to two values; PageForClick only answers, and the page changes when SelectPage is
 * called.
 */
#include "ui/windows/character/stats_pages.h"

namespace {

const SummaryMode kSummaryModeTable[kSummaryModes] = {
    {"summary_exp_coarse", "summary_exp_fine", "Exp", 848, 32},
    {"summary_champ_exp_coarse", "summary_champ_exp_fine", "Chp", 2312, 36},
    {"realm_exp_coarse", "realm_exp_fine", "Rps", 2311, 37},
};

}  // namespace

int StatsPageIndex::PageForClick(int iControlId) const {
    if (iControlId >= kStatsPageButtonFirst && iControlId < kStatsPageButtonFirst + kStatsPageButtons) {
        const int iPage = iControlId - kStatsPageButtonFirst;
        return iPage == m_iPage ? kStatsPageNone : iPage;
    }
    // With page 2 shown the toggle gives 6; once that is selected, it gives 2 again.
    if (iControlId == kStatsPageToggle) return m_iPage == kStatsPageNone ? m_iLastRealPage : kStatsPageNone;
    return kNotAPageControl;
}

void StatsPageIndex::SelectPage(int iPage) {
    if (iPage < 0 || iPage > kStatsPageNone) return;
    // Selecting none twice must not replace the remembered page with 6.
    if (m_iPage != kStatsPageNone) m_iLastRealPage = m_iPage;
    m_iPage = iPage;
}

const SummaryMode* FindSummaryMode(int iMode) {
    return iMode >= 0 && iMode < kSummaryModes ? &kSummaryModeTable[iMode] : nullptr;
}

GroupPageChecks ReadGroupPageChecks(const bool (&abChecked)[kGroupPageOptionBoxes + 1]) {
    GroupPageChecks kChecks;
    kChecks.firstBox = abChecked[0];
    // The lowest checked box wins: boxes 2 and 4 give 2.
    for (int iBox = 1; iBox <= kGroupPageOptionBoxes && kChecks.option == 0; ++iBox)
        if (abChecked[iBox]) kChecks.option = iBox;
    return kChecks;
}
