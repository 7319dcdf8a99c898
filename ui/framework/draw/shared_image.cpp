/*
 * Loads the picture when its user count leaves zero and drops the reference when the count returns
 * there.
 */
#include "ui/framework/draw/shared_image.h"

#include "ui/framework/draw/ui_image_element.h"

SharedImage::SharedImage(Loader pfnLoad) : m_pfnLoad(pfnLoad) {}

SharedImage::~SharedImage() = default;

void SharedImage::Acquire()
{
    if (m_iUsers++ == 0)
        m_spImage = m_pfnLoad();
}

void SharedImage::Release()
{
    // A Release beyond the last share is ignored, so the count cannot go negative.
    if (m_iUsers > 0 && --m_iUsers == 0)
        m_spImage = nullptr;
}

UIImageElement* SharedImage::Get() const { return m_spImage; }
