#pragma once

#include "ui/framework/core/ui_geometry.h"

class UITexture;

// Whether every row (along x) or every column (along y) of the texture's
// texel rectangle holds one texel value, so that a quad showing it can be
// stretched that way without changing a drawn pixel under nearest sampling.
// False when the texture keeps no plain pixels or the rectangle leaves it.
bool TexelsRepeatAlong(UITexture* pkTexture, const UIRect& kTexels, bool bAlongX);
