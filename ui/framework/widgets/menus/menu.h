#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"
#include "ui/framework/draw/screen_quad.h"

class Label;
class UITemplateStore;
class UITexture;
class WidgetFactory;
struct MenuTemplate;

// A drop-down list of text entries over one textured row each, the row under
// the pointer highlighted, with optional check marks. Built by the combo box
// and the expandable menu, which open and close it.
class Menu : public UIControl {
public:
    static constexpr std::uint16_t kInvalidEntryText = 1737;

    Menu(UIPoint kPosition, const MenuTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
         UIWindowBase* pkListener);
    ~Menu() override;

    void AddEntry(const char* pcText, bool bChecked);
    void Clear();
    // Shows the rows at the point (control-local to the owner); the stored
    // position stays.
    void Open(UIPoint kAt);
    void Close();
    // The highlighted entry's text; the localized "INVALID" for none.
    const char* GetSelectedText() const;
    const char* GetEntryText(int iIndex) const;
    void SetChecked(int iIndex, bool bChecked);
    bool IsChecked(int iIndex) const;
    void SetHighlighted(int iIndex);
    void SetShowCheckMarks(bool bShow) { m_bShowCheckMarks = bShow; }

    void Draw(UIOverlay* pkOverlay) override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_MENU; }

    bool IsOpen() const { return m_bOpen; }
    int GetEntryCount() const { return static_cast<int>(m_kEntries.size()); }
    int GetHighlighted() const { return m_iHighlighted; }
    int GetRowHeight() const;
    int GetMenuWidth() const;
    Label* GetEntry(int iIndex) const;
    ScreenQuad* GetRows() const { return m_spRows; }
    ScreenQuad* GetChecks() const { return m_spChecks; }

private:
    // Index of the row at the control-local point, or -1.
    int RowAt(UIPoint kPoint) const;
    // Rows from the screen point down; the entry labels take the menu's
    // screen point as their origin.
    void BuildRows(UIPoint kScreen, UIPoint kLabelOrigin);
    void RebuildRows() { BuildRows(GetScreenOrigin() + GetPosition(), GetScreenOrigin() + GetPosition()); }

    std::vector<std::unique_ptr<Label>> m_kEntries;
    const MenuTemplate& m_kTemplate;
    int m_iHighlighted = 0;
    bool m_bOpen = false;
    UIWindowBase* m_pkListener;
    ObjectRef<UITexture> m_spTexture;
    ObjectRef<ScreenQuad> m_spRows;
    std::vector<UIFloatRect> m_kRowRects;
    std::vector<UIFloatRect> m_kRowCoords;
    const UITemplateStore& m_kTemplates;
    std::vector<bool> m_kChecks;
    ObjectRef<UITexture> m_spCheckTexture;
    ObjectRef<ScreenQuad> m_spChecks;
    std::vector<UIFloatRect> m_kCheckRects;
    std::vector<UIFloatRect> m_kCheckCoords;
    bool m_bShowCheckMarks = false;
};
