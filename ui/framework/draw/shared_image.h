#pragma once

#include "engine/core/object/object_ref.h"

class UIImageElement;

// A picture shared by its users: made with the first share and released
// with the last.
class SharedImage {
public:
    using Loader = ObjectRef<UIImageElement> (*)();

    explicit SharedImage(Loader pfnLoad);
    ~SharedImage();

    void Acquire();
    void Release();
    // None while nobody holds a share or when the picture did not load.
    UIImageElement* Get() const;

private:
    Loader m_pfnLoad;
    ObjectRef<UIImageElement> m_spImage;
    int m_iUsers = 0;
};
