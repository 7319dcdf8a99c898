/*
 * Holds chat lines in a ring of slots made up front: appends fill free slots, then overwrite the
 * oldest line. ReadFrom turns a sequence number into an offset from the oldest line and ReadNext
 * continues from there, both through one read position.
 */
#include "ui/framework/data/chat_line_buffer.h"

namespace {

// The empty line of a failed read, keeping the text's storage.
void Empty(ChatBufferLine& kLine)
{
    kLine.text.clear();
    kLine.displayTime = -1.0f;
    kLine.category = -1;
    kLine.index = -1;
}

}  // namespace

ChatLineBuffer::ChatLineBuffer() : m_kPool(kCapacity) {}

void ChatLineBuffer::Reset()
{
    m_iOldest = 0;
    m_iUsed = 0;
    m_iRead = 0;
    m_bChanged = true;
}

void ChatLineBuffer::AddLine(const char* pcText, float fDisplayTime, int iCategory)
{
    int iSlot;
    if (m_iUsed < kCapacity) {
        iSlot = (m_iOldest + m_iUsed) % kCapacity;
        ++m_iUsed;
    } else {
        iSlot = m_iOldest;
        m_iOldest = (m_iOldest + 1) % kCapacity;
        // The oldest line has just moved up one, so the offset drops by one to stay on the same
        // line; at 0 it moves on to the new oldest.
        m_iRead = m_iRead > 0 ? m_iRead - 1 : 0;
    }
    ChatBufferLine& kLine = m_kPool[static_cast<size_t>(iSlot)];
    kLine.text.assign(pcText ? pcText : "");
    kLine.displayTime = fDisplayTime;
    kLine.category = iCategory;
    kLine.index = m_iNextSequence++;
    m_bChanged = true;
}

const ChatBufferLine& ChatLineBuffer::Held(int iOffset) const
{
    return m_kPool[static_cast<size_t>((m_iOldest + iOffset) % kCapacity)];
}

int ChatLineBuffer::FirstSequence() const { return m_iUsed == 0 ? -1 : Held(0).index; }

bool ChatLineBuffer::ReadFrom(int iSequence, ChatBufferLine& kLine)
{
    // Sequence numbers of the held lines run without gaps from the oldest.
    const long long llOffset = m_iUsed == 0 ? -1 : static_cast<long long>(iSequence) - Held(0).index;
    if (llOffset < 0 || llOffset >= m_iUsed) {
        Empty(kLine);
        return false;
    }
    m_iRead = static_cast<int>(llOffset);
    return ReadNext(kLine);
}

bool ChatLineBuffer::ReadNext(ChatBufferLine& kLine)
{
    if (m_iRead >= m_iUsed) {
        Empty(kLine);
        return false;
    }
    kLine = Held(m_iRead++);
    return true;
}
