/*
 * Declares a text control that keeps its text, colour and optional data bindings itself and leaves
 * layout, measuring and drawing to a ColorTextBlock.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/math/ni_color.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ColorTextBlock;
class UIFont;
struct DataStoreColor;
struct DataStoreText;

// One text in one colour, optionally following a text and a colour of the
// interface data store.
class Label : public UIControl {
public:
    Label(UIPoint kPosition, int iControlId, int iWidth, int iHeight, UIFont* pkFont, const NiRGBA& kColor,
          const char* pcText, int iCapacity, bool bKeepEnd, bool bCentred, DataStoreText* pkTextBinding,
          DataStoreColor* pkColorBinding, uint32_t uiAlignment, UIWindowBase* pkWindow);
    ~Label() override;

    // Length -1 is the whole text; a length outside 0..capacity is capacity.
    void SetText(int iLength, const char* pcText);
    // Replaces the colour but not the text alpha, which ApplyTextAlpha controls.
    void SetColor(const NiRGBA& kColor);
    // Takes both bound values at the next update.
    void ForceRefresh() { m_bForceRefresh = true; }

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_LABEL; }

    // This and the other measuring calls return 0 when the label has no font.
    int GetLaidOutWidth() const;
    int GetLaidOutHeight() const;
    int GetLongestLine() const;
    UIFont* GetFont() const;
    int CountFittingChars(int iStart, const char* pcText) const;
    const std::u16string& GetWideText() const { return m_kWide; }
    const std::string& GetNarrowText() const { return m_kNarrow; }
    const NiRGBA& GetColor() const { return m_kColor; }
    ColorTextBlock* GetTextBlock() const { return m_spBlock.get(); }

private:
    // Null when the label was made without a font.
    std::unique_ptr<ColorTextBlock> m_spBlock;
    // At least 1; it limits the narrow text in bytes, not counting the terminator.
    int m_iCapacity;
    // The same text as m_kNarrow after conversion; SetText changes both together, and this one is
    // drawn.
    std::u16string m_kWide;
    std::string m_kNarrow;
    NiRGBA m_kColor;
    // The label does not own its bindings, so they must outlive it; null means that the value is
    // not bound.
    DataStoreText* m_pkTextBinding;
    DataStoreColor* m_pkColorBinding;
    bool m_bForceRefresh = false;
};
