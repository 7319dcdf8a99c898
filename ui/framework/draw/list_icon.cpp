/*
 * Copies an on or off mark from one shared picture into a target picture. Each ListIcon holds the
 * shared picture from construction to destruction, and DrawOnce holds it for just one draw.
 * DrawListIcon itself takes no hold, so it draws nothing unless somebody has acquired the picture.
 */
#include "ui/framework/draw/list_icon.h"

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/shared_image.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

constexpr const char* kPictureFile = "data/listicon1.bmp";

ObjectRef<UIImageElement> LoadPicture()
{
    ObjectRef<UIImageElement> spPicture = new UIImageElement;
    // A failed load still returns an element, but one without pixels.
    if (!UIImageElement::Load(kPictureFile, *spPicture, true))
        spPicture->SetPixels(nullptr);
    return spPicture;
}

SharedImage& Mark()
{
    // Built at the first call, so the holder exists before any user acquires it.
    static SharedImage s_kMark(LoadPicture);
    return s_kMark;
}

}  // namespace

ListIcon::ListIcon(UIImageElement* pkTarget, int iX, int iY) : m_spTarget(pkTarget), m_iY(iY), m_iX(iX)
{
    Mark().Acquire();
}

ListIcon::~ListIcon() { Mark().Release(); }

void ListIcon::Draw(bool bState)
{
    if (m_spTarget)
        DrawListIcon(*m_spTarget, m_iX, m_iY, bState);
}

void ListIcon::DrawOnce(UIImageElement& kTarget, int iX, int iY, bool bState)
{
    Mark().Acquire();
    DrawListIcon(kTarget, iX, iY, bState);
    Mark().Release();
}

UIImageElement* ListIcon::SharedPicture() { return Mark().Get(); }

void DrawListIcon(UIImageElement& kTarget, int iX, int iY, bool bState)
{
    UIImageElement* pkPicture = Mark().Get();
    // The copy refuses an empty picture (the file did not load).
    if (!pkPicture)
        return;
    // On reads rows 0 to 9 of the picture, off reads rows 10 to 19.
    const int iTop = bState ? 0 : ListIcon::kSize;
    BlitPixelData(*pkPicture, kTarget, iX, iY, 0, iTop, ListIcon::kSize, iTop + ListIcon::kSize, true);
}
