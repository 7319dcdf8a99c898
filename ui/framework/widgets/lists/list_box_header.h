#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Label;
class ScreenImage;
class WidgetFactory;
class UITexture;
struct ListBoxHeaderTemplate;

// The clickable header of a list column: a label with a picture centred over
// its text. A press keeps it pressed until the list box releases it.
class ListBoxHeader : public UIControl {
public:
    enum State : uint32_t { STATE_PRESSED = 1, STATE_HIGHLIT = 2 };
    static constexpr int kLabelCapacity = 64;

    ListBoxHeader(UIPoint kPosition, const ListBoxHeaderTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                  int iWidth, int iHeight, const char* pcText, UIWindowBase* pkWindow);
    ~ListBoxHeader() override;

    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void OnShiftLeftButtonDown(UIPoint kPoint) override;
    void OnShiftRightButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    int GetControlType() const override { return CONTROL_TYPE_LIST_BOX_HEADER; }

    void SetPressed(bool bPressed);
    uint32_t GetState() const { return m_uiState; }
    Label* GetLabel() const { return m_spLabel.get(); }
    ScreenImage* GetImage() const { return m_spImage; }

private:
    // Shows the state when it differs from the last shown (always when forced).
    void ApplyState(bool bForce);
    bool Press(UIPoint kPoint);

    uint32_t m_uiState = 0;
    int m_iShownState = -1;
    const ListBoxHeaderTemplate& m_kTemplate;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenImage> m_spImage;
    std::unique_ptr<Label> m_spLabel;
};
