#pragma once

#include <memory>
#include <string>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Label;
class UIFont;
struct ControlDef;
struct DataStoreColor;
struct ProgressValue;

// A label showing a fixed prefix followed by a bound number, rounded up from
// five hundredths.
class ScalarLabel : public UIControl {
public:
    static constexpr size_t kPrefixLimit = 100;

    // The definition gives size, capacity, prefix ("Data"), colour and layout flags.
    ScalarLabel(const ControlDef& kDef, UIFont* pkFont, ProgressValue* pkValue, DataStoreColor* pkColorValue);
    ~ScalarLabel() override;

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_SCALAR_LABEL; }

    Label* GetLabel() const { return m_spLabel.get(); }

private:
    std::unique_ptr<Label> m_spLabel;
    ProgressValue* m_pkValue;
    std::string m_kPrefix;
    bool m_bDontDrawWhenZero;
};
