/*
 * Declares a button that keeps one picture for each look and shows the one at m_iCurrent. State
 * changes choose the index, drawing reads it, and layout calls reach the pictures and the label
 * together through ForEachPart. The button owns these parts, while the template it reads colours
 * from belongs to someone else.
 */
#pragma once

#include <array>
#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class HorizontalResizeImage;
class Label;
class WidgetFactory;
struct DataStoreColor;
struct DataStoreText;
struct HorizontalResizeButtonTemplate;

// A button of any width whose five state pictures are horizontal resize
// images, with an optional label: the list headers' buttons.
class HorizontalResizeButton : public ButtonBase {
public:
    // The values index m_aspPictures, and the constructor lists the template names in the same
    // order. PICTURE_COUNT sizes the array and must stay last.
    enum Picture : int { PICTURE_NORMAL, PICTURE_PRESSED, PICTURE_NORMAL_HIGHLIT, PICTURE_PRESSED_HIGHLIT,
                         PICTURE_DISABLED, PICTURE_COUNT };

    HorizontalResizeButton(UIPoint kPosition, const HorizontalResizeButtonTemplate& kTemplate, WidgetFactory& kFactory,
                           int iControlId, int iWidth, uint32_t uiAlignment, const char* pcLabel,
                           UIWindowBase* pkWindow, int iLabelAlignment, DataStoreText* pkTextValue,
                           DataStoreColor* pkColorValue);
    // Defined in the source file, because the unique_ptr members need complete types to delete.
    ~HorizontalResizeButton() override;

    void OnStateChanged() override;
    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_HORIZONTAL_RESIZE_BUTTON; }

    void SetLabelText(const char* pcText);
    // Null when the template's font was not found; the button keeps ownership.
    Label* GetLabel() const { return m_spLabel.get(); }
    int GetCurrentPicture() const { return m_iCurrent; }

private:
    template <class Visit>
    void ForEachPart(Visit&& kVisit);

    // Read again on state changes for the label colour, so the template must outlive the button.
    const HorizontalResizeButtonTemplate& m_kTemplate;
    std::array<std::unique_ptr<HorizontalResizeImage>, PICTURE_COUNT> m_aspPictures;
    int m_iCurrent = PICTURE_NORMAL;
    std::unique_ptr<Label> m_spLabel;
};
