/*
 * Keeps button images with their places inside a window, moves them with its origin and draws
 * those of one region.
 */
#include "ui/windows/help/button_pictures.h"

#include "ui/framework/draw/screen_image.h"

// Defined here because destroying the images needs their complete type.
ButtonPictures::ButtonPictures() = default;
ButtonPictures::~ButtonPictures() = default;

void ButtonPictures::Add(UITexture* sheet, int region, int cell, int x, int y) {
    if (sheet == nullptr) return;
    std::unique_ptr<TexturedRectImage> image(TexturedRectImage::Create(sheet, kWidth, kHeight, cell));
    image->SetPosition(x, y);
    m_pictures.push_back(Picture{region, x, y, std::move(image)});
}

void ButtonPictures::SetOrigin(int x, int y) {
    // Adds the stored offsets to the origin, so repeated moves don't accumulate.
    for (Picture& picture : m_pictures) picture.image->SetPosition(x + picture.x, y + picture.y);
}

void ButtonPictures::Draw(UIOverlay* overlay, int region) const {
    for (const Picture& picture : m_pictures)
        if (picture.region == region) picture.image->Draw(overlay);
}
