#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class Label;
class ScreenImage;
class WidgetFactory;
class UITexture;
struct ButtonTemplate;
struct DataStoreText;
struct DataStoreColor;
struct TemplateColor;

// The texture rectangle of a state's picture: the template size at the
// state's pixel offset, as fractions of the texture.
UIFloatRect StateTextureRect(const UITexture* pkTexture, UIPoint kOffset, UIPoint kSize);

// A push button drawn from a button sheet, with an optional label.
class Button : public ButtonBase {
public:
    // -1 as label alignment centres the label both ways.
    Button(UIPoint kPosition, const ButtonTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
           uint32_t uiAlignment, const char* pcLabel, UIWindowBase* pkWindow, int iLabelAlignment,
           DataStoreText* pkTextValue, DataStoreColor* pkColorValue);
    ~Button() override;

    void OnStateChanged() override;
    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_BUTTON; }

    void SetLabelText(const char* pcText);
    Label* GetLabel() const { return m_spLabel.get(); }
    ScreenImage* GetImage() const { return m_spImage; }
    const ButtonTemplate& GetTemplate() const { return m_kTemplate; }

private:
    void PlaceImage(UIPoint kOrigin, UIPoint kPosition, UISize kSize);

    const ButtonTemplate& m_kTemplate;
    ObjectRef<ScreenImage> m_spImage;
    ObjectRef<UITexture> m_spTexture;
    std::unique_ptr<Label> m_spLabel;
};
