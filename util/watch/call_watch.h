#pragma once

#include <any>
#include <array>
#include <functional>
#include <span>
#include <string_view>

// A seam for the tests of a layer's callers: while a watcher is installed,
// each watched call reports its name and its arguments, each as a std::any
// holding a std::reference_wrapper to the const argument, and the watcher's
// answer (of type Answer, void where the calls ask nothing back) is handed
// back. The client installs none; the arguments are then not touched. Each
// layer that offers the seam owns one watch, reached through its own
// accessor.
template <class Answer>
class CallWatch {
public:
    using Watcher = Answer (*)(std::string_view call, std::span<const std::any> arguments);

    void Install(Watcher watcher) { watcher_ = watcher; }
    Watcher Installed() const { return watcher_; }

    // Reports the call to the installed watcher, if there is one.
    template <class... Arguments>
    void Watch(std::string_view call, const Arguments&... arguments) const {
        if (watcher_ != nullptr) Report(call, arguments...);
    }

    // The installed watcher's answer to the call; a watcher must be installed.
    template <class... Arguments>
    Answer Report(std::string_view call, const Arguments&... arguments) const {
        const std::array<std::any, sizeof...(Arguments)> values = {std::any(std::cref(arguments))...};
        return watcher_(call, values);
    }

private:
    Watcher watcher_ = nullptr;
};
