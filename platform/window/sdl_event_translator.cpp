/*
 * Turns SDL events into posted window messages and keeps the input-method state that goes with
 * them. PollDisplayEvents drains SDL's queue and hands events by type to translators, which find
 * the window by its display id and drop the event when there is none. Key and cursor state is
 * updated before the message is posted, so that later flags and positions can be built from it.
 * Text events share the composition state: an editing event opens a composition, and a text event
 * closes it with a result that GetImeCompositionString returns.
 */
#include "platform/window/sdl_event_translator.h"

#include "platform/window/ime_context.h"

#include <SDL.h>

#include "platform/window/code_page_text.h"
#include "platform/window/cursor.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_map.h"
#include "platform/window/key_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_messages.h"

namespace {

struct ImeState {
    bool composing = false;
    std::string composition;
    std::string result;
};

ImeState& Ime() {
    static ImeState ime;
    return ime;
}

// Keys go to the focus window when it lies in the window of the event,
// otherwise to that top-level window.
HWND KeyTarget(HWND topLevel) {
    HWND focus = GetFocus();
    for (HWND walk = focus; walk != nullptr; walk = GetParent(walk))
        if (walk == topLevel) return focus;
    return topLevel;
}

// Builds the button and modifier flags of a mouse message. Buttons come from SDL's current state,
// the modifiers from the key state that TranslateKey maintains; bit 0x8000 means held down.
WPARAM MouseKeyFlags() {
    Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    WPARAM flags = 0;
    if ((buttons & SDL_BUTTON_LMASK) != 0) flags |= MK_LBUTTON;
    if ((buttons & SDL_BUTTON_RMASK) != 0) flags |= MK_RBUTTON;
    if ((buttons & SDL_BUTTON_MMASK) != 0) flags |= MK_MBUTTON;
    if ((buttons & SDL_BUTTON_X1MASK) != 0) flags |= MK_XBUTTON1;
    if ((buttons & SDL_BUTTON_X2MASK) != 0) flags |= MK_XBUTTON2;
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) flags |= MK_SHIFT;
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) flags |= MK_CONTROL;
    return flags;
}

void NoteClientCursor(HWND hwnd, int x, int y) {
    POINT point{x, y};
    ClientToScreen(hwnd, &point);
    NoteCursorPos(static_cast<int>(point.x), static_cast<int>(point.y));
}

void TranslateKey(const SDL_KeyboardEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr) return;
    KeyCode key = KeyCodeFromDisplayScancode(event.keysym.scancode);
    if (key.virtualKey == 0) return;
    bool down = event.type == SDL_KEYDOWN;
    // Read before SetKeyDown overwrites it: a second SDL_KEYDOWN for a held key then reports the
    // key as already down, which marks the repeat.
    bool wasDown = (GetKeyState(key.virtualKey) & 0x8000) != 0;
    SetKeyDown(key.virtualKey, down);
    // Shift, Ctrl and Alt arrive under their common key code, so the left or right key is tracked
    // as well: scan code 0x36 is the right Shift, and the extended flag tells right Ctrl and Alt
    // from left.
    int sided = key.virtualKey == VK_SHIFT     ? (key.scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT)
                : key.virtualKey == VK_CONTROL ? (key.extended ? VK_RCONTROL : VK_LCONTROL)
                : key.virtualKey == VK_MENU    ? (key.extended ? VK_RMENU : VK_LMENU)
                                               : 0;
    if (sided != 0) SetKeyDown(sided, down);
    // When Alt is released its state is already cleared here, so the release is added by hand;
    // otherwise it would go out as WM_KEYUP instead of WM_SYSKEYUP.
    bool altDown = (GetKeyState(VK_MENU) & 0x8000) != 0 || (key.virtualKey == VK_MENU && !down);
    // VK_F1 + 9 is F10, which counts as a system key even without Alt.
    bool system = altDown || key.virtualKey == VK_F1 + 9;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessage(KeyTarget(window), message, static_cast<WPARAM>(key.virtualKey),
                KeyMessageLParam(key, altDown, down ? wasDown : true, !down));
}

void TranslateText(const SDL_TextInputEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr) return;
    HWND target = KeyTarget(window);
    ImeState& ime = Ime();
    if (ime.composing) {
        // The result is stored before the messages are posted, since they carry only a flag and
        // their handler fetches the text through GetImeCompositionString.
        ime.result = Utf8ToCodePage1252(event.text);
        ime.composition.clear();
        ime.composing = false;
        PostMessage(target, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        PostMessage(target, WM_IME_ENDCOMPOSITION, 0, 0);
        // The result's characters come from the default handling of the
        // result, so that a window that takes the result itself does not
        // receive them a second time.
        return;
    }
    AttachKeyText(target, event.text);
}

// Follows a composition while it is edited. Without an associated input context no composition
// begins here, and finished text then takes the AttachKeyText path.
void TranslateEditing(const SDL_TextEditingEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr || !ImeContextAssociated()) return;
    HWND target = KeyTarget(window);
    ImeState& ime = Ime();
    // Empty text means the composition is gone. If TranslateText has closed it, composing is
    // already false and no second end message is posted.
    if (event.text[0] == '\0') {
        if (!ime.composing) return;
        ime.composing = false;
        ime.composition.clear();
        PostMessage(target, WM_IME_ENDCOMPOSITION, 0, 0);
        return;
    }
    if (!ime.composing) {
        ime.composing = true;
        PostMessage(target, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    ime.composition = Utf8ToCodePage1252(event.text);
    PostMessage(target, WM_IME_COMPOSITION, 0, GCS_COMPSTR);
}

// Mouse messages go to the top-level window of the event, not to a child under the cursor, as only
// top-level windows have a display window.
void TranslateMotion(const SDL_MouseMotionEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr) return;
    NoteClientCursor(window, event.x, event.y);
    PostMessage(window, WM_MOUSEMOVE, MouseKeyFlags(), MakeLParam(event.x, event.y));
}

void TranslateButton(const SDL_MouseButtonEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // SDL counts presses in a row: the 2nd and 4th are double-clicks, the 3rd is a plain press.
    // Without CS_DBLCLKS in the class all presses are plain.
    bool doubleClick = down && event.clicks >= 2 && event.clicks % 2 == 0 && (GetClassStyle(window) & CS_DBLCLKS) != 0;
    UINT message = 0;
    WPARAM high = 0;
    // The messages of one button are consecutive (down, up, double-click), so 0, 1 or 2 is added
    // to the down message.
    int offset = down ? (doubleClick ? 2 : 0) : 1;
    switch (event.button) {
        case SDL_BUTTON_LEFT: message = WM_LBUTTONDOWN; break;
        case SDL_BUTTON_RIGHT: message = WM_RBUTTONDOWN; break;
        case SDL_BUTTON_MIDDLE: message = WM_MBUTTONDOWN; break;
        case SDL_BUTTON_X1: message = WM_XBUTTONDOWN; high = XBUTTON1; break;
        case SDL_BUTTON_X2: message = WM_XBUTTONDOWN; high = XBUTTON2; break;
        default: return;
    }
    // Indexed by SDL's button number, where 2 is the middle button and 3 the right; the switch has
    // already returned for numbers outside 1 to 5.
    static constexpr int kButtonKeys[] = {0, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON, VK_XBUTTON1, VK_XBUTTON2};
    SetKeyDown(kButtonKeys[event.button], down);
    NoteClientCursor(window, event.x, event.y);
    WPARAM flags = MouseKeyFlags() | (high << 16);
    PostMessage(window, message + static_cast<UINT>(offset), flags, MakeLParam(event.x, event.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr || event.y == 0) return;
    int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    POINT screen;
    GetCursorPos(&screen);
    // Passes through 16 bits so that a negative turn stays within the high word: one step back,
    // -120, becomes 0xFF88.
    auto delta = static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(steps * WHEEL_DELTA)));
    PostMessage(window, WM_MOUSEWHEEL, MouseKeyFlags() | (static_cast<WPARAM>(delta) << 16),
                MakeLParam(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    HWND window = FindWindowByDisplayId(event.windowID);
    if (window == nullptr) return;
    RECT client;
    GetClientRect(window, &client);
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetWindowActiveState(window, true);
            PostMessage(window, WM_ACTIVATE, MakeWParam(WA_ACTIVE, IsIconic(window) ? 1 : 0), 0);
            PostMessage(window, WM_SETFOCUS, 0, 0);
            NoteFocus(window);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetWindowActiveState(window, false);
            // The releases of keys still held will go to another window, so without this they
            // would stay down.
            ReleaseAllKeys();
            PostMessage(window, WM_ACTIVATE, MakeWParam(WA_INACTIVE, IsIconic(window) ? 1 : 0), 0);
            PostMessage(window, WM_KILLFOCUS, 0, 0);
            NoteFocus(nullptr);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetWindowMinimisedState(window, true);
            PostMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetWindowMinimisedState(window, false);
            PostMessage(window, WM_SIZE, SIZE_MAXIMIZED,
                        MakeLParam(static_cast<int>(client.right), static_cast<int>(client.bottom)));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            SetWindowMinimisedState(window, false);
            PostMessage(window, WM_SIZE, SIZE_RESTORED,
                        MakeLParam(static_cast<int>(client.right), static_cast<int>(client.bottom)));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteClientSize(window, event.data1, event.data2);
            PostMessage(window, WM_SIZE, IsIconic(window) ? SIZE_MINIMIZED : SIZE_RESTORED,
                        MakeLParam(event.data1, event.data2));
            break;
        // This only asks for closing: the default handling turns SC_CLOSE into WM_CLOSE and that
        // into DestroyWindow, and the window procedure can stop it at either step.
        case SDL_WINDOWEVENT_CLOSE: PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        default: break;
    }
}

}  // namespace

// Empties SDL's queue in one run; event types without a case, SDL_QUIT among them, are dropped.
void PollDisplayEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: TranslateKey(event.key); break;
            case SDL_TEXTINPUT: TranslateText(event.text); break;
            case SDL_TEXTEDITING: TranslateEditing(event.edit); break;
            case SDL_MOUSEMOTION: TranslateMotion(event.motion); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: TranslateButton(event.button); break;
            case SDL_MOUSEWHEEL: TranslateWheel(event.wheel); break;
            case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
            default: break;
        }
    }
}

void ClearImeComposition() {
    Ime().composing = false;
    Ime().composition.clear();
}

// A value other than exactly GCS_RESULTSTR gives the composition, so a combination of flags does
// too.
std::string GetImeCompositionString(long which) {
    return which == GCS_RESULTSTR ? Ime().result : Ime().composition;
}
