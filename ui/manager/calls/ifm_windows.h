#pragma once

// The flat calls that name windows by window kind (1..61) and the values the
// summary, target, mini info and compass windows show.

// The manager's window index of a kind; -1 for a kind without a window.
int IFM_WindowKindToIndex(int kind);
// Prints a line to the system chat buffer.
void IFM_PrintSystemLine(const char* text, int category);
void IFM_AddChatLine(const char* text, int category);
void IFM_AddSystemLine(const char* text, int category);
void IFM_SetSummaryTitle(const char* text);
// The target's name, health (-1 none) and relation.
void IFM_SetSummaryTarget(int relation, const char* name, int health);
// Types 1..5: player health, endurance, power, target health, experience;
// 6 the concentration.
void IFM_SetSummaryValue(int type, int value);
// The target's name and the colour of its relation, its health unchanged.
void IFM_SetTargetName(int relation, const char* name);
void IFM_SetCompassHeading(int heading);
void IFM_SetThreeValues(int performance, int lag, int frameRate);
void IFM_SetProgressValue(int value);
// The self-craft window's title: the name of the item it works on.
void IFM_SetMiniCraftTitle(const char* text);

// The mini info window's record: the relation, mapped in place, and eight
// text lines of at most 128 characters each.
inline constexpr int kMiniInfoLines = 8;
inline constexpr int kMiniInfoLineSize = 128;
struct MiniInfoRecord {
    int relation = 0;
    char lines[kMiniInfoLines][kMiniInfoLineSize] = {};
};
void IFM_SetMiniInfoInline(MiniInfoRecord& record, int icon);
// The same record with its eight lines as text pointers (none for an empty
// line).
struct MiniInfoTextRecord {
    int relation = 0;
    const char* lines[kMiniInfoLines] = {};
};
void IFM_SetMiniInfo(MiniInfoTextRecord& record, int icon);
// The use record of the mini info window into "mini_info_use_list".
void IFM_SetMiniInfoUseList(const unsigned char* record);

// The interface's data store; without an interface, the store installed
// for the calls (none by default), which the callers' tests read.
class InterfaceDataStore;
InterfaceDataStore* CurrentDataStore();
void SetDetachedDataStore(InterfaceDataStore* store);

// A text of the interface's data store, or none without an interface; the
// text helpers mark it changed.
struct DataStoreText;
DataStoreText* InterfaceText(const char* key);
void ClearInterfaceText(const char* key);
// Appends the text after a line break ("\n"), or after two for a paragraph;
// a text that is still empty takes the text alone.
void AppendInterfaceLine(const char* key, const char* text, bool paragraph);

void IFM_ToggleInterfaceHidden();
// provisional: shows for a moment whether the pointer is captured by mouse
// look or free over the interface.
void IFM_ShowPointerModeIndicator();
int IFM_IsInterfaceHidden();
