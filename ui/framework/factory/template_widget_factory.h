/*
 * Declares the concrete factory behind the WidgetFactory interface. Methods marked override can be
 * called by code that knows just that interface, while the others need this type. A typical call
 * combines a shared template, found by name, with the data of one instance: id, position,
 * alignment and pointers to the window and the values to show. The result is a unique_ptr that
 * makes the caller the owner, and it has to be tested where a lookup can fail. The factory's one
 * data member is a reference to the template store, so it holds no state from one call to the
 * next.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ui/framework/widgets/widget_factory.h"

// Forward declarations are enough to declare methods that return a unique_ptr to these types. Code
// that destroys such a pointer needs the complete type, so a caller must include the header of the
// widget it creates.
class ChatControl;
class ChatLineBuffer;
class CheckBox;
class ComboBox;
class CompassControl;
class DockableIcon;
class DynamicImage;
class EditBox;
class ExpandableMenu;
class FrameAnim;
class HorizontalSlider;
class IconGroup;
class IconSet;
class ImagePicker;
class InterfaceDataStore;
class InvisibleButton;
class ListBox;
class ListModel;
class RenderArea;
class StagedStatusBar;
class StaticFileImage;
class StatusBar;
class StatusIcon;
class TabsControl;
class TextArea;
class TreeControl;
class UIWindow;
class VerticalStatusBar;
// Used by reference in this header, so the full definition is not needed to declare the methods.
struct ImageAreaTemplate;
struct NiRGBA;
struct ProgressValue;

// Builds every kind of control, and whole windows, from the templates of a
// store; a control that holds on to the factory (a list, a tree) must not
// outlive it.
class TemplateWidgetFactory final : public WidgetFactory {
public:
    // Explicit, so a store doesn't turn into a factory by implicit conversion. The store is not
    // copied and has to live longer than the factory.
    explicit TemplateWidgetFactory(UITemplateStore& kStore);

    // Gives read access to the same store the create methods search, so widgets holding a
    // WidgetFactory can look up templates themselves.
    const UITemplateStore& Templates() const override { return m_kStore; }

    // A window built from the named window template, or none.
    std::unique_ptr<UIWindow> CreateWindow(const char* pcName);

    // The controls built from templates; none (after a log line) when the
    // template is missing.
    std::unique_ptr<Button> CreateButton(const char* pcTemplate, int iControlId, UIPoint kPosition, const char* pcLabel,
                                         UIWindowBase* pkWindow, uint32_t uiAlignment, int iLabelAlignment,
                                         DataStoreText* pkTextValue, DataStoreColor* pkColorValue) override;
    // Height comes before width, the reverse of CreateListBox and CreateEditBox. Both are ints, so
    // a swapped call compiles and gives a button of the wrong shape.
    std::unique_ptr<InvisibleButton> CreateInvisibleButton(int iHeight, int iWidth, int iControlId, UIPoint kPosition,
                                                           int iClickEvent, UIWindowBase* pkWindow,
                                                           uint32_t uiAlignment);

    // Needs both the template and the texture it names; if either is missing, a message is logged
    // and the result is null.
    std::unique_ptr<HorizontalResizeImage> CreateHorizontalResizeImage(const char* pcTemplate, int iControlId,
                                                                       UIPoint kPosition, int iWidth,
                                                                       uint32_t uiAlignment,
                                                                       UIWindowBase* pkWindow) override;
    // A null name or "none" is the way to ask for no image: the result is null without a log line,
    // so null here does not always mean an error.
    std::unique_ptr<VerticalResizeImage> CreateVerticalResizeImage(const char* pcTemplate, int iControlId,
                                                                   UIPoint kPosition, int iHeight,
                                                                   uint32_t uiAlignment) override;
    // Follows the same "none" rule as the vertical image. Height precedes width in the parameters.
    std::unique_ptr<FullResizeImage> CreateFullResizeImage(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                           int iHeight, int iWidth, uint32_t uiAlignment) override;
    // Looks up a canvas by name instead of a template, and takes no alignment.
    std::unique_ptr<StaticFileImage> CreateStaticFileImage(const char* pcCanvas, int iControlId, UIPoint kPosition);
    std::unique_ptr<ImageArea> CreateImageArea(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                               uint32_t uiAlignment) override;
    // For a caller that already has the template record. Not part of the WidgetFactory interface,
    // and not null on return, as there is no lookup to fail.
    std::unique_ptr<ImageArea> CreateImageAreaFromTemplate(const ImageAreaTemplate& kTemplate, int iControlId,
                                                           UIPoint kPosition, uint32_t uiAlignment);

    std::unique_ptr<VerticalScrollbar> CreateVerticalScrollbar(const char* pcTemplate, int iControlId,
                                                               UIPoint kPosition, int iHeight) override;
    // Width stands before the position here, unlike in the resize images, where it follows.
    std::unique_ptr<HorizontalSlider> CreateHorizontalSlider(const char* pcTemplate, int iControlId, int iWidth,
                                                             UIPoint kPosition, UIWindowBase* pkWindow,
                                                             ProgressValue* pkValue, uint32_t uiAlignment, int iTicks);

    // Icons, gauges, lists and trees (the messages name the template).
    std::unique_ptr<Icon> CreateIcon(const char* pcTemplate, int iControlId, UIPoint kPosition, int iIconId,
                                     const char* pcLabel, UIWindowBase* pkWindow, const IconBindings& kBindings,
                                     bool bShowLabel, uint32_t uiAlignment, int iClickEvent) override;
    // Rows and columns are neighbouring ints, rows first: 2, 5 asks for two rows of five. The name
    // passed as pcBaseName is handed to the set unchanged.
    std::unique_ptr<IconSet> CreateIconSet(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                           uint32_t uiAlignment, const char* pcBaseName, int iRows, int iColumns,
                                           InterfaceDataStore* pkData);
    std::unique_ptr<ImagePicker> CreateImagePicker(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   uint32_t uiAlignment, const char* pcBackground,
                                                   UIWindowBase* pkWindow);
    std::unique_ptr<StatusBar> CreateStatusBar(const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth,
                                               uint32_t uiAlignment, ProgressValue* pkValue);
    std::unique_ptr<VerticalStatusBar> CreateVerticalStatusBar(const char* pcTemplate, int iControlId,
                                                               UIPoint kPosition, int iHeight, uint32_t uiAlignment,
                                                               ProgressValue* pkValue, bool bDontDrawWhenZero);
    // The one gauge here that takes a window, and it has no size or alignment parameter.
    std::unique_ptr<StatusIcon> CreateStatusIcon(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                 UIWindowBase* pkWindow, ProgressValue* pkValue);
    // The template contributes its texture; size, alignment and heading value come from the
    // caller.
    std::unique_ptr<CompassControl> CreateCompass(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                  UISize kSize, uint32_t uiAlignment, ProgressValue* pkHeading);
    // Takes two separate bindings, a ProgressValue and a DataStoreText. Their types differ, so the
    // compiler catches a swap of the two pointers.
    std::unique_ptr<CheckBox> CreateCheckBox(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                             const char* pcLabel, int iLabelWidth, UIWindowBase* pkWindow,
                                             ProgressValue* pkValue, DataStoreText* pkTextValue, uint32_t uiAlignment);
    // The four column ints run offset, offset, width, width, not column by column. For offsets 0
    // and 120 with widths 110 and 60, pass 0, 120, 110, 60.
    std::unique_ptr<TreeControl> CreateTreeControl(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   UISize kSize, uint32_t uiAlignment, int iColumn1Offset,
                                                   int iColumn2Offset, int iColumn1Width, int iColumn2Width,
                                                   ListModel* pkSource, UIWindowBase* pkWindow);
    // Expects the name of an icon template, the same kind that CreateIcon uses; there is no
    // separate kind for dockable icons.
    std::unique_ptr<DockableIcon> CreateDockableIcon(const char* pcIconTemplate, int iControlId, UIPoint kPosition,
                                                     int iClickEvent, UIWindowBase* pkWindow);
    // Lists, menus, text entry, chat, pictures and tabs.
    std::unique_ptr<HorizontalResizeButton>
    CreateHorizontalResizeButton(const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth,
                                 uint32_t uiAlignment, const char* pcLabel, UIWindowBase* pkWindow, int iLabelAlignment,
                                 DataStoreText* pkTextValue, DataStoreColor* pkColorValue) override;
    // Width precedes height, and both precede the position. The two bools near the end sit side by
    // side, so check their order at the call.
    std::unique_ptr<ListBox> CreateListBox(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                           UIPoint kPosition, ListModel* pkModel, const char* pcFontName,
                                           UIWindowBase* pkWindow, uint32_t uiAlignment, int iRowHeight, bool bEllipsis,
                                           bool bDefaultTooltips, int iHeaderClickEvent);
    std::unique_ptr<Menu> CreateMenu(const char* pcTemplate, UIPoint kPosition, int iControlId,
                                     UIWindowBase* pkListener) override;
    std::unique_ptr<ComboBox> CreateComboBox(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                             UIWindowBase* pkWindow);
    std::unique_ptr<ExpandableMenu> CreateExpandableMenu(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                         UIWindowBase* pkWindow);
    std::unique_ptr<EditBox> CreateEditBox(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                           UIPoint kPosition, int iCapacity, UIWindowBase* pkWindow,
                                           DataStoreText* pkTextValue, uint32_t uiAlignment,
                                           DataStoreColor* pkColorValue);
    std::unique_ptr<ChatControl> CreateChatControl(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   int iWidth, int iHeight, int iLinePadding, UIPoint kTextOffset,
                                                   ChatLineBuffer* pkBuffer, UIWindowBase* pkWindow,
                                                   uint32_t uiAlignment);
    std::unique_ptr<TextArea> CreateTextArea(const char* pcTemplate, int iControlId, int iWidth, int iHeight,
                                             UIPoint kPosition, bool bLinks, UIWindowBase* pkWindow,
                                             DataStoreText* pkTextValue, uint32_t uiAlignment, char cOpenBracket);
    // Takes a texture name, not a template name. The origin is a UIPoint and the size a UISize,
    // two types that keep the arguments apart.
    std::unique_ptr<DynamicImage> CreateDynamicImage(const char* pcTextureName, int iControlId, UIPoint kPosition,
                                                     uint32_t uiAlignment, UIPoint kSourceOrigin, UISize kSize);
    // Frame animations and staged status bars cut their frames out of the
    // named texture.
    std::unique_ptr<FrameAnim> CreateFrameAnim(const char* pcTextureName, int iControlId, UIPoint kPosition,
                                               UISize kSize, uint32_t uiAlignment, int iMaxFrames, UIPoint kFrameSize);
    // Has two sizes of different types: the control's is a UISize, while that of a single state is
    // a UIPoint. CreateFrameAnim does the same for its frames.
    std::unique_ptr<StagedStatusBar> CreateStagedStatusBar(const char* pcTextureName, int iControlId, UIPoint kPosition,
                                                           UISize kSize, uint32_t uiAlignment, int iMaxStates,
                                                           bool bZeroFrameFirst, UIPoint kStateSize);
    std::unique_ptr<IconGroup> CreateIconGroup(int iControlId, UIPoint kPosition, UISize kSize, uint32_t uiAlignment);
    // The two switches are ints, not bools, and stand next to each other, so swapping them
    // compiles. The size and the resolution are both UISize and are told apart by position alone.
    std::unique_ptr<RenderArea> CreateRenderArea(int iControlId, UIPoint kPosition, uint32_t uiAlignment, UISize kSize,
                                                 UIWindowBase* pkWindow, int iUseRenderToTexture, int iUpdateManually,
                                                 const NiRGBA& kBackground, UISize kResolution);
    // The map allows one name per key and is ordered by key; the multimap lets a key repeat. With
    // {1, 10}, {1, 11}, {2, 20} in the multimap, key 1 has two entries and key 2 has one.
    std::unique_ptr<TabsControl> CreateTabs(const char* pcTemplate, UIPoint kPosition, int iControlId, int iWidth,
                                            int iHeight, uint32_t uiAlignment,
                                            const std::map<int, std::string>& kTabNames,
                                            const std::multimap<int, int>& kTabControls);

private:
    // Not owned. Being a reference, it stays bound to one store for the factory's lifetime and
    // makes the factory non-assignable.
    UITemplateStore& m_kStore;
};
