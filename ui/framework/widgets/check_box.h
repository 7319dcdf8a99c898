/*
 * Declares a check box control that holds its checked and hover flags itself and derives its look
 * from them. The flags change through input, SetChecked or a changed bound value, and each such
 * change is followed by UpdateImage, since Draw only draws what was last set.
 */
#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Label;
class ScreenImage;
class WidgetFactory;
class UITexture;
struct CheckBoxTemplate;
struct DataStoreText;
struct ProgressValue;

// A box that a press checks or clears, with an optional label beside it;
// the checked state may follow a number of the data store.
class CheckBox : public UIControl {
public:
    static constexpr int kLabelCapacity = 128;

    CheckBox(UIPoint kPosition, const CheckBoxTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
             uint32_t uiAlignment, const char* pcLabel, int iLabelWidth, ProgressValue* pkValue,
             DataStoreText* pkTextValue, UIWindowBase* pkWindow);
    // Defined in the source file, because deleting the label through unique_ptr needs the full
    // Label type, which is only declared here.
    ~CheckBox() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    // Redoes the look from the flags already held; the bound value is not read here but in Update.
    void Refresh() override { UpdateImage(); }
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void OnShiftLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_CHECK_BOX; }

    void SetChecked(bool bChecked);
    bool IsChecked() const { return m_bChecked; }
    void SetLabelText(const char* pcText);
    void SetColor(int iPaletteIndex);
    Label* GetLabel() const { return m_spLabel.get(); }

private:
    void UpdateImage();
    void Place(UIPoint kTopLeft);

    const CheckBoxTemplate& m_kTemplate;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
    // Null when the template's font was not found; the box then works without text.
    std::unique_ptr<Label> m_spLabel;
    // Not owned, and may be null, in which case only presses and SetChecked change the state.
    ProgressValue* m_pkValue;
    bool m_bChecked = false;
    bool m_bHover = false;
};
