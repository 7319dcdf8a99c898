/*
 * Turns template names into finished widgets. A typical method looks the name up in the template
 * store, logs an error and returns null when nothing is found, and otherwise passes the record and
 * its own arguments to the widget's constructor. The three resize images need a second lookup, for
 * the texture that their template names, and are not built without it. Buttons, image areas,
 * scrollbars and sliders also receive the factory itself, so they can reach its other create
 * methods. The factory keeps nothing about what it built: the returned unique_ptr is the owner.
 */
#include "ui/framework/factory/template_widget_factory.h"

#include <cstring>

#include "ui/framework/core/ui_log.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/horizontal_slider.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

// The store is bound by reference and not owned, so it must outlive the factory.
TemplateWidgetFactory::TemplateWidgetFactory(UITemplateStore& kStore) : m_kStore(kStore) { }

// Unlike the widgets built from templates below, the window is given the store and not this
// factory. The caller must test the result, since an unknown name yields null.
std::unique_ptr<UIWindow> TemplateWidgetFactory::CreateWindow(const char* pcName)
{
    const WindowDef* pkDef = m_kStore.FindWindowTemplate(pcName);
    if (!pkDef) {
        // A null name is replaced by an empty string, because a null argument for %s is undefined
        // behaviour.
        UILog("ERROR:  unable to find window template '%s'!\n", pcName ? pcName : "");
        return nullptr;
    }
    return std::make_unique<UIWindow>(*pkDef, m_kStore);
}

std::unique_ptr<Button> TemplateWidgetFactory::CreateButton(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                            const char* pcLabel, UIWindowBase* pkWindow,
                                                            uint32_t uiAlignment, int iLabelAlignment,
                                                            DataStoreText* pkTextValue, DataStoreColor* pkColorValue)
{
    const ButtonTemplate* pkTemplate = m_kStore.FindTemplate<ButtonTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find button template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    // The constructor wants another order than this method's parameters. The id and the alignment
    // stand side by side and convert silently between int and uint32_t, so swapping them would
    // still compile.
    return std::make_unique<Button>(kPosition, *pkTemplate, *this, iControlId, uiAlignment, pcLabel, pkWindow,
                                    iLabelAlignment, pkTextValue, pkColorValue);
}

// No template is involved, so there is no lookup to fail and the result is not null. Height comes
// before width here but after it in the constructor: a call starting with 20, 100 asks for a
// button 20 high and 100 wide and is passed on as 100, 20.
std::unique_ptr<InvisibleButton> TemplateWidgetFactory::CreateInvisibleButton(int iHeight, int iWidth, int iControlId,
                                                                              UIPoint kPosition, int iClickEvent,
                                                                              UIWindowBase* pkWindow,
                                                                              uint32_t uiAlignment)
{
    return std::make_unique<InvisibleButton>(kPosition, iWidth, iHeight, iControlId, iClickEvent, pkWindow,
                                             uiAlignment);
}

std::unique_ptr<HorizontalResizeImage>
TemplateWidgetFactory::CreateHorizontalResizeImage(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                   int iWidth, uint32_t uiAlignment, UIWindowBase* pkWindow)
{
    const auto* pkTemplate = m_kStore.FindTemplate<HorizontalResizeImageTemplate>(pcTemplate);
    // The name "none" has no special meaning here: unlike in the vertical and full variants, it is
    // logged as missing unless the store has such a template.
    if (!pkTemplate) {
        UILog("ERROR:  unable to find horizontal resize image template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    UITexture* pkTexture = m_kStore.FindTextureQuietly(pkTemplate->textureName.c_str());
    // The template alone is not enough: without its texture the method gives up before
    // constructing, so the image does not receive a null texture.
    if (!pkTexture) {
        UILog("ERROR:  unable to create horizontal resize image template '%s' because texture couldn't be found!\n",
              pcTemplate);
        return nullptr;
    }
    return std::make_unique<HorizontalResizeImage>(kPosition, *pkTemplate, pkTexture, iControlId, iWidth, uiAlignment,
                                                   pkWindow);
}

std::unique_ptr<VerticalResizeImage> TemplateWidgetFactory::CreateVerticalResizeImage(const char* pcTemplate,
                                                                                      int iControlId, UIPoint kPosition,
                                                                                      int iHeight, uint32_t uiAlignment)
{
    const auto* pkTemplate = m_kStore.FindTemplate<VerticalResizeImageTemplate>(pcTemplate);
    if (!pkTemplate) {
        // A null name or "none" means that no image is wanted, so null is returned without a
        // message; a name such as "frame" that is not found is logged. The null test must come
        // first, as strcmp may not be given null. The comparison is case sensitive, so "None" is
        // logged.
        if (pcTemplate && std::strcmp(pcTemplate, "none") != 0)
            UILog("ERROR:  unable to find vertical resize image template '%s'!\n", pcTemplate);
        return nullptr;
    }
    UITexture* pkTexture = m_kStore.FindTexture(pkTemplate->textureName.c_str());
    // The "none" exemption covers the template lookup alone; once a template is found, a missing
    // texture is reported whatever the name.
    if (!pkTexture) {
        UILog("ERROR:  unable to create vertical resize image template '%s' because texture couldn't be found!\n",
              pcTemplate);
        return nullptr;
    }
    return std::make_unique<VerticalResizeImage>(kPosition, *pkTemplate, pkTexture, iControlId, iHeight, uiAlignment);
}

// Takes height before width, both plain ints, so the compiler won't notice a swap at the call.
std::unique_ptr<FullResizeImage> TemplateWidgetFactory::CreateFullResizeImage(const char* pcTemplate, int iControlId,
                                                                              UIPoint kPosition, int iHeight,
                                                                              int iWidth, uint32_t uiAlignment)
{
    const auto* pkTemplate = m_kStore.FindTemplate<FullResizeImageTemplate>(pcTemplate);
    if (!pkTemplate) {
        // Same quiet case as in CreateVerticalResizeImage: null and "none" return null without a
        // log line.
        if (pcTemplate && std::strcmp(pcTemplate, "none") != 0)
            UILog("ERROR:  unable to find full resize image template '%s'!\n", pcTemplate);
        return nullptr;
    }
    UITexture* pkTexture = m_kStore.FindTexture(pkTemplate->textureName.c_str());
    if (!pkTexture) {
        UILog("ERROR:  unable to create full resize image template '%s' because texture couldn't be found!\n",
              pcTemplate);
        return nullptr;
    }
    // Width goes first here, the reverse of this method's parameters: height 30 and width 200 are
    // passed on as 200, 30.
    return std::make_unique<FullResizeImage>(kPosition, *pkTemplate, pkTexture, iControlId, iWidth, iHeight,
                                             uiAlignment);
}

std::unique_ptr<StaticFileImage> TemplateWidgetFactory::CreateStaticFileImage(const char* pcCanvas, int iControlId,
                                                                              UIPoint kPosition)
{
    // The name is that of a canvas, not of a template, and the image element found is the whole
    // source of the widget. It comes back in an ObjectRef, which is tested for empty like a
    // pointer.
    ObjectRef<UIImageElement> spCanvas = m_kStore.FindCanvas(pcCanvas);
    if (!spCanvas) {
        UILog("ERROR:  unable to find canvas '%s'!\n", pcCanvas ? pcCanvas : "");
        return nullptr;
    }
    return std::make_unique<StaticFileImage>(kPosition, iControlId, spCanvas);
}

std::unique_ptr<ImageArea> TemplateWidgetFactory::CreateImageArea(const char* pcTemplate, int iControlId,
                                                                  UIPoint kPosition, uint32_t uiAlignment)
{
    const auto* pkTemplate = m_kStore.FindTemplate<ImageAreaTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find image area template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    // Shares the construction step with callers that already hold a template record, so both
    // routes give the same kind of area.
    return CreateImageAreaFromTemplate(*pkTemplate, iControlId, kPosition, uiAlignment);
}

// Starts from a record instead of a name, so it has no lookup, no log line and no null result. The
// reference must be to a valid template.
std::unique_ptr<ImageArea> TemplateWidgetFactory::CreateImageAreaFromTemplate(const ImageAreaTemplate& kTemplate,
                                                                              int iControlId, UIPoint kPosition,
                                                                              uint32_t uiAlignment)
{
    return std::make_unique<ImageArea>(kPosition, kTemplate, *this, iControlId, uiAlignment);
}

std::unique_ptr<VerticalScrollbar>
TemplateWidgetFactory::CreateVerticalScrollbar(const char* pcTemplate, int iControlId, UIPoint kPosition, int iHeight)
{
    const auto* pkTemplate = m_kStore.FindTemplate<VerticalScrollbarTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find vertical scroll bar template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    // The factory goes along with the template; height is the one dimension the caller sets.
    return std::make_unique<VerticalScrollbar>(kPosition, *pkTemplate, *this, iControlId, iHeight);
}

std::unique_ptr<HorizontalSlider> TemplateWidgetFactory::CreateHorizontalSlider(const char* pcTemplate, int iControlId,
                                                                                int iWidth, UIPoint kPosition,
                                                                                UIWindowBase* pkWindow,
                                                                                ProgressValue* pkValue,
                                                                                uint32_t uiAlignment, int iTicks)
{
    const auto* pkTemplate = m_kStore.FindTemplate<HorizontalSliderTemplate>(pcTemplate);
    if (!pkTemplate) {
        UILog("ERROR:  unable to find horizontal slider template '%s'!\n", pcTemplate ? pcTemplate : "");
        return nullptr;
    }
    // Window, value and tick count are passed on untested; a null template is the one failure
    // handled here.
    return std::make_unique<HorizontalSlider>(kPosition, *pkTemplate, *this, iControlId, iWidth, pkWindow, pkValue,
                                              uiAlignment, iTicks);
}
