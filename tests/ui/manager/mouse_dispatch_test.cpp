/*
 * Checks the route of a mouse code from IFM_DispatchMouse to the manager's down, up or move
 * handler, including the scaling of the point and the result handed back. A manager subclass
 * writes each handler call down as text, and the tests compare those notes. Constructing that
 * manager is enough to make it the one the free function reaches, and once it is gone the dispatch
 * has to answer 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "ui/manager/calls/ifm_mouse.h"
#include "ui/manager/core/interface_manager.h"

namespace {

// A manager that notes which of its three mouse handlers a code reached.
class NotingManager : public InterfaceManager {
public:
    explicit NotingManager(const InterfaceCreateParams& kParams = {}) : InterfaceManager(kParams) {}

    // The only handler whose result a test varies, because the dispatch passes it on for some
    // codes.
    bool OnMouseButtonDown(int iX, int iY, int iCode) override
    {
        Note("down", iX, iY, iCode);
        return takesPresses;
    }
    bool OnMouseButtonUp(int iX, int iY, int iCode) override
    {
        Note("up", iX, iY, iCode);
        return true;
    }
    void OnMouseMove(int iX, int iY, int iCode) override { Note("move", iX, iY, iCode); }

    std::vector<std::string> noted;
    bool takesPresses = true;

private:
    // Puts handler, point and code into one string such as "down 12 345 3", so a single comparison
    // covers the route and all its arguments.
    void Note(const char* pcHandler, int iX, int iY, int iCode)
    {
        noted.push_back(std::string(pcHandler) + " " + std::to_string(iX) + " " + std::to_string(iY) + " " +
                        std::to_string(iCode));
    }
};

TEST(DispatchMouse, EachCodeReachesItsHandlerWithThePointAsGiven)
{
    NotingManager kManager;
    struct Case {
        int code;
        const char* handler;  // none for a code no handler takes
        int taken;            // the result while the handlers take everything
    };
    // Code 0 is a move, and from 1 to 10 the odd codes are presses and the even ones releases.
    // Only codes 1 and 3 report the press as taken: 5, 7 and 9 reach the same handler, which
    // returns true, and still give 0, as do the releases.
    const Case akCases[] = {
        {0, "move", 0},  {1, "down", 1}, {2, "up", 0},   {3, "down", 1}, {4, "up", 0},   {5, "down", 0},
        {6, "up", 0},    {7, "down", 0}, {8, "up", 0},   {9, "down", 0}, {10, "up", 0},  {11, nullptr, 0},
        {-1, nullptr, 0},
    };
    for (const Case& c : akCases) {
        kManager.noted.clear();
        EXPECT_EQ(IFM_DispatchMouse(12, 345, c.code), c.taken) << c.code;
        const std::vector<std::string> kExpected =
            c.handler ? std::vector<std::string>{std::string(c.handler) + " 12 345 " + std::to_string(c.code)}
                      : std::vector<std::string>{};
        EXPECT_EQ(kManager.noted, kExpected) << c.code;
    }
    // With the handler refusing, codes 1 and 3 must give 0 as well, so their result is the
    // handler's and not a constant.
    kManager.takesPresses = false;
    EXPECT_EQ(IFM_DispatchMouse(1, 2, 3), 0) << "a left press the interface leaves is not taken";
    EXPECT_EQ(IFM_DispatchMouse(1, 2, 1), 0);
}

LRESULT PlainProc(HWND hWindow, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWindow, uiMessage, wParam, lParam);
}

// The interface draws at its screen size, stretched over the main window's
// client area: once the window is resized the client points are scaled to
// the screen, so that a click lands where the picture shows the button.
TEST(DispatchMouse, ClientPointsOfAResizedWindowAreScaledToTheScreen)
{
    WNDCLASS kClass;
    kClass.lpfnWndProc = PlainProc;
    kClass.lpszClassName = "DispatchMouseTest";
    RegisterClass(kClass);
    // A popup window has no caption or border, so the sizes given to MoveWindow below are also the
    // size of the client area.
    HWND hWindow = CreateWindowEx(0, "DispatchMouseTest", "main", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr);
    ASSERT_NE(hWindow, nullptr);
    InterfaceCreateParams kParams;
    kParams.mainWindow = hWindow;
    kParams.screenWidth = 1024;
    kParams.screenHeight = 768;
    NotingManager kManager(kParams);
    struct Case {
        int width, height;  // the client area
        int x, y;           // the client point
        const char* noted;
    };
    // Each coordinate is multiplied by the screen size, divided by the client size and cut to a
    // whole number: 784 * 1024 / 800 = 1003.52 gives 1003, and 44 * 768 / 600 = 56.32 gives 56.
    // Cutting keeps the last client pixel, 799, at 1022 and so inside the screen.
    const Case akCases[] = {
        {1024, 768, 1004, 57, "down 1004 57 3"},
        {800, 600, 784, 44, "down 1003 56 3"},
        {800, 600, 0, 0, "down 0 0 3"},
        {800, 600, 799, 599, "down 1022 766 3"},
        {1280, 960, 640, 480, "down 512 384 3"},
    };
    for (const Case& c : akCases) {
        ASSERT_TRUE(MoveWindow(hWindow, 0, 0, c.width, c.height, false));
        kManager.noted.clear();
        IFM_DispatchMouse(c.x, c.y, 3);
        EXPECT_EQ(kManager.noted, std::vector<std::string>{c.noted}) << c.width << "x" << c.height;
    }
    DestroyWindow(hWindow);
}

TEST(DispatchMouse, WithoutAnInterfaceNothingIsTaken)
{
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    // Covers the codes that a handler would take if there were a manager.
    for (int iCode = 0; iCode <= 10; ++iCode)
        EXPECT_EQ(IFM_DispatchMouse(5, 5, iCode), 0) << iCode;
}

}  // namespace
