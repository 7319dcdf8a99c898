/*
 * Turns game state and the player's byte record into keyed values of the interface data store, and
 * carries two chat buffers between the store and a text file. The clock step and the record
 * writers format or convert each number or text, then hand it to the setters of store_access.h.
 * The chat writer and reader share one line format with no section markers, so a change to the
 * order or the fields of one has to be made in the other. Nothing is remembered here between
 * calls: the last minute shown is kept by the caller, and the previous level is read back from the
 * store.
 */
#include "ui/manager/data/store_writers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/world/update/world_frame.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/data/timer_value.h"
#include "ui/manager/data/store_access.h"
#include "util/folders/data_folders.h"
#include "util/stream/file_replacement.h"
#include "util/string_table.h"

namespace {

constexpr const char* kChatBuffersFile = "chat_buffers.tmp";
constexpr int kChatFileLineSize = 2048;
constexpr int kSecondsPerDay = 86400;
constexpr int kNoon = 12;
constexpr float kFullDisplayTime = 90.0f;

// The cast is not checked at run time, so the key must name a number registered as a TimerValue; a
// key that is not found gives null and is skipped.
void StepTimer(InterfaceDataStore& kStore, const char* pcKey)
{
    if (auto* pkTimer = static_cast<TimerValue*>(kStore.FindNumber(pcKey)))
        pkTimer->Tick();
}

// The buffer must hold kChatFileLineSize bytes. A longer line is returned in pieces by successive
// calls, and the end of the file gives an empty text.
void ReadLine(std::FILE* pkFile, char* pcLine)
{
    // At the end of the file fgets leaves the buffer as it was, so without this the previous line
    // would be read a second time.
    pcLine[0] = '\0';
    if (!std::fgets(pcLine, kChatFileLineSize, pkFile))
        return;
    const size_t uiLength = std::strlen(pcLine);
    // The newline is tested for because the last line of a file, or a piece of an overlong line,
    // comes without one.
    if (uiLength > 0 && pcLine[uiLength - 1] == '\n')
        pcLine[uiLength - 1] = '\0';
}

// The text after the n-th comma, or none.
const char* AfterCommas(const char* pcLine, int iCommas)
{
    // Later commas stay in the result: "3,15,hello, all" with 2 gives "hello, all". The result
    // points into the given line and lasts only as long as it does.
    for (; iCommas > 0; --iCommas) {
        pcLine = std::strchr(pcLine, ',');
        if (!pcLine)
            return nullptr;
        ++pcLine;
    }
    return pcLine;
}

}  // namespace

// Each listed relation has its own result from 1 to 7, so 0 marks only a relation outside -2 to 4.
int MapRelation(int iRelation)
{
    switch (iRelation) {
    case 0: return 4;
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    case 4: return 7;
    case -1: return 5;
    case -2: return 6;
    default: return 0;
    }
}

std::string FormatGameTime(int iSecondsOfDay)
{
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -60 becomes 86340, which is 11:59 PM, and 90000 becomes 3600.
    iSecondsOfDay = ((iSecondsOfDay % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    const int iHour = iSecondsOfDay / 3600;
    const int iMinute = iSecondsOfDay / 60 % 60;
    // Hours 0 and 12 both show as 12 on the dial: 47100 seconds is hour 13, minute 5, and gives
    // "1:05 PM".
    const int iDial = iHour % kNoon == 0 ? kNoon : iHour % kNoon;
    char acText[32];
    // The looked-up text is itself the format, so a replacement for it must take two integers, the
    // hour first and then the minute.
    std::snprintf(acText, sizeof(acText),
                  iHour < kNoon ? GetGameText("%d:%02d AM", 2088) : GetGameText("%d:%02d PM", 2089), iDial, iMinute);
    return acText;
}

void StepInterfaceClock(InterfaceDataStore& kStore, int& iLastMinute)
{
    const int iSeconds = static_cast<int>(WorldFrame().displayedTime);
    const int iMinute = iSeconds / 60;
    // The text is rebuilt only on a new minute, so the store value is not marked changed on every
    // frame. A starting iLastMinute that differs from the current minute makes the first call
    // write it.
    if (iMinute != iLastMinute) {
        iLastMinute = iMinute;
        const std::string kText = FormatGameTime(iSeconds);
        SetStoreText(kStore, "game_time", kText);
    }
    // The timers advance on each call, whether or not the minute changed.
    for (const char* pcTimer : {"timer_time", "siege_timer", "siege_helper_timer"})
        StepTimer(kStore, pcTimer);
}

void WriteChatBuffers(InterfaceDataStore& kStore, std::FILE* pkFile)
{
    ChatBufferLine kLine;
    if (ChatLineBuffer* pkSystem = kStore.FindChatBuffer("system")) {
        // The count tells the reader where this buffer ends and the next begins. It has to agree
        // with the number of lines the loop below writes.
        std::fprintf(pkFile, "%d\n", pkSystem->GetLineCount());
        for (bool bMore = pkSystem->ReadFrom(pkSystem->FirstSequence(), kLine); bMore; bMore = pkSystem->ReadNext(kLine))
            std::fprintf(pkFile, "%d,%s\n", kLine.category, kLine.text.c_str());
    }
    if (ChatLineBuffer* pkChat = kStore.FindChatBuffer("chat")) {
        // The reader takes the count with atoi, which stops at the first comma, so the five zeros
        // have no effect on it.
        std::fprintf(pkFile, "%d,0,0,0,0,0\n", pkChat->GetLineCount());
        // The file holds the time already used up out of 90 seconds, cut to whole seconds: 75.5
        // left is written as 14 and read back as 76.
        for (bool bMore = pkChat->ReadFrom(pkChat->FirstSequence(), kLine); bMore; bMore = pkChat->ReadNext(kLine))
            std::fprintf(pkFile, "%d,%d,%s\n", kLine.category, static_cast<int>(kFullDisplayTime - kLine.displayTime),
                         kLine.text.c_str());
    }
}

// Lines are added to what the buffers already hold, since nothing is cleared first.
void ReadChatBuffers(InterfaceDataStore& kStore, std::FILE* pkFile)
{
    char acLine[kChatFileLineSize];
    for (const char* pcKey : {"system", "chat"}) {
        ChatLineBuffer* pkBuffer = kStore.FindChatBuffer(pcKey);
        const bool bChat = std::strcmp(pcKey, "chat") == 0;
        ReadLine(pkFile, acLine);
        const int iCount = std::atoi(acLine);
        // The end-of-file test stops the loop when the count promises more lines than the file
        // has.
        for (int i = 0; i < iCount && !std::feof(pkFile); ++i) {
            ReadLine(pkFile, acLine);
            const char* pcText = AfterCommas(acLine, bChat ? 2 : 1);
            // Lines of a buffer that is not registered are still read and dropped, so that the
            // next buffer starts at its own count line. Blank lines and lines with too few commas
            // are dropped as well.
            if (acLine[0] == '\0' || !pcText || !pkBuffer)
                continue;
            const int iCategory = std::atoi(acLine);
            // AfterCommas cannot give null here, because a chat line that reaches this point has
            // already shown two commas.
            const float fTime = bChat ? kFullDisplayTime - static_cast<float>(std::atoi(AfterCommas(acLine, 1))) : 0.0f;
            pkBuffer->AddLine(pcText, fTime, iCategory);
        }
    }
}

bool WriteChatBuffersFile(InterfaceDataStore& kStore)
{
    const std::string kPath = GetFolderPath(kUserFolder, kChatBuffersFile);
    return ReplaceFile(kPath.c_str(), [&kStore](std::FILE* pkFile) { WriteChatBuffers(kStore, pkFile); });
}

void ReadChatBuffersFile(InterfaceDataStore& kStore)
{
    std::FILE* pkFile = OpenUserFile(kChatBuffersFile, "r", kUserFolder);
    if (!pkFile)
        return;
    ReadChatBuffers(kStore, pkFile);
    std::fclose(pkFile);
}

// 1234 gives 12.001 coarse, 34 fine and 1234 in total. The added 0.001 keeps the coarse value just
// above the whole number, so cutting it to an integer still gives 12.
void SetExperienceValues(InterfaceDataStore& kStore, int iValue)
{
    SetStoreNumber(kStore, "summary_exp_coarse", static_cast<float>(iValue / 100) + 0.001f);
    SetStoreNumber(kStore, "summary_exp_fine", static_cast<float>(iValue % 100));
    SetStoreNumber(kStore, "summary_exp_total", static_cast<float>(iValue));
}

// The offsets are fixed and no length is passed, so pucRecord must point at a full record of
// kCharacterSheetSize bytes.
bool WriteCharacterSheet(InterfaceDataStore& kStore, const std::uint8_t* pucRecord, int iAutoPlaceCap)
{
    char acText[160];
    std::snprintf(acText, sizeof(acText), "%s %d", GetGameText("points: ", 1286), RecordInt(pucRecord, 1084));
    SetStoreText(kStore, "stats_spec_points", acText);
    const int iLevel = RecordInt(pucRecord, 640);
    // The held level has to be read before the new one is stored below. With a cap of 20, going
    // from 9 to 10 gives true; a held level of 0, as before a first record, or a new level of 21
    // gives false.
    const ProgressValue* pkLevel = kStore.FindNumber("stats_level");
    const float fHeld = pkLevel ? pkLevel->value : 0.0f;
    const bool bOpensAutoPlace = fHeld > 0.0f && iLevel <= iAutoPlaceCap && fHeld < static_cast<float>(iLevel);
    SetStoreNumber(kStore, "stats_level", static_cast<float>(iLevel));
    SetStoreNumber(kStore, "stats_realm_points", static_cast<float>(RecordInt(pucRecord, 784)));
    std::snprintf(acText, sizeof(acText), "%s %d", GetGameText("points:  ", 1286), RecordInt(pucRecord, 1084));
    SetStoreText(kStore, "train_skill_points", acText);
    std::snprintf(acText, sizeof(acText), "%s %d", GetGameText("points:  ", 1286), RecordInt(pucRecord, 1088));
    SetStoreText(kStore, "train_realm_skill_points", acText);
    const struct {
        const char* key;
        const char* format;
        int text;
        int offset;
    } akMoney[] = {{"merchant_mithril", "M:%d", 681, 1504},
                   {"merchant_platinum", "P:%d", 682, 1508},
                   {"merchant_gold", "G:%d", 683, 1512},
                   {"merchant_silver", "S:%d", 684, 1516},
                   {"merchant_copper", "C:%d", 685, 1520}};
    // Each looked-up text is used as a format and must take exactly one integer.
    for (const auto& kMoney : akMoney) {
        std::snprintf(acText, sizeof(acText), GetGameText(kMoney.format, static_cast<std::uint16_t>(kMoney.text)),
                      RecordInt(pucRecord, kMoney.offset));
        SetStoreText(kStore, kMoney.key, acText);
    }
    const struct {
        const char* key;
        int offset;
        int size;
    } akTexts[] = {{"stats_name", 0, 64},       {"stats_race", 320, 64},  {"stats_base_class", 384, 64},
                   {"stats_profession", 256, 64}, {"stats_title", 576, 64}, {"craft_title", 868, 64},
                   {"guild_name", 448, 64},      {"guild_rank", 512, 64},  {"realm_title", 796, 64},
                   {"master_title", 656, 128}};
    for (const auto& kText : akTexts)
        SetStoreText(kStore, kText.key, RecordText(pucRecord, kText.offset, kText.size));
    const struct {
        const char* key;
        int offset;
    } akNumbers[] = {{"stats_weapon_damage", 1536}, {"stats_weapon_skill", 1532}, {"stats_hitpoints", 1540},
                     {"stats_armor_factor", 1524},  {"realm_rank", 788},          {"realm_level", 792},
                     {"realm_skillpoints", 1088},   {"bounty_points", 1092},      {"house_lot", 1060},
                     {"realm_exp_fine", 864},       {"realm_exp_coarse", 860},    {"summary_champ_level", 1548},
                     {"master_rank", 652}};
    for (const auto& kNumber : akNumbers)
        SetStoreNumber(kStore, kNumber.key, static_cast<float>(RecordInt(pucRecord, kNumber.offset)));
    // Attributes: value and modifier class (0 -> palette 0, 1 -> 4, 2 -> 1;
    // other classes take the first entry).
    const struct {
        const char* name;
        int value;
        int modifier;
    } akAttributes[] = {{"stats_strength", 1096, 1128},  {"stats_constitution", 1104, 1136},
                        {"stats_dexterity", 1100, 1132}, {"stats_quickness", 1108, 1140},
                        {"stats_intelligence", 1112, 1144}, {"stats_empathy", 1120, 1152},
                        {"stats_piety", 1116, 1148},     {"stats_charisma", 1124, 1156}};
    constexpr int kModifierPalette[] = {0, 4, 1};
    for (const auto& kAttribute : akAttributes) {
        SetStoreNumber(kStore, kAttribute.name, static_cast<float>(RecordInt(pucRecord, kAttribute.value)));
        // The class comes straight from the record, so it is checked against the three palette
        // entries before it is used as an index.
        const int iClass = RecordInt(pucRecord, kAttribute.modifier);
        SetStoreColorIndex(kStore, (std::string(kAttribute.name) + "_color").c_str(),
                         kModifierPalette[iClass >= 0 && iClass <= 2 ? iClass : 0]);
    }
    const struct {
        const char* name;
        int value;
        int bonusA;
        int bonusB;
    } akResists[] = {{"stats_thrust", 1332, 1368, 1404}, {"stats_crush", 1324, 1360, 1396},
                     {"stats_slash", 1328, 1364, 1400},  {"stats_heat", 1336, 1372, 1408},
                     {"stats_cold", 1340, 1376, 1412},   {"stats_matter", 1344, 1380, 1416},
                     {"stats_energy", 1356, 1392, 1428}, {"stats_spirit", 1352, 1388, 1424},
                     {"stats_body", 1348, 1384, 1420}};
    for (const auto& kResist : akResists) {
        const int iValue = RecordInt(pucRecord, kResist.value);
        // The minus sign comes from the number itself, so only a plus has to be added: 5 gives
        // "+5%", 0 gives "0%" and -3 gives "-3%".
        std::snprintf(acText, sizeof(acText), "%s%d%%", iValue > 0 ? "+" : "", iValue);
        SetStoreText(kStore, kResist.name, acText);
        // Either bonus above zero picks palette entry 4; the resist value itself plays no part in
        // the colour.
        const bool bBonus = RecordInt(pucRecord, kResist.bonusA) > 0 || RecordInt(pucRecord, kResist.bonusB) > 0;
        SetStoreColorIndex(kStore, (std::string(kResist.name) + "_color").c_str(), bBonus ? 4 : 0);
    }
    std::snprintf(acText, sizeof(acText), "R%dL%d", RecordInt(pucRecord, 788), RecordInt(pucRecord, 792));
    SetStoreText(kStore, "realm_rank", acText);
    const int iChampion = RecordInt(pucRecord, 1544);
    // Only the part below the last full thousand is split: 1234 leaves 234, which gives 2.001
    // coarse and 34 fine, while the total stays 1234.
    SetStoreNumber(kStore, "summary_champ_exp_coarse", static_cast<float>(iChampion % 1000 / 100) + 0.001f);
    SetStoreNumber(kStore, "summary_champ_exp_fine", static_cast<float>(iChampion % 1000 % 100));
    SetStoreNumber(kStore, "summary_champ_exp_total", static_cast<float>(iChampion));
    return bOpensAutoPlace;
}
