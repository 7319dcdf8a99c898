#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/ui_texture.h"

class ScreenImage;
class UIOverlay;
class UITexture;

// A picture file shown over a screen rectangle.
class ScreenPicture {
public:
    // None when the file does not load.
    static std::unique_ptr<ScreenPicture> Load(const char* file, const UIScreenRect& rect);
    ~ScreenPicture();
    void Draw(UIOverlay* overlay);

private:
    ScreenPicture() = default;
    ObjectRef<UITexture> m_texture;
    ObjectRef<ScreenImage> m_image;
};

// A loading bar of an empty and a filled picture of the same size: the
// first percent of its columns come from the filled picture, the rest from
// the empty one. Placed 512 pixels wide at 13/16 of the screen height, or
// where the owner puts it.
class LoadingBar {
public:
    LoadingBar() = default;
    LoadingBar(const char* emptyFile, const char* filledFile, int screenWidth, int screenHeight);
    ~LoadingBar();
    LoadingBar(LoadingBar&&) noexcept;
    LoadingBar& operator=(LoadingBar&&) noexcept;

    // Places the bar over the rectangle.
    void Place(const UIScreenRect& rect);
    // Percent 0-100 (more counts as 100).
    void Draw(UIOverlay* overlay, int percent);
    int ImageWidth() const { return m_imageWidth; }
    int ImageHeight() const { return m_imageHeight; }
    // The columns shown filled at a percent.
    static int FilledColumns(int percent, int imageWidth);

private:
    ObjectRef<UITexture> m_empty;
    ObjectRef<UITexture> m_filled;
    ObjectRef<ScreenImage> m_emptyImage;
    ObjectRef<ScreenImage> m_filledImage;
    UIScreenRect m_rect;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};
