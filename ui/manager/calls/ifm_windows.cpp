/*
 * Carries the flat calls to the current interface manager or to named entries of its data store.
 * Calls that need the manager look it up each time and do nothing without one, so they may come
 * before the interface exists. Plain values go through CurrentDataStore, which falls back to a
 * detached store when there is no manager, and windows show what the entries hold.
 */
#include "ui/manager/calls/ifm_windows.h"

#include <cstring>
#include <string>

#include "ui/framework/core/ui_layer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/character_writers.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/data/store_writers.h"

namespace {

// Not owned: whoever installs the store must keep it alive until it is replaced or set to null.
InterfaceDataStore* g_pkDetachedStore = nullptr;

// The array's position is the kind: kind 4 gives index 7, while kinds 0, 35 and 36 give -1.
constexpr int kKinds = 62;

// Window index of each kind 0..61; -1 for kinds without a window.
constexpr int kIndexOfKind[kKinds] = {
    -1, 2,  6,  0,  7,  16, 23, 13, 37, 38, 40, 41, 42, 43, 11, 50, 51, 54, 55, 47, 56,
    57, 58, 59, 44, 60, 61, 63, 39, 83, 82, 84, 85, 86, 87, -1, -1, 94, 91, 90, 92, 93,
    17, 101, 102, 129, 130, 131, 132, 133, 134, 138, 139, 141, 145, 142, 146, 147, 149, 150, 151, 152};

void SetNumber(const char* pcKey, float fValue)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore())
        SetStoreNumber(*pkStore, pcKey, fValue);
}

void SetText(const char* pcKey, std::string_view kText)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore())
        SetStoreText(*pkStore, pcKey, kText);
}

}  // namespace

// A current manager always wins, even when its own store is null; the detached store is used only
// when there is no manager at all.
InterfaceDataStore* CurrentDataStore()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? pkManager->GetDataStore() : g_pkDetachedStore;
}

void SetDetachedDataStore(InterfaceDataStore* pkStore) { g_pkDetachedStore = pkStore; }

// The range test comes before the table access, so a negative kind or one from 62 up gives -1
// instead of reading outside the array.
int IFM_WindowKindToIndex(int kind) { return kind >= 0 && kind < kKinds ? kIndexOfKind[kind] : -1; }

void IFM_PrintSystemLine(const char* text, int category)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->AddSystemLine(text, category);
}

void IFM_AddChatLine(const char* text, int category)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->AddChatLine(text, category);
}

void IFM_AddSystemLine(const char* text, int category) { IFM_PrintSystemLine(text, category); }

void IFM_SetSummaryTitle(const char* text)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSummaryTitle(text);
}

void IFM_SetSummaryTarget(int relation, const char* name, int health)
{
    // The relation passes through MapRelation first, and the manager takes it last, unlike this
    // call.
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSummaryTarget(name, health, MapRelation(relation));
}

void IFM_SetTargetName(int relation, const char* name)
{
    if (InterfaceManager* pkManager = InterfaceManager::Current())
        pkManager->SetSummaryTargetName(name, MapRelation(relation));
}

void IFM_SetSummaryValue(int type, int value)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    // Position 0 only fills the place of the unused type 0. The last two are not in rising order:
    // type 4 becomes kind 29 and type 5 becomes kind 28. Type 6 has no kind and goes to the data
    // store as a number; other types are ignored.
    constexpr int kKindOfType[] = {0, 25, 26, 27, 29, 28};
    if (type >= 1 && type <= 5)
        pkManager->SetSummaryValue(kKindOfType[type], value);
    else if (type == 6)
        SetNumber("concentration", static_cast<float>(value));
}

void IFM_SetCompassHeading(int heading) { SetNumber("compass_heading", static_cast<float>(heading)); }

void IFM_SetThreeValues(int performance, int lag, int frameRate)
{
    SetNumber("performance_meter", static_cast<float>(performance));
    SetNumber("lag_meter", static_cast<float>(lag));
    SetNumber("framerate_meter", static_cast<float>(frameRate));
}

void IFM_SetProgressValue(int value) { SetNumber("mini_pet_life", static_cast<float>(value)); }

// A null text becomes an empty one, because a string_view must not be built from a null pointer.
void IFM_SetMiniCraftTitle(const char* text) { SetText("mini_craft_title", text != nullptr ? text : ""); }

namespace {

// The mini info window's lines, relation colour and icon; the record's
// relation is mapped in place.
const char* LineText(const char* pcLine) { return pcLine != nullptr ? pcLine : ""; }

// The template lets one body serve both records: Line is a 128-character array for the inline
// record and a text pointer for the other.
template <class Line>
void WriteMiniInfo(int& relation, const Line (&lines)[kMiniInfoLines], int icon)
{
    // The mapped relation is written back, so the caller's record no longer holds the value it
    // came with.
    relation = MapRelation(relation);
    for (int i = 0; i < kMiniInfoLines; ++i) {
        const char* pcLine = LineText(lines[i]);
        // All eight lines are written, empty ones too, so no text of an earlier record stays
        // behind. The length is capped at 128, which covers an inline line without a closing zero.
        SetText(IndexedKey("mini_info_string%d", i).c_str(),
                std::string_view(pcLine, strnlen(pcLine, kMiniInfoLineSize)));
    }
    SetNumber("mini_info_title_color", static_cast<float>(relation));
    SetNumber("mini_info_icon", static_cast<float>(icon));
}

}  // namespace

void IFM_SetMiniInfoInline(MiniInfoRecord& record, int icon)
{
    // The manager is required here, so a detached store alone does not receive the record; the use
    // list below does accept one.
    if (InterfaceManager::Current())
        WriteMiniInfo(record.relation, record.lines, icon);
}

void IFM_SetMiniInfo(MiniInfoTextRecord& record, int icon)
{
    if (InterfaceManager::Current())
        WriteMiniInfo(record.relation, record.lines, icon);
}

void IFM_SetMiniInfoUseList(const unsigned char* record)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore(); pkStore && record)
        WriteMiniInfoUseList(*pkStore, record);
}

DataStoreText* InterfaceText(const char* key)
{
    InterfaceDataStore* pkStore = CurrentDataStore();
    return pkStore ? pkStore->FindText(key) : nullptr;
}

void ClearInterfaceText(const char* key)
{
    if (DataStoreText* pkText = InterfaceText(key)) {
        pkText->text.clear();
        // The text is edited in place, so the changed mark has to be set by hand.
        pkText->changed = true;
    }
}

void AppendInterfaceLine(const char* key, const char* text, bool paragraph)
{
    DataStoreText* pkText = InterfaceText(key);
    if (!pkText || !text)
        return;
    // The break goes before the new text, so the result never ends in an added one: "a" then "b"
    // gives "a\nb", or "a\n\nb" as a paragraph.
    if (!pkText->text.empty())
        pkText->text += paragraph ? "\n\n" : "\n";
    pkText->text += text;
    pkText->changed = true;
}

void IFM_ShowPointerModeIndicator() {}

void IFM_ToggleInterfaceHidden()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (!pkManager)
        return;
    pkManager->interfaceHidden = !pkManager->interfaceHidden;
    // Every layer in the z order gets the same mark from the manager's flag, rather than flipping
    // its own, so the layers cannot drift apart.
    for (UILayer* pkLayer : pkManager->GetZOrder())
        pkLayer->SetHiddenMark(pkManager->interfaceHidden);
}

int IFM_IsInterfaceHidden()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager && pkManager->interfaceHidden ? 1 : 0;
}
