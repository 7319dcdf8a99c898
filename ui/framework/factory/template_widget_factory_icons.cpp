/*
 * Builds the icon, gauge, check box and tree widgets of the factory. Each method asks FindOrLog
 * for the template of its kind, returns null if there is none, and otherwise constructs the widget
 * from the record and the caller's arguments. Most widgets also receive the factory itself; the
 * compass gets just a texture taken from its template. FindOrLog does the reporting, so the
 * methods add no message of their own. The caller owns the result and must test it for null.
 */
#include "ui/framework/factory/template_widget_factory.h"

#include "ui/framework/core/ui_log.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/gauges/compass_control.h"
#include "ui/framework/widgets/gauges/status_bar.h"
#include "ui/framework/widgets/gauges/status_icon.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/icons/icon_set.h"
#include "ui/framework/widgets/icons/image_picker.h"
#include "ui/framework/widgets/tree/tree_control.h"

namespace {

// The template of the kind, or none after the kind's message.
template <class Record>
const Record* FindOrLog(const UITemplateStore& kStore, const char* pcTemplate, const char* pcMessage)
{
    // Record can't be deduced from the arguments, so the caller names it, and that type selects
    // the kind of template searched for.
    const Record* pkTemplate = kStore.FindTemplate<Record>(pcTemplate);
    // The message is used as a format string with the name as its one argument, so it must contain
    // exactly one %s and no other conversion. A null name is printed as an empty string, since
    // null for %s is undefined behaviour.
    if (!pkTemplate)
        UILog(pcMessage, pcTemplate ? pcTemplate : "");
    return pkTemplate;
}

}  // namespace

// Has the id, the icon id and the click event as separate ints. They are easy to mix up, because
// the compiler accepts them in any order.
std::unique_ptr<Icon> TemplateWidgetFactory::CreateIcon(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                        int iIconId, const char* pcLabel, UIWindowBase* pkWindow,
                                                        const IconBindings& kBindings, bool bShowLabel,
                                                        uint32_t uiAlignment, int iClickEvent)
{
    const auto* pkTemplate =
        FindOrLog<IconTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find icon template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // The order differs from the parameters: alignment moves up behind the control id, and the
    // click event comes before the bindings and the label flag.
    return std::make_unique<Icon>(kPosition, *pkTemplate, *this, iControlId, uiAlignment, iIconId, pcLabel, iClickEvent,
                                  kBindings, bShowLabel, pkWindow);
}

std::unique_ptr<IconSet> TemplateWidgetFactory::CreateIconSet(const char* pcTemplate, int iControlId, UIPoint kPosition,
                                                              uint32_t uiAlignment, const char* pcBaseName, int iRows,
                                                              int iColumns, InterfaceDataStore* pkData)
{
    const auto* pkTemplate =
        FindOrLog<IconSetTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find icon set template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // Rows go before columns, as in the parameters. The data store pointer is passed on untested.
    return std::make_unique<IconSet>(kPosition, *pkTemplate, *this, iControlId, uiAlignment, pcBaseName, iRows,
                                     iColumns, pkData);
}

std::unique_ptr<ImagePicker> TemplateWidgetFactory::CreateImagePicker(const char* pcTemplate, int iControlId,
                                                                      UIPoint kPosition, uint32_t uiAlignment,
                                                                      const char* pcBackground, UIWindowBase* pkWindow)
{
    const auto* pkTemplate =
        FindOrLog<ImagePickerTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find image picker template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // The background is forwarded as a name, without a lookup here, so a wrong one does not make
    // this method fail.
    return std::make_unique<ImagePicker>(kPosition, *pkTemplate, *this, iControlId, uiAlignment, pcBackground,
                                         pkWindow);
}

std::unique_ptr<StatusBar> TemplateWidgetFactory::CreateStatusBar(const char* pcTemplate, int iControlId,
                                                                  UIPoint kPosition, int iWidth, uint32_t uiAlignment,
                                                                  ProgressValue* pkValue)
{
    const auto* pkTemplate =
        FindOrLog<StatusBarTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find status bar template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // The caller sets the width alone; no height is passed, just as the vertical bar gets a height
    // and no width.
    return std::make_unique<StatusBar>(kPosition, *pkTemplate, *this, iControlId, iWidth, uiAlignment, pkValue);
}

std::unique_ptr<VerticalStatusBar>
TemplateWidgetFactory::CreateVerticalStatusBar(const char* pcTemplate, int iControlId, UIPoint kPosition, int iHeight,
                                               uint32_t uiAlignment, ProgressValue* pkValue, bool bDontDrawWhenZero)
{
    const auto* pkTemplate = FindOrLog<VerticalStatusBarTemplate>(
        m_kStore, pcTemplate, "ERROR:  unable to find vertical status bar template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // The flag goes last and is passed on as it is; this method does not look at the value, so a
    // zero does not affect whether the bar is created.
    return std::make_unique<VerticalStatusBar>(kPosition, *pkTemplate, *this, iControlId, iHeight, uiAlignment, pkValue,
                                               bDontDrawWhenZero);
}

std::unique_ptr<StatusIcon> TemplateWidgetFactory::CreateStatusIcon(const char* pcTemplate, int iControlId,
                                                                    UIPoint kPosition, UIWindowBase* pkWindow,
                                                                    ProgressValue* pkValue)
{
    const auto* pkTemplate =
        FindOrLog<StatusIconTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find status icon template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // This constructor starts with the window, where the other widgets in this file start with the
    // position, and it takes the position after the id.
    return std::make_unique<StatusIcon>(pkWindow, *pkTemplate, *this, iControlId, kPosition, pkValue);
}

std::unique_ptr<CompassControl> TemplateWidgetFactory::CreateCompass(const char* pcTemplate, int iControlId,
                                                                     UIPoint kPosition, UISize kSize,
                                                                     uint32_t uiAlignment, ProgressValue* pkHeading)
{
    const auto* pkTemplate = FindOrLog<CompassControlTemplate>(
        m_kStore, pcTemplate, "ERROR:  unable to find compass control template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // Takes neither the template nor the factory. The texture is looked up here by the name in the
    // template, because the control is given the texture itself.
    return std::make_unique<CompassControl>(kPosition, iControlId, kSize, uiAlignment,
                                            m_kStore.FindTexture(pkTemplate->texture.c_str()), pkHeading);
}

std::unique_ptr<CheckBox> TemplateWidgetFactory::CreateCheckBox(const char* pcTemplate, int iControlId,
                                                                UIPoint kPosition, const char* pcLabel, int iLabelWidth,
                                                                UIWindowBase* pkWindow, ProgressValue* pkValue,
                                                                DataStoreText* pkTextValue, uint32_t uiAlignment)
{
    const auto* pkTemplate =
        FindOrLog<CheckBoxTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find checkbox template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // The value and text bindings come before the window here but after it in the parameters.
    return std::make_unique<CheckBox>(kPosition, *pkTemplate, *this, iControlId, uiAlignment, pcLabel, iLabelWidth,
                                      pkValue, pkTextValue, pkWindow);
}

std::unique_ptr<TreeControl> TemplateWidgetFactory::CreateTreeControl(
    const char* pcTemplate, int iControlId, UIPoint kPosition, UISize kSize, uint32_t uiAlignment, int iColumn1Offset,
    int iColumn2Offset, int iColumn1Width, int iColumn2Width, ListModel* pkSource, UIWindowBase* pkWindow)
{
    const auto* pkTemplate =
        FindOrLog<TreeControlTemplate>(m_kStore, pcTemplate, "ERROR:  unable to find tree control template '%s'!\n");
    if (!pkTemplate)
        return nullptr;
    // Packs the four ints in the order of the Columns fields, both offsets first and then both
    // widths: offsets 0 and 120 with widths 110 and 60 become {0, 120, 110, 60}. The initialiser
    // is positional, so a change to the field order in Columns must be repeated here.
    const TreeControl::Columns kColumns{iColumn1Offset, iColumn2Offset, iColumn1Width, iColumn2Width};
    // The list model that feeds the tree is passed as a plain pointer, without a null test here.
    return std::make_unique<TreeControl>(kPosition, *pkTemplate, *this, iControlId, kSize, uiAlignment, kColumns,
                                         pkSource, pkWindow);
}

std::unique_ptr<DockableIcon> TemplateWidgetFactory::CreateDockableIcon(const char* pcIconTemplate, int iControlId,
                                                                        UIPoint kPosition, int iClickEvent,
                                                                        UIWindowBase* pkWindow)
{
    // Searches the icon templates, as CreateIcon does, so one template can serve both widgets. The
    // separate message tells in the log which of the two requests failed.
    const auto* pkTemplate =
        FindOrLog<IconTemplate>(m_kStore, pcIconTemplate, "ERROR:  unable to create icon '%s' for dockable icon!\n");
    if (!pkTemplate)
        return nullptr;
    // No icon id, label or bindings are passed, unlike in CreateIcon; the new widget starts with
    // the template, the click event and the window.
    return std::make_unique<DockableIcon>(kPosition, *pkTemplate, *this, iControlId, iClickEvent, pkWindow);
}
