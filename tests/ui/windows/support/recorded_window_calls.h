#pragma once

#include <string_view>

#include "tests/support/watched_arguments.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/call_watch.h"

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

namespace recorded_window_calls {

using watched_arguments::Arguments;
using watched_arguments::Int;

inline bool RecordHousing(std::string_view call, Arguments a) {
    HousePreviewCalls& preview = RecordedHousePreviewCalls();
    if (call == "ApplyHouseAppearanceAndClose") {
        ++preview.applied;
        preview.lastAppliedHouse = Int(a, 0);
    } else if (call == "RestoreCurrentHouseAppearance") {
        ++preview.restored;
    } else {
        return false;
    }
    return true;
}

inline int Record(std::string_view call, Arguments a) {
    if (RecordHousing(call, a)) return 0;
    return recorded_calls::Record(call, a);
}

// Defined after the interface's recorder in every program, so installed
// after it.
inline const bool kInstalled = (SetCallWatcher(Record), true);

}  // namespace recorded_window_calls
