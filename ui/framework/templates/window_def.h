#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/core/ui_geometry.h"
#include "ui/framework/templates/template_records.h"

// Factory kinds of the control definitions of a window template.
enum ControlDefKind : int {
    CONTROL_DEF_BUTTON = 1,
    CONTROL_DEF_INVISIBLE_BUTTON = 2,
    CONTROL_DEF_EXPANDABLE_MENU = 3,
    CONTROL_DEF_COMBO_BOX = 4,
    CONTROL_DEF_LIST_BOX = 5,
    CONTROL_DEF_STATIC_FILE_IMAGE = 6,
    CONTROL_DEF_FULL_RESIZE_IMAGE = 7,
    CONTROL_DEF_HORIZONTAL_RESIZE_IMAGE = 8,
    CONTROL_DEF_VERTICAL_RESIZE_IMAGE = 9,
    CONTROL_DEF_STATUS_BAR = 10,
    CONTROL_DEF_TEXT_AREA = 11,
    CONTROL_DEF_LABEL = 12,
    CONTROL_DEF_IMAGE_AREA = 13,
    CONTROL_DEF_STATUS_ICON = 15,
    CONTROL_DEF_ICON = 16,
    CONTROL_DEF_CHAT_CONTROL = 17,
    CONTROL_DEF_CHECK_BOX = 18,
    CONTROL_DEF_VERTICAL_STATUS_BAR = 19,
    CONTROL_DEF_COMPASS = 20,
    CONTROL_DEF_SCALAR_LABEL = 21,
    CONTROL_DEF_TREE_CONTROL = 22,
    CONTROL_DEF_ICON_SET = 23,
    CONTROL_DEF_DOCKABLE_ICON = 24,
    CONTROL_DEF_EDIT_BOX = 25,
    CONTROL_DEF_HORIZONTAL_SLIDER = 26,
    CONTROL_DEF_IMAGE_PICKER = 27,
    CONTROL_DEF_TABS = 28,
    CONTROL_DEF_DYNAMIC_IMAGE = 29,
    CONTROL_DEF_FRAME_ANIM = 30,
    CONTROL_DEF_STAGED_STATUS_BAR = 31,
    CONTROL_DEF_ICON_GROUP = 32,
    CONTROL_DEF_RENDER_AREA = 33,
    CONTROL_DEF_HORIZONTAL_RESIZE_BUTTON = 34,
};

// The tooltip a list box shows when its definition names none.
constexpr int kListBoxDefaultTooltip = 10081;

// One control of a window template. The record carries the fields of every
// kind; a kind reads only its own elements, the others keep their defaults.
struct ControlDef {
    explicit ControlDef(int iKind);

    int kind;
    int controlId = -1;
    UIPoint position;
    uint32_t alignment = 0;
    int tooltipId = 0;

    // "Templatename", "Canvasname" or "Icontemplatename".
    TemplateName templateName;
    TemplateName label;
    int clickEvent = -1;
    int shiftClickEvent = -1;
    int changeEvent = -1;
    int headerClickEvent = -1;
    // -1 when absent.
    int labelAlignment = -1;
    TemplateName adapter;
    TemplateName adapterName;
    TemplateName colorAdapter;
    TemplateName textAdapterName;
    TemplateName labelAdapterName;
    TemplateName stateAdapterName;
    TemplateName baseAdapterName;
    TemplateName bufferName;
    TemplateName fontName;
    TemplateName background;
    bool sorting = false;
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    int rowHeight = 0;
    bool showIndicator = false;
    bool showDefaultToolTips = false;
    bool hasHotspots = false;
    char hotspotDelineator = '[';
    int maxCharacters = 0;
    std::string data;
    TemplateColor color;
    bool endAligned = false;
    bool textCentered = false;
    bool dontDrawWhenZero = false;
    int iconId = 0;
    int hideLabel = 1;
    // "HideLabel" was given: an icon hides its label only then (unless 0).
    bool hideLabelGiven = false;
    int linePadding = 0;
    UIPoint textOffset;
    int labelWidth = 0;
    int column1Width = 0, column2Width = 0, column1Offset = 0, column2Offset = 0;
    int numTicks = 0;
    // Zero-based tab index to its name, and to the controls it shows.
    std::map<int, std::string> tabNames;
    std::multimap<int, int> tabControls;
    std::string textureName;
    UIPoint textureCoords;
    UIPoint dimensions;
    int maxFrames = 0;
    UIPoint frameDimensions;
    int maxStates = 0;
    bool zeroFrameFirst = false;
    UIPoint stateDimensions;
    std::vector<UIPoint> iconSlots;
    bool useRenderToTexture = false;
    bool updateManually = false;
    TemplateColor backgroundColor;
    UIPoint textureResolution{256, 256};
};

// A window template: the window's properties and its controls in document
// order.
struct WindowDef {
    void AddControlDef(std::unique_ptr<ControlDef> spDef) { controls.push_back(std::move(spDef)); }

    std::vector<std::unique_ptr<ControlDef>> controls;
    TemplateName name;
    int titleWidth = 0;
    int titleHeight = 0;
    int width = 0;
    int height = 0;
    int resizeableWidth = 0;
    int resizeableHeight = 0;
    int resizeableTwoWayWidth = 0;
    int resizeableTwoWayHeight = 0;
    bool closeButton = false;
    bool moveButton = false;
    bool bottomLeftResizeButton = false;
    bool bottomRightResizeButton = false;
    bool topRightResizeButton = false;
    int resizeButtonOffsetX = 0;
    int resizeButtonOffsetY = 0;
    int windowId = -1;
    int minHeight = 0;
    int minWidth = 0;
    UIPoint closeButtonOffset;
};
