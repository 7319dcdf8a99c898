#include "ui/framework/draw/list_icon.h"

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

constexpr const char* kPictureFile = "data/listicon1.bmp";

struct SharedMark {
    ObjectRef<UIImageElement> picture;
    int users = 0;
};

SharedMark& Mark()
{
    static SharedMark s_kMark;
    return s_kMark;
}

void Acquire()
{
    SharedMark& kMark = Mark();
    if (kMark.users++ == 0) {
        kMark.picture = new UIImageElement;
        if (!UIImageElement::Load(kPictureFile, *kMark.picture, true))
            kMark.picture->SetPixels(nullptr);
    }
}

void Release()
{
    SharedMark& kMark = Mark();
    if (--kMark.users == 0)
        kMark.picture = nullptr;
}

}  // namespace

ListIcon::ListIcon(UIImageElement* pkTarget, int iX, int iY) : m_spTarget(pkTarget), m_iY(iY), m_iX(iX) { Acquire(); }

ListIcon::~ListIcon() { Release(); }

void ListIcon::Draw(bool bState)
{
    if (m_spTarget)
        DrawListIcon(*m_spTarget, m_iX, m_iY, bState);
}

void ListIcon::DrawOnce(UIImageElement& kTarget, int iX, int iY, bool bState)
{
    Acquire();
    DrawListIcon(kTarget, iX, iY, bState);
    Release();
}

UIImageElement* ListIcon::SharedPicture() { return Mark().picture; }

void DrawListIcon(UIImageElement& kTarget, int iX, int iY, bool bState)
{
    UIImageElement* pkPicture = Mark().picture;
    // The copy refuses an empty picture (the file did not load).
    if (!pkPicture)
        return;
    const int iTop = bState ? 0 : ListIcon::kSize;
    BlitPixelData(*pkPicture, kTarget, iX, iY, 0, iTop, ListIcon::kSize, iTop + ListIcon::kSize, true);
}
