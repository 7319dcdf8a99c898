#pragma once

#include <memory>
#include <vector>

class TexturedRectImage;
class UIOverlay;
class UITexture;

// The pictures of a code-drawn window's buttons: cells of the interface's
// button sheet at places inside the window, each named by its button's
// region. Without a sheet there are none.
class ButtonPictures {
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 16;

    ButtonPictures();
    ~ButtonPictures();

    void Add(UITexture* sheet, int region, int cell, int x, int y);
    // Places the pictures for the window's origin.
    void SetOrigin(int x, int y);
    // Draws the picture of the region given, if there is one.
    void Draw(UIOverlay* overlay, int region) const;

private:
    struct Picture {
        int region;
        int x;
        int y;
        std::unique_ptr<TexturedRectImage> image;
    };
    std::vector<Picture> m_pictures;
};
