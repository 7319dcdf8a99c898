#pragma once

#include <string>

#include "ui/framework/data/interface_data_store.h"

// A data-store number whose shown value (value) runs towards its target
// (maximum) at one unit a second of interface time.
struct TimerValue : ProgressValue {
    TimerValue() { changed = true; }

    // The interface's last frame; nothing without an interface.
    void Tick();
    // One frame of the given milliseconds: the value rises and stops at the
    // target (a lower target is taken at once). Equal values change nothing.
    void Tick(float fFrameMs);
};

// A text that keeps its length beside it.
class CountedText {
public:
    explicit CountedText(const char* pcText = nullptr) : m_kText(pcText ? pcText : "") {}

    void Clear();
    // None clears.
    void Set(const char* pcText);
    // A line feed and the text; nothing for none.
    void AppendLine(const char* pcText);

    const std::string& GetText() const { return m_kText; }
    int GetLength() const { return static_cast<int>(m_kText.size()); }
    bool changed = false;

private:
    std::string m_kText;
};
