/*
 * Gives network tests a main window that takes socket notices and a link set up for a service on
 * this machine. The window handle is kept in both MainWindowHandle and the link's noticeWindow,
 * which are set and cleared together.
 */
#include "tests/client/net/link_window.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "client/main_loop/main_window.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/service_key_setting.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "tests/client/net/standin_process.h"

// By the Winsock convention wParam carries the socket and lParam the packed event and error, so
// lParam is passed on whole.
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
    ServiceLink().noticeWindow = MainWindowHandle;
    return MainWindowHandle != nullptr;
}

void CloseTestMainWindow(const char* className) {
    // The window goes first, because Win32 does not unregister a class that still has windows.
    DestroyWindow(MainWindowHandle);
    MainWindowHandle = nullptr;
    ServiceLink().noticeWindow = nullptr;
    UnregisterClass(className);
}

void PointLinkAt(const StandinProcess& service) {
    std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
    SocketConfig.portInUse = service.TcpPort();
    ServiceLink().serviceKey.reset(ImportConfiguredServiceKey("no-such-main.dat"));
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_NE(ServiceLink().serviceKey, nullptr);
}
