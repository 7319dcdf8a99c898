/*
 * Maps a client point into picture coordinates by one proportion per axis.
 */
#include "platform/window/picture_point.h"

#include "platform/window/window.h"

POINT PicturePointOfClient(HWND window, POINT client, int pictureWidth, int pictureHeight) {
    RECT area{};
    if (window == nullptr || !GetClientRect(window, &area) || area.right <= 0 || area.bottom <= 0 || pictureWidth <= 0 ||
        pictureHeight <= 0)
        return client;
    // Client x 400 of 800 on a picture 640 wide gives 320; the product is taken in 64 bits.
    return POINT{static_cast<long>(static_cast<long long>(client.x) * pictureWidth / area.right),
                 static_cast<long>(static_cast<long long>(client.y) * pictureHeight / area.bottom)};
}
