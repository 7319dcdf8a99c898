/*
 * Loads picture files as textures and draws them through the overlay, either whole or as a loading
 * bar of two images. The bar turns a percentage into a split column and cuts both the screen
 * rectangle and the texture there, so the filled and empty parts meet without a gap.
 */
#include "ui/pregame/frame/screen_picture.h"

#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// The picture's size; its pixels are read first when the texture has not
// loaded them yet.
int PictureWidth(UITexture* texture, int& height) {
    texture->LoadPixels();
    height = static_cast<int>(texture->GetHeight());
    return static_cast<int>(texture->GetWidth());
}

}  // namespace

std::unique_ptr<ScreenPicture> ScreenPicture::Load(const char* file, const UIScreenRect& rect) {
    ObjectRef<UITexture> texture = UITexture::LoadByName(file);
    if (!texture) return nullptr;
    std::unique_ptr<ScreenPicture> picture(new ScreenPicture);
    picture->m_texture = texture;
    picture->m_image = new ScreenImage(rect, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, texture.Get());
    return picture;
}

ScreenPicture::~ScreenPicture() = default;

// Load is the only way to get a picture and sets the image first, so no null test is needed.
void ScreenPicture::Draw(UIOverlay* overlay) { m_image->Draw(overlay); }

LoadingBar::LoadingBar(const char* emptyFile, const char* filledFile, int screenWidth, int screenHeight) {
    m_empty = UITexture::LoadByName(emptyFile);
    m_filled = UITexture::LoadByName(filledFile);
    // If either file fails, the images stay null and the width 0, and Draw then does nothing.
    if (!m_empty || !m_filled) return;
    m_imageWidth = PictureWidth(m_empty, m_imageHeight);
    // The edges end up one image width apart, two pixels left of the centred position. A 512-wide
    // image on a 1024 x 768 screen gives x = 256, left 254, right 766 and y = 624.
    const int x = m_imageWidth / 2 - 512 + screenWidth / 2;
    const int y = screenHeight * 13 / 16;
    m_emptyImage = new ScreenImage(UIScreenRect{}, UIFloatRect{}, m_empty.Get());
    m_filledImage = new ScreenImage(UIScreenRect{}, UIFloatRect{}, m_filled.Get());
    Place({y, x + 512 - m_imageWidth - 2, y + m_imageHeight, x + 512 - 2});
}

LoadingBar::~LoadingBar() = default;
LoadingBar::LoadingBar(LoadingBar&&) noexcept = default;
LoadingBar& LoadingBar::operator=(LoadingBar&&) noexcept = default;

void LoadingBar::Place(const UIScreenRect& rect) { m_rect = rect; }

int LoadingBar::FilledColumns(int percent, int imageWidth) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    // Fractions are cut off: 33 percent of 512 columns is 168.96 and gives 168.
    return static_cast<int>(percent * 0.01 * imageWidth);
}

void LoadingBar::Draw(UIOverlay* overlay, int percent) {
    if (!m_emptyImage || m_imageWidth <= 0) return;
    const int filled = FilledColumns(percent, m_imageWidth);
    const float split = static_cast<float>(filled) / static_cast<float>(m_imageWidth);
    const int width = m_rect.right - m_rect.left;
    // The split is rescaled from image columns to the placed width: 256 of 512 columns on a
    // rectangle 300 wide starting at 10 puts the middle at 160.
    const int middle = m_rect.left + static_cast<int>(split * static_cast<float>(width));
    m_filledImage->GetQuad()->SetQuadRect(0, {m_rect.top, m_rect.left, m_rect.bottom, middle});
    m_filledImage->GetQuad()->SetQuadTextureRect(0, {0.0f, 0.0f, 1.0f, split});
    m_emptyImage->GetQuad()->SetQuadRect(0, {m_rect.top, middle, m_rect.bottom, m_rect.right});
    m_emptyImage->GetQuad()->SetQuadTextureRect(0, {0.0f, split, 1.0f, 1.0f});
    // At either end one part has no width, so it is not drawn.
    if (filled > 0) m_filledImage->Draw(overlay);
    if (filled < m_imageWidth) m_emptyImage->Draw(overlay);
}
