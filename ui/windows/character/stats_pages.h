#pragma once

// The page choice of the stats window's index: six page buttons and the
// no-page toggle, and which page the toggle brings back.

inline constexpr int kStatsPageNone = 6;
inline constexpr int kStatsPageButtonFirst = 1000;
inline constexpr int kStatsPageButtons = 6;
inline constexpr int kStatsPageToggle = 1006;
inline constexpr int kNotAPageControl = -1;

class StatsPageIndex {
public:
    // The page a click on the control selects, kNotAPageControl for other
    // controls: a page button selects its page, or none when its page is
    // already selected; the toggle brings back the last real page when no
    // page is selected, else selects none.
    int PageForClick(int iControlId) const;
    // Pages 0..6; other values are ignored. Leaving a real page remembers it.
    void SelectPage(int iPage);

    int GetPage() const { return m_iPage; }
    int GetLastRealPage() const { return m_iLastRealPage; }
    bool IsButtonLit(int iButton) const { return iButton == m_iPage; }
    bool IsTogglePressed() const { return m_iPage == kStatsPageNone; }

private:
    int m_iPage = kStatsPageNone;
    int m_iLastRealPage = kStatsPageNone;
};

// The summary window's three modes: the data-store numbers its two bars
// show, the button text and the tooltip of its controls.
struct SummaryMode {
    const char* coarseKey;
    const char* fineKey;
    const char* buttonText;
    int buttonTextId;
    int tooltip;
};
inline constexpr int kSummaryModes = 3;
// Modes 0 experience, 1 champion, 2 realm points; none for other modes.
const SummaryMode* FindSummaryMode(int iMode);

// The stats group window's saved values: whether box 0 is checked and the
// first checked of boxes 1..5 (0 for none).
struct GroupPageChecks {
    bool firstBox = false;
    int option = 0;
};
inline constexpr int kGroupPageOptionBoxes = 5;
GroupPageChecks ReadGroupPageChecks(const bool (&abChecked)[kGroupPageOptionBoxes + 1]);
