#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <span>

// Reads the arguments a call watcher was handed: each is a std::any holding
// a std::reference_wrapper to the const argument.
namespace watched_arguments {

using Arguments = std::span<const std::any>;

template <class T>
const T& Argument(Arguments arguments, std::size_t index) {
    return std::any_cast<std::reference_wrapper<const T>>(arguments[index]).get();
}

inline int Int(Arguments arguments, std::size_t index) { return Argument<int>(arguments, index); }

}  // namespace watched_arguments
