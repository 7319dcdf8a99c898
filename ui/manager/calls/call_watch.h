#pragma once

#include <string_view>

#include "util/watch/call_watch.h"

// The flat calls' watch, for the tests of their callers: each watched call
// reports its name and arguments, and a query made without an interface
// takes the watcher's answer. The client installs no watcher.
CallWatch<int>& InterfaceCallWatch();

template <class... Arguments>
void WatchCall(std::string_view call, const Arguments&... arguments) {
    InterfaceCallWatch().Watch(call, arguments...);
}

// The watcher's answer to a query, or the answer without one.
template <class... Arguments>
int WatchedAnswer(int answer, std::string_view call, const Arguments&... arguments) {
    const CallWatch<int>& watch = InterfaceCallWatch();
    return watch.Installed() != nullptr ? watch.Report(call, arguments...) : answer;
}
