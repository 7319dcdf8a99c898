#pragma once

#include "engine/core/object/object_ref.h"

class UIImageElement;

// A 10 by 10 state mark (on or off) from one shared picture, painted into
// list rows. The picture is loaded by its first user and freed by its last.
class ListIcon {
public:
    static constexpr int kSize = 10;

    ListIcon(UIImageElement* pkTarget, int iX, int iY);
    ~ListIcon();
    ListIcon(const ListIcon&) = delete;
    ListIcon& operator=(const ListIcon&) = delete;

    void Draw(bool bState);
    // Loads the picture around one draw when nobody else holds it.
    static void DrawOnce(UIImageElement& kTarget, int iX, int iY, bool bState);
    // The shared picture while it is held, or none.
    static UIImageElement* SharedPicture();

private:
    ObjectRef<UIImageElement> m_spTarget;
    int m_iY;
    int m_iX;
};

// Copies the mark of the state (the top half on, the bottom half off) to
// (x, y) of the target with the picture's colour key.
void DrawListIcon(UIImageElement& kTarget, int iX, int iY, bool bState);
