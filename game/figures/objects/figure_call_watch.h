#pragma once

#include <any>
#include <array>
#include <functional>
#include <span>
#include <string_view>

// A seam for the tests of the figure layer's callers: while a watcher is
// installed, each watched call reports its name and its arguments, each as a
// std::any holding a std::reference_wrapper to the const argument. The client
// installs none; the arguments are then not touched.
using FigureCallWatcher = void (*)(std::string_view call, std::span<const std::any> arguments);
void SetFigureCallWatcher(FigureCallWatcher watcher);
FigureCallWatcher InstalledFigureCallWatcher();

template <class... Arguments>
void WatchFigureCall(std::string_view call, const Arguments&... arguments) {
    const FigureCallWatcher watcher = InstalledFigureCallWatcher();
    if (watcher == nullptr) return;
    const std::array<std::any, sizeof...(Arguments)> values = {std::any(std::cref(arguments))...};
    watcher(call, values);
}
