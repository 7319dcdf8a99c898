/*
 * Declares the two kinds of layer the interface manager stacks: one that owns a list of panels and
 * one that stands for a single window it does not own. Both answer to the same virtual calls for
 * position, size, drawing, alpha and visibility, so the caller need not tell them apart. A layer
 * is shown only if it is visible and carries no hidden mark, and setting the visibility clears
 * that mark.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/framework/core/grid_panel.h"

class UIOverlay;
class UIWindowBase;

// A node of the interface manager's z-order. Its children are code-built
// windows; most operations go to the first of them.
class UILayer {
public:
    UILayer() = default;
    virtual ~UILayer();
    // Not copyable, because the children have a single owner.
    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    virtual void AddChild(std::unique_ptr<GridPanel> spChild);
    // Takes the first entry of the child out without deleting it; the caller
    // receives its ownership.
    virtual std::unique_ptr<GridPanel> RemoveChild(GridPanel* pkChild);
    virtual void SetPosition(int32_t iX, int32_t iY);
    // Leaves the arguments untouched when an ordinary layer has no child.
    virtual void GetPosition(int32_t& iX, int32_t& iY) const;
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    virtual void Update();
    virtual void Draw(UIOverlay* pkOverlay);
    virtual void ResetPosition();
    virtual void RefreshChildren();
    virtual HotRegion* HitTestCell(int32_t iX, int32_t iY);
    virtual void SetAlphaPercent(int32_t iPercent);
    virtual void SetVisible(bool bVisible);

    // Shown when visible and not marked hidden.
    bool IsShown() const { return m_bVisible && !m_bHiddenMark; }
    bool IsVisible() const { return m_bVisible; }
    bool GetHiddenMark() const { return m_bHiddenMark; }
    // Hides the layer without touching its visible flag, so taking the mark away brings back the
    // earlier state.
    void SetHiddenMark(bool bMark) { m_bHiddenMark = bMark; }
    bool IsMoving() const { return m_bMoving; }
    void SetMoving(bool bMoving) { m_bMoving = bMoving; }
    int32_t GetAlphaPercent() const { return m_iAlphaPercent; }
    const std::vector<std::unique_ptr<GridPanel>>& GetChildren() const { return m_kChildren; }

protected:
    // Null for an empty layer, which callers have to check.
    GridPanel* FirstChild() const { return m_kChildren.empty() ? nullptr : m_kChildren.front().get(); }

    std::vector<std::unique_ptr<GridPanel>> m_kChildren;
    int32_t m_iAlphaPercent = 100;
    bool m_bHiddenMark = false;
    bool m_bMoving = false;
    bool m_bVisible = true;
};

// The layer that carries one template-built window (not owned) and the
// window index by which the manager names it.
class WindowLayer : public UILayer {
public:
    explicit WindowLayer(int32_t iWindowIndex);

    // Panels have no place here: one passed in is destroyed when the call returns, since the
    // parameter owns it.
    void AddChild(std::unique_ptr<GridPanel>) override {}
    std::unique_ptr<GridPanel> RemoveChild(GridPanel*) override { return nullptr; }
    void SetPosition(int32_t iX, int32_t iY) override;
    void GetPosition(int32_t& iX, int32_t& iY) const override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void ResetPosition() override {}
    void RefreshChildren() override {}
    HotRegion* HitTestCell(int32_t, int32_t) override { return nullptr; }
    void SetAlphaPercent(int32_t iPercent) override;
    void SetVisible(bool bVisible) override;

    // The window must outlive this link or be detached with null first, because the layer goes on
    // calling it.
    void SetWindow(UIWindowBase* pkWindow);
    void SetTextAlphaPercent(int32_t iPercent);
    int32_t GetX() const;
    int32_t GetY() const;
    bool LeftButtonDown(int32_t iX, int32_t iY);
    bool RightButtonDown(int32_t iX, int32_t iY);
    void ShiftLeftButtonDown(int32_t iX, int32_t iY);
    void ShiftRightButtonDown(int32_t iX, int32_t iY);

    UIWindowBase* GetWindow() const { return m_pkWindow; }
    int32_t GetWindowIndex() const { return m_iWindowIndex; }
    int32_t GetTextAlphaPercent() const { return m_iTextAlphaPercent; }

private:
    // May be null; the forwarding methods then do nothing or return a default.
    UIWindowBase* m_pkWindow = nullptr;
    int32_t m_iWindowIndex;
    int32_t m_iTextAlphaPercent = 100;
};
