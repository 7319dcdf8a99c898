/*
 * Plain data records that the template reader fills from XML and hands to the template store.
 * Members are reached through the pointers in the TemplateField tables, so a member read that way
 * has to be an int, bool, UIPoint, TemplateColor, TemplateName or uint32_t; the header columns of
 * a list box are a map and are filled by code of their own. Records refer to fonts, textures and
 * other templates by name, and filling a record copies the name without looking it up.
 */
#pragma once

#include <cstdint>
#include <map>

#include "ui/framework/core/ui_geometry.h"

// A template, font or texture name: at most 31 characters and a zero.
struct TemplateName {
    // Zeroed from the start, so c_str() gives a valid empty string before a name is set.
    char text[32] = {};

    bool IsEmpty() const { return text[0] == '\0'; }
    const char* c_str() const { return text; }
};

// Copies at most 31 characters of the text into the field.
void CopyName32(TemplateName& kDestination, const char* pcText);

// A colour of a template file: components 0 to 255 scaled by 1/255, not
// clamped; a missing component is 0.
struct TemplateColor {
    // The default is zero in alpha too, so a colour that is never set is not opaque black.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// The records of the control templates of the template files, one per
// element of the same name. Absent children leave zero, false or an empty
// name. Points give sizes (x width, y height), offsets and positions in a
// texture in pixels.

struct ButtonTemplate {
    // The size is given once and applies to each state; the states differ only in their position
    // in the one texture.
    UIPoint size;
    TemplateName fontName;
    TemplateColor colorNormal, colorPressed, colorHighlit, colorDisabled;
    TemplateName textureName;
    UIPoint normal, pressed, normalHighlit, pressedHighlit, disabled;
};

struct CheckBoxTemplate {
    UIPoint size;
    TemplateName fontName;
    TemplateColor colorNormal, colorPressed, colorHighlit, colorDisabled;
    UIPoint textOffset;
    // The only uint32_t among these records, and so the one that SetField reads through Alignment.
    uint32_t textAlignment = 0;
    bool changeFontColor = false;
    TemplateName textureName;
    UIPoint normal, pressed, normalHighlit, pressedHighlit, disabled;
};

struct HorizontalResizeButtonTemplate {
    int height = 0;
    TemplateName fontName;
    TemplateColor colorNormal, colorPressed, colorHighlit, colorDisabled;
    // Here each state is a name, not a position in a shared texture as in ButtonTemplate.
    TemplateName normal, pressed, normalHighlit, pressedHighlit, disabled;
};

struct VerticalResizeImageTemplate {
    // The three pieces share one width and differ in height: the repeat piece measures width by
    // repeatHeight.
    int width = 0, topHeight = 0, repeatHeight = 0, bottomHeight = 0;
    TemplateName textureName;
    UIPoint top, repeat, bottom;
};

struct HorizontalResizeImageTemplate {
    // The same layout turned sideways: one shared height and a width for each piece.
    int height = 0, leftWidth = 0, repeatWidth = 0, rightWidth = 0;
    TemplateName textureName;
    UIPoint left, repeat, right;
};

struct FullResizeImageTemplate {
    // Three heights and three widths describe all nine pieces: topMiddle is middleWidth by
    // topHeight, and bottomRight is rightWidth by bottomHeight.
    int topHeight = 0, middleHeight = 0, bottomHeight = 0, leftWidth = 0, middleWidth = 0, rightWidth = 0;
    TemplateName textureName;
    UIPoint topLeft, topMiddle, topRight, middleLeft, middleMiddle, middleRight, bottomLeft, bottomMiddle, bottomRight;
};

struct ImageAreaTemplate {
    TemplateName textureName;
    UIPoint size;
    UIPoint topLeft;
};

struct VerticalScrollbarTemplate {
    // The parts are templates of their own, referred to by name; this record adds only the size
    // and the offsets.
    TemplateName thumbVResizeTemplate, upButtonTemplate, downButtonTemplate, gutterVResizeTemplate;
    int width = 0, height = 0;
    UIPoint upButtonOffset, downButtonOffset, thumbOffset, activeZoneOffset;
};

struct MenuTemplate {
    int width = 0, height = 0, labelLength = 0;
    TemplateName fontName;
    TemplateColor colorNormal, colorHighlit;
    TemplateName textureName;
    UIPoint normal, highlit;
    TemplateName checkTextureName;
    // The check mark has its own texture, position and size, apart from the normal and highlit
    // images.
    UIPoint checkTextureCoords, checkTextureSize, checkOffset;
};

struct ExpandableMenuTemplate {
    TemplateName titleButtonTemplate, titleName, openButtonTemplate, closeButtonTemplate, menuTemplate;
    UIPoint menuOffset, openButtonOffset, closeButtonOffset;
};

struct ComboBoxTemplate {
    TemplateName downButtonTemplate, labelButtonTemplate, menuTemplate;
    UIPoint menuOffset, buttonOffset;
};

struct ListBoxTemplate {
    // Highest column number accepted in a file, counted from 1; the map keys therefore run from 0
    // to 19.
    static constexpr int kMaxHeaderColumns = 20;

    TemplateName textFont;
    TemplateColor colorNormal, colorHighlit, colorGreyed;
    int textLeftOffset = 0, textTopOffset = 0, textRightOffset = 0, textBottomOffset = 0, lineOffset = 0;
    UIPoint iconSize;
    int linePadding = 0, cellPadding = 0, labelLength = 0;
    TemplateName scrollbarTemplate;
    int scrollbarTopOffset = 0, scrollbarBottomOffset = 0, scrollbarRightOffset = 0;
    bool drawScroll = false, sorting = false;
    TemplateName backgroundTemplate, iconTemplate;
    TemplateName selectedRowName;
    int selectedRowOffset = 0;
    TemplateName alternateRowName;
    int alternateRowOffset = 0;
    bool displayAlternateRow = false;
    TemplateName headerHorizResizeTemplate;
    int headerLeftOffset = 0, headerRightOffset = 0, headerTopOffset = 0, headerHeight = 0;
    TemplateName headerBackgroundTemplate;
    // Zero-based column to list box header template name.
    std::map<int, TemplateName> headerColumns;
};

struct ListBoxHeaderTemplate {
    // Reached by name through ListBoxTemplate::headerColumns, which lets each column use a
    // different header.
    TemplateName textFont;
    TemplateColor colorNormal, colorPressed, colorHighlit, colorGreyed;
    TemplateName textureName;
    UIPoint size, normal, pressed, highlit;
};

struct TextAreaTemplate {
    TemplateName fontName;
    TemplateColor colorNormal, colorActive;
    TemplateName scrollbarTemplate, backgroundTemplate;
    int linePadding = 0;
    UIPoint textOffset, scrollbarOffset, scrollbarSizeOffset;
};

// Has the members of TextAreaTemplate except colorActive. It stays a separate type because the
// reader picks the field table, the warning text and the store entry by record type.
struct EditBoxTemplate {
    TemplateName fontName;
    TemplateColor colorNormal;
    TemplateName scrollbarTemplate, backgroundTemplate;
    int linePadding = 0;
    UIPoint textOffset, scrollbarOffset, scrollbarSizeOffset;
};

struct ChatControlTemplate {
    TemplateName fontName, backgroundTemplate, scrollbarTemplate;
};

struct StatusBarTemplate {
    TemplateName backgroundHResizeTemplate, foregroundHResizeTemplate;
    int height = 0;
    UIPoint foregroundOffset;
};

struct VerticalStatusBarTemplate {
    TemplateName backgroundImage, foregroundImage;
    int width = 0;
    UIPoint foregroundOffset;
};

struct StatusIconTemplate {
    TemplateName textureName;
    int width = 0, height = 0, maxLevels = 0;
    UIPoint textureStart;
    // False when the child is absent, so a horizontal icon has to ask for it.
    bool horizontal = false;
};

struct IconTemplate {
    UIPoint size;
    // A single number, unlike the size above, which has a width and a height.
    int iconSize = 0;
    TemplateName fontName;
    TemplateColor fontColor;
};

struct IconSetTemplate {
    // Names an IconTemplate entry; the set itself adds only the padding.
    TemplateName iconTemplate;
    int cellPadding = 0, linePadding = 0;
};

struct CompassControlTemplate {
    TemplateName texture;
};

struct TreeControlTemplate {
    TemplateName backgroundTemplate, checkBoxTemplate, iconTemplate, scrollbarTemplate, fontName;
    TemplateColor fontColor;
    // The offsets are separate ints here, and textOffset is one number, not a UIPoint as in the
    // text area, edit box and check box.
    int linePadding = 0, offsetX = 0, offsetY = 0, textOffset = 0;
};

struct HorizontalSliderTemplate {
    TemplateName backgroundHResizeTemplate, imageAreaTemplate;
    int height = 0;
};

struct ImagePickerTemplate {
    TemplateName indicatorTemplate;
    // All four are plain ints, so the width and height come from two separate children and not
    // from one point.
    int cellSize = 0, borderSize = 0, width = 0, height = 0;
};

struct TabsTemplate {
    TemplateName controlAreaFullResizeImageTemplate, tabButtonTemplate;
    int tabXOffset = 0, tabYOffset = 0;
};
