/*
 * Runs the single tooltip popup: hover state, text layout, position and drawing, all kept in
 * g_kTooltip. A hover report calls the leave and enter hooks when the id or context changes;
 * Tooltip_Update then runs the hover hook, moves the popup and lays out stale text, and
 * Tooltip_Draw draws it and advances the frame counter. Reports must be repeated, since a hover
 * not seen in the current or previous frame is dropped. Create must come first, as text and
 * position calls do nothing without a popup.
 */
#include "ui/windows/tooltips/tooltip_popup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/play/input/mouse_input.h"
#include "platform/window/window.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/font.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/tooltips/tooltip_regions.h"

namespace {

constexpr int kNoId = -1;
// Value of lastBuilt after Tooltip_SetText, whose layout is already done.
constexpr int kTextWasSet = -2;
constexpr int kFrameWrap = 10000;
constexpr int kBlockWidth = 250;
constexpr int kBlockHeight = 125;
constexpr int kBlockCapacity = 256;
constexpr int kBackgroundId = 1000;
constexpr int kBackgroundWidth = 20;
constexpr int kBackgroundHeight = 100;
constexpr float kBackgroundAlpha = 0.75f;
constexpr int kSpaceHeight = 5;
constexpr const char* kBackgroundTemplate = "tool_tip_background";
const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct Margins {
    int left = 5, top = 5, right = 5, bottom = 5;
};

// The block holds a plain pointer to the font, so the font is declared first and is destroyed last
// of the two.
struct TooltipModule {
    std::unique_ptr<UIFont> font;
    std::unique_ptr<ColorTextBlock> block;
    std::unique_ptr<FullResizeImage> background;
    HWND mainWindow = nullptr;
    int offsetX = 10, offsetY = 15;
    Margins margin;
    int fixedX = -1, fixedY = -1;
    int x = 0, y = 0;
    TooltipHover hover;
    TooltipText current;
    TooltipSymbols symbols;
    TooltipRegions regions;
    TooltipHook enterHook = nullptr, hoverHook = nullptr, leaveHook = nullptr;
};

TooltipModule g_kTooltip;

bool PopupExists() { return g_kTooltip.background && g_kTooltip.block; }

// Forgets the hover without calling the leave hook; the frame counter runs on.
void ResetHover()
{
    TooltipHover& kHover = g_kTooltip.hover;
    kHover.id = kNoId;
    kHover.context = nullptr;
    kHover.active = false;
    kHover.lastSeen = -1;
    kHover.lastBuilt = -1;
}

std::string LowerCase(const char* text)
{
    std::string kName(text ? text : "");
    for (char& ch : kName)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return kName;
}

// Lays the current text out in the block and sizes the background to it.
void ShowCurrentText()
{
    TooltipModule& t = g_kTooltip;
    t.block->Clear();
    if (const char16_t* pwText = BuildTooltipText(t.current, t.symbols))
        t.block->SetText(pwText, kWhite);
    t.background->SetSize(UISize{t.block->GetLaidOutWidth() + t.margin.left + t.margin.right,
                                 t.block->GetLaidOutHeight() + t.margin.top + t.margin.bottom});
}

void PlaceAt(int x, int y)
{
    TooltipModule& t = g_kTooltip;
    t.x = x;
    t.y = y;
    // The block's glyphs follow its screen origin, also those already laid
    // out.
    t.block->SetScreenOrigin(UIPoint{x + t.margin.left, y + t.margin.top});
    t.background->SetPosition(UIPoint{x, y});
}

void FollowPointer()
{
    TooltipModule& t = g_kTooltip;
    // The pointer is converted from screen to client and then to interface coordinates.
    POINT kPoint{MouseInput::x + t.offsetX, MouseInput::y + t.offsetY};
    if (t.mainWindow)
        ScreenToClient(t.mainWindow, &kPoint);
    UIPoint kAt{static_cast<int>(kPoint.x), static_cast<int>(kPoint.y)};
    if (const InterfaceManager* pkManager = InterfaceManager::Current())
        kAt = pkManager->ScreenPointOfClient(kAt.x, kAt.y);
    PlaceAt(kAt.x, kAt.y);
}

}  // namespace

bool Tooltip_Create(const char* fontFile, UITemplateStore& store, HWND mainWindow)
{
    auto spFont = std::make_unique<Font>();
    if (spFont->Load(fontFile))
        spFont->SetSpaceMetrics(spFont->GetCharWidth(u'e') / 2, kSpaceHeight);
    return Tooltip_CreateWithFont(std::move(spFont), store, mainWindow);
}

// Also puts the hooks, pointer offset, margins and pinned position back to their defaults, so
// callers must set theirs afterwards. Regions and symbols are kept. It fails when the background
// template yields no widget.
bool Tooltip_CreateWithFont(std::unique_ptr<UIFont> font, UITemplateStore& store, HWND mainWindow)
{
    TooltipModule& t = g_kTooltip;
    ResetHover();
    t.hover.frame = 0;
    t.font = std::move(font);
    t.block = std::make_unique<ColorTextBlock>(0, kBlockWidth, kBlockHeight, t.font.get(), kBlockCapacity, false, 0);
    t.block->SetScreenOrigin(UIPoint{0, 0});
    t.block->SetMarkup(true);
    t.background = TemplateWidgetFactory(store).CreateFullResizeImage(kBackgroundTemplate, kBackgroundId, UIPoint{0, 0},
                                                                      kBackgroundHeight, kBackgroundWidth, 0);
    if (t.background)
        t.background->SetAlpha(kBackgroundAlpha);
    t.mainWindow = mainWindow;
    t.fixedX = t.fixedY = -1;
    t.enterHook = t.hoverHook = t.leaveHook = nullptr;
    t.offsetX = 10;
    t.offsetY = 15;
    t.margin = Margins{};
    return PopupExists();
}

void Tooltip_Destroy()
{
    TooltipModule& t = g_kTooltip;
    t.regions.Clear();
    // The block goes before the font it points to.
    t.block.reset();
    t.font.reset();
    t.background.reset();
}

bool Tooltip_Exists() { return PopupExists(); }

// Answers true only when a new tooltip starts. The same id with the same context just renews
// lastSeen; a changed context alone counts as new.
bool Tooltip_SetActive(int id, void* context)
{
    TooltipModule& t = g_kTooltip;
    if (id < 0)
        return false;
    if (id == t.hover.id && context == t.hover.context) {
        t.hover.lastSeen = t.hover.frame;
        return false;
    }
    if (t.leaveHook && t.hover.id != kNoId)
        t.leaveHook(t.hover.id, t.hover.context);
    if (t.enterHook)
        t.enterHook(id, context);
    t.hover.id = id;
    t.hover.context = context;
    Tooltip_Update(0);
    t.hover.lastSeen = t.hover.frame;
    return true;
}

void Tooltip_ReportHover(int id, void* context)
{
    Tooltip_SetActive(id, context);
    // Set last, so on a first hover the update inside Tooltip_SetActive does nothing; later
    // updates show the popup.
    g_kTooltip.hover.active = true;
}

void Tooltip_HitTest(int x, int y)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    if (!pkHost)
        return;
    const int iId = g_kTooltip.regions.Find(x, y, [&] { return pkHost->FindWindowAt(x, y); });
    if (iId >= 0)
        Tooltip_ReportHover(iId, nullptr);
}

void Tooltip_Update(int)
{
    TooltipModule& t = g_kTooltip;
    if (!PopupExists() || !t.hover.active)
        return;
    // The counter moves on in Tooltip_Draw, so a report from frame 41 still holds in 42 and lapses
    // in 43.
    if (t.hover.lastSeen != t.hover.frame && t.hover.lastSeen != t.hover.frame - 1) {
        ResetHover();
        return;
    }
    // Runs before the layout below, so a symbol it changes shows in the same update.
    if (t.hover.id != kNoId && t.hoverHook)
        t.hoverHook(t.hover.id, t.hover.context);
    if (t.fixedX == -1 && t.fixedY == -1)
        FollowPointer();
    if (t.hover.lastBuilt != t.hover.id) {
        // Tooltip_SetText has already laid this text out; only the id is noted.
        if (t.hover.lastBuilt != kTextWasSet)
            ShowCurrentText();
        t.hover.lastBuilt = t.hover.id;
    }
}

void Tooltip_Draw(UIOverlay* overlay)
{
    TooltipModule& t = g_kTooltip;
    // An empty text has no glyphs, which hides the background too.
    if (PopupExists() && t.hover.active && t.block->GetGlyphCount() > 0) {
        t.background->Draw(overlay);
        t.block->Draw(overlay);
    }
    // Advances even when nothing is drawn, because it is the clock that lastSeen is measured
    // against.
    t.hover.frame = (t.hover.frame + 1) % kFrameWrap;
}

void Tooltip_AddRegion(int id, int top, int left, int bottom, int right)
{
    g_kTooltip.regions.Add(id, UIRect{top, left, bottom, right});
}

void Tooltip_SetRegionEnabled(int id, bool enabled) { g_kTooltip.regions.SetEnabled(id, enabled); }

void Tooltip_SetRegionOwner(int id, UIWindowBase* window) { g_kTooltip.regions.SetOwner(id, window); }

// Lays the text out at once, so Tooltip_GetWidth and Tooltip_GetHeight fit it as soon as this
// returns.
void Tooltip_SetText(const char* text)
{
    TooltipModule& t = g_kTooltip;
    if (!PopupExists())
        return;
    TooltipText kText{TooltipString(text ? text : ""), {}};
    Tooltip_ParseSymbols(kText);
    t.current = std::move(kText);
    ShowCurrentText();
    t.hover.lastBuilt = kTextWasSet;
}

void Tooltip_SetSymbol(const char* name, const char* value)
{
    // Lower-cased names make "Time" and "TIME" one symbol.
    g_kTooltip.symbols[LowerCase(name)] = TooltipString(value ? value : "");
    // Forces a new layout on the next update.
    g_kTooltip.hover.lastBuilt = -1;
}

// The text on show keeps its values until the next layout.
void Tooltip_ClearSymbols() { g_kTooltip.symbols.clear(); }

const char16_t* Tooltip_BuildText(const TooltipText& text) { return BuildTooltipText(text, g_kTooltip.symbols); }

int Tooltip_GetWidth()
{
    const TooltipModule& t = g_kTooltip;
    // Text 120 wide gives 130 with the default margins.
    return t.block ? t.block->GetLaidOutWidth() + t.margin.left + t.margin.right : 0;
}

int Tooltip_GetHeight()
{
    const TooltipModule& t = g_kTooltip;
    return t.block ? t.block->GetLaidOutHeight() + t.margin.top + t.margin.bottom : 0;
}

void Tooltip_SetFixedPosition(int x, int y)
{
    TooltipModule& t = g_kTooltip;
    if (!PopupExists())
        return;
    t.fixedX = x;
    t.fixedY = y;
    // A -1 in either leaves the popup in place for now; with both at -1, Tooltip_Update follows
    // the pointer.
    if (x != -1 && y != -1)
        PlaceAt(x, y);
}

void Tooltip_SetPointerOffset(int x, int y)
{
    g_kTooltip.offsetX = x;
    g_kTooltip.offsetY = y;
}

void Tooltip_SetHooks(TooltipHook enter, TooltipHook hover, TooltipHook leave)
{
    g_kTooltip.enterHook = enter;
    g_kTooltip.hoverHook = hover;
    g_kTooltip.leaveHook = leave;
}

TooltipHover Tooltip_GetHover() { return g_kTooltip.hover; }

std::u16string_view Tooltip_ShownText()
{
    return g_kTooltip.block ? g_kTooltip.block->GetText() : std::u16string_view();
}

const std::vector<UIFloatRect>& Tooltip_GlyphRects()
{
    // Gives the returned reference something lasting to refer to when there is no block.
    static const std::vector<UIFloatRect> kNone;
    return g_kTooltip.block ? g_kTooltip.block->GetScreenRects() : kNone;
}

int Tooltip_GetX() { return g_kTooltip.x; }

int Tooltip_GetY() { return g_kTooltip.y; }
