/*
 * Declares two controls that combine buttons with a drop-down menu and differ in what a choice
 * does. The combo box closes its list after a choice and keeps the index; the expandable menu
 * leaves the list open and forgets the choice at the next press. Both own their parts through
 * unique_ptr, hold their template by reference and hand every move, draw and alpha change on to
 * the parts.
 */
#pragma once

#include <memory>

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

class Button;
class Menu;
class WidgetFactory;
struct ComboBoxTemplate;
struct ExpandableMenuTemplate;

// A selection box: a label button showing the chosen entry, a down arrow
// and a menu that opens below them.
class ComboBox : public UIControl {
public:
    static constexpr int kLabelButtonId = 1000;
    static constexpr int kDownButtonId = 1001;
    static constexpr int kMenuId = 1002;

    ComboBox(UIPoint kPosition, const ComboBoxTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
             UIWindowBase* pkWindow);
    // Has to be defined where Button and Menu are complete.
    ~ComboBox() override;

    void AddEntry(const char* pcText);
    void Clear();
    // Nothing for an index outside the entries.
    void SetSelection(int iIndex);
    int GetEntryCount() const;
    // The index set by SetSelection or by a press on the list; 0 before either.
    int GetSelection() const { return m_iSelected; }

    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_COMBO_BOX; }

    // The control keeps ownership of the part; the result is null if the part was not created.
    Menu* GetMenu() const { return m_spMenu.get(); }
    Button* GetLabelButton() const { return m_spLabelButton.get(); }
    Button* GetDownButton() const { return m_spDownButton.get(); }

    // Closes the open list.
    void CloseMenu();

private:
    template <class Visit>
    void ForEachPart(Visit&& kVisit);

    int m_iSelected = 0;
    std::unique_ptr<Button> m_spDownButton;
    std::unique_ptr<Button> m_spLabelButton;
    std::unique_ptr<Menu> m_spMenu;
    // A reference, not a copy: the template record must live as long as the control.
    const ComboBoxTemplate& m_kTemplate;
};

// A titled menu opened and closed by a pair of buttons; stays open while
// entries are chosen.
class ExpandableMenu : public UIControl {
public:
    // These ids start at the same number as the combo box's, so 1001 is the down button there and
    // the open button here. An id identifies a part only together with its owner.
    static constexpr int kTitleButtonId = 1000;
    static constexpr int kOpenButtonId = 1001;
    static constexpr int kCloseButtonId = 1002;
    static constexpr int kMenuId = 1003;

    ExpandableMenu(UIPoint kPosition, const ExpandableMenuTemplate& kTemplate, WidgetFactory& kFactory,
                   int iControlId, UIWindowBase* pkWindow);
    ~ExpandableMenu() override;

    int GetEntryCount() const;
    // The entry the last press chose, -1 when it chose none.
    int GetSelection() const { return m_iSelected; }

    void Draw(UIOverlay* pkOverlay) override;
    void Refresh() override;
    void OnMouseMove(UIPoint kPoint) override;
    bool OnLeftButtonDown(UIPoint kPoint) override;
    void ApplyAlpha(float fAlpha) override;
    void ApplyTextAlpha(float fAlpha) override;
    void ApplyScreenOrigin(UIPoint kOrigin) override;
    void ApplyPosition(UIPoint kPosition) override;
    int GetControlType() const override { return CONTROL_TYPE_EXPANDABLE_MENU; }

    Menu* GetMenu() const { return m_spMenu.get(); }
    Button* GetOpenButton() const { return m_spOpenButton.get(); }
    Button* GetCloseButton() const { return m_spCloseButton.get(); }

private:
    // Call only when the menu exists; it is used without a test.
    void SetOpen(bool bOpen);
    template <class Visit>
    void ForEachPart(Visit&& kVisit);

    int m_iSelected = 0;
    std::unique_ptr<Button> m_spOpenButton;
    std::unique_ptr<Button> m_spCloseButton;
    std::unique_ptr<Button> m_spTitleButton;
    std::unique_ptr<Menu> m_spMenu;
    const ExpandableMenuTemplate& m_kTemplate;
    // Covers the title and both buttons. Worked out once in the constructor, restored on closing
    // and used as the minimum size while open.
    UIRect m_kClosedHit;
};
