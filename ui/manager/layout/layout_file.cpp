/*
 * Writes the interface layout as an ini-style text file, from the live windows, the members of the
 * interface manager and the values kept in layoutValues. Most panel lines start from the stored or
 * default numbers, are overwritten with what the live window reports, and are then written out, so
 * a window that does not exist keeps its earlier line. SaveLayout decides whether to write at all
 * and passes WriteLayout to ReplaceFile as the function that fills the file.
 */
#include <strings.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>

#include "game/world/camera/camera_control.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_writers.h"
#include "ui/manager/layout/layout_lines.h"
#include "ui/manager/layout/layout_names.h"
#include "ui/manager/layout/macro_line.h"
#include "ui/manager/layout/quickbar_lines.h"
#include "util/csv/csv_fields.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/file_replacement.h"
#include "util/stream/file_stream.h"

namespace {

constexpr int kLayoutVersion = 1;
constexpr int kValueSize = 512;
// The capacity of the field array for one table line; the field string of a LayoutLine must not be
// longer than this.
constexpr int kWork = 24;
// The loop over helpSeen runs to this count, so that array needs at least as many entries.
constexpr int kHousingHelpPages = 32;
constexpr const char* kChannelName = "rezidozu";

// The comma goes before each value but the first, so "Warmap" with 1, 2 and 3 gives
// "Warmap=1,2,3".
void WriteIntList(std::FILE* pkFile, const char* pcKey, const int* piValues, int iCount, bool bTrailingComma = false)
{
    std::fprintf(pkFile, "%s=", pcKey);
    for (int i = 0; i < iCount; ++i)
        std::fprintf(pkFile, i == 0 ? "%d" : ",%d", piValues[i]);
    std::fprintf(pkFile, bTrailingComma ? ",\n" : "\n");
}

}  // namespace

void InterfaceManager::WriteLayout(std::FILE* pkFile)
{
    std::fprintf(pkFile, "[Panels]\nVersion=%d\nAlpha=%d\n", kLayoutVersion, m_iInterfaceAlpha);
    // Fills the fields from the value stored under the key, or from the default text when none is
    // stored. The row is cut to 511 characters by the local buffer.
    auto kStored = [&](const char* pcKey, const char* pcDefault, int* piFields, int iCount) {
        auto it = layoutValues.find(pcKey);
        char acRow[kValueSize];
        std::snprintf(acRow, sizeof(acRow), "%s", it != layoutValues.end() ? it->second.c_str() : pcDefault);
        const char* pcRest = acRow;
        for (int i = 0; i < iCount; ++i)
            CsvNextInt(pcRest, &piFields[i]);
    };
    // Overwrites only what the layer can report. A null layer changes nothing, a layer that is not
    // a WindowLayer leaves text alpha and size alone, and one without a window leaves the size
    // alone, so the caller must set all variables beforehand.
    auto kGeometry = [&](UILayer* pkLayer, int& iX, int& iY, int& iAlpha, int& iTextAlpha, int& iW, int& iH,
                         int& iShown) {
        if (!pkLayer)
            return;
        int32_t iLeft = 0;
        int32_t iTop = 0;
        pkLayer->GetPosition(iLeft, iTop);
        iX = iLeft;
        iY = iTop;
        iAlpha = pkLayer->GetAlphaPercent();
        iShown = pkLayer->IsVisible() ? 1 : 0;
        if (auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer)) {
            iTextAlpha = pkWindowLayer->GetTextAlphaPercent();
            if (pkWindowLayer->GetWindow()) {
                iW = pkWindowLayer->GetWindow()->GetWidth();
                iH = pkWindowLayer->GetWindow()->GetHeight();
            }
        }
    };

    {
        int aiHelp[7] = {};
        kStored("Help", kLayoutHelpDefault, aiHelp, 7);
        int iShown = 0;
        // The shown state goes to a local that is not written, so the first field of the line
        // keeps its stored number.
        kGeometry(GetLayer(kWindowHelp), aiHelp[1], aiHelp[2], aiHelp[5], aiHelp[6], aiHelp[3], aiHelp[4], iShown);
        WriteIntList(pkFile, "Help", aiHelp, 7);
    }
    {
        int aiChat[10] = {};
        kStored("ChatWindow", kLayoutChatDefault, aiChat, 10);
        // Stored sizes may be in units, so they are converted before the live size is asked for;
        // without a chat layer the line is then still written in pixels. A stored width of 40
        // becomes 1280.
        aiChat[2] = ChatSizeInPixels(aiChat[2], 50);
        aiChat[3] = ChatSizeInPixels(aiChat[3], 25);
        kGeometry(GetLayer(kWindowChat), aiChat[0], aiChat[1], aiChat[6], aiChat[9], aiChat[2], aiChat[3], aiChat[5]);
        aiChat[7] = 0;
        WriteIntList(pkFile, "ChatWindow", aiChat, 10);
    }
    // Each letter in the field string of a table line says what the number at the same position
    // means, so one loop serves lines with different layouts.
    for (int i = 0; i < LayoutLineCount(); ++i) {
        const LayoutLine& kLine = LayoutLines()[i];
        const int iCount = static_cast<int>(std::strlen(kLine.fields));
        int aiFields[kWork] = {};
        kStored(kLine.key, kLine.defaultValue, aiFields, iCount);
        // The stored numbers are first spread into named variables, because kGeometry may set only
        // some of them and the rest must go back unchanged.
        int iX = 0, iY = 0, iAlpha = 100, iTextAlpha = 100, iW = 0, iH = 0, iShown = 0;
        bool bKnown = false;
        for (int f = 0; f < iCount; ++f) {
            switch (kLine.fields[f]) {
            case 'x': iX = aiFields[f]; break;
            case 'y': iY = aiFields[f]; break;
            case 'a': iAlpha = aiFields[f]; break;
            case 't': iTextAlpha = aiFields[f]; break;
            case 'w': iW = aiFields[f]; break;
            case 'h': iH = aiFields[f]; break;
            case 's': iShown = aiFields[f]; break;
            default: break;
            }
        }
        // Without a layer bKnown stays false, the second pass is skipped and the stored numbers
        // are written as they were, those under '0' included.
        if (UILayer* pkLayer = GetLayer(kLine.windowIndex)) {
            kGeometry(pkLayer, iX, iY, iAlpha, iTextAlpha, iW, iH, iShown);
            bKnown = true;
        }
        for (int f = 0; f < iCount && bKnown; ++f) {
            switch (kLine.fields[f]) {
            case 'x': aiFields[f] = iX; break;
            case 'y': aiFields[f] = iY; break;
            case 'a': aiFields[f] = iAlpha; break;
            case 't': aiFields[f] = iTextAlpha; break;
            case 'w': aiFields[f] = iW; break;
            case 'h': aiFields[f] = iH; break;
            case 's': aiFields[f] = iShown; break;
            case '0': aiFields[f] = 0; break;
            // Fields marked 'o' keep their stored number. Only the community window replaces it,
            // with its current tab, where a negative tab is written as 0.
            case 'o':
                if (kLine.windowIndex == kWindowCommunity)
                    if (const UIWindowBase* pkCommunity = GetTemplateWindow(kWindowCommunity))
                        aiFields[f] = std::max(CommunityTabOf(*pkCommunity), 0);
                break;
            default: break;
            }
        }
        // The hook-point store's line has always ended with a comma.
        WriteIntList(pkFile, kLine.key, aiFields, iCount, std::strcmp(kLine.key, "HookpointStore") == 0);
        // These keys are not in the table of lines; they follow the LFG line and are passed
        // through as stored text or default.
        if (std::strcmp(kLine.key, "LFG") == 0)
            for (size_t k = 0; k < std::size(kLayoutGroupFinderKeys); ++k) {
                auto it = layoutValues.find(kLayoutGroupFinderKeys[k]);
                std::fprintf(pkFile, "%s=%s\n", kLayoutGroupFinderKeys[k],
                             it != layoutValues.end() ? it->second.c_str() : kLayoutGroupFinderDefaults[k]);
            }
    }
    {
        // Three of the twenty fields are set here and the other seventeen go through from the
        // stored line.
        int aiStats[20] = {};
        kStored("Stats", kLayoutStatsDefault, aiStats, 20);
        aiStats[2] = 1;
        aiStats[3] = m_iSelectMode;
        aiStats[13] = 100;
        WriteIntList(pkFile, "Stats", aiStats, 20);
    }
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        UILayer* pkLayer = GetLayer(kQuickbarIndices[iBar]);
        // Unlike the table lines, a bar without its object or its layer gets no line at all.
        if (!pkBar || !pkLayer)
            continue;
        int32_t iX = 0;
        int32_t iY = 0;
        pkLayer->GetPosition(iX, iY);
        const int aiBar[] = {iX, iY, pkBar->IsShown() ? 1 : 0, pkBar->GetLayoutValue(), pkLayer->GetAlphaPercent(),
                             pkBar->GetPage(), pkBar->GetEnabled()};
        WriteIntList(pkFile, kLayoutQuickbarKeys[iBar], aiBar, 7);
    }
    {
        int aiWarmap[8] = {};
        kStored("Warmap", kLayoutWarmapDefault, aiWarmap, 8);
        // One line covers three windows. The position is taken from the first only, so the other
        // two write theirs to iIgnored; each window supplies its own pair of alpha values.
        int iIgnored = 0, iW = 0, iH = 0, iShown = 0;
        kGeometry(GetLayer(kWindowRealmWarHib), aiWarmap[0], aiWarmap[1], aiWarmap[2], aiWarmap[3], iW, iH, iShown);
        kGeometry(GetLayer(kWindowRealmWarAlb), iIgnored, iIgnored, aiWarmap[4], aiWarmap[5], iW, iH, iShown);
        kGeometry(GetLayer(kWindowRealmWarMid), iIgnored, iIgnored, aiWarmap[6], aiWarmap[7], iW, iH, iShown);
        WriteIntList(pkFile, "Warmap", aiWarmap, 8);
    }
    if (debugValue != 0)
        std::fprintf(pkFile, "Debug=%d\n", debugValue);

    // The hotkeys need only the bar object, so a bar without a layer, which has no panel line
    // above, still gets its hotkeys here.
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        if (!pkBar)
            continue;
        std::fprintf(pkFile, "\n");
        WriteQuickbarHotkeys(pkFile, kLayoutQuickbarKeys[iBar], *pkBar);
    }
    std::fprintf(pkFile, "\n[Macros]\n");
    for (int i = 0; i < kMacros; ++i) {
        const std::string& kText = macroTexts[static_cast<size_t>(i)];
        // Empty macros are left out but the others keep their slot number, so Macro_0 may be
        // followed by Macro_5.
        if (kText.empty())
            continue;
        std::fprintf(pkFile, "Macro_%d=%s,%s\n", i, MacroLineName(macroNames[static_cast<size_t>(i)], kText).c_str(),
                     kText.c_str());
    }
    // The chat window puts its state into layoutValues here, which must happen before the [Chat]
    // keys are read from that map below.
    if (const WindowFactory& kFactory = GetWindowFactory(); kFactory.storeChatLayout)
        if (auto* pkChat = dynamic_cast<const UIWindow*>(GetTemplateWindow(kWindowChat)))
            kFactory.storeChatLayout(*pkChat, layoutValues);
    std::fprintf(pkFile, "\n[Chat]\n%s=1\n", kLayoutChatVersionKey);
    for (int iTable = 1; iTable <= 2; ++iTable) {
        int aiColours[16] = {};
        // A colour that is not registered leaves 0 in its place, so both lines keep sixteen
        // numbers.
        for (int i = 0; i < 16; ++i)
            if (const DataStoreColor* pkColour = LayoutMessageColour(*m_spDataStore, iTable, i))
                aiColours[i] = pkColour->paletteIndex;
        WriteIntList(pkFile, iTable == 1 ? "MessageColor1" : "MessageColor2", aiColours, 16);
    }
    for (const auto& kEntry : kLayoutChatKeys) {
        auto it = layoutValues.find(kEntry[0]);
        std::string kValue = it != layoutValues.end() ? it->second : kEntry[1];
        // Replaces the text before the first comma with kChannelName and keeps the rest, so
        // "old,1,2" keeps ",1,2". Without a comma find gives npos, and the minimum brings it down
        // to the size, since substr throws for a start beyond the end.
        if (std::strncmp(kEntry[0], "Channel", 7) == 0)
            kValue = kChannelName + kValue.substr(std::min(kValue.size(), kValue.find(',')));
        std::fprintf(pkFile, "%s=%s\n", kEntry[0], kValue.c_str());
    }
    std::fprintf(pkFile, "\n[NameOptions]\nVersion=3\nVisibility=%d\nColoring=%d\n", namePlateVisibility,
                 namePlateColoring);
    if (interfaceHidden)
        std::fprintf(pkFile, "\n[TemporaryHide]\nHide=1\n");
    std::fprintf(pkFile, "\n[QuickBinds]\n");
    // A slot whose first number is 0 is left out; slot 7 is written as Qbind007.
    for (int i = 0; i < kQuickBinds; ++i)
        if (quickBinds[static_cast<size_t>(i)][0] != 0)
            std::fprintf(pkFile, "Qbind%03d=%d,%d\n", i, quickBinds[static_cast<size_t>(i)][0],
                         quickBinds[static_cast<size_t>(i)][1]);
    std::fprintf(pkFile, "\n[HouseHelp]\n");
    for (int i = 0; i < kHousingHelpPages; ++i)
        if (helpSeen[static_cast<size_t>(i)] != 0)
            std::fprintf(pkFile, "HasSeen%02d=1\n", i);
    const SavedCameraView& kView = SavedView();
    std::fprintf(pkFile, "\n[Camera]\ndistance=%.2f\nheight=%.2f\ntilt=%d\nangle=%d\n", kView.distance, kView.tilt,
                 kView.pitch, kView.angle);
}

// With saving switched off or no file name set there is nothing to do, and that counts as success.
// Otherwise the result is that of ReplaceFile.
bool InterfaceManager::SaveLayout()
{
    if (!m_bLayoutSaveEnabled || m_kLayoutFile.empty())
        return true;
    const std::string kPath = GetFolderPath(kUserFolder, m_kLayoutFile.c_str());
    return ReplaceFile(kPath.c_str(), [this](std::FILE* pkFile) { WriteLayout(pkFile); });
}
