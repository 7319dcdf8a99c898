/*
 * Implements the layers through which the interface manager moves, draws, fades and hides windows.
 * UILayer owns its panels and sends some operations to the whole list and others to the first
 * panel alone. WindowLayer forwards to a single UIWindowBase and keeps its own copy of visibility
 * and alpha. Since that window can also hide itself, WindowLayer::Update compares the two
 * visibility flags each time and brings the layer into line.
 */
#include "ui/framework/core/ui_layer.h"

#include "ui/framework/core/ui_window_base.h"

UILayer::~UILayer() = default;

void UILayer::AddChild(std::unique_ptr<GridPanel> spChild)
{
    // Null is turned away here because the loops over the children dereference each entry
    // unchecked.
    if (spChild)
        m_kChildren.push_back(std::move(spChild));
}

std::unique_ptr<GridPanel> UILayer::RemoveChild(GridPanel* pkChild)
{
    std::unique_ptr<GridPanel> spRemoved;
    for (auto it = m_kChildren.begin(); it != m_kChildren.end(); ++it)
        if (it->get() == pkChild) {
            // Ownership moves out before the erase, which would otherwise delete the panel. The
            // loop has to end here, as erasing invalidates the iterator.
            spRemoved = std::move(*it);
            m_kChildren.erase(it);
            break;
        }
    // Both calls are virtual. In this class the pair leaves the layer visible with its hidden mark
    // cleared, even when the child was not found and null is returned.
    SetVisible(false);
    SetVisible(true);
    return spRemoved;
}

void UILayer::SetPosition(int32_t iX, int32_t iY)
{
    for (const auto& spChild : m_kChildren)
        spChild->SetOrigin(iX, iY);
}

// Without a child the arguments keep their values, so the caller should set them beforehand.
void UILayer::GetPosition(int32_t& iX, int32_t& iY) const
{
    if (GridPanel* pkFirst = FirstChild())
        pkFirst->GetPosition(iX, iY);
}

int32_t UILayer::GetWidth() const { return FirstChild() ? FirstChild()->width : 0; }

int32_t UILayer::GetHeight() const { return FirstChild() ? FirstChild()->height : 0; }

void UILayer::Update()
{
    // Runs from last to first, so the first child, to which the other operations refer, has its
    // turn last.
    for (auto it = m_kChildren.rbegin(); it != m_kChildren.rend(); ++it)
        (*it)->Draw();
}

void UILayer::Draw(UIOverlay* pkOverlay)
{
    if (GridPanel* pkFirst = FirstChild())
        pkFirst->Render(pkOverlay);
}

void UILayer::ResetPosition()
{
    for (const auto& spChild : m_kChildren)
        spChild->ResetPosition();
}

void UILayer::RefreshChildren()
{
    for (const auto& spChild : m_kChildren)
        spChild->Refresh();
}

HotRegion* UILayer::HitTestCell(int32_t iX, int32_t iY)
{
    GridPanel* pkFirst = FirstChild();
    return pkFirst ? pkFirst->HitTestCell(iX, iY) : nullptr;
}

void UILayer::SetAlphaPercent(int32_t iPercent)
{
    m_iAlphaPercent = iPercent;
    if (GridPanel* pkFirst = FirstChild())
        pkFirst->SetAlphaPercent(iPercent);
}

void UILayer::SetVisible(bool bVisible)
{
    m_bHiddenMark = false;
    m_bVisible = bVisible;
}

WindowLayer::WindowLayer(int32_t iWindowIndex) : m_iWindowIndex(iWindowIndex) {}

// Links both ways: the window needs its layer to answer for the window index.
void WindowLayer::SetWindow(UIWindowBase* pkWindow)
{
    m_pkWindow = pkWindow;
    if (pkWindow)
        pkWindow->SetLayer(this);
}

// The window changes first and OnHide runs after it is already hidden. The layer's flags follow
// last, and a hidden mark is cleared in either direction.
void WindowLayer::SetVisible(bool bVisible)
{
    if (m_pkWindow) {
        m_pkWindow->SetVisible(bVisible);
        if (!bVisible)
            m_pkWindow->OnHide();
    }
    m_bVisible = bVisible;
    m_bHiddenMark = false;
}

void WindowLayer::SetPosition(int32_t iX, int32_t iY)
{
    if (m_pkWindow)
        m_pkWindow->SetPosition({iX, iY});
}

void WindowLayer::GetPosition(int32_t& iX, int32_t& iY) const
{
    iX = GetX();
    iY = GetY();
}

// Without a window, position and size read as -1, whereas an empty UILayer gives a size of 0.
int32_t WindowLayer::GetX() const { return m_pkWindow ? m_pkWindow->GetScreenPosition().x : -1; }

int32_t WindowLayer::GetY() const { return m_pkWindow ? m_pkWindow->GetScreenPosition().y : -1; }

int32_t WindowLayer::GetWidth() const { return m_pkWindow ? m_pkWindow->GetWidth() : -1; }

int32_t WindowLayer::GetHeight() const { return m_pkWindow ? m_pkWindow->GetHeight() : -1; }

void WindowLayer::Update()
{
    if (!m_pkWindow)
        return;
    m_pkWindow->UpdateFlash();
    // A window closed by its own button changes only its own flag. The difference shows up here,
    // and going through SetVisible also gives the window its OnHide call.
    if (m_pkWindow->IsVisible() != m_bVisible)
        SetVisible(m_pkWindow->IsVisible());
}

void WindowLayer::Draw(UIOverlay* pkOverlay)
{
    if (m_pkWindow)
        m_pkWindow->Draw(pkOverlay);
}

// The window takes a fraction, so 75 percent becomes 0.75. A flash sets the window's alpha
// directly and leaves the percentage stored here alone.
void WindowLayer::SetAlphaPercent(int32_t iPercent)
{
    if (m_pkWindow)
        m_pkWindow->SetAlpha(static_cast<float>(iPercent) * 0.01f);
    m_iAlphaPercent = iPercent;
}

void WindowLayer::SetTextAlphaPercent(int32_t iPercent)
{
    if (m_pkWindow)
        m_pkWindow->SetTextAlpha(static_cast<float>(iPercent) * 0.01f);
    m_iTextAlphaPercent = iPercent;
}

// Takes screen coordinates, from which the window subtracts its own position. False means that the
// click was not handled or there is no window.
bool WindowLayer::LeftButtonDown(int32_t iX, int32_t iY)
{
    return m_pkWindow && m_pkWindow->OnLeftButtonDown({iX, iY});
}

bool WindowLayer::RightButtonDown(int32_t iX, int32_t iY)
{
    return m_pkWindow && m_pkWindow->OnRightButtonDown({iX, iY});
}

void WindowLayer::ShiftLeftButtonDown(int32_t iX, int32_t iY)
{
    if (m_pkWindow)
        m_pkWindow->OnShiftLeftButtonDown({iX, iY});
}

void WindowLayer::ShiftRightButtonDown(int32_t iX, int32_t iY)
{
    if (m_pkWindow)
        m_pkWindow->OnShiftRightButtonDown({iX, iY});
}
