/*
 * Lets the player switch between two figure versions per race and gender, and for horses. The
 * constructor appends a row for each race that has a choice, then the horse row, and loads the
 * versions before filling the labels. Toggles change only the copies in m_aaiVersions and
 * m_iHorseVersion; StoreFigureVersions writes them to the character-version table and
 * RefreshFigureVersionTexts to the labels. Row controls get consecutive ids, from which
 * OnControlClick works back to race and gender, so the order of creation matters.
 */
#include "ui/windows/options/figure_version_window.h"

#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"
#include "util/string_table.h"

namespace {

// One name label, then left arrow, value and right arrow for each of two genders: 1 + 2 * 3.
constexpr int kIdsPerRow = 7;
constexpr int kRowTop = 50;
constexpr int kRowStep = 25;
constexpr int kGenderX[2] = {101, 286};
const NiRGBA kTextColour{1.0f, 1.0f, 1.0f, 1.0f};

// Any value other than kNewFigure reads as the classic figure.
const char* VersionText(int iValue)
{
    return iValue == FigureVersionWindow::kNewFigure ? "Skellmoor" : GetGameText("Classic", 1122);
}

}  // namespace

FigureVersionWindow::FigureVersionWindow(const WindowDef& kDef, UITemplateStore& kStore,
                                         const std::array<std::vector<FigureVersionRace>, 3>& kRealmRaces)
    : UIWindow(kDef, kStore)
{
    // Zero would be a valid row, so races absent from the catalogue need -1 for
    // RefreshFigureVersionTexts to skip them.
    m_aiRowOfRace.fill(-1);
    m_pkFont = kStore.FindFont("arial11");
    if (!m_pkFont)
        m_pkFont = kStore.GetDefaultFont();
    for (const std::vector<FigureVersionRace>& kRaces : kRealmRaces)
        AppendRaces(kStore, kRaces);
    AppendHorseRow(kStore);
    LoadFigureVersions();
    RefreshFigureVersionTexts();
    SetPosition(UIPoint{280, 119});
}

// The row count and the next control id are members, so the rows of a later realm carry on below
// those of the one before.
void FigureVersionWindow::AppendRaces(UITemplateStore& kStore, const std::vector<FigureVersionRace>& kRaces)
{
    TemplateWidgetFactory kFactory(kStore);
    for (const FigureVersionRace& kRace : kRaces) {
        // Race ids start at 1, indices at 0. An id outside the table is skipped and uses up
        // neither a row nor control ids.
        const int iRace = kRace.raceId - 1;
        if (iRace < 0 || iRace >= kCharacterVersionRaces)
            continue;
        if (kRace.newOnly) {
            // Marks the race so that SetAllFigureVersions keeps it on the new figure even when the
            // rest go to classic.
            m_aiNoChoice[static_cast<size_t>(iRace)] = 1;
            m_aiRowOfRace[static_cast<size_t>(iRace)] = -1;
            continue;
        }
        m_aiNoChoice[static_cast<size_t>(iRace)] = 0;
        // With three rows already present, the next one lies at 50 + 25 * 3 = 125.
        const int iY = kRowTop + kRowStep * m_iRowCount;
        // Takes column 0 of the row's ids; the loop below takes 1 to 3 for gender 0 and 4 to 6 for
        // gender 1. Another order, or an extra control, would break the decoding in
        // OnControlClick.
        AdoptControl(*this, std::make_unique<Label>(UIPoint{25, iY}, m_iNextControlId++, 60, 16, m_pkFont, kTextColour,
                                                    GetGameText(kRace.name.c_str(), kRace.nameRow), 32, false, false,
                                                    nullptr, nullptr, 0, this));
        ValueLabels kLabels;
        for (int iGender = 0; iGender < 2; ++iGender) {
            const int iX = kGenderX[iGender];
            AdoptControl(*this, kFactory.CreateButton("button_left", m_iNextControlId++, UIPoint{iX, iY}, "", this, 0,
                                                      -1, nullptr, nullptr));
            kLabels.gender[iGender] =
                AdoptControl(*this, std::make_unique<Label>(UIPoint{iX + 11, iY}, m_iNextControlId++, 130, 16, m_pkFont,
                                                            kTextColour, "", 32, false, true, nullptr, nullptr, 0, this));
            AdoptControl(*this, kFactory.CreateButton("button_right", m_iNextControlId++, UIPoint{iX + 139, iY}, "",
                                                      this, 0, -1, nullptr, nullptr));
        }
        m_kRaceOfRow[m_iRowCount] = kRace.raceId;
        m_aiRowOfRace[static_cast<size_t>(iRace)] = m_iRowCount;
        m_kRowLabels.push_back(kLabels);
        ++m_iRowCount;
    }
}

// Runs after all races, when m_iRowCount gives the first free row. Its fixed ids from 1508 lie
// clear of the counted ones: 21 race rows would use 147 ids, 1008 to 1154.
void FigureVersionWindow::AppendHorseRow(UITemplateStore& kStore)
{
    TemplateWidgetFactory kFactory(kStore);
    const int iY = kRowTop + kRowStep * m_iRowCount;
    AdoptControl(*this, std::make_unique<Label>(UIPoint{25, iY}, kHorseLabel, 60, 16, m_pkFont, kTextColour,
                                                GetGameText("Horses", 2313), 32, false, false, nullptr, nullptr, 0, this));
    AdoptControl(*this,
                 kFactory.CreateButton("button_left", kHorseLeft, UIPoint{101, iY}, "", this, 0, -1, nullptr, nullptr));
    m_pkHorseValue = AdoptControl(*this, std::make_unique<Label>(UIPoint{112, iY}, kHorseValue, 130, 16, m_pkFont,
                                                                 kTextColour, "", 32, false, true, nullptr, nullptr, 0, this));
    AdoptControl(
        *this, kFactory.CreateButton("button_right", kHorseRight, UIPoint{240, iY}, "", this, 0, -1, nullptr, nullptr));
}

void FigureVersionWindow::LoadFigureVersions()
{
    for (int iRace = 0; iRace < kCharacterVersionRaces; ++iRace)
        for (int iGender = 0; iGender < 2; ++iGender)
            m_aaiVersions[iRace][iGender] = GetCharacterVersion(iRace, iGender);
    m_iHorseVersion = GetCharacterVersion(kHorseVersionRow, 0);
}

void FigureVersionWindow::StoreFigureVersions() const
{
    for (int iRace = 0; iRace < kCharacterVersionRaces; ++iRace)
        for (int iGender = 0; iGender < 2; ++iGender)
            SetCharacterVersion(iRace, iGender, m_aaiVersions[iRace][iGender]);
    SetCharacterVersion(kHorseVersionRow, 0, m_iHorseVersion);
}

void FigureVersionWindow::ToggleFigureVersion(int iRace, int iGender)
{
    if (iRace == kHorseVersionRow) {
        // Horses have a single value, so the gender is ignored.
        m_iHorseVersion = m_iHorseVersion == kNewFigure ? 0 : kNewFigure;
        return;
    }
    if (iRace < 0 || iRace >= kCharacterVersionRaces || iGender < 0 || iGender > 1)
        return;
    int& iValue = m_aaiVersions[iRace][iGender];
    // With two values to choose from, the left and right arrows both come down to this flip.
    iValue = iValue == kNewFigure ? 0 : kNewFigure;
}

void FigureVersionWindow::SetAllFigureVersions(int iValue)
{
    for (int iRace = 0; iRace < kCharacterVersionRaces; ++iRace)
        for (int iGender = 0; iGender < 2; ++iGender)
            m_aaiVersions[iRace][iGender] = m_aiNoChoice[static_cast<size_t>(iRace)] ? kNewFigure : iValue;
    m_iHorseVersion = iValue;
}

void FigureVersionWindow::RefreshFigureVersionTexts()
{
    for (int iRace = 0; iRace < kCharacterVersionRaces; ++iRace) {
        const int iRow = m_aiRowOfRace[static_cast<size_t>(iRace)];
        if (iRow < 0)
            continue;
        for (int iGender = 0; iGender < 2; ++iGender)
            if (Label* pkLabel = m_kRowLabels[static_cast<size_t>(iRow)].gender[iGender])
                pkLabel->SetText(-1, VersionText(m_aaiVersions[iRace][iGender]));
    }
    if (m_pkHorseValue)
        m_pkHorseValue->SetText(-1, VersionText(m_iHorseVersion));
}

void FigureVersionWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (iId == kClose) {
        PostUIEvent(GetWindowId(), kClose, kClosedEvent, 0, 0);
    } else if (iId >= kFirstRowControl && iId < m_iNextControlId) {
        // Id 1019 has offset 11, which is row 1, column 4: the left arrow of gender 1.
        const int iRow = (iId - kFirstRowControl) / kIdsPerRow;
        const int iColumn = (iId - kFirstRowControl) % kIdsPerRow;
        const auto it = m_kRaceOfRow.find(iRow);
        // The map holds race ids from 1, while the events and ToggleFigureVersion take indices
        // from 0.
        const int iRace = it != m_kRaceOfRow.end() ? it->second - 1 : -1;
        // Columns 1 and 3 are gender 0's arrows, 4 and 6 gender 1's.
        const int iGender = iColumn == 1 || iColumn == 3 ? 0 : (iColumn == 4 || iColumn == 6 ? 1 : -1);
        // Clicks on the name and value columns, 0, 2 and 5, end here.
        if (iRace < 0 || iGender < 0)
            return;
        const int iEvent = iColumn == 1 || iColumn == 4 ? kToggledLeftEvent : kToggledRightEvent;
        PostUIEvent(GetWindowId(), iId, iEvent, iRace, iGender);
        ToggleFigureVersion(iRace, iGender);
    } else if (iId >= kHorseLeft && iId <= kHorseRight) {
        PostUIEvent(GetWindowId(), iId, kToggledLeftEvent, kHorseVersionRow, 1);
        ToggleFigureVersion(kHorseVersionRow, 0);
    } else if (iId == kAllClassic || iId == kAllNew) {
        SetAllFigureVersions(iId == kAllNew ? kNewFigure : 0);
        RefreshFigureVersionTexts();
    } else {
        UIWindow::OnControlClick(pkControl);
    }
}
