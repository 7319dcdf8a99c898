#pragma once

#include <string_view>

#include "tests/support/watched_arguments.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/windows/housing/house_records.h"

// What the windows' calls were handed, recorded through the interface's call
// watch for the tests of their callers: every test program that includes
// this header installs the recorder, which hands the flat calls on to the
// interface's recorder. Each family keeps the last values and counts the
// calls; a test resets a family by assigning it a fresh value.

// The house editor's appearance previews applied and undone.
struct HousePreviewCalls {
    int applied = 0;
    int lastAppliedHouse = 0;
    int restored = 0;
};
inline HousePreviewCalls& RecordedHousePreviewCalls() {
    static HousePreviewCalls calls;
    return calls;
}

// What the house records were handed.
struct HouseRecordCalls {
    int message8Calls = 0;
    int message10House = -1;
    int interiorValue = -1;
    int exteriorValue = -1;
    int exteriorClears = 0;
    int exteriorItems = 0;
    HouseExteriorItem lastExteriorItem;
    int interiorClears = 0;
    int hookpointItems = 0;
    int lastHookpoint[6] = {};  // house, hook point, row, degrees, value, interior flag
    int placements = 0;
    HouseInteriorPlacement lastPlacement;
};
inline HouseRecordCalls& RecordedHouseRecordCalls() {
    static HouseRecordCalls calls;
    return calls;
}

// What ShowServerChatMessage was given.
struct ChatOutputCalls {
    int serverLines = 0;
    int lastKind = -1;
    char lastText[1024] = {};
};
inline ChatOutputCalls& RecordedChatOutputCalls() {
    static ChatOutputCalls calls;
    return calls;
}

// The character information and stats windows' refreshes.
struct CharacterWindowCalls {
    int infoRefreshes = 0;
    int statsRefreshes = 0;
};
inline CharacterWindowCalls& RecordedCharacterWindowCalls() {
    static CharacterWindowCalls calls;
    return calls;
}

namespace recorded_window_calls {

using watched_arguments::Argument;
using watched_arguments::Arguments;
using watched_arguments::Int;

inline bool RecordHousing(std::string_view call, Arguments a) {
    HousePreviewCalls& preview = RecordedHousePreviewCalls();
    HouseRecordCalls& records = RecordedHouseRecordCalls();
    if (call == "ApplyHouseAppearanceAndClose") {
        ++preview.applied;
        preview.lastAppliedHouse = Int(a, 0);
    } else if (call == "RestoreCurrentHouseAppearance") {
        ++preview.restored;
    } else if (call == "OnHouseMessage8") {
        ++records.message8Calls;
    } else if (call == "OnHouseMessage10") {
        records.message10House = Int(a, 0);
    } else if (call == "SetHouseInteriorValue") {
        records.interiorValue = Int(a, 1);
    } else if (call == "SetHouseExteriorValue") {
        records.exteriorValue = Int(a, 1);
    } else if (call == "ClearHouseExteriorItems") {
        ++records.exteriorClears;
    } else if (call == "SetHouseExteriorItem") {
        ++records.exteriorItems;
        records.lastExteriorItem = Argument<HouseExteriorItem>(a, 0);
    } else if (call == "ClearHouseInteriorItems") {
        ++records.interiorClears;
    } else if (call == "SetHouseHookpointItem") {
        ++records.hookpointItems;
        for (int i = 0; i < 6; ++i) records.lastHookpoint[i] = Int(a, i);
    } else if (call == "PlaceHouseInteriorItem") {
        ++records.placements;
        records.lastPlacement = Argument<HouseInteriorPlacement>(a, 0);
    } else {
        return false;
    }
    return true;
}

inline bool RecordChat(std::string_view call, Arguments a) {
    if (call != "ShowServerChatMessage") return false;
    ChatOutputCalls& chat = RecordedChatOutputCalls();
    ++chat.serverLines;
    chat.lastKind = Int(a, 0);
    recorded_calls::Keep(chat.lastText, recorded_calls::Text(a, 1));
    return true;
}

inline bool RecordCharacter(std::string_view call) {
    CharacterWindowCalls& character = RecordedCharacterWindowCalls();
    if (call == "RefreshCharacterInfo")
        ++character.infoRefreshes;
    else if (call == "RefreshStatsWindows")
        ++character.statsRefreshes;
    else
        return false;
    return true;
}

inline int Record(std::string_view call, Arguments a) {
    if (RecordHousing(call, a) || RecordChat(call, a) || RecordCharacter(call)) return 0;
    return recorded_calls::Record(call, a);
}

// Defined after the interface's recorder in every program, so installed
// after it.
inline const bool kInstalled = (InterfaceCallWatch().Install(Record), true);

}  // namespace recorded_window_calls
