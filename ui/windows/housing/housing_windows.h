#pragma once

#include <memory>

class GridPanel;
class PixelFont;
class UIImageElement;
class UITexture;

// The code-built house window of a manager's window index over its skin
// image (house internal and external options, garden placement,
// permissions and permissions list, rotate object); null for any other index. The garden and permissions windows
// become the house commands' windows.
// The options windows and the permissions list draw their texts in the font
// and their buttons from the button sheet and the interface's second and
// third button sheets.
std::unique_ptr<GridPanel> CreateHousingWindow(int iWindowIndex, UIImageElement* pkImage, PixelFont* pkFont,
                                               UITexture* pkButtons);
