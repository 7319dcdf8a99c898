/*
 * Turns the main window's messages into client actions. ClearMessages pumps the queue, dispatch
 * enters MainWndProc, and that passes keys, characters, mouse, focus, IME, timer and socket events
 * to handlers chosen mainly by run.gameState. The handlers report back to the outer loops through
 * flags in Client().run, such as asleep, inputActivity, quitRequested and quitMessageSeen. Network
 * events arrive as window messages too, so they are handled only while messages are being pumped.
 */
#include "client/main_loop/main_window.h"

#include "client/net/link_settings.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/session/login_sequence.h"
#include "client/session/player_actions.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/world/camera/camera_control.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "game/render/setup/render_point.h"
#include "util/text/code_page.h"
#include "platform/window/display_errors.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "sound/system/sound_system.h"
#include "ui/framework/ime/ime_support.h"
#include "ui/manager/calls/ifm_input.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/creation_screen.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/pregame_keys.h"
#include "ui/pregame/screens/realm_selection_screen.h"
#include "util/time/clock.h"

namespace {

void StopAndClearKeys() {
    if (Client().run.gameState == kStateWorld) StopPlayerMotion();
    ClearKeyStates();
}

// Key down and key up alike: recorded with the key data of the message.
LRESULT OnKeyEvent(LPARAM lParam) {
    // While chat entry is on, keys act only through the characters they produce, which OnCharacter
    // routes.
    if (ChatEntryMode() != 0) return 0;
    // The arithmetic shift keeps bit 31, which is set on key up, as the sign: 0xC01E0001 gives
    // -16354, while the matching key down 0x001E0001 gives 30.
    auto keyData = static_cast<int>(static_cast<std::int32_t>(lParam) >> 16);
    OnKeyMessage(GetMessageTime() * 10u, keyData);
    Client().run.inputActivity = 1;
    if (Client().run.gameState == kStateWorld) OnWorldKeyUp();
    return 0;
}

// Routes a typed character by game state. In character select without an IME everything goes to
// the creation screen; with one, only Escape (27) does, while backspace (8) or any character
// during chat entry goes to RouteTypedChar. Other states above 0 accept characters only in chat
// entry. At 0 or below, the creation handler sees the character first, then either the login
// handler or the general one.
void OnCharacter(int character) {
    if (Client().run.gameState == kStateCharacterSelect) {
        if (ImeActive == 0) {
            Pregame_CreationKeyChar(character);
            return;
        }
        if (character == 27) Pregame_CreationKeyChar(character);
        if (character == 8 || ChatEntryMode() != 0) RouteTypedChar(character);
        return;
    }
    if (Client().run.gameState > 0) {
        if (ChatEntryMode() != 0) RouteTypedChar(character);
        return;
    }
    Pregame_CreationKeyChar(character);
    if (Replies().login.loginAccepted == 0 && ConnectionMode == kConnectionOnline)
        Pregame_LoginKeyChar(character);
    else
        Pregame_KeyChar(character);
}

void OnWheel(HWND window, WPARAM wParam, LPARAM lParam) {
    // The high word is a signed distance with 120 per notch. Division truncates toward zero, so
    // 240 gives 2, -120 gives -1 and a partial 60 gives 0.
    int steps = static_cast<std::int16_t>(HiWord(wParam)) / 120;
    if (Client().run.gameState == kStateWorld) {
        if (MouseInput::cursorShown == 0) {
            CameraZoomSteps(steps);
            return;
        }
        // Wheel messages carry screen coordinates, unlike the button messages, so the point is
        // converted before the interface looks for what lies under it.
        POINT point{GetXParam(lParam), GetYParam(lParam)};
        ScreenToClient(window, &point);
        IFM_ScrollAtPoint(static_cast<int>(point.x), static_cast<int>(point.y), steps);
    } else if (Client().run.gameState == kStateCharacterSelect) {
        Pregame_CreationMouseWheel(GetXParam(lParam), GetYParam(lParam), steps);
    }
}

// A window that fills the screen takes no size, move or minimize command;
// the desktop's close request (the close button, the window manager's close
// keys) arrives as the close command and is the user's way out in either
// mode.
LRESULT OnSystemCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    // The system uses the low four bits of the command itself, so a move may arrive as 0xF012 and
    // must be masked to 0xF010 before comparing.
    WPARAM command = wParam & 0xFFF0;
    if (Client().run.windowedMode != 0) {
        if (command == SC_SIZE) return 0;
    } else if (command != SC_RESTORE && command != SC_CLOSE) {
        return 0;
    }
    return DefWindowProc(window, WM_SYSCOMMAND, wParam, lParam);
}

}  // namespace

HWND MainWindowHandle = nullptr;

MainWindowHandles& MainWindow() {
    static MainWindowHandles handles;
    return handles;
}

void OnFocusGained() {
    if (MouseInput::cursorShown == 0) MouseInput::ShowCursor(1);
    MainWindow().focus = 1;
}

// Can run twice for one loss of focus, because WM_ACTIVATE and WM_KILLFOCUS both lead here. Held
// keys and clicks are cleared since their release may go to another window. Only a full-screen
// client is put to sleep; a restoring or maximizing WM_SIZE wakes it.
void OnFocusLost() {
    ClearKeyStates();
    ClearMouseClicks();
    if (MouseInput::cursorShown == 0) MouseInput::ShowCursor(1);
    MainWindow().focus = 0;
    if (Client().run.windowedMode == 0) Client().run.asleep = 1;
}

// Gives each button three consecutive codes for down, up and double click: left 0 to 2, right 3 to
// 5, middle 6 to 8, then the two extra buttons 9 to 11 and 12 to 14. A move is -1 and an unknown
// message -2.
int MouseMessageToButtonEvent(WPARAM wParam, UINT message) {
    switch (message) {
        case WM_MOUSEMOVE: return -1;
        case WM_LBUTTONDOWN: return 0;
        case WM_LBUTTONUP: return 1;
        case WM_LBUTTONDBLCLK: return 2;
        case WM_RBUTTONDOWN: return 3;
        case WM_RBUTTONUP: return 4;
        case WM_RBUTTONDBLCLK: return 5;
        case WM_MBUTTONDOWN: return 6;
        case WM_MBUTTONUP: return 7;
        case WM_MBUTTONDBLCLK: return 8;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
        case WM_XBUTTONDBLCLK: {
            int first = HiWord(wParam) == XBUTTON1 ? 9 : 12;
            // The three extra-button messages are numbered consecutively, so the second button's
            // release gives 12 + 1 = 13.
            return first + static_cast<int>(message - WM_XBUTTONDOWN);
        }
        default: return -2;
    }
}

bool IsMouseButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN;
}

// The pre-game screens take the UI mouse code of each mouse message: a quick
// second click arrives as a double click and presses like the first.
void RoutePregameMouse(int kind, LPARAM lParam) {
    if (kind < 0) return;
    const POINT point = RenderPointOfClient(POINT{GetXParam(lParam), GetYParam(lParam)});
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    if (Client().run.gameState == kStateCharacterSelect) {
        Pregame_CreationMouseEvent(x, y, kind);
    } else if (Replies().login.loginAccepted != 0) {
        // Both screens receive the event once the login is accepted; no choice between them is
        // made here.
        Pregame_CharSelectMouseEvent(x, y, kind);
        Pregame_RealmSelectMouseEvent(x, y, kind);
    } else {
        Pregame_LoginMouseEvent(x, y, kind);
    }
}

void OnMouseMessage(WPARAM wParam, LPARAM lParam, UINT message) {
    ClientRun& run = Client().run;
    const int event = MouseMessageToButtonEvent(wParam, message);
    // Pre-game screens are served first and from client coordinates; MouseInput below gets the
    // same event in screen coordinates.
    if (run.gameState <= 0 || run.gameState == kStateCharacterSelect) RoutePregameMouse(UiMouseCode(event), lParam);
    if (event == -2) return;
    POINT point{GetXParam(lParam), GetYParam(lParam)};
    ClientToScreen(MainWindowHandle, &point);
    MouseInput::OnButtonEvent(point, GetMessageTime() * 10u, event);
    if (IsMouseButtonDown(message)) run.inputActivity = 1;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ClientRun& run = Client().run;
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED)
                run.asleep = 1;
            else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
                run.asleep = 0;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_ACTIVATE:
            // The low word is zero on deactivation and the high word is nonzero when the window is
            // minimized, so a walking player is stopped only when focus goes with a minimized
            // window.
            if (LoWord(wParam) != 0) {
                SetMasterVolume(1.0f, 1.0f);
            } else {
                if (HiWord(wParam) != 0 && run.gameState == kStateWorld) StopPlayerMotion();
                OnFocusLost();
                SetMasterVolume(0.0f, 0.0f);
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SETFOCUS: OnFocusGained(); return DefWindowProc(window, message, wParam, lParam);
        case WM_KILLFOCUS: OnFocusLost(); return DefWindowProc(window, message, wParam, lParam);
        case WM_CLOSE:
            // The IME context is released while the window still exists. quitRequested is set
            // before DestroyWindow because that call re-enters this procedure with WM_DESTROY,
            // which posts the quit message.
            if (ImeActive != 0) ReleaseImeContext();
            run.quitRequested = 1;
            DestroyWindow(MainWindowHandle);
            return 0;
        // Reports the background as erased, so the system does not paint over the rendered
        // picture.
        case WM_ERASEBKGND: return 1;
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_ENTERMENULOOP:
        // The system may now run its own menu or move loop and key releases can be missed, so
        // motion and key states are reset beforehand.
        case WM_ENTERSIZEMOVE: StopAndClearKeys(); return DefWindowProc(window, message, wParam, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: return OnKeyEvent(lParam);
        case WM_CHAR: OnCharacter(static_cast<int>(wParam)); return 0;
        case WM_SYSCHAR:
        case WM_SYSDEADCHAR: return 0;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_NOTIFY:
            // A message the IME code handled reaches the system only if ShouldPassImeToSystem
            // agrees; an unhandled one takes the default path.
            if (ImeActive != 0 && HandleImeMessage(message, wParam, lParam) != 0)
                return ShouldPassImeToSystem() != 0 ? DefWindowProc(window, message, wParam, lParam) : 0;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SYSCOMMAND: return OnSystemCommand(window, wParam, lParam);
        case WM_TIMER: OnWindowTimer(wParam); return 0;
        case WM_MOUSEWHEEL: OnWheel(window, wParam, lParam); return 0;
        case kUdpSocketMessage: OnUdpSocketEvent(static_cast<winsock::SOCKET>(wParam), lParam); return 0;
        case kTcpSocketMessage: OnTcpSocketEvent(static_cast<winsock::SOCKET>(wParam), lParam); return 0;
        default:
            // The gap between the two ranges is WM_MOUSEWHEEL, which has its own case above.
            if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
                (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK)) {
                OnMouseMessage(wParam, lParam, message);
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
    }
}

// Drains the queue and returns the time taken before any of that work, so a caller can include it
// in its timing.
std::uint64_t ClearMessages() {
    std::uint64_t start = GetTime();
    PollKeyboard();
    UpdateSoundSystem();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Noted on the peek, before removal. The loop does not stop at a quit message but runs
        // until the queue is empty.
        if (msg.message == WM_QUIT) Client().run.quitMessageSeen = 1;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        // Posts WM_CHAR for key messages that yield a character; this same loop then picks it up.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // A failed display ends every loop as the quit message does, whichever
    // pump took that message.
    if (DisplayFailed()) Client().run.quitMessageSeen = 1;
    return start;
}
