#pragma once

#include "platform/window/window_types.h"

struct SDL_Window;

// Windows: a record per handle with its class's window procedure. Top-level
// windows own a display window when the video system runs; child windows
// share their top-level window's display window. A stale handle is refused
// by every call.

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Window long values.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;

// The long parameter of WM_CREATE and WM_NCCREATE.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// Creates a window of a registered class; sends WM_NCCREATE and WM_CREATE
// (a WM_CREATE result of -1 destroys it again). The size is that of the
// client area: the window manager draws any frame outside it. nullptr when
// the class is unknown or the parent is not a window.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, void* createParam);
// Destroys the window and its children: WM_DESTROY then WM_NCDESTROY to each,
// their timers killed, their display window closed.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

// Calls the window procedure at once; 0 for a stale handle.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling: WM_CLOSE destroys the window, WM_SYSCOMMAND SC_CLOSE
// posts WM_CLOSE, SC_MINIMIZE and SC_RESTORE show the window so, a
// WM_IME_COMPOSITION with a result (GCS_RESULTSTR) posts the result's
// characters as WM_CHAR; every other message returns 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC GetWindowProc(HWND hwnd);

std::intptr_t GetWindowLongPtr(HWND hwnd, int index);
// Returns the previous value.
std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value);

bool ShowWindow(HWND hwnd, int command);
bool IsWindowVisible(HWND hwnd);
bool IsIconic(HWND hwnd);
bool UpdateWindow(HWND hwnd);
bool SetWindowText(HWND hwnd, const char* text);
HWND GetParent(HWND hwnd);

// The client area (left and top 0) and the window in screen coordinates.
bool GetClientRect(HWND hwnd, RECT* rect);
bool GetWindowRect(HWND hwnd, RECT* rect);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
// Turns a client rectangle into the window rectangle for a style; the frame
// lies outside the client area here, so the rectangle stays as it is.
bool AdjustWindowRect(RECT* rect, DWORD style, bool menu);

bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);

HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hwnd);
HWND GetFocus();
// Returns the window that had the focus.
HWND SetFocus(HWND hwnd);
HWND GetActiveWindow();

// The display window of a window (its top-level window's), or nullptr. It
// takes an OpenGL context when the display driver offers OpenGL.
SDL_Window* GetDisplayWindow(HWND hwnd);
// The top-level window that owns a display window, by its display id.
HWND FindWindowByDisplayId(std::uint32_t displayId);

// The styles of the window's class.
UINT GetClassStyle(HWND hwnd);

// State the input translation keeps per window, changed without messages:
// activation, the minimised flag, the focus and the client size.
void SetWindowActiveState(HWND hwnd, bool active);
void SetWindowMinimisedState(HWND hwnd, bool minimised);
void NoteFocus(HWND hwnd);
void NoteClientSize(HWND hwnd, int width, int height);
