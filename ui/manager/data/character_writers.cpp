/*
 * Copies fixed-size records and single values into the data store under the keys of the group,
 * concentration, item use and pet displays. The writers read record fields at fixed byte offsets
 * and pass them on as numbers, texts, colours or list cells. The two list writers clear their list
 * and fill it again, and return without writing when the store has no such list. Record pointers
 * are not checked, so the caller must pass blocks of the full size.
 */
#include "ui/manager/data/character_writers.h"

#include "game/world/tables/record_icons.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/store_access.h"

namespace {

constexpr int kPetCombatModes = 3;
constexpr int kPetMovementModes = 4;
constexpr int kUseValue = 108;
constexpr int kFirstUseDefinition = 116;
constexpr int kSecondUseDefinition = 120;
constexpr int kFirstUseText = 124;
constexpr int kSecondUseText = 188;
constexpr int kUseTextSize = 64;
constexpr int kUseValueBase = 1000;
constexpr int kDefinitions = 15000;
constexpr int kPlainNameColour = 0;

void SetChangedNumber(InterfaceDataStore& kStore, const char* pcKey, float fValue)
{
    // An equal value is not written again. A key that the store does not find still goes on to
    // SetStoreNumber.
    const ProgressValue* pkNumber = kStore.FindNumber(pcKey);
    if (pkNumber == nullptr || pkNumber->value != fValue)
        SetStoreNumber(kStore, pcKey, fValue);
}

void SetModeSwitches(InterfaceDataStore& kStore, const char* pcFormat, int iCount, int iMode)
{
    // Modes count from 1 and the keys from 0, so mode 2 of 3 writes 0, 1, 0. Mode 0 or a mode
    // above the count turns all the switches off.
    for (int i = 0; i < iCount; ++i)
        SetStoreNumber(kStore, IndexedKey(pcFormat, i).c_str(), i == iMode - 1 ? 1.0f : 0.0f);
}

void WriteUse(ListModel& kList, int iRow, int iDefinition, std::string_view kText, int iValue)
{
    // A string_view need not end in a zero byte, so the text is copied before it is handed on as a
    // C string.
    const std::string kName(kText);
    // A definition outside 0 to 14999 is not looked up and gets icon -1.
    const int iIcon = iDefinition >= 0 && iDefinition < kDefinitions ? SpellRowIcon(iDefinition) : -1;
    SetStoreCell(kList, {iRow, 0, nullptr, iIcon, iValue});
    SetStoreCell(kList, {iRow, 1, kName.c_str(), -1, iValue});
}

}  // namespace

void WriteGroupMembers(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iMode)
{
    // provisional: the full version also marks each name by the member's flags ("*%s*", "=%s=", "!%s!", "-%s-",
    // "$%s$", "[%s]") with the mark's colour and sets the member's class, level, power, health, endurance,
    // status, zone and 30 icon values; the member record's offsets of those fields are not laid down yet
    int iMembers = 0;
    for (int m = 0; m < kGroupSlots; ++m) {
        // The name stands at the start of its record, so slot 2 is read from byte 2 x 4060 = 8120.
        const std::string_view kName =
            RecordText(pucRecords + m * kGroupMemberRecordBytes, 0, kGroupMemberNameBytes);
        // Free slots are written too, with an empty text, so the name of a member who left does
        // not stay behind.
        SetStoreText(kStore, IndexedKey("group_name%d", m).c_str(), kName);
        SetStoreColorIndex(kStore, IndexedKey("group_color%d", m).c_str(), kPlainNameColour);
        if (!kName.empty())
            ++iMembers;
    }
    SetChangedNumber(kStore, "group_number", static_cast<float>(iMembers));
    SetChangedNumber(kStore, "group_mode", static_cast<float>(iMode));
}

void WriteConcentrationList(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ListModel* pkList = kStore.FindList("conc_list");
    if (pkList == nullptr)
        return;
    pkList->Clear();
    for (int i = 0; i < kConcentrationEntries; ++i) {
        const std::uint8_t* pucRecord = pucRecords + i * kEffectRecordSize;
        const int iIcon = RecordShort(pucRecord, kEffectIcon);
        // Rows keep the record's number and do not close up: with only records 0 and 2 filled,
        // rows 0 and 2 are written and row 1 stays cleared.
        if (pucRecord[0] == 0 || iIcon == -1)
            continue;
        const std::string kName(RecordText(pucRecord, 0, kEffectRecordSize));
        SetStoreCell(*pkList, {i, 0, nullptr, iIcon, i});
        SetStoreCell(*pkList, {i, 1, kName.c_str(), -1, i});
    }
}

void WriteMiniInfoUseList(InterfaceDataStore& kStore, const std::uint8_t* pucRecord)
{
    ListModel* pkList = kStore.FindList("mini_info_use_list");
    if (pkList == nullptr)
        return;
    pkList->Clear();
    // The service's value wraps past the integer range as the 32-bit
    // sum does, instead of overflowing.
    const auto uiValue = static_cast<std::uint32_t>(RecordInt(pucRecord, kUseValue));
    const std::string_view kFirst = RecordText(pucRecord, kFirstUseText, kUseTextSize);
    const std::string_view kSecond = RecordText(pucRecord, kSecondUseText, kUseTextSize);
    // Each use has its fixed row, so a second use without a first still goes to row 1. A record
    // value of 5 gives 1005 for the first use and 1006 for the second, which tells the two rows
    // apart.
    if (!kFirst.empty())
        WriteUse(*pkList, 0, RecordInt(pucRecord, kFirstUseDefinition), kFirst, static_cast<int>(uiValue + kUseValueBase));
    if (!kSecond.empty())
        WriteUse(*pkList, 1, RecordInt(pucRecord, kSecondUseDefinition), kSecond, static_cast<int>(uiValue + kUseValueBase + 1));
}

void WritePetWindow(InterfaceDataStore& kStore, const char* pcTitle, int iCombatMode, int iMovementMode)
{
    SetStoreText(kStore, "mini_pet_title", pcTitle != nullptr ? pcTitle : "");
    SetModeSwitches(kStore, "mini_pet_combat%d", kPetCombatModes, iCombatMode);
    SetModeSwitches(kStore, "mini_pet_movement%d", kPetMovementModes, iMovementMode);
}

void WritePetEffects(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    // Icons are passed on unfiltered, -1 included, so an effect that has ended overwrites its old
    // icon.
    for (int i = 0; i < kPetEffects; ++i)
        SetStoreNumber(kStore, IndexedKey("mini_pet_effect%d", i).c_str(),
                       static_cast<float>(RecordShort(pucRecords + i * kEffectRecordSize, kEffectIcon)));
}
