/*
 * Turns the control definitions of a window into live controls and hands them to that window.
 * CreateControls walks the definitions in order; Build picks the construction by kind and looks up
 * the named values in the host's data store. A null result is reported by LogNotBuilt and skipped,
 * so the other controls still appear. The ControlCast functions work apart from this: they give
 * back the concrete type of a control by its type tag. A new kind needs a case in Build and, to be
 * reported on failure, a row in kMessages.
 */
#include "ui/framework/factory/control_factory.h"

#include <memory>

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/gauges/compass_control.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/framework/widgets/gauges/frame_anim.h"
#include "ui/framework/widgets/gauges/scalar_label.h"
#include "ui/framework/widgets/gauges/staged_status_bar.h"
#include "ui/framework/widgets/gauges/status_bar.h"
#include "ui/framework/widgets/gauges/status_icon.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/framework/widgets/icons/icon.h"
#include "ui/framework/widgets/icons/icon_group.h"
#include "ui/framework/widgets/icons/icon_set.h"
#include "ui/framework/widgets/icons/image_picker.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/framework/widgets/menus/combo_box.h"
#include "ui/framework/widgets/pictures/dynamic_image.h"
#include "ui/framework/widgets/text/edit_box.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/framework/widgets/horizontal_resize_button.h"
#include "ui/framework/widgets/horizontal_slider.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/pictures/render_area.h"
#include "ui/framework/widgets/tabs_control.h"

namespace {

// Stands in when a label definition gives a maxCharacters of zero or less.
constexpr int kLabelCapacityDefault = 64;

// Messages of the definitions whose control could not be built: the
// template name (when the message has one) and the window id.
struct KindMessage {
    // Compared with ControlDef::kind. LogNotBuilt stops at the first matching row, so a second row
    // for the same kind would never be used.
    int kind;
    // A format string whose placeholders must agree with the named field: a string and then a
    // number when it is true, one number when it is false.
    const char* message;
    // Chooses which arguments LogNotBuilt passes. A wrong value would make the format read an
    // argument of another type.
    bool named;
};

// The order of the rows has no effect, as each kind appears once.
constexpr KindMessage kMessages[] = {
    {CONTROL_DEF_BUTTON, "ERROR:  couldn't construct button '%s' for window %d!\n", true},
    {CONTROL_DEF_INVISIBLE_BUTTON, "ERROR:  couldn't construct invisible button for window %d!\n", false},
    {CONTROL_DEF_EXPANDABLE_MENU, "ERROR:  couldn't construct expandable menu for window %d!\n", false},
    {CONTROL_DEF_COMBO_BOX, "ERROR:  couldn't construct combobox for window %d!\n", false},
    {CONTROL_DEF_LIST_BOX, "ERROR:  couldn't construct listbox '%s' for window %d!\n", true},
    {CONTROL_DEF_STATIC_FILE_IMAGE, "ERROR:  couldn't construct static file image from canvas '%s' for window %d!\n", true},
    {CONTROL_DEF_FULL_RESIZE_IMAGE, "ERROR:  couldn't construct full resize image '%s' for window %d!\n", true},
    {CONTROL_DEF_HORIZONTAL_RESIZE_IMAGE, "ERROR:  couldn't construct horizontal resize image '%s' for window %d!\n", true},
    {CONTROL_DEF_VERTICAL_RESIZE_IMAGE, "ERROR:  couldn't construct vertical resize image '%s' for window %d!\n", true},
    {CONTROL_DEF_STATUS_BAR, "ERROR:  couldn't construct status bar '%s' for window %d!\n", true},
    {CONTROL_DEF_TEXT_AREA, "ERROR:  couldn't construct text area '%s' for window %d!\n", true},
    {CONTROL_DEF_LABEL, "ERROR:  couldn't construct label for window %d!\n", false},
    {CONTROL_DEF_IMAGE_AREA, "ERROR:  couldn't construct image area '%s' for window %d!\n", true},
    {CONTROL_DEF_STATUS_ICON, "ERROR:  couldn't construct status icon '%s' for window %d!\n", true},
    {CONTROL_DEF_ICON, "ERROR:  couldn't construct icon '%s' for window %d!\n", true},
    {CONTROL_DEF_CHAT_CONTROL, "ERROR:  couldn't construct chat control '%s' for window %d!\n", true},
    {CONTROL_DEF_CHECK_BOX, "ERROR:  couldn't construct checkbox '%s' for window %d!\n", true},
    {CONTROL_DEF_VERTICAL_STATUS_BAR, "ERROR:  couldn't construct vertical status bar '%s' for window %d!\n", true},
    {CONTROL_DEF_COMPASS, "ERROR:  couldn't construct compass control '%s' for window %d!\n", true},
    {CONTROL_DEF_TREE_CONTROL, "ERROR:  couldn't construct tree control '%s' for window %d!\n", true},
    {CONTROL_DEF_EDIT_BOX, "ERROR:  couldn't construct edit box '%s' for window %d!\n", true},
    {CONTROL_DEF_HORIZONTAL_SLIDER, "ERROR:  couldn't construct horizontal slider '%s' for window %d!\n", true},
    {CONTROL_DEF_IMAGE_PICKER, "ERROR:  couldn't construct image picker '%s' for window %d!\n", true},
    {CONTROL_DEF_TABS, "ERROR:  couldn't construct tabs '%s' for window %d!\n", true},
    {CONTROL_DEF_DYNAMIC_IMAGE, "ERROR:  couldn't create dynamic image for window %d!\n", false},
    {CONTROL_DEF_FRAME_ANIM, "ERROR:  couldn't construct frame animation control for window %d!\n", false},
    {CONTROL_DEF_STAGED_STATUS_BAR, "ERROR:  couldn't construct frame animation control for window %d!\n", false},
    {CONTROL_DEF_ICON_GROUP, "ERROR:  couldn't construct icon group control for window %d!\n", false},
    {CONTROL_DEF_RENDER_AREA, "ERROR:  couldn't construct render area control for window %d!\n", false},
    {CONTROL_DEF_HORIZONTAL_RESIZE_BUTTON,
     "ERROR:  couldn't construct horizontal resize button control for window %d!\n", false},
};

// Writes one message for a definition that gave no control. Icon sets and dockable icons are
// handled first, the rest through kMessages; a kind found in neither place is passed over in
// silence.
void LogNotBuilt(const ControlDef& kDef, int iWindowId)
{
    // These two messages print the control id where the others have a name or nothing, which a
    // KindMessage row cannot express.
    if (kDef.kind == CONTROL_DEF_ICON_SET || kDef.kind == CONTROL_DEF_DOCKABLE_ICON) {
        UILog(kDef.kind == CONTROL_DEF_ICON_SET ? "ERROR:  couldn't construct icon set %d for window %d!\n"
                                                : "ERROR:  couldn't construct dockable icon %d for window %d!\n",
              kDef.controlId, iWindowId);
        return;
    }
    // A plain search is enough, since it runs only after a failed construction.
    for (const KindMessage& kMessage : kMessages) {
        if (kMessage.kind != kDef.kind)
            continue;
        if (kMessage.named)
            UILog(kMessage.message, kDef.templateName.c_str(), iWindowId);
        else
            UILog(kMessage.message, iWindowId);
        return;
    }
}

// Looks up the text a definition names. No store or an empty name gives null, and Build passes
// that null on to the control as it is.
DataStoreText* TextValue(InterfaceDataStore* pkStore, const TemplateName& kName)
{
    return pkStore && !kName.IsEmpty() ? pkStore->FindText(kName.c_str()) : nullptr;
}

// The same rule as TextValue, for values that FindNumber serves, such as the level of a status
// bar.
ProgressValue* NumberValue(InterfaceDataStore* pkStore, const TemplateName& kName)
{
    return pkStore && !kName.IsEmpty() ? pkStore->FindNumber(kName.c_str()) : nullptr;
}

// The same rule again for colours; the definitions name these in colorAdapter.
DataStoreColor* ColorValue(InterfaceDataStore* pkStore, const TemplateName& kName)
{
    return pkStore && !kName.IsEmpty() ? pkStore->FindColor(kName.c_str()) : nullptr;
}

// The components are passed on unscaled, and the braces make the compiler refuse a narrowing
// conversion.
NiRGBA ToColor(const TemplateColor& kColor) { return NiRGBA{kColor.r, kColor.g, kColor.b, kColor.a}; }

// A control built from a definition with click events: it posts them.
template <class Control>
std::unique_ptr<Control> WithClickEvents(std::unique_ptr<Control> spControl, const ControlDef& d)
{
    // A null control passes through untouched, so CreateControls still sees the failure and can
    // report it.
    if (spControl) {
        spControl->SetClickEvent(d.clickEvent);
        spControl->SetShiftClickEvent(d.shiftClickEvent);
    }
    return spControl;
}

// Makes the control for one definition and gives its ownership to the caller; null means that
// nothing was built. Which fields of the definition count depends on the kind. Buttons, horizontal
// resize buttons, labels and scalar labels take their value name from adapter, while the other
// bound kinds use adapterName, bufferName or a more specific field.
std::unique_ptr<UIControl> Build(const ControlDef& d, UIWindowBase& kWindow, TemplateWidgetFactory& kFactory,
                                 InterfaceDataStore* pkData)
{
    switch (d.kind) {
    case CONTROL_DEF_BUTTON:
        // The factory call takes no click events, so WithClickEvents sets both afterwards.
        return WithClickEvents(kFactory.CreateButton(d.templateName.c_str(), d.controlId, d.position, d.label.c_str(),
                                                   &kWindow, d.alignment, d.labelAlignment,
                                                   TextValue(pkData, d.adapter), ColorValue(pkData, d.colorAdapter)),
                               d);
    case CONTROL_DEF_INVISIBLE_BUTTON: {
        // Height comes before width here. The click event is an argument of this call, which
        // leaves only the shift-click event to set.
        auto spButton = kFactory.CreateInvisibleButton(d.height, d.width, d.controlId, d.position, d.clickEvent,
                                                       &kWindow, d.alignment);
        spButton->SetShiftClickEvent(d.shiftClickEvent);
        return spButton;
    }
    case CONTROL_DEF_LABEL: {
        // A definition with 0 gets a capacity of 64, one with 200 keeps 200.
        const int iCapacity = d.maxCharacters > 0 ? d.maxCharacters : kLabelCapacityDefault;
        // Labels are constructed here directly; the factory only supplies the font, found by name
        // in its template store.
        return std::make_unique<Label>(
            d.position, d.controlId, d.width, d.height, kFactory.Templates().FindFont(d.fontName.c_str()),
            ToColor(d.color), d.data.c_str(), iCapacity, d.endAligned, d.textCentered, TextValue(pkData, d.adapter),
            ColorValue(pkData, d.colorAdapter), d.alignment, &kWindow);
    }
    case CONTROL_DEF_STATIC_FILE_IMAGE:
        // Alignment is not passed for this kind, so a value in the definition has no effect
        // through this call.
        return kFactory.CreateStaticFileImage(d.templateName.c_str(), d.controlId, d.position);
    case CONTROL_DEF_FULL_RESIZE_IMAGE:
        // Height comes before width, the reverse of the list box and edit box calls. Both are
        // plain sizes, so take care when changing the order.
        return kFactory.CreateFullResizeImage(d.templateName.c_str(), d.controlId, d.position, d.height, d.width,
                                            d.alignment);
    case CONTROL_DEF_HORIZONTAL_RESIZE_IMAGE:
        // Only the width is passed, as the image stretches sideways; a height in the definition is
        // not used here.
        return kFactory.CreateHorizontalResizeImage(d.templateName.c_str(), d.controlId, d.position, d.width,
                                                    d.alignment, &kWindow);
    case CONTROL_DEF_VERTICAL_RESIZE_IMAGE:
        // The counterpart of the horizontal image: only the height is passed.
        return kFactory.CreateVerticalResizeImage(d.templateName.c_str(), d.controlId, d.position, d.height,
                                                  d.alignment);
    case CONTROL_DEF_IMAGE_AREA:
        return kFactory.CreateImageArea(d.templateName.c_str(), d.controlId, d.position, d.alignment);
    case CONTROL_DEF_ICON: {
        // Three independent bindings: the value, the label text and the state. Each may be null
        // without affecting the others.
        const IconBindings kBindings{NumberValue(pkData, d.adapterName), TextValue(pkData, d.labelAdapterName),
                                     NumberValue(pkData, d.stateAdapterName)};
        // The flag is true unless the definition both gives hideLabel and sets it to a non-zero
        // value: not given is true, given as 0 is true, given as 1 is false.
        return kFactory.CreateIcon(d.templateName.c_str(), d.controlId, d.position, d.iconId, d.data.c_str(), &kWindow,
                                 kBindings, !d.hideLabelGiven || d.hideLabel == 0, d.alignment, d.clickEvent);
    }
    case CONTROL_DEF_ICON_SET:
        // The set receives the base adapter name and the store itself instead of a value looked up
        // here. The store can be null.
        return kFactory.CreateIconSet(d.templateName.c_str(), d.controlId, d.position, d.alignment,
                                    d.baseAdapterName.c_str(), d.rows, d.columns, pkData);
    case CONTROL_DEF_IMAGE_PICKER:
        // Takes the name of a background besides its template; no value from the data store is
        // bound.
        return kFactory.CreateImagePicker(d.templateName.c_str(), d.controlId, d.position, d.alignment,
                                        d.background.c_str(), &kWindow);
    case CONTROL_DEF_STATUS_BAR:
        // The bar's length comes from the definition's width and its level from the number bound
        // through adapterName.
        return kFactory.CreateStatusBar(d.templateName.c_str(), d.controlId, d.position, d.width, d.alignment,
                                      NumberValue(pkData, d.adapterName));
    case CONTROL_DEF_VERTICAL_STATUS_BAR:
        // Takes the height where the horizontal bar takes the width, and also the choice not to
        // draw at zero.
        return kFactory.CreateVerticalStatusBar(d.templateName.c_str(), d.controlId, d.position, d.height, d.alignment,
                                              NumberValue(pkData, d.adapterName), d.dontDrawWhenZero);
    case CONTROL_DEF_STATUS_ICON:
        // The window is passed but the alignment is not.
        return kFactory.CreateStatusIcon(d.templateName.c_str(), d.controlId, d.position, &kWindow,
                                       NumberValue(pkData, d.adapterName));
    case CONTROL_DEF_COMPASS:
        // The braces form a size in the order width, height.
        return kFactory.CreateCompass(d.templateName.c_str(), d.controlId, d.position, {d.width, d.height},
                                           d.alignment, NumberValue(pkData, d.adapterName));
    case CONTROL_DEF_SCALAR_LABEL:
        // The control receives the whole definition and reads its other fields itself. Its number
        // is named by adapter, unlike the other number bindings in this switch, which use
        // adapterName or stateAdapterName.
        return std::make_unique<ScalarLabel>(d, kFactory.Templates().FindFont(d.fontName.c_str()),
                                             NumberValue(pkData, d.adapter), ColorValue(pkData, d.colorAdapter));
    case CONTROL_DEF_FRAME_ANIM:
        // Works from a texture name instead of a template name, so the frame count and the frame
        // positions must come from the definition.
        return kFactory.CreateFrameAnim(d.textureName.c_str(), d.controlId, d.position,
                                      UISize{d.dimensions.x, d.dimensions.y}, d.alignment, d.maxFrames,
                                      d.frameDimensions);
    case CONTROL_DEF_STAGED_STATUS_BAR:
        // Has the same shape as the frame animation, but with states in place of frames and a flag
        // for the zero frame.
        return kFactory.CreateStagedStatusBar(d.textureName.c_str(), d.controlId, d.position,
                                            UISize{d.dimensions.x, d.dimensions.y}, d.alignment, d.maxStates,
                                            d.zeroFrameFirst, d.stateDimensions);
    case CONTROL_DEF_CHECK_BOX:
        // Two bindings with different names: adapterName gives the number and textAdapterName the
        // text. The fixed text comes from data.
        return WithClickEvents(kFactory.CreateCheckBox(d.templateName.c_str(), d.controlId, d.position, d.data.c_str(),
                                                     d.labelWidth, &kWindow, NumberValue(pkData, d.adapterName),
                                                     TextValue(pkData, d.textAdapterName), d.alignment),
                               d);
    case CONTROL_DEF_TREE_CONTROL:
        // The list is looked up only with a store and a name at hand; otherwise the tree gets
        // null. The columns are passed as both offsets first and then both widths.
        return kFactory.CreateTreeControl(d.templateName.c_str(), d.controlId, d.position, {d.width, d.height},
                                        d.alignment, d.column1Offset, d.column2Offset, d.column1Width, d.column2Width,
                                        pkData && !d.adapterName.IsEmpty() ? pkData->FindList(d.adapterName.c_str())
                                                                           : nullptr,
                                        &kWindow);
    case CONTROL_DEF_DOCKABLE_ICON:
        // The click event goes in with the call; shiftClickEvent is not used for this kind.
        return kFactory.CreateDockableIcon(d.templateName.c_str(), d.controlId, d.position, d.clickEvent, &kWindow);
    case CONTROL_DEF_ICON_GROUP: {
        auto spGroup =
            kFactory.CreateIconGroup(d.controlId, d.position, UISize{d.dimensions.x, d.dimensions.y}, d.alignment);
        // Slots are added in the order in which the definition lists them.
        for (const UIPoint& kSlot : d.iconSlots)
            spGroup->AddSlot(kSlot.x, kSlot.y);
        return spGroup;
    }
    // Lists, menus, text entry, chat, pictures and tabs.
    case CONTROL_DEF_EXPANDABLE_MENU:
        // No entries, size or data binding are passed for a menu; the definition only places it
        // and names its template.
        return kFactory.CreateExpandableMenu(d.templateName.c_str(), d.controlId, d.position, &kWindow);
    case CONTROL_DEF_COMBO_BOX:
        // As with the menu, the contents of a combo box do not come from the definition.
        return kFactory.CreateComboBox(d.templateName.c_str(), d.controlId, d.position, &kWindow);
    case CONTROL_DEF_LIST_BOX: {
        // A null model is passed on when there is no store or no name.
        ListModel* pkModel =
            pkData && !d.adapterName.IsEmpty() ? pkData->FindList(d.adapterName.c_str()) : nullptr;
        // Clicks on the header have an event of their own, given in this call; the click and
        // shift-click events are set by WithClickEvents.
        return WithClickEvents(kFactory.CreateListBox(d.templateName.c_str(), d.controlId, d.width, d.height,
                                                      d.position, pkModel, d.fontName.c_str(), &kWindow, d.alignment,
                                                      d.rowHeight, d.showIndicator, d.showDefaultToolTips,
                                                      d.headerClickEvent),
                               d);
    }
    case CONTROL_DEF_CHAT_CONTROL:
        // The chat buffer is found by bufferName, not by adapterName.
        return kFactory.CreateChatControl(
            d.templateName.c_str(), d.controlId, d.position, d.width, d.height, d.linePadding, d.textOffset,
            pkData && !d.bufferName.IsEmpty() ? pkData->FindChatBuffer(d.bufferName.c_str()) : nullptr, &kWindow,
            d.alignment);
    case CONTROL_DEF_EDIT_BOX:
        // maxCharacters is passed as it stands; the fallback of 64 holds for labels only.
        return kFactory.CreateEditBox(d.templateName.c_str(), d.controlId, d.width, d.height, d.position,
                                    d.maxCharacters, &kWindow, TextValue(pkData, d.adapterName), d.alignment,
                                    ColorValue(pkData, d.colorAdapter));
    case CONTROL_DEF_HORIZONTAL_SLIDER:
        // A slider has a width but no height here, and its number is bound through adapterName.
        return kFactory.CreateHorizontalSlider(d.templateName.c_str(), d.controlId, d.width, d.position, &kWindow,
                                             NumberValue(pkData, d.adapterName), d.alignment, d.numTicks);
    case CONTROL_DEF_DYNAMIC_IMAGE:
        // Uses textureName and the texture coordinates directly, with no template involved.
        return kFactory.CreateDynamicImage(d.textureName.c_str(), d.controlId, d.position, d.alignment, d.textureCoords,
                                         UISize{d.dimensions.x, d.dimensions.y});
    case CONTROL_DEF_RENDER_AREA:
        // Two sizes of the same type are passed, the dimensions first and the texture resolution
        // last, so the compiler would not notice a swap. The two flags are handed over as 1 or 0.
        return kFactory.CreateRenderArea(d.controlId, d.position, d.alignment, UISize{d.dimensions.x, d.dimensions.y},
                                       &kWindow, d.useRenderToTexture ? 1 : 0, d.updateManually ? 1 : 0,
                                       ToColor(d.backgroundColor),
                                       UISize{d.textureResolution.x, d.textureResolution.y});
    case CONTROL_DEF_HORIZONTAL_RESIZE_BUTTON:
        // The factory call resembles that of the plain button with a width added, and the events
        // are again set afterwards.
        return WithClickEvents(kFactory.CreateHorizontalResizeButton(d.templateName.c_str(), d.controlId, d.position,
                                                                   d.width, d.alignment, d.label.c_str(), &kWindow,
                                                                   d.labelAlignment, TextValue(pkData, d.adapter),
                                                                   ColorValue(pkData, d.colorAdapter)),
                               d);
    case CONTROL_DEF_TABS:
        // The position comes before the control id here, whereas the other factory calls put the
        // id first.
        return WithClickEvents(kFactory.CreateTabs(d.templateName.c_str(), d.position, d.controlId, d.width, d.height,
                                                   0, d.tabNames, d.tabControls),
                               d);
    case CONTROL_DEF_TEXT_AREA:
        // The bound text may contain hotspots; the flag and the delineator for them are passed
        // separately.
        return kFactory.CreateTextArea(d.templateName.c_str(), d.controlId, d.width, d.height, d.position,
                                     d.hasHotspots, &kWindow, TextValue(pkData, d.adapterName), d.alignment,
                                     d.hotspotDelineator);
    // An unknown kind ends like a failed construction, but LogNotBuilt has no row for it and so
    // writes nothing.
    default:
        return nullptr;
    }
}

// Gives the control as its concrete type, or null when the pointer is null or the tag differs. The
// tag is compared for equality, so a class derived from Control that reports its own tag is
// refused. The compiler cannot check that iType belongs to Control; each caller must pair them
// correctly, as static_cast relies on it.
template <class Control>
Control* CastByType(UIControl* pkControl, int iType)
{
    return pkControl && pkControl->GetControlType() == iType ? static_cast<Control*>(pkControl) : nullptr;
}

}  // namespace

void ControlFactory::CreateControls(const WindowDef& kDef, UIWindowBase& kWindow, TemplateWidgetFactory& kFactory)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    // Without a host or a store the controls are still built, only with no bound values.
    InterfaceDataStore* pkData = pkHost ? pkHost->GetDataStore() : nullptr;
    // Controls reach the window in the order of their definitions.
    for (const auto& spDef : kDef.controls) {
        std::unique_ptr<UIControl> spControl = Build(*spDef, kWindow, kFactory, pkData);
        if (!spControl) {
            // Scalar labels are left out because neither part of LogNotBuilt has a message for
            // them.
            if (spDef->kind != CONTROL_DEF_SCALAR_LABEL)
                LogNotBuilt(*spDef, kWindow.GetWindowId());
            continue;
        }
        // The pointer is taken before the move, which leaves spControl empty. The two calls after
        // AddControl depend on the window keeping the control alive.
        UIControl* pkControl = spControl.get();
        kWindow.AddControl(std::move(spControl));
        // Done for every control, as several factory calls, such as those for image areas and
        // status bars, are not given the window.
        pkControl->SetWindow(&kWindow);
        pkControl->SetTooltipId(spDef->tooltipId);
    }
}

// The casts from here on compare CONTROL_TYPE constants, which describe a live control. The
// CONTROL_DEF constants describe definitions and must not be used in their place.
Button* ControlCast::AsButton(UIControl* pkControl) { return CastByType<Button>(pkControl, CONTROL_TYPE_BUTTON); }

// Invisible buttons have a tag of their own, so AsButton is not the way to reach one.
InvisibleButton* ControlCast::AsInvisibleButton(UIControl* pkControl)
{
    return CastByType<InvisibleButton>(pkControl, CONTROL_TYPE_INVISIBLE_BUTTON);
}

// Full and horizontal resize images are separate classes with separate tags; code that accepts
// either must try both casts.
FullResizeImage* ControlCast::AsFullResizeImage(UIControl* pkControl)
{
    return CastByType<FullResizeImage>(pkControl, CONTROL_TYPE_FULL_RESIZE_IMAGE);
}

HorizontalResizeImage* ControlCast::AsHorizontalResizeImage(UIControl* pkControl)
{
    return CastByType<HorizontalResizeImage>(pkControl, CONTROL_TYPE_HORIZONTAL_RESIZE_IMAGE);
}

ImageArea* ControlCast::AsImageArea(UIControl* pkControl)
{
    return CastByType<ImageArea>(pkControl, CONTROL_TYPE_IMAGE_AREA);
}

// Scalar labels are reached through AsScalarLabel, which tests another tag.
Label* ControlCast::AsLabel(UIControl* pkControl) { return CastByType<Label>(pkControl, CONTROL_TYPE_LABEL); }

// The result still belongs to whoever owns the control; the cast passes on no ownership.
StatusBar* ControlCast::AsStatusBar(UIControl* pkControl)
{
    return CastByType<StatusBar>(pkControl, CONTROL_TYPE_STATUS_BAR);
}

StatusIcon* ControlCast::AsStatusIcon(UIControl* pkControl)
{
    return CastByType<StatusIcon>(pkControl, CONTROL_TYPE_STATUS_ICON);
}

// Matches the icon tag alone; dockable icons have their own cast below.
Icon* ControlCast::AsIcon(UIControl* pkControl) { return CastByType<Icon>(pkControl, CONTROL_TYPE_ICON); }

CheckBox* ControlCast::AsCheckBox(UIControl* pkControl)
{
    return CastByType<CheckBox>(pkControl, CONTROL_TYPE_CHECK_BOX);
}

ScalarLabel* ControlCast::AsScalarLabel(UIControl* pkControl)
{
    return CastByType<ScalarLabel>(pkControl, CONTROL_TYPE_SCALAR_LABEL);
}

TreeControl* ControlCast::AsTreeControl(UIControl* pkControl)
{
    return CastByType<TreeControl>(pkControl, CONTROL_TYPE_TREE_CONTROL);
}

DockableIcon* ControlCast::AsDockableIcon(UIControl* pkControl)
{
    return CastByType<DockableIcon>(pkControl, CONTROL_TYPE_DOCKABLE_ICON);
}

// Callers must test the result, since a control of another type gives null and no message.
ComboBox* ControlCast::AsComboBox(UIControl* pkControl)
{
    return CastByType<ComboBox>(pkControl, CONTROL_TYPE_COMBO_BOX);
}

DynamicImage* ControlCast::AsDynamicImage(UIControl* pkControl)
{
    return CastByType<DynamicImage>(pkControl, CONTROL_TYPE_DYNAMIC_IMAGE);
}

EditBox* ControlCast::AsEditBox(UIControl* pkControl)
{
    return CastByType<EditBox>(pkControl, CONTROL_TYPE_EDIT_BOX);
}

TextArea* ControlCast::AsTextArea(UIControl* pkControl)
{
    return CastByType<TextArea>(pkControl, CONTROL_TYPE_TEXT_AREA);
}

ListBox* ControlCast::AsListBox(UIControl* pkControl)
{
    return CastByType<ListBox>(pkControl, CONTROL_TYPE_LIST_BOX);
}

// Needs its own cast because the class and the tag both differ from those in AsButton.
HorizontalResizeButton* ControlCast::AsHorizontalResizeButton(UIControl* pkControl)
{
    return CastByType<HorizontalResizeButton>(pkControl, CONTROL_TYPE_HORIZONTAL_RESIZE_BUTTON);
}

// A new control class gets a cast in this same form, with its class and its tag changed together.
TabsControl* ControlCast::AsTabsControl(UIControl* pkControl)
{
    return CastByType<TabsControl>(pkControl, CONTROL_TYPE_TABS);
}
