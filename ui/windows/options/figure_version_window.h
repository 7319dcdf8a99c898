#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/state/settings/character_versions.h"
#include "ui/framework/factory/ui_window.h"

class Label;
class UIFont;

// One race of a realm's catalogue as the figure-version window lists it.
struct FigureVersionRace {
    int raceId = 0;  // 1..21
    std::string name;
    int nameRow = 0;
    // The race exists only as the new figure: it gets no row.
    bool newOnly = false;
};

// The figure versions of the character selection (template
// "fig_version_config"): per race and gender, and for horses, the classic or
// the new figure. It edits a copy of the character-version table; the screen
// stores the copy back when the options are accepted.
class FigureVersionWindow : public UIWindow {
public:
    enum ControlId : int {
        kClose = 1003,
        kAllClassic = 1004,
        kAllNew = 1005,
        kFirstRowControl = 1008,
        kHorseLabel = 1508,
        kHorseLeft = 1509,
        kHorseValue = 1510,
        kHorseRight = 1511,
    };
    enum Event : int {
        kClosedEvent = 452,
        kToggledLeftEvent = 453,
        kToggledRightEvent = 454,
    };
    static constexpr int kNewFigure = 1;

    // The races of realms 1, 2 and 3, in catalogue order.
    FigureVersionWindow(const WindowDef& kDef, UITemplateStore& kStore,
                        const std::array<std::vector<FigureVersionRace>, 3>& kRealmRaces);

    void OnControlClick(UIControl* pkControl) override;

    void LoadFigureVersions();
    void StoreFigureVersions() const;
    // Race index 0..20 and gender 0..1, or kHorseVersionRow.
    void ToggleFigureVersion(int iRace, int iGender);
    void SetAllFigureVersions(int iValue);
    void RefreshFigureVersionTexts();

    int GetVersion(int iRace, int iGender) const { return m_aaiVersions[iRace][iGender]; }
    int GetHorseVersion() const { return m_iHorseVersion; }
    int GetRowCount() const { return m_iRowCount; }
    // The row of a race index, -1 when it has none.
    int GetRowOfRace(int iRace) const { return m_aiRowOfRace[static_cast<size_t>(iRace)]; }

private:
    struct ValueLabels {
        Label* gender[2] = {};
    };

    void AppendRaces(UITemplateStore& kStore, const std::vector<FigureVersionRace>& kRaces);
    void AppendHorseRow(UITemplateStore& kStore);

    int m_aaiVersions[kCharacterVersionRaces][2] = {};
    int m_iHorseVersion = 0;
    std::array<int, kCharacterVersionRaces> m_aiNoChoice{};
    std::map<int, int> m_kRaceOfRow;
    std::array<int, kCharacterVersionRaces> m_aiRowOfRace{};
    std::vector<ValueLabels> m_kRowLabels;
    Label* m_pkHorseValue = nullptr;
    int m_iNextControlId = kFirstRowControl;
    int m_iRowCount = 0;
    UIFont* m_pkFont = nullptr;
};
