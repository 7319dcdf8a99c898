// A point of a window's client area in the picture stretched over it.

#include <gtest/gtest.h>

#include "platform/window/picture_point.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"

namespace {

// Leaves every message to the default handling; the test only needs a window that has a size.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(PicturePoint, ClientPointsOfAResizedWindowAreScaledToThePicture) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "PicturePointTest";
    RegisterClass(windowClass);
    // A popup window has no frame, so the sizes given to MoveWindow below are those of the client
    // area.
    HWND window = CreateWindowEx(0, "PicturePointTest", "main", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        int width, height;          // the client area
        int pictureWidth, pictureHeight;
        long x, y;                  // the client point
        long pictureX, pictureY;
    };
    // Each axis is scaled by picture size over client size and the fraction is dropped: 784 * 1024
    // / 800 = 1003.52 gives 1003, and 44 * 768 / 600 = 56.32 gives 56. The last client pixel, 799,
    // therefore lands on 1022 and not on 1023.
    const Case cases[] = {
        {1024, 768, 1024, 768, 1004, 57, 1004, 57},
        {800, 600, 1024, 768, 784, 44, 1003, 56},
        {800, 600, 1024, 768, 799, 599, 1022, 766},
        {1280, 960, 1024, 768, 640, 480, 512, 384},
        {1600, 600, 800, 600, 1000, 300, 500, 300},  // stretched one way only
        {800, 600, 0, 0, 784, 44, 784, 44},          // no picture: kept
        {0, 0, 1024, 768, 784, 44, 784, 44},         // no client area: kept
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MoveWindow(window, 0, 0, c.width, c.height, false));
        const POINT point = PicturePointOfClient(window, POINT{c.x, c.y}, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(point.x, c.pictureX) << c.width << "x" << c.height;
        EXPECT_EQ(point.y, c.pictureY) << c.width << "x" << c.height;
    }
    // The window goes before its class, since Win32 does not unregister a class that still has
    // windows.
    DestroyWindow(window);
    UnregisterClass("PicturePointTest");
    // Without a window there is no client size to scale by, so the point comes back unchanged.
    const POINT kept = PicturePointOfClient(nullptr, POINT{5, 6}, 1024, 768);
    EXPECT_EQ(kept.x, 5);
    EXPECT_EQ(kept.y, 6);
}

}  // namespace
