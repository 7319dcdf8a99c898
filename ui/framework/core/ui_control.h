#pragma once

#include <cstdint>
#include <memory>

#include "ui/framework/core/ui_geometry.h"

class UIOverlay;
class UIWindowBase;

// Placement rules of a control inside its window.
enum UIAlignment : uint32_t {
    UI_ALIGN_CENTER_HORIZONTALLY = 0x1,
    UI_ALIGN_CENTER_VERTICALLY = 0x2,
    UI_ALIGN_OFFSET_BOTTOM = 0x4,
    UI_ALIGN_OFFSET_RIGHT = 0x8,
    UI_ALIGN_GROW_WIDTH = 0x1000,
    UI_ALIGN_GROW_HEIGHT = 0x2000,
};

// A flash blinks for five seconds in halves of half a second, starting hidden.
struct UIFlash {
    static constexpr int kDurationMs = 5000;
    static constexpr int kHalfMs = 500;

    bool running = false;
    int duration = kDurationMs;
    int elapsed = 0;
    uint32_t lastTick = 0;
    float savedAlpha = 1.0f;
    float savedTextAlpha = 1.0f;

    // Remembers the alphas when no flash runs; restarts the time in any case.
    void Start(uint32_t uiNow, float fAlpha, float fTextAlpha);
    // One frame's step at the tick count: false while no flash runs, else
    // true with the alphas to show (the saved ones again at the end).
    bool Step(uint32_t uiNow, float& fAlpha, float& fTextAlpha);
    // Step at the current tick count; the clock is read only while a flash
    // runs, since every control of every open window steps each frame.
    bool StepNow(float& fAlpha, float& fTextAlpha);
};

// The base of every control inside an interface window: position in the
// window, size, alpha, ids, visibility and the mouse entry points in
// control-local coordinates. Every change goes through a non-virtual setter
// that lets the class react (an Apply operation) and then stores the value.
class UIControl {
public:
    UIControl(UIPoint kPosition, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment,
              UIWindowBase* pkWindow);
    virtual ~UIControl();
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    virtual void Update() {}
    virtual void Draw(UIOverlay*) {}
    virtual void Refresh() {}
    virtual void OnMouseMove(UIPoint) {}
    virtual bool OnLeftButtonDown(UIPoint) { return false; }
    virtual bool OnRightButtonDown(UIPoint) { return false; }
    virtual void OnShiftLeftButtonDown(UIPoint) {}
    virtual void OnShiftRightButtonDown(UIPoint) {}
    virtual void OnButtonUp(UIPoint) {}
    virtual void ApplyAlpha(float) {}
    virtual void ApplyTextAlpha(float) {}
    virtual void ApplyScreenOrigin(UIPoint) {}
    virtual void ApplySize(UISize) {}
    virtual void ApplyPosition(UIPoint) {}
    virtual void SetRotation(float) {}
    virtual void SetRotationCenter(UIPoint) {}
    virtual void OnFlashStart() {}
    virtual int GetControlType() const = 0;
    virtual int GetMinHeight() const { return 0; }
    virtual int GetMinWidth() const { return 0; }

    // The window's per-frame entry: the flash step, then Update.
    void UpdateFlash();
    void DrawIfVisible(UIOverlay* pkOverlay);
    // Window-local points.
    void DispatchMouseMove(UIPoint kPoint);
    bool DispatchLeftButtonDown(UIPoint kPoint);
    bool DispatchRightButtonDown(UIPoint kPoint);
    void DispatchShiftLeftButtonDown(UIPoint kPoint);
    void DispatchShiftRightButtonDown(UIPoint kPoint);
    void DispatchButtonUp(UIPoint kPoint);
    bool HitTest(UIPoint kPoint) const;

    void SetAlpha(float fAlpha);
    void SetTextAlpha(float fAlpha);
    void SetScreenOrigin(UIPoint kOrigin);
    void SetPosition(UIPoint kPosition);
    // Raised to the minimum size first.
    void SetSize(UISize kSize);
    // Restarts a running flash without touching the saved alphas.
    void StartFlash();

    UIPoint GetPosition() const { return m_kPosition; }
    UISize GetSize() const { return m_kSize; }
    int GetWidth() const { return m_kSize.width; }
    int GetHeight() const { return m_kSize.height; }
    UIPoint GetScreenOrigin() const { return m_kScreenOrigin; }
    const UIRect& GetHitRect() const { return m_kHitRect; }
    float GetAlpha() const { return m_fAlpha; }
    float GetTextAlpha() const { return m_fTextAlpha; }
    int GetControlId() const { return m_iControlId; }
    uint32_t GetAlignment() const { return m_uiAlignment; }
    int GetClickEvent() const { return m_iClickEvent; }
    void SetClickEvent(int iEvent) { m_iClickEvent = iEvent; }
    int GetShiftClickEvent() const { return m_iShiftClickEvent; }
    void SetShiftClickEvent(int iEvent) { m_iShiftClickEvent = iEvent; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    int GetTooltipId() const { return m_iTooltipId; }
    void SetTooltipId(int iId) { m_iTooltipId = iId; }
    bool IsDisabled() const { return m_bDisabled; }
    void SetDisabled(bool bDisabled) { m_bDisabled = bDisabled; }
    UIWindowBase* GetWindow() const { return m_pkWindow; }
    void SetWindow(UIWindowBase* pkWindow) { m_pkWindow = pkWindow; }
    bool IsFlashing() const { return m_kFlash.running; }

    void SetHitRect(const UIRect& kRect) { m_kHitRect = kRect; }

protected:
    UIRect& HitRect() { return m_kHitRect; }

private:
    UIPoint m_kPosition;
    UISize m_kSize;
    UIRect m_kHitRect;
    UIPoint m_kScreenOrigin;
    float m_fAlpha = 1.0f;
    float m_fTextAlpha = 1.0f;
    int m_iControlId;
    uint32_t m_uiAlignment;
    int m_iClickEvent = -1;
    int m_iShiftClickEvent = -1;
    bool m_bVisible = true;
    int m_iTooltipId = 0;
    bool m_bDisabled = false;
    UIWindowBase* m_pkWindow;
    UIFlash m_kFlash;
};

// The base of the pressable controls.
class ButtonBase : public UIControl {
public:
    static constexpr int kControlType = 38;
    enum State : uint32_t { STATE_PRESSED = 1, STATE_HOVER = 2, STATE_DISABLED = 4 };

    ButtonBase(UIPoint kPosition, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment,
               UIWindowBase* pkWindow);

    // Called after every change of the state; the base records it as shown.
    virtual void OnStateChanged() { m_uiShownState = m_uiState; }

    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint) override { return false; }
    void OnShiftLeftButtonDown(UIPoint kPoint) override;
    void OnShiftRightButtonDown(UIPoint kPoint) override;
    void OnButtonUp(UIPoint kPoint) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return kControlType; }

    void SetPressed(bool bPressed);
    bool IsPressed() const { return (m_uiState & STATE_PRESSED) != 0; }
    uint32_t GetState() const { return m_uiState; }
    uint32_t GetShownState() const { return m_uiShownState; }
    int GetValue() const { return m_iValue; }
    void SetValue(int iValue) { m_iValue = iValue; }
    bool IsLatched() const { return m_bLatched; }
    void SetLatched(bool bLatched) { m_bLatched = bLatched; }
    // Negative: every press toggles; 0: a press sets; positive: a press sets
    // and stores the mode as the value.
    int GetPressMode() const { return m_iPressMode; }
    void SetPressMode(int iMode) { m_iPressMode = iMode; }
    void SetStateBits(uint32_t uiBits, bool bSet);

private:
    bool Press(UIPoint kPoint, bool bShift);

    uint32_t m_uiState = 0;
    uint32_t m_uiShownState = 0;
    int m_iValue = 0;
    bool m_bLatched = false;
    int m_iPressMode = 0;
};

// Owns one control that lives outside a window's child list.
class ControlHolder {
public:
    explicit ControlHolder(std::unique_ptr<UIControl> spControl = nullptr) : m_spControl(std::move(spControl)) {}

    UIControl* Get() const { return m_spControl.get(); }

private:
    std::unique_ptr<UIControl> m_spControl;
};
