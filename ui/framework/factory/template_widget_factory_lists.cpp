/*
 * Builds composite widgets and hands each to its caller as the sole owner through a unique_ptr.
 * The widgets that need a template look it up in m_kStore by type and name; a miss is logged and
 * gives a null pointer, so those results must be tested before use. On a hit the constructor
 * receives the template and usually this factory by reference, so that the widget can build its
 * own parts. The image, animation, status bar, icon and render area methods look up no template
 * and have no null result.
 */
#include "ui/framework/factory/template_widget_factory.h"

#include "ui/framework/core/ui_log.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/gauges/frame_anim.h"
#include "ui/framework/widgets/gauges/staged_status_bar.h"
#include "ui/framework/widgets/horizontal_resize_button.h"
#include "ui/framework/widgets/icons/icon_group.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/framework/widgets/menus/menu.h"
#include "ui/framework/widgets/pictures/dynamic_image.h"
#include "ui/framework/widgets/pictures/render_area.h"
#include "ui/framework/widgets/tabs_control.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/framework/widgets/text/edit_box.h"
#include "ui/framework/widgets/text/text_area.h"

namespace {

// A null pointer given to a %s conversion is undefined behaviour, so a missing name is logged as
// ''. The result is either the caller's own pointer or a literal, and nobody has to free it.
const char* NameOrEmpty(const char* pcName) { return pcName ? pcName : ""; }

}  // namespace

// Returns null when the template is not found. The window and the two data store pointers are
// passed on as raw pointers, so this method takes no ownership of them.
std::unique_ptr<HorizontalResizeButton> TemplateWidgetFactory::CreateHorizontalResizeButton(
    const char* pcTemplate, int iControlId, UIPoint kPosition, int iWidth, uint32_t uiAlignment, const char* pcLabel,
    UIWindowBase* pkWindow, int iLabelAlignment, DataStoreText* pkTextValue, DataStoreColor* pkColorValue)
{
    // The template remains the store's: the pointer is only read here and passed on as a
    // reference, never deleted.
    const auto* pkTemplate = m_kStore.FindTemplate<HorizontalResizeButtonTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find horizontal resize button template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    // The constructor wants the position first, then the template and factory, and only then the
    // id, unlike the parameters above. Id, width and alignment are neighbouring integers that
    // convert to one another silently, so a swapped pair would still compile.
    return std::make_unique<HorizontalResizeButton>(kPosition, *pkTemplate, *this, iControlId, iWidth, uiAlignment,
                                                    pcLabel, pkWindow, iLabelAlignment, pkTextValue, pkColorValue);
}

// Takes id, width and height before the position, while the constructor takes the position first.
// The model is handed over as a raw pointer and is neither checked nor owned here.
std::unique_ptr<ListBox> TemplateWidgetFactory::CreateListBox(const char* pcTemplate, int iControlId, int iWidth,
                                                              int iHeight, UIPoint kPosition, ListModel* pkModel,
                                                              const char* pcFontName, UIWindowBase* pkWindow,
                                                              uint32_t uiAlignment, int iRowHeight, bool bEllipsis,
                                                              bool bDefaultTooltips, int iHeaderClickEvent)
{
    const auto* pkTemplate = m_kStore.FindTemplate<ListBoxTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find list box template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    // The list box holds on to this factory to build its rows, so the factory has to stay alive
    // for as long as rows may still be made.
    return std::make_unique<ListBox>(kPosition, *this, iControlId, iWidth, iHeight, pkModel, *pkTemplate, pcFontName,
                                     pkWindow, uiAlignment, iRowHeight, bEllipsis, bDefaultTooltips, iHeaderClickEvent);
}

// The names come in a map, so a key has one name; the controls come in a multimap, so a key can
// carry several. With the entries {1, 10} and {1, 11}, both values stay under key 1.
std::unique_ptr<TabsControl> TemplateWidgetFactory::CreateTabs(const char* pcTemplate, UIPoint kPosition,
                                                               int iControlId, int iWidth, int iHeight,
                                                               uint32_t uiAlignment,
                                                               const std::map<int, std::string>& kTabNames,
                                                               const std::multimap<int, int>& kTabControls)
{
    const auto* pkTemplate = m_kStore.FindTemplate<TabsTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find tabs template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    // Here the factory comes first and the template last, the reverse of what the menu
    // constructors below expect.
    return std::make_unique<TabsControl>(*this, kPosition, iControlId, iWidth, iHeight, uiAlignment, kTabNames,
                                         kTabControls, *pkTemplate);
}

// The position comes before the id here, but CreateComboBox and CreateExpandableMenu take the id
// first. The listener is passed on as a raw pointer and stays the caller's.
std::unique_ptr<Menu> TemplateWidgetFactory::CreateMenu(const char* pcTemplate, UIPoint kPosition, int iControlId,
                                                        UIWindowBase* pkListener)
{
    const auto* pkTemplate = m_kStore.FindTemplate<MenuTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find menu template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    return std::make_unique<Menu>(kPosition, *pkTemplate, *this, iControlId, pkListener);
}

// Follows the same steps as CreateMenu but with its own template type, and the window takes the
// place of the listener as the last constructor argument.
std::unique_ptr<ComboBox> TemplateWidgetFactory::CreateComboBox(const char* pcTemplate, int iControlId,
                                                                UIPoint kPosition, UIWindowBase* pkWindow)
{
    const auto* pkTemplate = m_kStore.FindTemplate<ComboBoxTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find combo box template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    return std::make_unique<ComboBox>(kPosition, *pkTemplate, *this, iControlId, pkWindow);
}

// Looks for an ExpandableMenuTemplate, a type separate from the MenuTemplate that CreateMenu uses,
// so the two methods are not interchangeable for one template name.
std::unique_ptr<ExpandableMenu> TemplateWidgetFactory::CreateExpandableMenu(const char* pcTemplate, int iControlId,
                                                                            UIPoint kPosition, UIWindowBase* pkWindow)
{
    const auto* pkTemplate = m_kStore.FindTemplate<ExpandableMenuTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find expandable menu template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    return std::make_unique<ExpandableMenu>(kPosition, *pkTemplate, *this, iControlId, pkWindow);
}

// The capacity goes to the edit box as given, with no range check on the way. Either data store
// pointer is likewise forwarded untested, null included.
std::unique_ptr<EditBox> TemplateWidgetFactory::CreateEditBox(const char* pcTemplate, int iControlId, int iWidth,
                                                              int iHeight, UIPoint kPosition, int iCapacity,
                                                              UIWindowBase* pkWindow, DataStoreText* pkTextValue,
                                                              uint32_t uiAlignment, DataStoreColor* pkColorValue)
{
    const auto* pkTemplate = m_kStore.FindTemplate<EditBoxTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find edit box template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    // Width, height and capacity are three plain integers in a row; keep this order when adding a
    // parameter, since the compiler cannot tell them apart.
    return std::make_unique<EditBox>(kPosition, *this, iControlId, iWidth, iHeight, iCapacity, *pkTemplate, pkWindow,
                                     pkTextValue, uiAlignment, pkColorValue);
}

// The line buffer is passed on as a raw pointer, so it stays the property of whoever supplied it.
std::unique_ptr<ChatControl> TemplateWidgetFactory::CreateChatControl(const char* pcTemplate, int iControlId,
                                                                      UIPoint kPosition, int iWidth, int iHeight,
                                                                      int iLinePadding, UIPoint kTextOffset,
                                                                      ChatLineBuffer* pkBuffer, UIWindowBase* pkWindow,
                                                                      uint32_t uiAlignment)
{
    const auto* pkTemplate = m_kStore.FindTemplate<ChatControlTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find chat control template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    // Position and text offset share the type UIPoint and stand side by side, so exchanging them
    // would compile and misplace the text. The alignment also moves ahead of width and height
    // compared with the parameters.
    return std::make_unique<ChatControl>(kPosition, kTextOffset, *this, iControlId, uiAlignment, iWidth, iHeight,
                                         *pkTemplate, iLinePadding, pkBuffer, pkWindow);
}

// The alignment and the opening bracket are the last two arguments in both lists, but the link
// flag moves behind the window in the constructor call.
std::unique_ptr<TextArea> TemplateWidgetFactory::CreateTextArea(const char* pcTemplate, int iControlId, int iWidth,
                                                                int iHeight, UIPoint kPosition, bool bLinks,
                                                                UIWindowBase* pkWindow, DataStoreText* pkTextValue,
                                                                uint32_t uiAlignment, char cOpenBracket)
{
    const auto* pkTemplate = m_kStore.FindTemplate<TextAreaTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find text area template '%s'!\n", NameOrEmpty(pcTemplate));
        return nullptr;
    }
    return std::make_unique<TextArea>(kPosition, iControlId, iWidth, iHeight, *pkTemplate, *this, pkWindow, bLinks,
                                      pkTextValue, uiAlignment, cOpenBracket);
}

// The texture name is not resolved here: the image gets the name together with this factory. No
// lookup result is examined, so nothing is logged and the result is not null.
std::unique_ptr<DynamicImage> TemplateWidgetFactory::CreateDynamicImage(const char* pcTextureName, int iControlId,
                                                                        UIPoint kPosition, uint32_t uiAlignment,
                                                                        UIPoint kSourceOrigin, UISize kSize)
{
    return std::make_unique<DynamicImage>(kPosition, kSize, *this, pcTextureName, iControlId, uiAlignment,
                                          kSourceOrigin);
}

// Unlike CreateDynamicImage, this resolves the texture in the store and gives the widget the
// result instead of the name. The widget receives no factory.
std::unique_ptr<FrameAnim> TemplateWidgetFactory::CreateFrameAnim(const char* pcTextureName, int iControlId,
                                                                  UIPoint kPosition, UISize kSize, uint32_t uiAlignment,
                                                                  int iMaxFrames, UIPoint kFrameSize)
{
    // Two UISize and UIPoint values describe different things: kSize is the widget's extent,
    // kFrameSize that of one frame, and their distinct types keep them from being swapped.
    return std::make_unique<FrameAnim>(kPosition, iControlId, kSize, uiAlignment, m_kStore.FindTexture(pcTextureName),
                                       iMaxFrames, kFrameSize);
}

// Resolves its texture the same way as CreateFrameAnim.
std::unique_ptr<StagedStatusBar> TemplateWidgetFactory::CreateStagedStatusBar(const char* pcTextureName, int iControlId,
                                                                              UIPoint kPosition, UISize kSize,
                                                                              uint32_t uiAlignment, int iMaxStates,
                                                                              bool bZeroFrameFirst, UIPoint kStateSize)
{
    // The fixed 0.0f fills a constructor argument that callers of this method cannot choose. It
    // must stay between the state count and the flag, because numbers and bool convert silently.
    return std::make_unique<StagedStatusBar>(kPosition, m_kStore.FindTexture(pcTextureName), iControlId, kSize,
                                             uiAlignment, iMaxStates, 0.0f, bZeroFrameFirst, kStateSize);
}

// Needs neither the store nor this factory, so the group depends on nothing but its arguments.
std::unique_ptr<IconGroup> TemplateWidgetFactory::CreateIconGroup(int iControlId, UIPoint kPosition, UISize kSize,
                                                                  uint32_t uiAlignment)
{
    return std::make_unique<IconGroup>(kPosition, iControlId, kSize, uiAlignment);
}

// The two switches are ints rather than bools and follow each other, so their order is the only
// thing that tells them apart.
std::unique_ptr<RenderArea> TemplateWidgetFactory::CreateRenderArea(int iControlId, UIPoint kPosition,
                                                                    uint32_t uiAlignment, UISize kSize,
                                                                    UIWindowBase* pkWindow, int iUseRenderToTexture,
                                                                    int iUpdateManually, const NiRGBA& kBackground,
                                                                    UISize kResolution)
{
    return std::make_unique<RenderArea>(kPosition, iControlId, uiAlignment, kSize, pkWindow, iUseRenderToTexture,
                                        iUpdateManually, kBackground, kResolution);
}
