#pragma once

#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/blink_timer.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Label;
class ScreenImage;
class UIImageElement;
class WidgetFactory;
class UITexture;
struct DataStoreText;
struct IconTemplate;
struct ProgressValue;

// What an icon shows at construction and the values it follows.
struct IconBindings {
    ProgressValue* icon = nullptr;
    DataStoreText* label = nullptr;
    ProgressValue* state = nullptr;
};

// One picture of the icon sheets, with an optional centred label, bound to
// numbers of the data store: the icon id, a pressed state (shifted one pixel
// per unit and dimmed) and the label text.
class Icon : public UIControl {
public:
    static constexpr float kPressedBrightness = 0.4f;

    Icon(UIPoint kPosition, const IconTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
         uint32_t uiAlignment, int iIconId, const char* pcLabel, int iClickEvent, const IconBindings& kBindings,
         bool bShowLabel, UIWindowBase* pkWindow);
    ~Icon() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    // Copies the current icon into the texture again.
    void Refresh() override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_ICON; }

    // -1 shows nothing; the same id again copies nothing.
    void SetIcon(int iId);
    void SetBrightness(float fBrightness);
    void SetLabelColor(int iPaletteIndex);
    void SetLabelText(const char* pcText);
    // None without a label.
    const char* GetLabelText() const;
    // A pulse (1) or flash (2) for the time; 0 ms stops it.
    void StartTimer(int iMode, int iMilliseconds);
    // One step of the running timer at the tick count (Update passes the clock).
    void StepTimer(uint32_t uiNow);

    int GetIconId() const { return m_iIconId; }
    int GetStateOffset() const { return m_iStateOffset; }
    int GetLabelColorIndex() const { return m_iLabelColorIndex; }
    float GetBrightness() const { return m_fBrightness; }
    int GetCopyCount() const { return m_iCopies; }
    const BlinkTimer& GetTimer() const { return m_kTimer; }
    ScreenImage* GetImage() const { return m_spImage; }
    UIImageElement* GetPicture() const { return m_spPicture; }
    Label* GetLabel() const { return m_spLabel.get(); }

private:
    void PlaceImage(UIPoint kTopLeft);

    ObjectRef<ScreenImage> m_spImage;
    ObjectRef<UIImageElement> m_spPicture;
    ObjectRef<UITexture> m_spTexture;
    std::unique_ptr<Label> m_spLabel;
    int m_iIconId = -1;
    IconBindings m_kBindings;
    int m_iLabelColorIndex = -1;
    bool m_bShowLabel;
    int m_iStateOffset = 0;
    float m_fBrightness = 1.0f;
    BlinkTimer m_kTimer;
    // Copies from the sheets so far.
    int m_iCopies = 0;
};
