#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list that opens below its box when clicked and closes on the next click,
// taking the entry under the mouse as its selection. It draws into its
// panel's picture.
class DropDownList {
public:
    enum State : int32_t { kClosed = 0, kOpen = 1, kOpenHovered = 2 };

    DropDownList(int32_t iX, int32_t iY, int32_t iWidth, int32_t iRowHeight, std::vector<std::string> kEntries);

    // Open: the hovered entry, when there is one, becomes the selection and
    // the list closes; closed: it opens.
    void Click();
    // After every refresh, while open: the hovered row under the mouse.
    void UpdateHover();
    // Closed one row, open the entries and the box.
    int32_t Height() const;

    bool IsOpen() const { return m_iState != kClosed; }
    int32_t GetState() const { return m_iState; }
    int32_t GetSelected() const { return m_iSelected; }
    int32_t GetHovered() const { return m_iHovered; }
    bool TakeChanged();
    int32_t GetX() const { return m_iX; }
    int32_t GetY() const { return m_iY; }
    int32_t GetWidth() const { return m_iWidth; }
    const std::vector<std::string>& GetEntries() const { return m_kEntries; }

    // The mouse relative to the list, set while its window is shown.
    int32_t mouseX = 0;
    int32_t mouseY = 0;

private:
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;
    int32_t m_iRowHeight;
    std::vector<std::string> m_kEntries;
    int32_t m_iState = kClosed;
    int32_t m_iSelected = -1;
    int32_t m_iHovered = -1;
    bool m_bChanged = true;
};
