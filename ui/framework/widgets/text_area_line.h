#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class ColorTextBlock;
class InvisibleButton;
class UIFont;
struct TextAreaTemplate;

// What a text area offers its lines: the texts of the bracketed links they
// find and the clicks on them.
class TextLinkArea {
public:
    virtual ~TextLinkArea() = default;
    // A link's text without its brackets: a new link, or the continuation of
    // the last one (a link broken over lines).
    virtual void AddLinkText(const std::u16string& kText, bool bContinuation, bool bStrippedBlank) = 0;
    virtual void OnLinkClicked(int iLinkIndex) = 0;
};

// One visible line of a text area. Bracketed links are drawn in the active
// colour and covered by invisible buttons that report the link to the area.
class TextAreaLine : public UIControl {
public:
    static constexpr int kTextCapacity = 256;

    TextAreaLine(UIPoint kPosition, UIFont* pkFont, int iRow, int iWidth, int iHeight,
                 const TextAreaTemplate& kTemplate, TextLinkArea* pkArea, bool bLinks, char16_t wOpen,
                 char16_t wClose);
    ~TextAreaLine() override;

    // Lays out the first count characters. In link is shared by the lines of
    // a text: set while a link opened on an earlier line is still open.
    void SetLine(const char16_t* pwText, int iCount, int iFirstLinkIndex, bool& bInLink, bool bStrippedBlank);

    void Draw(UIOverlay* pkOverlay) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplySize(UISize kSize) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_TEXT_AREA_LINE; }

    const std::u16string& GetText() const { return m_kText; }
    int GetLinkCount() const { return m_iLinkCount; }
    int GetFirstLinkIndex() const { return m_iFirstLinkIndex; }
    const std::vector<std::unique_ptr<InvisibleButton>>& GetLinkButtons() const { return m_kButtons; }
    ColorTextBlock* GetTextBlock() const { return m_spBlock.get(); }

private:
    // Makes the button over a link piece, recolours it and tells the area.
    void ClosePiece(int iStart, int iEnd, int iLeft, int iRight, bool bStartedInLink, bool bStrippedBlank);

    std::vector<std::unique_ptr<InvisibleButton>> m_kButtons;
    UIFont* m_pkFont;
    std::unique_ptr<ColorTextBlock> m_spBlock;
    std::u16string m_kText;
    int m_iFirstLinkIndex = -1;
    int m_iLinkCount = 0;
    // Pieces passed to the area so far on this line.
    int m_iPieces = 0;
    const TextAreaTemplate& m_kTemplate;
    TextLinkArea* m_pkArea;
    bool m_bLinks;
    char16_t m_wOpen;
    char16_t m_wClose;
};
