#pragma once

#include <cstdint>
#include <deque>
#include <string>

// One line of a chat buffer as read back.
struct ChatBufferLine {
    std::string text;
    float displayTime = -1.0f;
    int category = -1;
    int index = -1;
};

// The lines of chat behind the data store's "chat" and "system" values,
// oldest first, each with a running index; a read cursor walks them and a
// changed mark tells the controls that lines were added.
class ChatBuffer {
public:
    static constexpr float kDisplayTime = 90.0f;

    void AddLine(const char* pcText, float fDisplayTime, int iCategory);
    // The index of the oldest line, -1 when empty.
    int GetOldestIndex() const;
    // Finds the line of the index and leaves the cursor after it; on failure
    // the line is the empty one (category -1, time -1, index -1).
    bool Seek(int iIndex, ChatBufferLine& kLine);
    // The line at the cursor, moving the cursor on.
    bool Next(ChatBufferLine& kLine);

    int GetLineCount() const { return m_iLineCount; }
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

private:
    std::deque<ChatBufferLine> m_kLines;
    size_t m_uiCursor = 0;
    int m_iLineCount = 0;
    bool m_bChanged = false;
};
