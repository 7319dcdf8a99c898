/*
 * Keeps windows as records in one table and mirrors top-level windows as SDL windows; a child
 * exists only as a record with a rectangle in its parent. Handles are table keys, so a stale
 * handle is found missing rather than followed. Calls from the program change the record and then
 * the SDL window, while the display's own changes come in through NoteFocus, NoteClientSize and
 * the two state setters, which change the table only. SendMessage calls the window procedure
 * directly, so a function that sends messages must expect its window to be gone afterwards.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/window/display_errors.h"
#include "platform/window/message_queue.h"
#include "platform/window/sdl_event_translator.h"
#include "platform/window/video_system.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"

namespace {

// One window's state. The display is null for a child and where SDL gave no window. Creation
// strips WS_VISIBLE from the style, because visible stands for it.
struct WindowRecord {
    std::string className;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    HWND parent = nullptr;
    RECT rect;  // top-level: on the screen; child: in the parent's client area
    bool visible = false;
    bool minimised = false;
    std::intptr_t userData = 0;
    SDL_Window* display = nullptr;
    bool destroying = false;  // a destroy message is being handled
};

// The map keeps records in place, so a WindowRecord pointer survives the creation of other
// windows, but not the destruction of its own. The foreground is a top-level window; the focus may
// be a child.
struct WindowTable {
    std::map<std::uintptr_t, WindowRecord> windows;
    std::uintptr_t nextId = 0x10010;
    HWND foreground = nullptr;
    HWND focus = nullptr;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

WindowRecord* Find(HWND hwnd) {
    auto& windows = Table().windows;
    auto it = windows.find(Key(hwnd));
    return it == windows.end() ? nullptr : &it->second;
}

HWND TopLevel(HWND hwnd) {
    for (WindowRecord* record = Find(hwnd); record != nullptr && record->parent != nullptr;
         record = Find(record->parent))
        hwnd = record->parent;
    return hwnd;
}

// The window on the display to act on, or null when it has none or its
// display failed: on a lost display the video driver's calls may wait for
// ever for the server's answer (hiding or destroying a window waits for its
// unmap), so such a window is left as it is until the process ends.
SDL_Window* LiveDisplayWindow(const WindowRecord& record) { return DisplayFailed() ? nullptr : record.display; }

// The offset of a window's client area on the screen.
POINT ScreenOrigin(HWND hwnd) {
    POINT origin;
    for (WindowRecord* record = Find(hwnd); record != nullptr; record = Find(record->parent)) {
        origin.x += record->rect.left;
        origin.y += record->rect.top;
        if (record->parent == nullptr && record->display != nullptr) {
            int x = 0;
            int y = 0;
            SDL_GetWindowPosition(record->display, &x, &y);
            // Swaps the recorded position for the one SDL reports: a child at 10 in a window
            // recorded at 100 but now at 150 gives 10 + 100 + (150 - 100) = 160.
            origin.x += x - record->rect.left;
            origin.y += y - record->rect.top;
        }
    }
    return origin;
}

void OpenDisplayWindow(WindowRecord& record) {
    if (!StartVideo()) return;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // WS_CAPTION consists of two bits and both must be set; a window with only one of them becomes
    // borderless.
    if ((record.style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if ((record.style & WS_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max<int>(1, static_cast<int>(record.rect.right - record.rect.left));
    int height = std::max<int>(1, static_cast<int>(record.rect.bottom - record.rect.top));
    const int x = static_cast<int>(record.rect.left);
    const int y = static_cast<int>(record.rect.top);
    record.display = SDL_CreateWindow(record.title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    // A driver without OpenGL may refuse the first window, so a plain one is tried. If that fails
    // too, display stays null and the window lives as a record only.
    if (record.display == nullptr) record.display = SDL_CreateWindow(record.title.c_str(), x, y, width, height, flags);
    // Every key press brings its characters as the keyboard layout makes
    // them (shift, punctuation); the input method only adds compositions.
    if (record.display != nullptr) SDL_StartTextInput();
    WatchDisplayErrors(record.display);
}

// Copies the handles of the direct children, so that the caller can destroy them without
// disturbing a walk over the map.
std::vector<HWND> ChildrenOf(HWND hwnd) {
    std::vector<HWND> children;
    for (auto& [id, record] : Table().windows)
        if (record.parent == hwnd) children.push_back(reinterpret_cast<HWND>(id));
    return children;
}

}  // namespace

// Stores the window first, then asks its procedure: 0 for WM_NCCREATE or -1 for WM_CREATE destroys
// it again and gives null. An unknown class or a stale parent gives null before anything is made.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, void* createParam) {
    const WNDCLASS* windowClass = FindWindowClass(className);
    if (windowClass == nullptr) return nullptr;
    if (parent != nullptr && Find(parent) == nullptr) return nullptr;
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    if (width == CW_USEDEFAULT) width = 640;
    if (height == CW_USEDEFAULT) height = 480;

    WindowTable& table = Table();
    // Handles grow by 0x10 and are not reused (0x10010, then 0x10020), so an old handle does not
    // come to mean a new window.
    auto hwnd = reinterpret_cast<HWND>(table.nextId);
    table.nextId += 0x10;
    WindowRecord record;
    record.className = windowClass->lpszClassName;
    record.proc = windowClass->lpfnWndProc;
    record.style = style & ~WS_VISIBLE;
    record.exStyle = exStyle;
    record.title = title != nullptr ? title : "";
    // Without WS_CHILD the parent is not recorded: the window gets its own display window and is
    // not destroyed along with that parent.
    record.parent = (style & WS_CHILD) != 0 ? parent : nullptr;
    record.rect = RECT{x, y, x + width, y + height};
    if (record.parent == nullptr) OpenDisplayWindow(record);
    // It must be in the table before the first message, since SendMessage finds the procedure
    // there.
    table.windows.emplace(Key(hwnd), std::move(record));

    // This lives on the stack, so a procedure may use it only while it handles the two creation
    // messages.
    CREATESTRUCT create;
    create.lpCreateParams = createParam;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = style;
    create.lpszName = title;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    auto createParamWord = reinterpret_cast<LPARAM>(&create);
    // If the handler destroyed the window itself, there is nothing left to destroy: WM_CREATE then
    // reaches no procedure and returns 0, and the IsWindow check further down gives null.
    if (SendMessage(hwnd, WM_NCCREATE, 0, createParamWord) == 0 && IsWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, createParamWord) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd)) return nullptr;
    if ((style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

// Tears a window down in order: WM_DESTROY, then the children, then WM_NCDESTROY, and last the
// timers, the display window and the record, so that the procedure still has a valid handle while
// it cleans up.
bool DestroyWindow(HWND hwnd) {
    WindowRecord* destroyed = Find(hwnd);
    // A handler that calls DestroyWindow again on its own window gets false instead of endless
    // recursion.
    if (destroyed == nullptr || destroyed->destroying) return false;
    destroyed->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(hwnd)) DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    KillWindowTimers(hwnd);
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return true;
    if (SDL_Window* display = LiveDisplayWindow(*record)) SDL_DestroyWindow(display);
    Table().windows.erase(Key(hwnd));
    WindowTable& table = Table();
    // The destroyed handle must not stay behind as foreground or focus; no focus messages are sent
    // for this.
    if (table.foreground == hwnd) table.foreground = nullptr;
    if (table.focus == hwnd) table.focus = nullptr;
    return true;
}

bool IsWindow(HWND hwnd) { return hwnd != nullptr && Find(hwnd) != nullptr; }

// Runs the procedure at once on the calling thread, past the queue. The record is not touched
// after the call, as the procedure may have destroyed the window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr || record->proc == nullptr) return 0;
    return record->proc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return 1;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_IME_COMPOSITION:
            // Posts a finished composition as characters, one per byte; the cast keeps a byte such
            // as 0xE9 at 233 instead of a negative value.
            if ((lParam & GCS_RESULTSTR) != 0)
                for (char c : GetImeCompositionString(GCS_RESULTSTR))
                    PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: PostMessage(hwnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
                case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
                default: break;
            }
            return 0;
        default: return 0;
    }
}

WNDPROC GetWindowProc(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    return record == nullptr ? nullptr : record->proc;
}

std::intptr_t GetWindowLongPtr(HWND hwnd, int index) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return 0;
    switch (index) {
        case GWLP_USERDATA: return record->userData;
        case GWLP_WNDPROC: return reinterpret_cast<std::intptr_t>(record->proc);
        case GWL_STYLE:
            return static_cast<std::intptr_t>(record->style | (record->visible ? WS_VISIBLE : 0) |
                                              (record->minimised ? WS_MINIMIZE : 0));
        default: return 0;
    }
}

std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return 0;
    std::intptr_t previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
        case GWLP_USERDATA: record->userData = value; break;
        case GWLP_WNDPROC:
            // A null procedure is ignored and the current one stays in place.
            if (value != 0) record->proc = reinterpret_cast<WNDPROC>(value);
            break;
        // Writing WS_VISIBLE here does not show the window: GetWindowLongPtr derives both bits
        // from the record's flags.
        case GWL_STYLE: record->style = static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_MINIMIZE); break;
        default: return 0;
    }
    return previous;
}

bool ShowWindow(HWND hwnd, int command) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return false;
    bool wasVisible = record->visible;
    switch (command) {
        case SW_HIDE: record->visible = false; break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            record->visible = true;
            record->minimised = true;
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            record->visible = true;
            record->minimised = false;
            break;
        // Other commands, SW_SHOW among them, leave minimised as it was, so a minimised window
        // stays minimised.
        default: record->visible = true; break;
    }
    if (SDL_Window* display = LiveDisplayWindow(*record)) {
        if (!record->visible)
            SDL_HideWindow(display);
        else if (record->minimised)
            SDL_MinimizeWindow(display);
        else {
            SDL_ShowWindow(display);
            if (command == SW_RESTORE) SDL_RestoreWindow(display);
        }
    }
    if (record->parent == nullptr && record->visible && !record->minimised && Table().foreground == nullptr)
        SetForegroundWindow(hwnd);
    return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    return record != nullptr && record->visible;
}

bool IsIconic(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    return record != nullptr && record->minimised;
}

// Nothing is painted here; the result only tells whether the handle is valid.
bool UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

bool SetWindowText(HWND hwnd, const char* text) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return false;
    record->title = text != nullptr ? text : "";
    if (SDL_Window* display = LiveDisplayWindow(*record)) SDL_SetWindowTitle(display, record->title.c_str());
    return true;
}

HWND GetParent(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    return record == nullptr ? nullptr : record->parent;
}

// The record knows no frame, so the client area has the full recorded size: {100, 50, 740, 530}
// gives {0, 0, 640, 480}.
bool GetClientRect(HWND hwnd, RECT* rect) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr || rect == nullptr) return false;
    *rect = RECT{0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return true;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr || rect == nullptr) return false;
    POINT origin = ScreenOrigin(hwnd);
    *rect = RECT{origin.x, origin.y, origin.x + record->rect.right - record->rect.left,
                 origin.y + record->rect.bottom - record->rect.top};
    return true;
}

// For a child, x and y are relative to the parent and only the record changes. No size message is
// posted here; for a top-level window it follows from SDL's size event.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    (void)repaint;
    WindowRecord* record = Find(hwnd);
    if (record == nullptr || width < 0 || height < 0) return false;
    record->rect = RECT{x, y, x + width, y + height};
    if (SDL_Window* display = LiveDisplayWindow(*record)) {
        SDL_SetWindowPosition(display, x, y);
        SDL_SetWindowSize(display, std::max(1, width), std::max(1, height));
    }
    return true;
}

// The rectangle stays as it is, because window and client area have the same size here.
bool AdjustWindowRect(RECT* rect, DWORD style, bool menu) {
    (void)style;
    (void)menu;
    return rect != nullptr;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
    if (Find(hwnd) == nullptr || point == nullptr) return false;
    POINT origin = ScreenOrigin(hwnd);
    point->x += origin.x;
    point->y += origin.y;
    return true;
}

bool ScreenToClient(HWND hwnd, POINT* point) {
    if (Find(hwnd) == nullptr || point == nullptr) return false;
    POINT origin = ScreenOrigin(hwnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return true;
}

HWND GetForegroundWindow() { return Table().foreground; }

bool SetForegroundWindow(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return false;
    Table().foreground = TopLevel(hwnd);
    if (SDL_Window* display = LiveDisplayWindow(*record)) SDL_RaiseWindow(display);
    return true;
}

HWND GetFocus() { return Table().focus; }

// The focus is changed before either message is sent, so a handler that calls GetFocus sees the
// new window. A null result can mean a stale handle or that no window had the focus.
HWND SetFocus(HWND hwnd) {
    WindowTable& table = Table();
    HWND previous = table.focus;
    if (hwnd != nullptr && Find(hwnd) == nullptr) return nullptr;
    if (previous == hwnd) return previous;
    table.focus = hwnd;
    if (previous != nullptr) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetActiveWindow() { return Table().foreground; }

SDL_Window* GetDisplayWindow(HWND hwnd) {
    WindowRecord* record = Find(TopLevel(hwnd));
    return record == nullptr ? nullptr : record->display;
}

// Gives null for an id that no record has, such as that of a late event for a destroyed window.
HWND FindWindowByDisplayId(std::uint32_t displayId) {
    for (auto& [id, record] : Table().windows)
        if (record.display != nullptr && SDL_GetWindowID(record.display) == displayId) return reinterpret_cast<HWND>(id);
    return nullptr;
}

// A loss counts only while this window is still the foreground: if another window has gained it
// first, that one keeps it.
void SetWindowActiveState(HWND hwnd, bool active) {
    WindowTable& table = Table();
    if (active)
        table.foreground = TopLevel(hwnd);
    else if (table.foreground == TopLevel(hwnd))
        table.foreground = nullptr;
}

void SetWindowMinimisedState(HWND hwnd, bool minimised) {
    WindowRecord* record = Find(hwnd);
    if (record != nullptr) record->minimised = minimised;
}

UINT GetClassStyle(HWND hwnd) {
    WindowRecord* record = Find(hwnd);
    const WNDCLASS* windowClass = record == nullptr ? nullptr : FindWindowClass(record->className.c_str());
    return windowClass == nullptr ? 0 : windowClass->style;
}

// Sends no messages, unlike SetFocus, because the event translator posts them itself.
void NoteFocus(HWND hwnd) { Table().focus = Find(hwnd) != nullptr ? hwnd : nullptr; }

// The position stays and the far edges move: left 100 and width 800 give right 900.
void NoteClientSize(HWND hwnd, int width, int height) {
    WindowRecord* record = Find(hwnd);
    if (record == nullptr) return;
    record->rect.right = record->rect.left + width;
    record->rect.bottom = record->rect.top + height;
}
