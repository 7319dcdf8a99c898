/*
 * Lists the named fields of each interface template record, one constant table per record. A row
 * holds a group name or null, the field name and a pointer to the member it belongs to. The
 * TemplateFieldsOf specializations at the end hand each table out as a span, which stays valid for
 * the whole program because the tables are static. A new field takes a row in its table; a new
 * record takes a table and a TEMPLATE_FIELDS line.
 */
#include "ui/framework/templates/template_fields.h"

namespace {

// Group names shared by the tables, so each spelling is fixed in one place. A null group marks a
// field that stands outside these groups.
constexpr const char* kFont = "Font";
constexpr const char* kTexture = "Texture";
constexpr const char* kTextFont = "TextFont";
constexpr const char* kCheckTexture = "CheckTexture";

using B = ButtonTemplate;
// Size stands outside the groups, the font and its colours are under Font, and the texture with
// its five state images is under Texture. The strings are independent of the member names:
// renaming a member leaves the field name as it was, while editing a string changes the field's
// name. That holds for odd spellings such as Highlit too.
const TemplateField<B> kButton[] = {
    {nullptr, "Size", &B::size},
    {kFont, "Name", &B::fontName},
    {kFont, "ColorNormal", &B::colorNormal},
    {kFont, "ColorPressed", &B::colorPressed},
    {kFont, "ColorHighlit", &B::colorHighlit},
    {kFont, "ColorDisabled", &B::colorDisabled},
    {kTexture, "TextureName", &B::textureName},
    {kTexture, "Normal", &B::normal},
    {kTexture, "Pressed", &B::pressed},
    {kTexture, "NormalHighlit", &B::normalHighlit},
    {kTexture, "PressedHighlit", &B::pressedHighlit},
    {kTexture, "Disabled", &B::disabled},
};

using CB = CheckBoxTemplate;
// Repeats the button's rows and adds three under Font: the text's offset, its alignment and
// whether its colour changes. The rows are written out again because a pointer to member is tied
// to its own class. A field meant for both records needs a row in both tables.
const TemplateField<CB> kCheckBox[] = {
    {nullptr, "Size", &CB::size},
    {kFont, "Name", &CB::fontName},
    {kFont, "ColorNormal", &CB::colorNormal},
    {kFont, "ColorPressed", &CB::colorPressed},
    {kFont, "ColorHighlit", &CB::colorHighlit},
    {kFont, "ColorDisabled", &CB::colorDisabled},
    {kFont, "TextOffset", &CB::textOffset},
    {kFont, "TextAlignment", &CB::textAlignment},
    {kFont, "ChangeFontColor", &CB::changeFontColor},
    {kTexture, "TextureName", &CB::textureName},
    {kTexture, "Normal", &CB::normal},
    {kTexture, "Pressed", &CB::pressed},
    {kTexture, "NormalHighlit", &CB::normalHighlit},
    {kTexture, "PressedHighlit", &CB::pressedHighlit},
    {kTexture, "Disabled", &CB::disabled},
};

using HRB = HorizontalResizeButtonTemplate;
// The five state rows have no group here, while the plain button keeps the same names under
// Texture. Code that looks for Normal under Texture therefore finds it for one record and not for
// the other. There is a Height but no width row and no TextureName.
const TemplateField<HRB> kHorizontalResizeButton[] = {
    {nullptr, "Height", &HRB::height},
    {kFont, "Name", &HRB::fontName},
    {kFont, "ColorNormal", &HRB::colorNormal},
    {kFont, "ColorPressed", &HRB::colorPressed},
    {kFont, "ColorHighlit", &HRB::colorHighlit},
    {kFont, "ColorDisabled", &HRB::colorDisabled},
    {nullptr, "Normal", &HRB::normal},
    {nullptr, "Pressed", &HRB::pressed},
    {nullptr, "NormalHighlit", &HRB::normalHighlit},
    {nullptr, "PressedHighlit", &HRB::pressedHighlit},
    {nullptr, "Disabled", &HRB::disabled},
};

using VRI = VerticalResizeImageTemplate;
// One width serves the three pieces, and each piece has its own height. The sizes stand outside
// the groups, while the texture name and the pieces' places are under Texture.
const TemplateField<VRI> kVerticalResizeImage[] = {
    {nullptr, "Width", &VRI::width},
    {nullptr, "TopHeight", &VRI::topHeight},
    {nullptr, "RepeatHeight", &VRI::repeatHeight},
    {nullptr, "BottomHeight", &VRI::bottomHeight},
    {kTexture, "TextureName", &VRI::textureName},
    {kTexture, "Top", &VRI::top},
    {kTexture, "Repeat", &VRI::repeat},
    {kTexture, "Bottom", &VRI::bottom},
};

using HRI = HorizontalResizeImageTemplate;
// The vertical image turned on its side: one height and three widths, with Left and Right in place
// of Top and Bottom. Keep the two tables in step when one gains a field.
const TemplateField<HRI> kHorizontalResizeImage[] = {
    {nullptr, "Height", &HRI::height},
    {nullptr, "LeftWidth", &HRI::leftWidth},
    {nullptr, "RepeatWidth", &HRI::repeatWidth},
    {nullptr, "RightWidth", &HRI::rightWidth},
    {kTexture, "TextureName", &HRI::textureName},
    {kTexture, "Left", &HRI::left},
    {kTexture, "Repeat", &HRI::repeat},
    {kTexture, "Right", &HRI::right},
};

using FRI = FullResizeImageTemplate;
// Nine pieces form a grid of three rows by three columns, so three heights and three widths
// describe it: TopRight, for example, pairs TopHeight with RightWidth. The centre parts are called
// Middle here, where the one-way images say Repeat.
const TemplateField<FRI> kFullResizeImage[] = {
    {nullptr, "TopHeight", &FRI::topHeight},
    {nullptr, "MiddleHeight", &FRI::middleHeight},
    {nullptr, "BottomHeight", &FRI::bottomHeight},
    {nullptr, "LeftWidth", &FRI::leftWidth},
    {nullptr, "MiddleWidth", &FRI::middleWidth},
    {nullptr, "RightWidth", &FRI::rightWidth},
    {kTexture, "TextureName", &FRI::textureName},
    {kTexture, "TopLeft", &FRI::topLeft},
    {kTexture, "TopMiddle", &FRI::topMiddle},
    {kTexture, "TopRight", &FRI::topRight},
    {kTexture, "MiddleLeft", &FRI::middleLeft},
    {kTexture, "MiddleMiddle", &FRI::middleMiddle},
    {kTexture, "MiddleRight", &FRI::middleRight},
    {kTexture, "BottomLeft", &FRI::bottomLeft},
    {kTexture, "BottomMiddle", &FRI::bottomMiddle},
    {kTexture, "BottomRight", &FRI::bottomRight},
};

using IA = ImageAreaTemplate;
// TextureName has no group here, unlike in the button and resize image tables, so a search under
// Texture would miss it.
const TemplateField<IA> kImageArea[] = {
    {nullptr, "TextureName", &IA::textureName},
    {nullptr, "Size", &IA::size},
    {nullptr, "TopLeft", &IA::topLeft},
};

using VSB = VerticalScrollbarTemplate;
// The scrollbar has no texture or font rows of its own. Its four parts are given by fields ending
// in Template, and the rest are sizes and offsets.
const TemplateField<VSB> kVerticalScrollbar[] = {
    {nullptr, "ThumbVResizeTemplate", &VSB::thumbVResizeTemplate},
    {nullptr, "UpButtonTemplate", &VSB::upButtonTemplate},
    {nullptr, "DownButtonTemplate", &VSB::downButtonTemplate},
    {nullptr, "GutterVResizeTemplate", &VSB::gutterVResizeTemplate},
    {nullptr, "Width", &VSB::width},
    {nullptr, "Height", &VSB::height},
    {nullptr, "UpButtonOffset", &VSB::upButtonOffset},
    {nullptr, "DownButtonOffset", &VSB::downButtonOffset},
    {nullptr, "ThumbOffset", &VSB::thumbOffset},
    {nullptr, "ActiveZoneOffset", &VSB::activeZoneOffset},
};

using M = MenuTemplate;
// The check mark has its own group, and its field names carry the Check prefix as well, so both
// parts must be written in full. The menu has normal and highlit states, with no pressed or
// disabled rows.
const TemplateField<M> kMenu[] = {
    {nullptr, "Width", &M::width},
    {nullptr, "Height", &M::height},
    {nullptr, "LabelLength", &M::labelLength},
    {kFont, "Name", &M::fontName},
    {kFont, "ColorNormal", &M::colorNormal},
    {kFont, "ColorHighlit", &M::colorHighlit},
    {kTexture, "TextureName", &M::textureName},
    {kTexture, "Normal", &M::normal},
    {kTexture, "Highlit", &M::highlit},
    {kCheckTexture, "CheckTextureName", &M::checkTextureName},
    {kCheckTexture, "CheckTextureCoords", &M::checkTextureCoords},
    {kCheckTexture, "CheckTextureSize", &M::checkTextureSize},
    {kCheckTexture, "CheckOffset", &M::checkOffset},
};

using EM = ExpandableMenuTemplate;
// The menu and the open and close buttons each have an offset row; the title button has none.
const TemplateField<EM> kExpandableMenu[] = {
    {nullptr, "TitleButtonTemplate", &EM::titleButtonTemplate},
    {nullptr, "TitleName", &EM::titleName},
    {nullptr, "OpenButtonTemplate", &EM::openButtonTemplate},
    {nullptr, "CloseButtonTemplate", &EM::closeButtonTemplate},
    {nullptr, "MenuTemplate", &EM::menuTemplate},
    {nullptr, "MenuOffset", &EM::menuOffset},
    {nullptr, "OpenButtonOffset", &EM::openButtonOffset},
    {nullptr, "CloseButtonOffset", &EM::closeButtonOffset},
};

using CO = ComboBoxTemplate;
// Two buttons are named but there is one ButtonOffset row, whose name says neither Down nor Label.
const TemplateField<CO> kComboBox[] = {
    {nullptr, "DownButtonTemplate", &CO::downButtonTemplate},
    {nullptr, "LabelButtonTemplate", &CO::labelButtonTemplate},
    {nullptr, "MenuTemplate", &CO::menuTemplate},
    {nullptr, "MenuOffset", &CO::menuOffset},
    {nullptr, "ButtonOffset", &CO::buttonOffset},
};

using LB = ListBoxTemplate;
// The font group is TextFont here, not Font, and its Name goes to textFont. The inactive colour is
// called ColorGreyed, where buttons say ColorDisabled. Text offsets are split into four sides,
// while the scrollbar has no left offset and the header no bottom one. The six Header rows at the
// end belong to the list box record itself; the header's own look has a separate table.
const TemplateField<LB> kListBox[] = {
    {kTextFont, "Name", &LB::textFont},
    {kTextFont, "ColorNormal", &LB::colorNormal},
    {kTextFont, "ColorHighlit", &LB::colorHighlit},
    {kTextFont, "ColorGreyed", &LB::colorGreyed},
    {kTextFont, "TextLeftOffset", &LB::textLeftOffset},
    {kTextFont, "TextTopOffset", &LB::textTopOffset},
    {kTextFont, "TextRightOffset", &LB::textRightOffset},
    {kTextFont, "TextBottomOffset", &LB::textBottomOffset},
    {kTextFont, "LineOffset", &LB::lineOffset},
    {nullptr, "IconSize", &LB::iconSize},
    {nullptr, "LinePadding", &LB::linePadding},
    {nullptr, "CellPadding", &LB::cellPadding},
    {nullptr, "LabelLength", &LB::labelLength},
    {nullptr, "ScrollbarTemplate", &LB::scrollbarTemplate},
    {nullptr, "ScrollbarTopOffset", &LB::scrollbarTopOffset},
    {nullptr, "ScrollbarBottomOffset", &LB::scrollbarBottomOffset},
    {nullptr, "ScrollbarRightOffset", &LB::scrollbarRightOffset},
    {nullptr, "DrawScroll", &LB::drawScroll},
    {nullptr, "Sorting", &LB::sorting},
    {nullptr, "BackgroundTemplate", &LB::backgroundTemplate},
    {nullptr, "IconTemplate", &LB::iconTemplate},
    {nullptr, "SelectedRowName", &LB::selectedRowName},
    {nullptr, "SelectedRowOffset", &LB::selectedRowOffset},
    {nullptr, "AlternateRowName", &LB::alternateRowName},
    {nullptr, "AlternateRowOffset", &LB::alternateRowOffset},
    {nullptr, "DisplayAlternateRow", &LB::displayAlternateRow},
    {nullptr, "HeaderHorizResizeTemplate", &LB::headerHorizResizeTemplate},
    {nullptr, "HeaderLeftOffset", &LB::headerLeftOffset},
    {nullptr, "HeaderRightOffset", &LB::headerRightOffset},
    {nullptr, "HeaderTopOffset", &LB::headerTopOffset},
    {nullptr, "HeaderHeight", &LB::headerHeight},
    {nullptr, "HeaderBackgroundTemplate", &LB::headerBackgroundTemplate},
};

using LBH = ListBoxHeaderTemplate;
// Name occurs twice, once under TextFont for the font and once under Texture for the image. The
// field name alone is therefore no unique key: a lookup must compare the group too, or one of the
// two members would get the other's value.
const TemplateField<LBH> kListBoxHeader[] = {
    {kTextFont, "Name", &LBH::textFont},
    {kTextFont, "ColorNormal", &LBH::colorNormal},
    {kTextFont, "ColorPressed", &LBH::colorPressed},
    {kTextFont, "ColorHighlit", &LBH::colorHighlit},
    {kTextFont, "ColorGreyed", &LBH::colorGreyed},
    {kTexture, "Name", &LBH::textureName},
    {kTexture, "Size", &LBH::size},
    {kTexture, "Normal", &LBH::normal},
    {kTexture, "Pressed", &LBH::pressed},
    {kTexture, "Highlit", &LBH::highlit},
};

using TA = TextAreaTemplate;
// Colours are given for the normal and the active state, with no highlit or disabled rows. Apart
// from the font and its colours, the rows have no group.
const TemplateField<TA> kTextArea[] = {
    {kFont, "Name", &TA::fontName},
    {kFont, "ColorNormal", &TA::colorNormal},
    {kFont, "ColorActive", &TA::colorActive},
    {nullptr, "ScrollbarTemplate", &TA::scrollbarTemplate},
    {nullptr, "BackgroundTemplate", &TA::backgroundTemplate},
    {nullptr, "LinePadding", &TA::linePadding},
    {nullptr, "TextOffset", &TA::textOffset},
    {nullptr, "ScrollbarOffset", &TA::scrollbarOffset},
    {nullptr, "ScrollbarSizeOffset", &TA::scrollbarSizeOffset},
};

using EB = EditBoxTemplate;
// The text area's rows without ColorActive. A change to the shared rows has to be made in both
// tables.
const TemplateField<EB> kEditBox[] = {
    {kFont, "Name", &EB::fontName},
    {kFont, "ColorNormal", &EB::colorNormal},
    {nullptr, "ScrollbarTemplate", &EB::scrollbarTemplate},
    {nullptr, "BackgroundTemplate", &EB::backgroundTemplate},
    {nullptr, "LinePadding", &EB::linePadding},
    {nullptr, "TextOffset", &EB::textOffset},
    {nullptr, "ScrollbarOffset", &EB::scrollbarOffset},
    {nullptr, "ScrollbarSizeOffset", &EB::scrollbarSizeOffset},
};

using CC = ChatControlTemplate;
// The font is the ungrouped FontName here, not Name under Font as in the text area and edit box.
const TemplateField<CC> kChatControl[] = {
    {nullptr, "FontName", &CC::fontName},
    {nullptr, "BackgroundTemplate", &CC::backgroundTemplate},
    {nullptr, "ScrollbarTemplate", &CC::scrollbarTemplate},
};

using SB = StatusBarTemplate;
// Height is the sole size row; the two layers are named through fields ending in HResizeTemplate.
const TemplateField<SB> kStatusBar[] = {
    {nullptr, "BackgroundHResizeTemplate", &SB::backgroundHResizeTemplate},
    {nullptr, "ForegroundHResizeTemplate", &SB::foregroundHResizeTemplate},
    {nullptr, "Height", &SB::height},
    {nullptr, "ForegroundOffset", &SB::foregroundOffset},
};

using VSBT = VerticalStatusBarTemplate;
// The upright counterpart has Width in place of Height, and its layers are named by fields ending
// in Image instead of HResizeTemplate.
const TemplateField<VSBT> kVerticalStatusBar[] = {
    {nullptr, "BackgroundImage", &VSBT::backgroundImage},
    {nullptr, "ForegroundImage", &VSBT::foregroundImage},
    {nullptr, "Width", &VSBT::width},
    {nullptr, "ForegroundOffset", &VSBT::foregroundOffset},
};

using SI = StatusIconTemplate;
// Width and Height are separate fields here, where the button and image area have a single Size.
const TemplateField<SI> kStatusIcon[] = {
    {nullptr, "TextureName", &SI::textureName},
    {nullptr, "Width", &SI::width},
    {nullptr, "Height", &SI::height},
    {nullptr, "MaxLevels", &SI::maxLevels},
    {nullptr, "TextureStart", &SI::textureStart},
    {nullptr, "Horizontal", &SI::horizontal},
};

using IC = IconTemplate;
// Size and IconSize are two distinct fields. The font has one colour and no states, and neither
// font row uses the Font group.
const TemplateField<IC> kIcon[] = {
    {nullptr, "Size", &IC::size},
    {nullptr, "IconSize", &IC::iconSize},
    {nullptr, "FontName", &IC::fontName},
    {nullptr, "FontColor", &IC::fontColor},
};

using IS = IconSetTemplate;
// The icons' own look stays in the icon record, which this one refers to by IconTemplate; just the
// spacing is kept here.
const TemplateField<IS> kIconSet[] = {
    {nullptr, "IconTemplate", &IS::iconTemplate},
    {nullptr, "CellPadding", &IS::cellPadding},
    {nullptr, "LinePadding", &IS::linePadding},
};

using CP = CompassControlTemplate;
// Texture is a field name here, not the group of the same spelling, so the group is null. The
// single row is still an array, which lets the macro below treat it like the other tables.
const TemplateField<CP> kCompass[] = {
    {nullptr, "Texture", &CP::texture},
};

using TR = TreeControlTemplate;
// OffsetX and OffsetY are two fields, while TextOffset is one. Font name and colour stand outside
// the groups, as in the icon table.
const TemplateField<TR> kTree[] = {
    {nullptr, "BackgroundTemplate", &TR::backgroundTemplate},
    {nullptr, "CheckBoxTemplate", &TR::checkBoxTemplate},
    {nullptr, "IconTemplate", &TR::iconTemplate},
    {nullptr, "ScrollbarTemplate", &TR::scrollbarTemplate},
    {nullptr, "FontName", &TR::fontName},
    {nullptr, "FontColor", &TR::fontColor},
    {nullptr, "LinePadding", &TR::linePadding},
    {nullptr, "OffsetX", &TR::offsetX},
    {nullptr, "OffsetY", &TR::offsetY},
    {nullptr, "TextOffset", &TR::textOffset},
};

using HS = HorizontalSliderTemplate;
// Two parts are given by template fields; Height is the sole size row.
const TemplateField<HS> kHorizontalSlider[] = {
    {nullptr, "BackgroundHResizeTemplate", &HS::backgroundHResizeTemplate},
    {nullptr, "ImageAreaTemplate", &HS::imageAreaTemplate},
    {nullptr, "Height", &HS::height},
};

using IP = ImagePickerTemplate;
// CellSize and BorderSize are fields apart from the control's own Width and Height.
const TemplateField<IP> kImagePicker[] = {
    {nullptr, "IndicatorTemplate", &IP::indicatorTemplate},
    {nullptr, "CellSize", &IP::cellSize},
    {nullptr, "BorderSize", &IP::borderSize},
    {nullptr, "Width", &IP::width},
    {nullptr, "Height", &IP::height},
};

using TB = TabsTemplate;
// As with the tree, the two directions of the offset are separate fields. The control area and the
// tab button are given by template fields.
const TemplateField<TB> kTabs[] = {
    {nullptr, "ControlAreaFullResizeImageTemplate", &TB::controlAreaFullResizeImageTemplate},
    {nullptr, "TabButtonTemplate", &TB::tabButtonTemplate},
    {nullptr, "TabXOffset", &TB::tabXOffset},
    {nullptr, "TabYOffset", &TB::tabYOffset},
};

}  // namespace

// Defines the specialization that returns a record's table. The array converts to a span with its
// length deduced, so adding or removing a row needs no count to be updated.
#define TEMPLATE_FIELDS(Record, Table)                                  \
    template <>                                                         \
    std::span<const TemplateField<Record>> TemplateFieldsOf<Record>()   \
    {                                                                   \
        return Table;                                                   \
    }
// These stand outside the unnamed namespace because they specialize a template declared outside
// it, while the tables themselves stay private to this source. Pairing a record with another
// record's table does not compile, since the element types differ.
TEMPLATE_FIELDS(ButtonTemplate, kButton)
TEMPLATE_FIELDS(CheckBoxTemplate, kCheckBox)
TEMPLATE_FIELDS(HorizontalResizeButtonTemplate, kHorizontalResizeButton)
TEMPLATE_FIELDS(VerticalResizeImageTemplate, kVerticalResizeImage)
TEMPLATE_FIELDS(HorizontalResizeImageTemplate, kHorizontalResizeImage)
TEMPLATE_FIELDS(FullResizeImageTemplate, kFullResizeImage)
TEMPLATE_FIELDS(ImageAreaTemplate, kImageArea)
TEMPLATE_FIELDS(VerticalScrollbarTemplate, kVerticalScrollbar)
TEMPLATE_FIELDS(MenuTemplate, kMenu)
TEMPLATE_FIELDS(ExpandableMenuTemplate, kExpandableMenu)
TEMPLATE_FIELDS(ComboBoxTemplate, kComboBox)
TEMPLATE_FIELDS(ListBoxTemplate, kListBox)
TEMPLATE_FIELDS(ListBoxHeaderTemplate, kListBoxHeader)
TEMPLATE_FIELDS(TextAreaTemplate, kTextArea)
TEMPLATE_FIELDS(EditBoxTemplate, kEditBox)
TEMPLATE_FIELDS(ChatControlTemplate, kChatControl)
TEMPLATE_FIELDS(StatusBarTemplate, kStatusBar)
TEMPLATE_FIELDS(VerticalStatusBarTemplate, kVerticalStatusBar)
TEMPLATE_FIELDS(StatusIconTemplate, kStatusIcon)
TEMPLATE_FIELDS(IconTemplate, kIcon)
TEMPLATE_FIELDS(IconSetTemplate, kIconSet)
TEMPLATE_FIELDS(CompassControlTemplate, kCompass)
TEMPLATE_FIELDS(TreeControlTemplate, kTree)
TEMPLATE_FIELDS(HorizontalSliderTemplate, kHorizontalSlider)
TEMPLATE_FIELDS(ImagePickerTemplate, kImagePicker)
TEMPLATE_FIELDS(TabsTemplate, kTabs)
#undef TEMPLATE_FIELDS
