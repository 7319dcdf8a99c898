#pragma once

#include <any>
#include <array>
#include <functional>
#include <span>
#include <string_view>

// A seam for the tests of the flat calls' callers: while a watcher is
// installed, each watched call reports its name and its arguments, each as
// a std::any holding a std::reference_wrapper to the const argument, and a
// query made without an interface takes the watcher's answer. The client
// installs none; the arguments are then not touched.
using CallWatcher = int (*)(std::string_view call, std::span<const std::any> arguments);
void SetCallWatcher(CallWatcher watcher);
CallWatcher InstalledCallWatcher();

template <class... Arguments>
int ReportCall(CallWatcher watcher, std::string_view call, const Arguments&... arguments) {
    const std::array<std::any, sizeof...(Arguments)> values = {std::any(std::cref(arguments))...};
    return watcher(call, values);
}

template <class... Arguments>
void WatchCall(std::string_view call, const Arguments&... arguments) {
    if (const CallWatcher watcher = InstalledCallWatcher()) ReportCall(watcher, call, arguments...);
}

// The watcher's answer to a query, or the answer without one.
template <class... Arguments>
int WatchedAnswer(int answer, std::string_view call, const Arguments&... arguments) {
    const CallWatcher watcher = InstalledCallWatcher();
    return watcher != nullptr ? ReportCall(watcher, call, arguments...) : answer;
}
