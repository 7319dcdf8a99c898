#pragma once

class InterfaceDataStore;
struct DataStoreColor;

// The [Panels] lines of the layout file that place one window each. Field
// letters, in file order: x, y; s shown; 0 a constant 0 (not applied); a
// alpha; t text alpha; w, h size; o an option of the window, passed through
// unchanged.
enum class OpenRule {
    Closed,
    Opened,
    AsShown,
    // Opened only when the shown field is 1.
    ShownIsOne,
    Unchanged,
};

enum class SizeRule {
    None,
    // Applied when both are above 0.
    Positive,
    // Applied when both are at least 120.
    AtLeast120,
    Always,
};

struct LayoutLine {
    const char* key;
    int windowIndex;
    const char* fields;
    const char* defaultValue;
    OpenRule open;
    SizeRule size;
    // The look-up goes to the per-resolution default file first.
    bool fromDefaults;
};

// Every simple line, in the order the writer emits them.
const LayoutLine* LayoutLines();
int LayoutLineCount();
// The line of a key, or none.
const LayoutLine* FindLayoutLine(const char* pcKey);

// The special lines' defaults and the keys the layout passes through.
inline constexpr const char* kLayoutStatsDefault =
    "604,22,0,0,100,100,100,100,100,100,0,0,100,100,100,100,100,100,100,100";
inline constexpr const char* kLayoutChatDefault = "144,450,16,4,2,1,100,0,0,100";
inline constexpr const char* kLayoutHelpDefault = "1,-1,-1,-1,-1,100,100";
inline constexpr const char* kLayoutWarmapDefault = "100,100,100,100,100,100,100,100";
inline constexpr const char* kLayoutMessageColor1Default = "0,0,8,5,4,3,6,2,9,8,0,0,0,0,0,0";
inline constexpr const char* kLayoutMessageColor2Default = "3,5,1,2,10,1,10,6,2,9,4,7,0,0,0,0";
inline constexpr const char* kLayoutQuickbarKeys[] = {"Quickbar", "Quickbar2", "Quickbar3"};
// The group finder's options, kept as read.
inline constexpr const char* kLayoutGroupFinderKeys[] = {"LFGOptions", "LFGLevels", "LFGPurposeFlags",
                                                         "LFGClass0", "LFGClass1", "LFGClass2"};
inline constexpr const char* kLayoutGroupFinderDefaults[] = {
    "0,0,0,0", "0,50", "0,0,0,0,0,0,0,0,0,0,0", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
    "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"};
// The version of the [Chat] lines: below 1, system flags 8 and 16 of an
// older file are cleared.
inline constexpr const char* kLayoutChatVersionKey = "ChannelVer";
// The chat window's filters and tabs of [Chat], kept as read, with their
// defaults.
inline constexpr const char* kLayoutChatKeys[][2] = {
    {"System", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
    {"Channel1", "Main,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0"},
    {"Channel2", "Broad,1,0,1,0,0,1,0,0,0,0,1,1,1,1,1,1,4"},
    {"Channel3", "Guild,1,0,0,0,1,0,0,0,0,0,1,1,1,1,1,1,3"},
    {"Channel4", "Group,1,0,0,1,0,0,0,0,0,0,1,1,1,1,1,1,2"},
    {"Channel5", "Friends,1,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,7"},
    {"IgnoreChatScrolling", "1"}};

// The colour value of entry 0..15 of "MessageColor1" (the chat categories;
// entry 6 is the system colour 6) or "MessageColor2" (system colours 16..31).
DataStoreColor* LayoutMessageColour(InterfaceDataStore& kStore, int iTable, int iEntry);

// The chat window's width or height as the layout file gives it: a value
// below the limit (50 for the width, 25 for the height) counts units of 32
// pixels, larger ones are pixels. Never overflows.
int ChatSizeInPixels(int iValue, int iUnitLimit);
