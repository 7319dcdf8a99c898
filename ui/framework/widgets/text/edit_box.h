#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ColorTextBlock;
class EditBox;
class FullResizeImage;
class UIFont;
class WidgetFactory;
struct DataStoreColor;
struct DataStoreText;
struct EditBoxTemplate;

// One wrapped line of an edit box, drawn through a colour text block.
class EditBoxLine : public UIControl {
public:
    static constexpr int kCapacity = 256;

    EditBoxLine(UIPoint kPosition, UIFont* pkFont, int iControlId, int iWidth, int iHeight,
                const EditBoxTemplate& kTemplate, EditBox& kBox);
    ~EditBoxLine() override;

    // The first count characters in the template's normal colour.
    void SetText(const char16_t* pwText, int iCount);
    void Clear();
    void SetColor(float fRed, float fGreen, float fBlue, float fAlpha);

    void Draw(UIOverlay* pkOverlay) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_EDIT_BOX_LINE; }

    const std::u16string& GetText() const { return m_kText; }
    ColorTextBlock* GetBlock() const { return m_spBlock.get(); }

private:
    std::unique_ptr<ColorTextBlock> m_spBlock;
    std::u16string m_kText;
    const EditBoxTemplate& m_kTemplate;
};

// A text value of the data store shown as word-wrapped lines over a frame,
// in one colour that a colour value can change. Game code writes the text;
// the box re-wraps it when it changes or is resized.
class EditBox : public UIControl {
public:
    static constexpr int kBackgroundId = 2;

    EditBox(UIPoint kPosition, WidgetFactory& kFactory, int iControlId, int iWidth, int iHeight, int iCapacity,
            const EditBoxTemplate& kTemplate, UIWindowBase* pkWindow, DataStoreText* pkTextValue,
            uint32_t uiAlignment, DataStoreColor* pkColorValue);
    ~EditBox() override;

    void SetText(const char* pcText);

    void Update() override;
    void Draw(UIOverlay* pkOverlay) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_EDIT_BOX; }

    int GetVisibleLines() const { return m_iVisibleLines; }
    int GetTotalLines() const { return m_iTotalLines; }
    int GetCapacity() const { return m_iCapacity; }
    const std::string& GetText() const { return m_kText; }
    int GetLineCount() const { return static_cast<int>(m_kLines.size()); }
    EditBoxLine* GetLine(int iIndex) const;

private:
    void Resize(UISize kSize);
    void RebuildLines();
    int LineHeight() const;

    std::unique_ptr<FullResizeImage> m_spBackground;
    const EditBoxTemplate& m_kTemplate;
    int m_iVisibleLines = 0;
    int m_iTotalLines = 0;
    int m_iCapacity;
    UIFont* m_pkFont;
    std::string m_kText;
    std::u16string m_kWide;
    std::vector<std::unique_ptr<EditBoxLine>> m_kLines;
    int m_iWidth;
    int m_iTopLine = 0;
    DataStoreText* m_pkTextValue;
    DataStoreColor* m_pkColorValue;
};
