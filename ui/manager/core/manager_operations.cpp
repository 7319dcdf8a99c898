#include <strings.h>

#include <cstring>
#include <functional>
#include <string>

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"
#include "util/stream/archive_entry_stream.h"

namespace {

// The windows whose own wheel handling scrolls them.
constexpr int kWheelWindows[] = {kWindowMerchant,        kWindowHelp,        kWindowKeyConfig,   kWindowChat,
                                 kWindowInteract,        kWindowInfo,        kWindowNewQuest,    kWindowNewQuestFinish,
                                 kWindowNewQuestJournal, kWindowMinoRelic,   kWindowStatsSpecAbil,
                                 kWindowStatsAttributes, kWindowStatsCombat, kWindowStatsSpells, kWindowVault,
                                 kWindowMiniFriends,     kWindowTrain};

}  // namespace

void InterfaceManager::SetCombatMode(int iMode)
{
    ProgressValue* pkCombat = m_spDataStore->FindNumber("combat_mode");
    switch (iMode) {
    case 0:
        if (pkCombat)
            pkCombat->Set(0.0f);
        break;
    case 1: ShowWindow(kWindowMiniInfo, true); break;
    case 2:
        if (pkCombat)
            pkCombat->Set(1.0f);
        break;
    default: break;
    }
}

void InterfaceManager::SetRelicTimer(unsigned uiTime, unsigned uiMaximum)
{
    ProgressValue* pkTime = m_spDataStore->FindNumber("mino_relic_time");
    ProgressValue* pkPercent = m_spDataStore->FindNumber("mino_relic_time_percent");
    if (!pkTime)
        return;
    if (uiTime != 0)
        pkTime->Set(static_cast<float>(uiTime));
    if (uiMaximum != 0) {
        pkTime->maximum = static_cast<float>(uiMaximum);
        pkTime->changed = true;
    }
    const float fTime = uiTime != 0 ? static_cast<float>(uiTime) : pkTime->value;
    const float fMaximum = uiMaximum != 0 ? static_cast<float>(uiMaximum) : pkTime->maximum;
    if (pkPercent && fMaximum != 0.0f)
        pkPercent->Set(fTime / fMaximum);
}

void InterfaceManager::ScrollAtPoint(int iX, int iY, int iAmount)
{
    UILayer* pkLayer = FindLayerAt(iX, iY);
    if (!pkLayer)
        return;
    for (int iBar = 0; iBar < kQuickbars; ++iBar)
        if (GetLayer(kQuickbarIndices[iBar]) == pkLayer && GetQuickbar(iBar)) {
            GetQuickbar(iBar)->MouseWheel(iAmount);
            return;
        }
    auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer);
    UIWindowBase* pkWindow = pkWindowLayer ? pkWindowLayer->GetWindow() : nullptr;
    if (!pkWindow)
        return;
    for (int iIndex : kWheelWindows)
        if (pkWindowLayer->GetWindowIndex() == iIndex) {
            pkWindow->OnMouseWheel({iX, iY}, iAmount);
            return;
        }
}

bool ReadHelpTopic(const char* pcTopic, const std::function<void(const char*)>& kLine)
{
    constexpr int kLineSize = 1000;
    ArchiveEntryStream kEntry("help.txt", "data/ihf.mpk");
    if (!kEntry.HasData()) {
        ManagerCriticalLog("%s", "Couldn't open ihf.mpk\n");
        return false;
    }
    bool bFound = false;
    // A topic line with no name after its "{" is found by an empty name but
    // contributes no lines.
    bool bNamed = false;
    char acLine[kLineSize];
    while (kEntry.ReadLine(acLine, sizeof(acLine))) {
        if (acLine[0] == '{') {
            if (bFound)
                break;
            bFound = pcTopic && strcasecmp(acLine + 1, pcTopic) == 0;
            bNamed = acLine[1] != '\0';
            continue;
        }
        if (bFound && bNamed)
            kLine(acLine);
    }
    // A topic ends at the next topic's line or, for the last topic, at the end
    // of the entry.
    return bFound;
}

bool InterfaceManager::ShowHelpTopic(const char* pcTopic, const char* pcTitle)
{
    // The help window's title label.
    constexpr int kHelpTitleLabel = 1003;
    constexpr size_t kShortestLine = 3;
    DataStoreText* pkText = m_spDataStore->FindText("help_text");
    std::string kTopic;
    bool bFirst = true;
    const bool bFound = ReadHelpTopic(pcTopic, [&](const char* pcLine) {
        if (!bFirst)
            kTopic += '\n';
        bFirst = false;
        kTopic += std::strlen(pcLine) >= kShortestLine ? pcLine : " ";
    });
    if (!bFound)
        return false;
    if (pkText) {
        pkText->text = kTopic;
        pkText->changed = true;
    }
    const UIWindowBase* pkHelp = GetTemplateWindow(kWindowHelp);
    if (Label* pkTitle = pkHelp ? FindControlOfType<Label>(*pkHelp, kHelpTitleLabel, CONTROL_TYPE_LABEL) : nullptr;
        pkTitle && pcTitle)
        pkTitle->SetText(-1, pcTitle);
    RaiseLayer(GetLayer(kWindowHelp));
    ShowWindow(kWindowHelp, true);
    return true;
}
