#include "tests/client/net/link_window.h"

#include "client/main_loop/main_window.h"
#include "client/net/net_link.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"

LRESULT RouteSocketEvents(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTcpSocketMessage) {
        return OnTcpSocketEvent(static_cast<winsock::SOCKET>(wParam), lParam);
    }
    if (message == kUdpSocketMessage) {
        return OnUdpSocketEvent(static_cast<winsock::SOCKET>(wParam), lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool OpenTestMainWindow(WNDPROC procedure, const char* className) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = className;
    RegisterClass(windowClass);
    MainWindowHandle = CreateWindowEx(0, className, "net", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr);
    NetLink.noticeWindow = MainWindowHandle;
    return MainWindowHandle != nullptr;
}

void CloseTestMainWindow(const char* className) {
    DestroyWindow(MainWindowHandle);
    MainWindowHandle = nullptr;
    NetLink.noticeWindow = nullptr;
    UnregisterClass(className);
}
