#pragma once

#include <string>

// The colour marks of the tooltip texts.
inline constexpr const char* kTipWhite = "{{!color=255,255,255,255}}";
inline constexpr const char* kTipGrey = "{{!color=200,200,200,255}}";
inline constexpr const char* kTipGreen = "{{!color=0,255,0,255}}";
inline constexpr const char* kTipRed = "{{!color=245,0,0,255}}";

// A formatted text of at most 1023 characters.
std::string TipFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The format with every "%d" read as "%lld", for values whose sums and
// magnitudes leave the range of int.
std::string WideNumbers(const char* format);
// The localized text of an id with its English default.
const char* TipText(const char* english, int id);
