/*
 * Keeps button pictures at window-relative places and adds the shared origin to position them. Add
 * returns the index that Show and Press take, which must be below Count(). Press also starts the
 * countdown that StepPressTimer advances by one per call.
 */
#include "ui/windows/housing/house_button_pictures.h"

#include "ui/framework/draw/screen_image.h"

HouseButtonPictures::HouseButtonPictures() = default;

// Defined here because unique_ptr needs the complete TexturedRectImage type to delete it.
HouseButtonPictures::~HouseButtonPictures() = default;

size_t HouseButtonPictures::Add(UITexture* pkSheet, int32_t iPiece, int32_t iX, int32_t iY, int32_t iWidth,
                                int32_t iHeight)
{
    Picture kPicture;
    // Without a sheet the entry is still stored, only without an image, so later buttons keep
    // their indexes.
    if (pkSheet) {
        kPicture.image.reset(TexturedRectImage::Create(pkSheet, iWidth, iHeight, iPiece));
        kPicture.image->SetPosition(m_iOriginX + iX, m_iOriginY + iY);
    }
    kPicture.x = iX;
    kPicture.y = iY;
    m_kPictures.push_back(std::move(kPicture));
    return m_kPictures.size() - 1;
}

void HouseButtonPictures::Show(size_t uiButton, bool bPressed)
{
    Picture& kPicture = m_kPictures[uiButton];
    kPicture.pressed = bPressed;
    if (!kPicture.image)
        return;
    if (bPressed)
        kPicture.image->ShowPressed();
    else
        kPicture.image->ShowNormal();
}

void HouseButtonPictures::Press(size_t uiButton)
{
    Show(uiButton, true);
    StartPressTimer();
}

bool HouseButtonPictures::StepPressTimer()
{
    // From 5, four calls count down to 1 and the fifth returns true and sets 0, where the timer
    // rests.
    if (m_iPressTimer == 1) {
        m_iPressTimer = 0;
        return true;
    }
    if (m_iPressTimer > 1)
        --m_iPressTimer;
    return false;
}

void HouseButtonPictures::SetOrigin(int32_t iX, int32_t iY)
{
    m_iOriginX = iX;
    m_iOriginY = iY;
    for (Picture& kPicture : m_kPictures)
        if (kPicture.image)
            kPicture.image->SetPosition(iX + kPicture.x, iY + kPicture.y);
}

void HouseButtonPictures::SetAlphaPercent(int32_t iPercent)
{
    for (Picture& kPicture : m_kPictures)
        if (kPicture.image && kPicture.image->GetImage())
            kPicture.image->GetImage()->SetAlphaPercent(iPercent);
}

void HouseButtonPictures::Draw(UIOverlay* pkOverlay)
{
    for (Picture& kPicture : m_kPictures)
        if (kPicture.image)
            kPicture.image->Draw(pkOverlay);
}
