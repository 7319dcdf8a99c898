#pragma once

#include <string_view>

#include "util/watch/call_watch.h"

// The figure layer's watch, for the tests of its callers: each watched call
// reports its name and arguments. The client installs no watcher.
CallWatch<void>& FigureCallWatch();

template <class... Arguments>
void WatchFigureCall(std::string_view call, const Arguments&... arguments) {
    FigureCallWatch().Watch(call, arguments...);
}
