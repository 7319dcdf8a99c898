/*
 * Numbers chat lines from 0 in arrival order and lets a reader Seek to a number, then walk on with
 * Next through one shared cursor.
 */
#include "ui/framework/data/chat_buffer.h"

void ChatBuffer::AddLine(const char* pcText, float fDisplayTime, int iCategory)
{
    m_kLines.push_back(ChatBufferLine{pcText ? pcText : "", fDisplayTime, iCategory, m_iLineCount++});
    m_bChanged = true;
}

int ChatBuffer::GetOldestIndex() const { return m_kLines.empty() ? -1 : m_kLines.front().index; }

bool ChatBuffer::Seek(int iIndex, ChatBufferLine& kLine)
{
    for (size_t i = 0; i < m_kLines.size(); ++i)
        if (m_kLines[i].index == iIndex) {
            kLine = m_kLines[i];
            m_uiCursor = i + 1;
            return true;
        }
    // The cursor keeps its old place here, so a following Next carries on as before.
    kLine = ChatBufferLine{};
    return false;
}

bool ChatBuffer::Next(ChatBufferLine& kLine)
{
    if (m_uiCursor >= m_kLines.size()) {
        kLine = ChatBufferLine{};
        return false;
    }
    kLine = m_kLines[m_uiCursor++];
    return true;
}
