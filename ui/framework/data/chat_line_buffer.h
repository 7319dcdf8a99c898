#pragma once

#include <string>
#include <vector>

// One line of a chat line buffer as read back.
struct ChatBufferLine {
    std::string text;
    float displayTime = -1.0f;
    int category = -1;
    int index = -1;  // the line's sequence number
};

// The last 2500 lines of chat behind the data store's "chat" and "system"
// values, oldest first, each with a running sequence number. The entries
// are made once; when all are used, an append overwrites the oldest line. A
// read position walks the lines, and a changed mark tells the controls that
// lines were added.
class ChatLineBuffer {
public:
    static constexpr float kDisplayTime = 90.0f;
    static constexpr int kCapacity = 2500;

    ChatLineBuffer();

    // Empties the buffer; the sequence numbers keep running.
    void Reset();
    void AddLine(const char* pcText, float fDisplayTime, int iCategory);
    // The sequence number of the oldest line, -1 when empty.
    int FirstSequence() const;
    // Finds the line of the sequence number and leaves the read position
    // after it; on failure the line is the empty one (category -1, time -1,
    // sequence -1).
    bool ReadFrom(int iSequence, ChatBufferLine& kLine);
    // The line at the read position, moving the position on.
    bool ReadNext(ChatBufferLine& kLine);

    // The number of lines held.
    int GetLineCount() const { return m_iUsed; }
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

private:
    const ChatBufferLine& Held(int iOffset) const;

    std::vector<ChatBufferLine> m_kPool;
    int m_iOldest = 0;   // pool slot of the oldest line
    int m_iUsed = 0;     // lines held
    int m_iRead = 0;     // offset of the read position from the oldest line
    int m_iNextSequence = 0;
    bool m_bChanged = false;
};
