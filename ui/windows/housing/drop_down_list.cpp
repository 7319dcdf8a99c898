/*
 * Keeps the state of a drop-down list: closed, open, or open with an entry under the mouse.
 * UpdateHover derives the hovered entry from the mouse position, and Click takes that entry when
 * it closes the list. Changes set a flag that TakeChanged reads and clears.
 */
#include "ui/windows/housing/drop_down_list.h"

#include <utility>

DropDownList::DropDownList(int32_t iX, int32_t iY, int32_t iWidth, int32_t iRowHeight,
                           std::vector<std::string> kEntries)
    : m_iX(iX), m_iY(iY), m_iWidth(iWidth), m_iRowHeight(iRowHeight), m_kEntries(std::move(kEntries))
{
    // The second entry is preselected; with fewer than two entries the selection stays -1.
    if (m_kEntries.size() > 1)
        m_iSelected = 1;
}

void DropDownList::Click()
{
    if (IsOpen()) {
        if (m_iHovered != -1)
            m_iSelected = m_iHovered;
        m_iState = kClosed;
        m_iHovered = -1;
    } else {
        m_iState = kOpen;
    }
    m_bChanged = true;
}

void DropDownList::UpdateHover()
{
    if (!IsOpen())
        return;
    // The box itself takes the first row: with rows of 20, mouseY 45 gives 45 / 20 - 1 = 1, the
    // second entry.
    const int32_t iRow = m_iRowHeight > 0 ? mouseY / m_iRowHeight - 1 : -1;
    const bool bInside = mouseX >= 0 && mouseX <= m_iWidth && mouseY >= m_iRowHeight;
    if (bInside && iRow >= 0 && iRow < static_cast<int32_t>(m_kEntries.size())) {
        if (m_iHovered != iRow || m_iState != kOpenHovered)
            m_bChanged = true;
        m_iHovered = iRow;
        m_iState = kOpenHovered;
        return;
    }
    if (m_iState == kOpenHovered) {
        m_iState = kOpen;
        m_iHovered = -1;
        m_bChanged = true;
    }
}

int32_t DropDownList::Height() const
{
    // Three entries of 20 pixels make (3 + 1) * 20 = 80 when open.
    return IsOpen() ? (static_cast<int32_t>(m_kEntries.size()) + 1) * m_iRowHeight : m_iRowHeight;
}

bool DropDownList::TakeChanged()
{
    const bool bChanged = m_bChanged;
    m_bChanged = false;
    return bChanged;
}
