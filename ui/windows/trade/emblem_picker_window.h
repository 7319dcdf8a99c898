#pragma once

#include <cstdint>

#include "game/render/preview/cloak_emblem_preview.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/manager/core/emblem_picker_values.h"

// The guild emblem picker (template "emblem_picker"): four values stepped by
// arrow buttons, previewed on a cloak.
class EmblemPickerWindow : public UIWindow, public EmblemPickerValues {
public:
    enum Control : int { kAccept = 1000, kCancel = 1001, kFirstArrow = 1002, kLastArrow = 1009 };
    static constexpr int kEventChosen = 284;

    EmblemPickerWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    // Setting the values shows them on the preview.
    void SetEmblemValues(const EmblemValues& kValues) override;
    EmblemValues GetEmblemValues() const override;
    int GetEmblemNumber() const override;
    void ShowEmblemDisplay(int iKind, int iFirstColour, int iSecondColour, int iEmblemNumber) override;

    // What the preview shows: the pattern, its two colour values and the
    // emblem number.
    struct Shown {
        int kind = 0;
        int colourA = 0;
        int colourB = 0;
        int emblemNumber = 0;
    };
    Shown GetShown() const { return m_kShown; }

    int16_t GetEmblem() const { return m_iEmblem; }
    int16_t GetKind() const { return m_iKind; }
    int16_t GetFirstColour() const { return m_iFirstColour; }
    int16_t GetSecondColour() const { return m_iSecondColour; }

private:
    void UpdatePreview();

    int16_t m_iEmblem = 1;
    int16_t m_iKind = 1;
    int16_t m_iFirstColour = 1;
    int16_t m_iSecondColour = 1;
    Shown m_kShown;
    CloakEmblemPreview m_kPreview;
};
