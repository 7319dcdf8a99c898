#pragma once

class UIControl;
class TemplateWidgetFactory;
class UIWindowBase;
struct WindowDef;
class Button;
class InvisibleButton;
class Label;
class FullResizeImage;
class HorizontalResizeImage;
class ImageArea;
class StatusBar;
class TextArea;
class StatusIcon;
class Icon;
class CheckBox;
class ScalarLabel;
class TreeControl;
class DockableIcon;
class TabsControl;
class ListBox;
class ComboBox;
class EditBox;
class DynamicImage;
class HorizontalResizeButton;

// Builds the controls of a window template into a window.
struct ControlFactory {
    // Every control definition in order: built through the factory, bound to
    // the data store's values, added to the window; one that cannot be built
    // is logged and left out.
    static void CreateControls(const WindowDef& kDef, UIWindowBase& kWindow, TemplateWidgetFactory& kFactory);
};

// Casts by control type id: the control when it is of that type, else none.
struct ControlCast {
    static Button* AsButton(UIControl* pkControl);
    static InvisibleButton* AsInvisibleButton(UIControl* pkControl);
    static Label* AsLabel(UIControl* pkControl);
    static FullResizeImage* AsFullResizeImage(UIControl* pkControl);
    static HorizontalResizeImage* AsHorizontalResizeImage(UIControl* pkControl);
    static ImageArea* AsImageArea(UIControl* pkControl);
    static StatusBar* AsStatusBar(UIControl* pkControl);
    static TextArea* AsTextArea(UIControl* pkControl);
    static StatusIcon* AsStatusIcon(UIControl* pkControl);
    static Icon* AsIcon(UIControl* pkControl);
    static CheckBox* AsCheckBox(UIControl* pkControl);
    static ScalarLabel* AsScalarLabel(UIControl* pkControl);
    static TreeControl* AsTreeControl(UIControl* pkControl);
    static DockableIcon* AsDockableIcon(UIControl* pkControl);
    static ComboBox* AsComboBox(UIControl* pkControl);
    static DynamicImage* AsDynamicImage(UIControl* pkControl);
    static EditBox* AsEditBox(UIControl* pkControl);
    static ListBox* AsListBox(UIControl* pkControl);
    static HorizontalResizeButton* AsHorizontalResizeButton(UIControl* pkControl);
    static TabsControl* AsTabsControl(UIControl* pkControl);
};
