/*
 * Turns the parsed XML element of a window into a WindowDef and puts it in the store.
 * ReadWindowTemplate tries each child element first as a window property and then as a control
 * listed in kControlElements. For a control, ReadControl handles the children common to the kinds
 * and passes the others to ReadKindField, but only if the table lists them for that kind. The
 * table thus decides what a kind accepts, and ReadKindField decides how the text is converted and
 * where it goes. Elements that match nothing are skipped without a message.
 */
#include <cstring>
#include <string>

#include "ui/framework/templates/template_reader.h"
#include "ui/framework/templates/ui_names.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/templates/xml_values.h"

namespace {

using namespace xml_values;

// One row of the table that ties a control's element name to its factory kind and to the children
// it accepts.
struct ControlElement {
    const char* name;
    int kind;
    // The children the kind reads besides the common ones, separated by
    // blanks.
    const char* fields;
};

// Used by the LabelDef row. ScalarLabelDef spells out its own list, which adds Dontdrawwhenzero,
// so a field meant for both has to be added twice.
constexpr const char* kLabelFields =
    "Fontname Adapter Coloradapter Width Height Maxcharacters Data Color Endaligned Textcentered";

// A new field needs its name in the row here and a branch in ReadKindField; with only one of the
// two it is ignored. Names match without regard to case, so "OnClickEvent" in one row and
// "Onclickevent" in another reach the same branch. Common children such as Position and Controlid
// don't belong in the lists, because ReadControl takes them first.
constexpr ControlElement kControlElements[] = {
    {"ButtonDef", CONTROL_DEF_BUTTON,
     "Templatename Label Onclickevent Onshiftclickevent Labelalignment Adapter Coloradapter"},
    {"InvisibleButtonDef", CONTROL_DEF_INVISIBLE_BUTTON, "Onclickevent Onshiftclickevent Width Height"},
    {"ExpandableMenuDef", CONTROL_DEF_EXPANDABLE_MENU, "Templatename Onchangeevent Adaptername"},
    {"ComboBoxDef", CONTROL_DEF_COMBO_BOX, "Templatename Onchangeevent Adaptername"},
    {"ListBoxDef", CONTROL_DEF_LIST_BOX,
     "Templatename Adaptername Fontname Sorting Columns Width Height RowHeight ShowIndicator ShowDefaultToolTips "
     "OnHeaderClickEvent OnClickEvent OnShiftClickEvent"},
    {"StaticFileImageDef", CONTROL_DEF_STATIC_FILE_IMAGE, "Canvasname"},
    {"FullResizeImageDef", CONTROL_DEF_FULL_RESIZE_IMAGE, "Templatename Width Height"},
    {"HorizontalResizeImageDef", CONTROL_DEF_HORIZONTAL_RESIZE_IMAGE, "Templatename Width"},
    {"VerticalResizeImageDef", CONTROL_DEF_VERTICAL_RESIZE_IMAGE, "Templatename Height"},
    {"StatusBarDef", CONTROL_DEF_STATUS_BAR, "Templatename Adaptername Width"},
    {"TextAreaDef", CONTROL_DEF_TEXT_AREA,
     "Templatename Adaptername Hashotspots HotspotDelineator Maxcharacters Width Height"},
    {"LabelDef", CONTROL_DEF_LABEL, kLabelFields},
    {"ImageAreaDef", CONTROL_DEF_IMAGE_AREA, "Templatename"},
    {"StatusIconDef", CONTROL_DEF_STATUS_ICON, "Templatename Adaptername"},
    {"IconDef", CONTROL_DEF_ICON,
     "Templatename Adaptername LabelAdapterName StateAdapterName Data OnClickEvent Iconid HideLabel"},
    {"ChatControlDef", CONTROL_DEF_CHAT_CONTROL, "Templatename Linepadding Textoffset Buffername Width Height"},
    {"CheckBoxDef", CONTROL_DEF_CHECK_BOX,
     "Templatename Adaptername Textadaptername Data Labelwidth OnClickEvent OnShiftClickEvent"},
    {"VerticalStatusBarDef", CONTROL_DEF_VERTICAL_STATUS_BAR, "Templatename Adaptername Height Dontdrawwhenzero"},
    {"CompassControlDef", CONTROL_DEF_COMPASS, "Templatename Adaptername Width Height"},
    {"ScalarLabelDef", CONTROL_DEF_SCALAR_LABEL,
     "Fontname Adapter Coloradapter Width Height Maxcharacters Data Color Endaligned Dontdrawwhenzero Textcentered"},
    {"TreeControlDef", CONTROL_DEF_TREE_CONTROL,
     "Templatename Adaptername Width Height Column1width Column2width Column1offset Column2offset"},
    {"IconSetDef", CONTROL_DEF_ICON_SET, "Templatename Baseadaptername Rows Columns"},
    {"DockableIconDef", CONTROL_DEF_DOCKABLE_ICON, "Icontemplatename OnClickEvent"},
    {"EditBoxDef", CONTROL_DEF_EDIT_BOX, "Templatename Adaptername Coloradapter Maxcharacters Width Height"},
    {"HorizontalSliderDef", CONTROL_DEF_HORIZONTAL_SLIDER, "Templatename Adaptername Width Numticks"},
    {"ImagePickerDef", CONTROL_DEF_IMAGE_PICKER, "Templatename Background"},
    {"TabsDef", CONTROL_DEF_TABS, "TemplateName Width Height Tab TabControl OnClickEvent OnShiftClickEvent"},
    {"DynamicImageDef", CONTROL_DEF_DYNAMIC_IMAGE, "Texturename Texturecoords Dimensions"},
    {"FrameAnimDef", CONTROL_DEF_FRAME_ANIM, "Texturename Dimensions Maxframes Framedimensions"},
    {"StagedStatusBarDef", CONTROL_DEF_STAGED_STATUS_BAR,
     "Texturename Dimensions Maxstates Zeroframefirst Statedimensions"},
    {"IconGroupDef", CONTROL_DEF_ICON_GROUP, "Dimensions IconSlot"},
    {"RenderAreaDef", CONTROL_DEF_RENDER_AREA,
     "Dimensions UseRenderToTexture UpdateManually BackgroundColor TextureResolution"},
    {"HorizontalResizeButtonDef", CONTROL_DEF_HORIZONTAL_RESIZE_BUTTON,
     "Templatename Label Width Onclickevent Onshiftclickevent Labelalignment Adapter Coloradapter"},
};

// Whether the blank-separated list holds the node's name (without case).
bool Lists(const char* pcFields, const xmlNode* pkNode)
{
    // Walks the list one word at a time and compares whole words, so "Tab" in a list does not
    // admit a TabControl element.
    const char* pc = pcFields;
    while (*pc) {
        const char* pcEnd = std::strchr(pc, ' ');
        // The last word has no blank after it, so its length runs to the terminator. With
        // "Templatename Width" the first word has length 12; pc then moves past it and the blank
        // to "Width", whose length of 5 takes pc to the end of the list.
        const size_t uiLength = pcEnd ? static_cast<size_t>(pcEnd - pc) : std::strlen(pc);
        if (NameIs(pkNode, std::string(pc, uiLength).c_str()))
            return true;
        pc += uiLength;
        while (*pc == ' ')
            ++pc;
    }
    return false;
}

// An event name that is unknown or "Unspecified" gives -1, the same value a ControlDef starts
// with, so it reads as if the event had not been given.
int Event(const xmlNode* pkNode) { return EventIdFromName(Content(pkNode).c_str()); }

// A label's name-sized text: converted, cut to 31 characters.
void ShortText(const xmlNode* pkNode, TemplateName& kName) { CopyName32(kName, Text(pkNode).c_str()); }

// The file counts tabs from 1 and the record from 0: Id 1 with the name "General" is stored as
// tabNames[0].
void ReadTab(const xmlNode* pkNode, ControlDef& kDef)
{
    // 0 stands for a missing Id. Both children are collected before the check, so their order in
    // the file doesn't matter.
    int iId = 0;
    std::string kName;
    for (const xmlNode* pkChild = pkNode->children; pkChild; pkChild = pkChild->next) {
        if (NameIs(pkChild, "Id"))
            iId = Int(pkChild);
        else if (NameIs(pkChild, "Name"))
            kName = Content(pkChild);
    }
    // An entry without a positive Id or without a name is dropped. emplace keeps the entry already
    // present, so for a repeated Id the first name wins, unlike the templates in the store, where
    // the last one does.
    if (iId > 0 && !kName.empty())
        kDef.tabNames.emplace(iId - 1, kName);
}

// Links a control to a tab: TabId 2 with ControlId 40 is stored as the pair (1, 40). The map is a
// multimap, so one tab can show several controls.
void ReadTabControl(const xmlNode* pkNode, ControlDef& kDef)
{
    int iTab = -1;
    // -1 marks a missing ControlId and so can't be used as a real one here. The id is read as a
    // number, not looked up by name as Controlid is in ReadControl.
    int iControl = -1;
    for (const xmlNode* pkChild = pkNode->children; pkChild; pkChild = pkChild->next) {
        if (NameIs(pkChild, "TabId"))
            iTab = Int(pkChild);
        else if (NameIs(pkChild, "ControlId"))
            iControl = Int(pkChild);
    }
    // TabId 0 is dropped like a missing one, which keeps the stored index from going below 0.
    if (iTab > 0 && iControl != -1)
        kDef.tabControls.emplace(iTab - 1, iControl);
}

// One child of a control element that its kind reads.
void ReadKindField(const xmlNode* n, ControlDef& d)
{
    // The Data of an icon is taken as plain content, while other kinds pass it through the Text
    // conversion used for labels. A repeated Width replaces the earlier one, whereas Tab,
    // TabControl and IconSlot add to their containers. An empty HotspotDelineator gives the
    // character 0 in place of the default '['.
    const bool bIconData = d.kind == CONTROL_DEF_ICON;
    // Three element names share one field, because a kind lists only one of them. The chain relies
    // on NameIs matching whole names: "Adapter" is tested before "Adaptername".
    if (NameIs(n, "Templatename") || NameIs(n, "Canvasname") || NameIs(n, "Icontemplatename"))
        Name(n, d.templateName);
    else if (NameIs(n, "Label"))
        ShortText(n, d.label);
    else if (NameIs(n, "Onclickevent"))
        d.clickEvent = Event(n);
    else if (NameIs(n, "Onshiftclickevent"))
        d.shiftClickEvent = Event(n);
    else if (NameIs(n, "Onchangeevent"))
        d.changeEvent = Event(n);
    else if (NameIs(n, "OnHeaderClickEvent"))
        d.headerClickEvent = Event(n);
    else if (NameIs(n, "Labelalignment"))
        d.labelAlignment = static_cast<int>(Alignment(n));
    else if (NameIs(n, "Adapter"))
        Name(n, d.adapter);
    else if (NameIs(n, "Adaptername"))
        Name(n, d.adapterName);
    else if (NameIs(n, "Coloradapter"))
        Name(n, d.colorAdapter);
    else if (NameIs(n, "Textadaptername"))
        Name(n, d.textAdapterName);
    else if (NameIs(n, "LabelAdapterName"))
        Name(n, d.labelAdapterName);
    else if (NameIs(n, "StateAdapterName"))
        Name(n, d.stateAdapterName);
    else if (NameIs(n, "Baseadaptername"))
        Name(n, d.baseAdapterName);
    else if (NameIs(n, "Buffername"))
        Name(n, d.bufferName);
    else if (NameIs(n, "Fontname"))
        Name(n, d.fontName);
    else if (NameIs(n, "Background"))
        Name(n, d.background);
    else if (NameIs(n, "Sorting"))
        d.sorting = Bool(n);
    else if (NameIs(n, "Columns"))
        d.columns = Int(n);
    else if (NameIs(n, "Rows"))
        d.rows = Int(n);
    else if (NameIs(n, "Width"))
        d.width = Int(n);
    else if (NameIs(n, "Height"))
        d.height = Int(n);
    else if (NameIs(n, "RowHeight"))
        d.rowHeight = Int(n);
    else if (NameIs(n, "ShowIndicator"))
        d.showIndicator = Bool(n);
    else if (NameIs(n, "ShowDefaultToolTips"))
        d.showDefaultToolTips = Bool(n);
    else if (NameIs(n, "Hashotspots"))
        d.hasHotspots = Bool(n);
    else if (NameIs(n, "HotspotDelineator"))
        d.hotspotDelineator = Content(n).c_str()[0];
    else if (NameIs(n, "Maxcharacters"))
        d.maxCharacters = Int(n);
    else if (NameIs(n, "Data"))
        d.data = bIconData ? Content(n) : Text(n);
    else if (NameIs(n, "Color"))
        d.color = Color(n, d.color);
    else if (NameIs(n, "Endaligned"))
        d.endAligned = Bool(n);
    else if (NameIs(n, "Textcentered"))
        d.textCentered = Bool(n);
    else if (NameIs(n, "Dontdrawwhenzero"))
        d.dontDrawWhenZero = Bool(n);
    else if (NameIs(n, "Iconid"))
        d.iconId = Int(n);
    else if (NameIs(n, "HideLabel")) {
        // hideLabel starts as 1, so the number alone can't show whether the element was present.
        // The flag below records that: a given 1 and an absent element differ only in
        // hideLabelGiven.
        d.hideLabel = Int(n);
        d.hideLabelGiven = true;
    } else if (NameIs(n, "Linepadding"))
        d.linePadding = Int(n);
    else if (NameIs(n, "Textoffset"))
        d.textOffset = Point(n);
    else if (NameIs(n, "Labelwidth"))
        d.labelWidth = Int(n);
    else if (NameIs(n, "Column1width"))
        d.column1Width = Int(n);
    else if (NameIs(n, "Column2width"))
        d.column2Width = Int(n);
    else if (NameIs(n, "Column1offset"))
        d.column1Offset = Int(n);
    else if (NameIs(n, "Column2offset"))
        d.column2Offset = Int(n);
    else if (NameIs(n, "Numticks"))
        d.numTicks = Int(n);
    else if (NameIs(n, "Tab"))
        ReadTab(n, d);
    else if (NameIs(n, "TabControl"))
        ReadTabControl(n, d);
    else if (NameIs(n, "Texturename"))
        d.textureName = Content(n);
    else if (NameIs(n, "Texturecoords"))
        d.textureCoords = Point(n);
    else if (NameIs(n, "Dimensions"))
        d.dimensions = Point(n);
    else if (NameIs(n, "Maxframes"))
        d.maxFrames = Int(n);
    else if (NameIs(n, "Framedimensions"))
        d.frameDimensions = Point(n);
    else if (NameIs(n, "Maxstates"))
        d.maxStates = Int(n);
    else if (NameIs(n, "Zeroframefirst"))
        d.zeroFrameFirst = Bool(n);
    else if (NameIs(n, "Statedimensions"))
        d.stateDimensions = Point(n);
    else if (NameIs(n, "IconSlot"))
        d.iconSlots.push_back(Point(n));
    else if (NameIs(n, "UseRenderToTexture"))
        d.useRenderToTexture = Bool(n);
    else if (NameIs(n, "UpdateManually"))
        d.updateManually = Bool(n);
    else if (NameIs(n, "BackgroundColor"))
        d.backgroundColor = Color(n, d.backgroundColor);
    else if (NameIs(n, "TextureResolution"))
        d.textureResolution = Point(n);
}

// Fills one control from the direct children of its element. The common children are tested before
// the kind's list, and a child that is neither is ignored.
std::unique_ptr<ControlDef> ReadControl(const xmlNode* pkElement, const ControlElement& kElement)
{
    // The constructor sets the defaults of the kind before the children are read, so a ToolTipID
    // or Width in the file overrides them.
    auto spDef = std::make_unique<ControlDef>(kElement.kind);
    for (const xmlNode* n = pkElement->children; n; n = n->next) {
        // Skips the text nodes that libxml2 makes from the white space between elements, as well
        // as comments.
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (NameIs(n, "Controlid"))
            spDef->controlId = ControlIdFromName(Content(n).c_str());
        else if (NameIs(n, "Position"))
            spDef->position = Point(n);
        else if (NameIs(n, "Alignment")) {
            // For tabs the element is recognised but not applied, so alignment stays 0 whatever
            // the file says.
            if (kElement.kind != CONTROL_DEF_TABS)
                spDef->alignment = Alignment(n);
        } else if (NameIs(n, "ToolTipID"))
            spDef->tooltipId = Int(n);
        else if (Lists(kElement.fields, n))
            ReadKindField(n, *spDef);
    }
    return spDef;
}

// A window property; false when the node is none.
bool ReadWindowProperty(const xmlNode* n, WindowDef& d)
{
    // Pairs an element name with a pointer to a WindowDef member, so that one loop can serve the
    // integer properties.
    struct IntProperty {
        const char* name;
        int WindowDef::*member;
    };
    // A plain integer property needs only a line here and its member in WindowDef. Width and
    // Height also occur inside controls, but those are children of the control's element and never
    // reach this table.
    static constexpr IntProperty kInts[] = {
        {"TitleWidth", &WindowDef::titleWidth},
        {"TitleHeight", &WindowDef::titleHeight},
        {"Width", &WindowDef::width},
        {"Height", &WindowDef::height},
        {"ResizeableWidth", &WindowDef::resizeableWidth},
        {"ResizeableHeight", &WindowDef::resizeableHeight},
        {"ResizeableTwoWayWidth", &WindowDef::resizeableTwoWayWidth},
        {"ResizeableTwoWayHeight", &WindowDef::resizeableTwoWayHeight},
        {"ResizeButtonOffsetX", &WindowDef::resizeButtonOffsetX},
        {"ResizeButtonOffsetY", &WindowDef::resizeButtonOffsetY},
        {"MinHeight", &WindowDef::minHeight},
        {"MinWidth", &WindowDef::minWidth},
    };
    // The same pairing for the members that are read with Bool.
    struct FlagProperty {
        const char* name;
        bool WindowDef::*member;
    };
    static constexpr FlagProperty kFlags[] = {
        {"CloseButton", &WindowDef::closeButton},
        {"MoveButton", &WindowDef::moveButton},
        {"BottomLeftResizeButton", &WindowDef::bottomLeftResizeButton},
        {"BottomRightResizeButton", &WindowDef::bottomRightResizeButton},
        {"TopRightResizeButton", &WindowDef::topRightResizeButton},
    };
    if (NameIs(n, "Name")) {
        Name(n, d.name);
        return true;
    }
    // The text may be a known window name or a decimal number. Anything else gives -1, which is
    // also the value the record starts with.
    if (NameIs(n, "WindowId")) {
        d.windowId = WindowIdFromName(Content(n).c_str());
        return true;
    }
    if (NameIs(n, "CloseButtonOffset")) {
        d.closeButtonOffset = Point(n);
        return true;
    }
    for (const IntProperty& kProperty : kInts)
        if (NameIs(n, kProperty.name)) {
            // The dot binds tighter than the member-pointer operator, so this picks the member
            // named by the table row and then applies it to d.
            d.*kProperty.member = Int(n);
            return true;
        }
    for (const FlagProperty& kProperty : kFlags)
        if (NameIs(n, kProperty.name)) {
            d.*kProperty.member = Bool(n);
            return true;
        }
    // Tells ReadWindowTemplate to go on and look the element up among the controls.
    return false;
}

}  // namespace

// Sets the two defaults that depend on the kind: a list box starts with tooltip 10081 instead of
// 0, and a horizontal resize button with width 64 instead of 0.
ControlDef::ControlDef(int iKind) : kind(iKind)
{
    if (iKind == CONTROL_DEF_LIST_BOX)
        tooltipId = kListBoxDefaultTooltip;
    if (iKind == CONTROL_DEF_HORIZONTAL_RESIZE_BUTTON)
        width = 64;
}

// Reads one window element and stores it under its own name; a later window of the same name
// replaces it.
void ReadWindowTemplate(const xmlNode* pkElement, UITemplateStore& kStore)
{
    // An absent or empty element leaves the store unchanged.
    if (!pkElement || !pkElement->children)
        return;
    auto spDef = std::make_unique<WindowDef>();
    for (const xmlNode* n = pkElement->children; n; n = n->next) {
        // The node type is tested first, so only elements get as far as ReadWindowProperty. A
        // child taken as a property is not looked up as a control as well.
        if (n->type != XML_ELEMENT_NODE || ReadWindowProperty(n, *spDef))
            continue;
        for (const ControlElement& kElement : kControlElements)
            if (NameIs(n, kElement.name)) {
                // Ownership of the control passes to the window, which appends it, so the list
                // keeps the order of the file.
                spDef->AddControlDef(ReadControl(n, kElement));
                break;
            }
    }
    // The name is the key in the store, so a window without one is discarded here together with
    // the controls read for it.
    if (!spDef->name.IsEmpty()) {
        // Copied before the call because the order in which arguments are evaluated is not fixed:
        // spDef could already be moved from, and so null, when its name is read.
        const TemplateName kName = spDef->name;
        kStore.AddWindowTemplate(kName.c_str(), std::move(spDef));
    }
}
