/*
 * Picks the layout file of a character and applies it to the interface: window places, alphas and
 * sizes, colours, macros, key binds, camera and quick bar slots. LoadLayout chooses the file,
 * opens it together with the per-resolution default and hands both to ReadLayout, which works
 * through it section by section. The [Panels] lines go through one helper whose number buffer is
 * carried from line to line, so their order matters. Many values are also kept as raw text in
 * layoutValues. After the read, LoadLayout brings the windows back on screen and runs an update.
 */
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/world/camera/camera_control.h"
#include "platform/file/file_system.h"
#include "ui/framework/core/ui_color.h"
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
#include "util/csv/csv_fields.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_reader.h"
#include "util/stream/file_stream.h"

namespace {

constexpr int kValueSize = 512;
// Has to be at least 20, the field count of the "Stats" line, whose last fields are read by fixed
// index.
constexpr int kWork = 24;
constexpr int kMinimumAlpha = 10;
constexpr int kFullAlpha = 100;
constexpr size_t kMacroTextLimit = 255;
constexpr int kMacroLineSize = 512;
constexpr int kHousingHelpPages = 32;
constexpr int kSmallestInfoPage = 120;

// A value outside 10..100 becomes 100 instead of the nearest limit, so 5 gives a fully opaque
// window, not a nearly invisible one.
int Percent(int iValue) { return iValue >= kMinimumAlpha && iValue <= kFullAlpha ? iValue : kFullAlpha; }

// Looks up values in the section the readers currently stand on, so it serves [Panels] only until
// ReadLayout moves the character reader on to [Chat].
class Panels {
public:
    Panels(IniReader& kCharacter, IniReader& kDefaults) : m_kCharacter(kCharacter), m_kDefaults(kDefaults) {}

    // The value of a key: the character file's, else the default (which for
    // some keys is looked up in the per-resolution file first).
    std::string Value(const char* pcKey, const char* pcDefault, bool bFromDefaults = false)
    {
        // Filled and used only with bFromDefaults. The order of preference is then the character
        // file, the per-resolution file, and last pcDefault.
        char acDefault[kValueSize];
        if (bFromDefaults)
            m_kDefaults.GetString(pcKey, acDefault, sizeof(acDefault), pcDefault);
        char acValue[kValueSize];
        m_kCharacter.GetString(pcKey, acValue, sizeof(acValue), bFromDefaults ? acDefault : pcDefault);
        return acValue;
    }

    // The line's fields into the working values; fields missing at the end
    // keep what the line before left there. Every field is a place, size,
    // alpha or flag: one far outside any screen is held at kFieldLimit, so
    // that the sums made from it (a page below its index) cannot overflow.
    const int* Fields(const std::string& kValue, int iCount)
    {
        // The result points into m_aiWork, so the next call overwrites it; a caller has to finish
        // with one line before it asks for another.
        const char* pcRest = kValue.c_str();
        for (int i = 0; i < iCount && i < kWork; ++i) {
            CsvNextInt(pcRest, &m_aiWork[i]);
            // With the limit at 1048576, a field of 2000000 is held at 1048576. A value carried
            // over from an earlier line passes through unchanged, as it was clamped then.
            m_aiWork[i] = std::clamp(m_aiWork[i], -kFieldLimit, kFieldLimit);
        }
        return m_aiWork;
    }

private:
    IniReader& m_kCharacter;
    IniReader& m_kDefaults;
    static constexpr int kFieldLimit = 1 << 20;
    // Starts at zero, so a field missing from the very first line reads as 0.
    int m_aiWork[kWork] = {};
};

// Text alpha exists only on a WindowLayer; other layers get the window alpha alone. Lines without
// a text alpha field leave the present text alpha as it is.
void ApplyAlphas(UILayer* pkLayer, int iAlpha, int iTextAlpha, bool bHasTextAlpha)
{
    pkLayer->SetAlphaPercent(Percent(iAlpha));
    if (auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer); pkWindowLayer && bHasTextAlpha)
        pkWindowLayer->SetTextAlphaPercent(Percent(iTextAlpha));
}

// Does nothing for a layer that is no WindowLayer or that holds no window yet.
void ApplySize(UILayer* pkLayer, int iW, int iH)
{
    auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer);
    if (pkWindowLayer && pkWindowLayer->GetWindow())
        pkWindowLayer->GetWindow()->SetSize({iW, iH});
}

}  // namespace

// The sections are read in a fixed order that later steps rely on: [Panels] supplies layoutVersion
// for the macros, and the chat entries are stored before the chat hook receives them. Both readers
// must stand on [Panels] before the first look-up through kPanels.
void InterfaceManager::ReadLayout(MemoryStream& kCharacter, MemoryStream& kDefaults, bool bApplyGroupOptions)
{
    IniReader kCharacterReader(kCharacter);
    IniReader kDefaultsReader(kDefaults);
    kCharacterReader.FindSection("Panels");
    kDefaultsReader.FindSection("Panels");
    Panels kPanels(kCharacterReader, kDefaultsReader);

    // atoi turns text that is no number into 0, so only a missing key gets the default of 100.
    SetInterfaceAlpha(std::atoi(kPanels.Value("Alpha", "100").c_str()));
    {
        const std::string kValue = kPanels.Value("Stats", kLayoutStatsDefault);
        // Keeps the text as read, before missing or excessive fields are filled in or clamped.
        layoutValues["Stats"] = kValue;
        const int* piStats = kPanels.Fields(kValue, 20);
        const UIWindowBase* pkIndex = GetTemplateWindow(kWindowStatsIndex);
        // The pages sit directly under the index window. With the default y of 22 and no index
        // template the height counts as 192, which puts them at 214.
        const int iBelow = piStats[1] + (pkIndex ? pkIndex->GetHeight() : 192);
        for (int iIndex : {kWindowStats, kWindowStatsIndex})
            if (UILayer* pkLayer = GetLayer(iIndex))
                pkLayer->SetPosition(piStats[0], piStats[1]);
        for (int iIndex : {kWindowStatsAttributes, kWindowStatsGroup, kWindowStatsSpells, kWindowStatsCombat,
                           kWindowStatsSpecAbil})
            if (UILayer* pkLayer = GetLayer(iIndex))
                pkLayer->SetPosition(piStats[0], iBelow);
        // Each row names a window and the positions of its alpha and text alpha in the "Stats"
        // line. The index window's pair stands at the end, in fields 18 and 19, apart from the
        // other pages.
        const struct {
            int index;
            int alpha;
            int textAlpha;
        } akPages[] = {{kWindowStatsAttributes, 4, 12}, {kWindowStatsSpecAbil, 6, 14}, {kWindowStatsCombat, 7, 15},
                       {kWindowStatsSpells, 8, 16},     {kWindowStatsGroup, 9, 17},    {kWindowStatsIndex, 18, 19}};
        for (const auto& kPage : akPages)
            if (UILayer* pkLayer = GetLayer(kPage.index))
                ApplyAlphas(pkLayer, piStats[kPage.alpha], piStats[kPage.textAlpha], true);
        if (UILayer* pkLayer = GetLayer(kWindowStats)) {
            // This window takes field 5 as its alpha and no text alpha, and is shown whatever the
            // line's other fields say.
            pkLayer->SetAlphaPercent(Percent(piStats[5]));
            pkLayer->SetVisible(true);
        }
        SetSelectMode(piStats[3]);
    }
    for (const char* pcKey : kLayoutGroupFinderKeys) {
        // The empty default makes a missing key recognisable. Its entry is then erased, so that
        // nothing from an earlier load stays in layoutValues.
        const std::string kValue = kPanels.Value(pcKey, "");
        if (!kValue.empty() || bApplyGroupOptions)
            layoutValues[pcKey] = kValue;
        if (kValue.empty())
            layoutValues.erase(pcKey);
    }
    // Needed further down, where it decides which half of a macro line is the name.
    layoutVersion = std::atoi(kPanels.Value("Version", "0").c_str());

    for (int i = 0; i < LayoutLineCount(); ++i) {
        const LayoutLine& kLine = LayoutLines()[i];
        const std::string kValue = kPanels.Value(kLine.key, kLine.defaultValue, kLine.fromDefaults);
        // Stored before the layer is looked up, so the text of a line is kept even when its window
        // does not exist.
        layoutValues[kLine.key] = kValue;
        const int iCount = static_cast<int>(std::strlen(kLine.fields));
        // Called for lines without a layer too, since a shorter line after this one takes over the
        // fields it lacks from here.
        const int* piFields = kPanels.Fields(kValue, iCount);
        UILayer* pkLayer = GetLayer(kLine.windowIndex);
        if (!pkLayer)
            continue;
        // These stand for letters the line does not have: full alpha, and 0 for the rest. A size
        // of 0 by 0 fails the size tests below.
        int iX = 0, iY = 0, iAlpha = 100, iTextAlpha = 100, iW = 0, iH = 0, iShown = 0, iOption = 0;
        bool bTextAlpha = false;
        // The letter at position f names the number at position f. With the letters "xysa" and the
        // value "10,20,1,50" the window goes to 10,20, counts as shown and gets alpha 50. A "0"
        // letter uses up its number without effect.
        for (int f = 0; f < iCount; ++f) {
            switch (kLine.fields[f]) {
            case 'o': iOption = piFields[f]; break;
            case 'x': iX = piFields[f]; break;
            case 'y': iY = piFields[f]; break;
            case 'a': iAlpha = piFields[f]; break;
            case 't': iTextAlpha = piFields[f]; bTextAlpha = true; break;
            case 'w': iW = piFields[f]; break;
            case 'h': iH = piFields[f]; break;
            case 's': iShown = piFields[f]; break;
            default: break;
            }
        }
        // For the title and mount windows an x of 0 means that the line gives no place, so their
        // present position stays.
        const bool bSelfPlaced = (kLine.windowIndex == kWindowTitle || kLine.windowIndex == kWindowMount) && iX == 0;
        if (!bSelfPlaced)
            pkLayer->SetPosition(iX, iY);
        ApplyAlphas(pkLayer, iAlpha, iTextAlpha, bTextAlpha);
        // Both sides have to pass: an AtLeast120 line with 119 by 300 leaves the window's size
        // alone.
        const bool bSize = (kLine.size == SizeRule::Positive && iW > 0 && iH > 0) ||
                           (kLine.size == SizeRule::AtLeast120 && iW >= kSmallestInfoPage && iH >= kSmallestInfoPage);
        if (bSize)
            ApplySize(pkLayer, iW, iH);
        // The community line's option is the window's selected tab.
        if (kLine.windowIndex == kWindowCommunity)
            if (UIWindowBase* pkCommunity = GetTemplateWindow(kWindowCommunity))
                SelectCommunityTab(*pkCommunity, iOption);
        // AsShown and ShownIsOne differ for values other than 0 and 1: a shown field of 2 opens
        // the first and closes the second.
        switch (kLine.open) {
        case OpenRule::Closed: pkLayer->SetVisible(false); break;
        case OpenRule::Opened: pkLayer->SetVisible(true); break;
        case OpenRule::AsShown: pkLayer->SetVisible(iShown != 0); break;
        case OpenRule::ShownIsOne: pkLayer->SetVisible(iShown == 1); break;
        case OpenRule::Unchanged: break;
        }
    }
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        char acDefault[64];
        // The built-in defaults step the bars by 48 pixels and enable only the first: bar 1 gets
        // "48,48,1,0,100,0,0". The per-resolution file is asked before them.
        std::snprintf(acDefault, sizeof(acDefault), "%d,%d,1,0,100,0,%d", 48 * iBar, 48 * iBar, iBar == 0 ? 1 : 0);
        const std::string kValue = kPanels.Value(kLayoutQuickbarKeys[iBar], acDefault, true);
        const int* piBar = kPanels.Fields(kValue, 7);
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        UILayer* pkLayer = GetLayer(kQuickbarIndices[iBar]);
        // A bar needs both its state object and its layer, as the line's values are split between
        // the two.
        if (!pkBar || !pkLayer)
            continue;
        pkLayer->SetPosition(piBar[0], piBar[1]);
        pkLayer->SetAlphaPercent(Percent(piBar[4]));
        pkBar->SetLayoutValue(piBar[3]);
        pkBar->SetPage(piBar[5]);
        // Field 6 is handed on as a number here, while the two calls after it reduce it to on or
        // off, keeping the bar's own state and its layer in step.
        pkBar->SetEnabled(piBar[6]);
        pkBar->SetShown(piBar[6] > 0);
        pkLayer->SetVisible(piBar[6] > 0);
    }
    {
        const std::string kValue = kPanels.Value("Warmap", kLayoutWarmapDefault);
        layoutValues["Warmap"] = kValue;
        const int* piMap = kPanels.Fields(kValue, 8);
        // alpha is the position of the window alpha, and the text alpha follows directly after it.
        // The last two maps share fields 6 and 7.
        const struct {
            int index;
            int alpha;
        } akMaps[] = {{kWindowRealmWarHib, 2}, {kWindowRealmWarAlb, 4}, {kWindowRealmWarMid, 6},
                      {kWindowRealmWarRoruzer, 6}};
        for (const auto& kMap : akMaps)
            if (UILayer* pkLayer = GetLayer(kMap.index)) {
                pkLayer->SetPosition(piMap[0], piMap[1]);
                ApplyAlphas(pkLayer, piMap[kMap.alpha], piMap[kMap.alpha + 1], true);
            }
    }
    {
        const std::string kValue = kPanels.Value("Help", kLayoutHelpDefault);
        layoutValues["Help"] = kValue;
        const int* piHelp = kPanels.Fields(kValue, 7);
        if (UILayer* pkLayer = GetLayer(kWindowHelp)) {
            // -1 asks for the built-in size. It is settled before the position because centring
            // needs the final width and height.
            const int iW = piHelp[3] == -1 ? 300 : piHelp[3];
            const int iH = piHelp[4] == -1 ? 448 : piHelp[4];
            ApplySize(pkLayer, iW, iH);
            // -1 centres the window: at 1024 by 768 with the built-in 300 by 448 it goes to
            // 362,160.
            const int iX = piHelp[1] == -1 ? GetScreenWidth() / 2 - iW / 2 : piHelp[1];
            const int iY = piHelp[2] == -1 ? GetScreenHeight() / 2 - iH / 2 : piHelp[2];
            pkLayer->SetPosition(iX, iY);
            ApplyAlphas(pkLayer, piHelp[5], piHelp[6], true);
            // The help window starts closed after a load, whatever the line holds.
            pkLayer->SetVisible(false);
        }
    }
    {
        const std::string kValue = kPanels.Value("ChatWindow", kLayoutChatDefault);
        layoutValues["ChatWindow"] = kValue;
        const int* piChat = kPanels.Fields(kValue, 10);
        if (UILayer* pkLayer = GetLayer(kWindowChat)) {
            // The lower bound of 1 keeps a zero or negative field from giving an empty window; it
            // then counts as one unit. The default 16 by 4 stands for 512 by 128 pixels.
            const int iW = ChatSizeInPixels(std::max(piChat[2], 1), 50);
            const int iH = ChatSizeInPixels(std::max(piChat[3], 1), 25);
            pkLayer->SetPosition(piChat[0], piChat[1]);
            ApplySize(pkLayer, iW, iH);
            // Unlike Percent this accepts 0 to 9, so the chat background may vanish entirely. The
            // text alpha still goes through Percent and cannot drop below 10.
            pkLayer->SetAlphaPercent(piChat[6] >= 0 && piChat[6] <= kFullAlpha ? piChat[6] : kFullAlpha);
            if (auto* pkWindowLayer = dynamic_cast<WindowLayer*>(pkLayer))
                pkWindowLayer->SetTextAlphaPercent(Percent(piChat[9]));
            pkLayer->SetVisible(true);
        }
        SetLayerVisible(kWindowAlpha, false);
    }

    // [Chat]
    kCharacterReader.FindSection("Chat");
    for (int iTable = 1; iTable <= 2; ++iTable) {
        char acValue[kValueSize];
        kCharacterReader.GetString(iTable == 1 ? "MessageColor1" : "MessageColor2", acValue, sizeof(acValue),
                                   iTable == 1 ? kLayoutMessageColor1Default : kLayoutMessageColor2Default);
        int aiColours[16] = {};
        const char* pcRest = acValue;
        // The first table takes only 15 numbers from the file, because its entry 15 is fixed
        // below.
        for (int i = 0; i < (iTable == 1 ? 15 : 16); ++i)
            CsvNextInt(pcRest, &aiColours[i]);
        if (iTable == 1) {
            // 0 counts as not set for entries 13 and 14. The built-in default has 0 in both, so it
            // ends up with colours 1 and 10 there.
            aiColours[13] = aiColours[13] == 0 ? 1 : aiColours[13];
            aiColours[14] = aiColours[14] == 0 ? 10 : aiColours[14];
            aiColours[15] = 2;
        }
        for (int i = 0; i < 16; ++i) {
            // Entries without a colour in the store are passed over. The others keep the palette
            // index beside the resolved colour.
            if (DataStoreColor* pkColour = LayoutMessageColour(*m_spDataStore, iTable, i)) {
                const NiRGBA kRgba = UIColor::FromPaletteIndex(aiColours[i]);
                *pkColour = {kRgba.r, kRgba.g, kRgba.b, kRgba.a, true, aiColours[i]};
            }
        }
    }
    for (const auto& kEntry : kLayoutChatKeys) {
        char acValue[kValueSize];
        // When GetString returns false, an entry already in layoutValues stays as it was.
        if (kCharacterReader.GetString(kEntry[0], acValue, sizeof(acValue), ""))
            layoutValues[kEntry[0]] = acValue;
    }
    int iChannelVersion = 0;
    kCharacterReader.GetInt(kLayoutChatVersionKey, &iChannelVersion, 0);
    layoutValues[kLayoutChatVersionKey] = std::to_string(iChannelVersion);
    // The hook is optional and receives layoutValues, so it runs only after the chat entries and
    // their version are in place.
    if (const WindowFactory& kFactory = GetWindowFactory(); kFactory.applyChatLayout)
        if (auto* pkChat = dynamic_cast<UIWindow*>(GetTemplateWindow(kWindowChat)))
            kFactory.applyChatLayout(*pkChat, layoutValues);

    // [NameOptions]
    kCharacterReader.FindSection("NameOptions");
    int iNameVersion = 0;
    kCharacterReader.GetInt("Version", &iNameVersion, 0);
    kCharacterReader.GetInt("Visibility", &namePlateVisibility, 126);
    kCharacterReader.GetInt("Coloring", &namePlateColoring, 1);
    // Older files are brought up to date in two steps. Visibility 3 at version 0 has bit 2 set, so
    // 16, 32 and 64 are added to give 115, and clearing bit 1 leaves 114. At version 2 only the
    // second step applies and 3 becomes 2. The default 126 passes through both unchanged.
    if (iNameVersion < 2 && (namePlateVisibility & 2) != 0)
        namePlateVisibility |= 112;
    if (iNameVersion < 3)
        namePlateVisibility &= ~1;

    // [TemporaryHide]
    int iHide = 0;
    if (kCharacterReader.FindSection("TemporaryHide"))
        kCharacterReader.GetInt("Hide", &iHide, 0);
    // Only the value 1 hides the interface. The mark is written to the layers in both cases, so a
    // load without it also lifts an earlier hiding.
    interfaceHidden = iHide == 1;
    for (UILayer* pkLayer : m_kZOrder)
        pkLayer->SetHiddenMark(interfaceHidden);

    // [HouseHelp]
    kCharacterReader.FindSection("HouseHelp");
    for (int i = 0; i < kHousingHelpPages; ++i) {
        char acKey[32];
        std::snprintf(acKey, sizeof(acKey), "HasSeen%02d", i);
        int iSeen = 0;
        kCharacterReader.GetInt(acKey, &iSeen, 0);
        // Pages are only ever marked as seen here; a 0 or a missing key does not clear a mark that
        // is already set.
        if (iSeen != 0)
            helpSeen[static_cast<size_t>(i)] = 1;
    }

    // [Camera]: the view the world entry and the camera-reset key apply.
    kCharacterReader.FindSection("Camera");
    float fCameraDistance = 0.0f;
    float fCameraHeight = 0.0f;
    int iCameraTilt = 0;
    int iCameraAngle = 0;
    kCharacterReader.GetFloat("distance", &fCameraDistance, 240.0f);
    kCharacterReader.GetFloat("height", &fCameraHeight, 10.0f);
    kCharacterReader.GetInt("tilt", &iCameraTilt, 0);
    kCharacterReader.GetInt("angle", &iCameraAngle, 0);
    // The key "height" goes to SetSavedCameraTilt and the key "tilt" to SetSavedCameraPitch, so
    // the key names cannot be matched to the setters by word.
    SetSavedCameraDistance(fCameraDistance);
    SetSavedCameraTilt(fCameraHeight);
    SetSavedCameraPitch(iCameraTilt);
    SetSavedCameraAngle(iCameraAngle);

    // [Macros]
    kCharacterReader.FindSection("Macros");
    for (int i = 0; i < kMacros; ++i) {
        char acKey[32];
        char acLine[kMacroLineSize];
        std::snprintf(acKey, sizeof(acKey), "Macro_%d", i);
        // A macro without a line is skipped, which leaves its present name and text in place.
        if (!kCharacterReader.GetString(acKey, acLine, sizeof(acLine), ""))
            continue;
        const char* pcComma = std::strchr(acLine, ',');
        // Both halves must hold something: ",text" and "name," are passed over like a missing
        // line.
        if (!pcComma || pcComma == acLine || pcComma[1] == '\0')
            continue;
        const std::string kFirst(static_cast<const char*>(acLine), pcComma);
        const std::string kSecond(pcComma + 1);
        // The split is at the first comma, so later commas belong to the second half. From version
        // 1 on, "Heal,/say a, b" gives the name "Heal" and the text "/say a, b"; below version 1
        // the first half is the text and the second the name.
        std::string kText = layoutVersion >= 1 ? kSecond : kFirst;
        macroNames[static_cast<size_t>(i)] = layoutVersion >= 1 ? kFirst : kSecond;
        if (kText.size() > kMacroTextLimit)
            kText.resize(kMacroTextLimit);
        macroTexts[static_cast<size_t>(i)] = kText;
    }

    // [QuickBinds]
    kCharacterReader.FindSection("QuickBinds");
    for (int i = 0; i < kQuickBinds; ++i) {
        auto& aiBind = quickBinds[static_cast<size_t>(i)];
        // Cleared first, so that no binding from an earlier load survives a short value.
        aiBind.fill(0);
        char acKey[32];
        char acValue[24];
        std::snprintf(acKey, sizeof(acKey), "Qbind%03d", i);
        kCharacterReader.GetString(acKey, acValue, sizeof(acValue), "0,0");
        const char* pcRest = acValue;
        CsvNextInt(pcRest, &aiBind[0]);
        CsvNextInt(pcRest, &aiBind[1]);
        // Only the first number is limited: "101,3" ends as 0,3.
        if (aiBind[0] < 1 || aiBind[0] > 100)
            aiBind[0] = 0;
    }

    // The quick bar sections.
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        if (!GetQuickbar(iBar))
            continue;
        kCharacterReader.FindSection(kLayoutQuickbarKeys[iBar]);
        // A section without GroupSize counts as eight wide with 64 slots. Any other size than 8
        // selects the full kSlots numbering, which is what WriteQuickbarHotkeys writes with its
        // 10.
        int iGroupSize = 8;
        kCharacterReader.GetInt("GroupSize", &iGroupSize, 8);
        const bool bEightWide = iGroupSize == 8;
        const int iSlots = bEightWide ? 64 : ManagedQuickbar::kSlots;
        for (int iSlot = 0; iSlot < iSlots; ++iSlot) {
            char acKey[32];
            char acValue[kValueSize];
            std::snprintf(acKey, sizeof(acKey), "Hotkey_%d", iSlot);
            if (!kCharacterReader.GetString(acKey, acValue, sizeof(acValue), "")) {
                // A slot without a line is emptied, so the bar matches the file and keeps nothing
                // from an earlier load.
                ClearQuickbarSlot(iSlot, iBar, bEightWide);
                continue;
            }
            // Numbers that a short value lacks keep these starts; the -1 for kind is also what the
            // writer treats as an empty slot. The order of the fields has to match
            // WriteQuickbarHotkeys.
            int iKind = -1;
            int iValue = -1;
            int iExtra = 0;
            char acLabel[64] = {};
            const char* pcRest = acValue;
            CsvNextInt(pcRest, &iKind);
            CsvNextInt(pcRest, &iValue);
            CsvNextField(pcRest, acLabel, sizeof(acLabel));
            CsvNextInt(pcRest, &iExtra);
            SetQuickbarSlot(iSlot, iBar, iKind, iValue, bEightWide, acLabel, iExtra);
        }
    }
}

// Tries the character's file under its present name, then under the older name, and falls back to
// the per-resolution default. A null name is treated as an empty one and still yields a valid file
// name.
void InterfaceManager::LoadLayout(const char* pcCharacterName, bool bApplyChatBuffers, bool bApplyGroupOptions)
{
    m_kCharacterName = pcCharacterName ? pcCharacterName : "";
    const std::string kDefault = DefaultLayoutFileName(GetScreenWidth());
    // One safe name for the copy, the read and the later write.
    std::string kName = CharacterLayoutFileName(pcCharacterName, m_iServerNumber);
    // Reports whether the user folder holds the file, after first copying it there from the
    // relative path if only that one exists. A file already in the user folder is not overwritten.
    auto kCopyAndTest = [](const std::string& kFile) {
        char acUserPath[520];
        MakeFolderPath(kUserFolder, kFile.c_str(), acUserPath, static_cast<int>(sizeof(acUserPath)));
        if (!PathExists(acUserPath) && PathExists(kFile.c_str())) {
            FileStream kSource(kFile.c_str());
            // The target is opened only after the source was read, so a failed read leaves no
            // empty file that would pass the test below.
            if (std::FILE* pkTarget = kSource.IsRead() ? PathOpen(acUserPath, "wb") : nullptr) {
                std::fwrite(kSource.Data(), 1, static_cast<size_t>(kSource.Size()), pkTarget);
                std::fclose(pkTarget);
            }
        }
        return PathExists(acUserPath);
    };
    // Set to the present name even if the old file or the default is read below, so the stored
    // name does not depend on which file was found.
    m_kLayoutFile = kName;
    char acPath[520];
    // Points into acPath or kDefault, which both have to outlive the opening of the stream below.
    const char* pcRead = nullptr;
    if (kCopyAndTest(kName)) {
        MakeFolderPath(kUserFolder, kName.c_str(), acPath, static_cast<int>(sizeof(acPath)));
        pcRead = acPath;
    } else if (kCopyAndTest(OldLayoutFileName(pcCharacterName))) {
        MakeFolderPath(kUserFolder, OldLayoutFileName(pcCharacterName).c_str(), acPath, static_cast<int>(sizeof(acPath)));
        pcRead = acPath;
    } else {
        pcRead = kDefault.c_str();
    }
    FileStream kCharacter(pcRead);
    FileStream kDefaults(kDefault.c_str());
    ReadLayout(kCharacter, kDefaults, bApplyGroupOptions);
    if (bApplyChatBuffers)
        ReadChatBuffersFile(*m_spDataStore);
    // Has to follow ReadLayout, which sets positions without checking them against the screen; a
    // file may come from a larger one.
    KeepWindowsOnScreen();
    redrawRequest = true;
    Update(0.0f);
}
