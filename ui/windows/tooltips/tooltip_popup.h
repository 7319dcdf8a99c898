#pragma once

#include <memory>

#include <vector>

#include "platform/window/window_types.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/windows/tooltips/tooltip_text.h"

class UIFont;
class UIOverlay;
class UITemplateStore;
class UIWindowBase;

// The one tooltip popup of the in-game interface: a translucent background
// with a wrapped, colour-marked text, shown beside the pointer while it
// rests on a control or a registered screen region that carries a tooltip
// id. Hooks build the text when a hover starts, stays and ends. Main thread
// only.

using TooltipHook = void (*)(int id, void* context);

inline constexpr const char* kTooltipFontFile = "./ui/fonts/Arial09.tga";

// Builds the popup with the font file and the store's "tool_tip_background"
// template; mainWindow is the window whose client area the pointer is
// placed in. False when a part could not be made (the popup is then absent
// and update, draw, set text and fixed position do nothing).
bool Tooltip_Create(const char* fontFile, UITemplateStore& store, HWND mainWindow);
// The same with a font already made.
bool Tooltip_CreateWithFont(std::unique_ptr<UIFont> font, UITemplateStore& store, HWND mainWindow);
void Tooltip_Destroy();
bool Tooltip_Exists();

void Tooltip_Update(int elapsedMs);
void Tooltip_Draw(UIOverlay* overlay);

// Reports that id is under the pointer (context: the reporting control, or
// none for a region); true when the hovered id or context changed.
bool Tooltip_SetActive(int id, void* context);
// What a control's or a region's report does: Tooltip_SetActive and then
// the active flag.
void Tooltip_ReportHover(int id, void* context);
// Tests the registered regions at a client point.
void Tooltip_HitTest(int x, int y);

void Tooltip_AddRegion(int id, int top, int left, int bottom, int right);
void Tooltip_SetRegionEnabled(int id, bool enabled);
void Tooltip_SetRegionOwner(int id, UIWindowBase* window);

void Tooltip_SetText(const char* text);
void Tooltip_SetSymbol(const char* name, const char* value);
void Tooltip_ClearSymbols();
const char16_t* Tooltip_BuildText(const TooltipText& text);

int Tooltip_GetWidth();
int Tooltip_GetHeight();
void Tooltip_SetFixedPosition(int x, int y);
void Tooltip_SetPointerOffset(int x, int y);
void Tooltip_SetHooks(TooltipHook enter, TooltipHook hover, TooltipHook leave);

// The hover as it stands, and the popup's text and place, for the
// interface's own checks.
struct TooltipHover {
    int id = -1;
    void* context = nullptr;
    bool active = false;
    int frame = 0;
    int lastSeen = -1;
    int lastBuilt = -1;
};
TooltipHover Tooltip_GetHover();
std::u16string_view Tooltip_ShownText();
const std::vector<UIFloatRect>& Tooltip_GlyphRects();
int Tooltip_GetX();
int Tooltip_GetY();
