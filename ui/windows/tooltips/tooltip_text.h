#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A shared wide text: copies share one buffer, freed with the last copy.
// Empty holds no buffer.
class TooltipString {
public:
    TooltipString() = default;
    // Narrow text is converted from the code page.
    explicit TooltipString(const char* text);
    explicit TooltipString(std::u16string text);

    bool HasBuffer() const { return m_spText != nullptr; }
    const std::u16string& Text() const;
    long UseCount() const { return m_spText.use_count(); }

private:
    std::shared_ptr<const std::u16string> m_spText;
};

// A symbol ("%name%") cut out of a text: its lower-case name and the index in
// the cut text where its value goes.
struct TooltipSymbolUse {
    std::string name;
    std::int32_t position = 0;
};

struct TooltipText {
    TooltipString text;
    std::vector<TooltipSymbolUse> uses;
};

// Symbol values by lower-case name.
using TooltipSymbols = std::map<std::string, TooltipString, std::less<>>;

// Finds the "%name%" tokens (letters and digits between two "%"), records
// their uses and cuts them out of the text.
void Tooltip_ParseSymbols(TooltipText& text);

// The text with each use's value (or "<sym undefined>") put in, in a shared
// buffer of 511 characters and a terminator that the next build overwrites;
// longer results are cut. None for a text without a buffer; a text without
// uses is returned as it stands.
const char16_t* BuildTooltipText(const TooltipText& text, const TooltipSymbols& symbols);
