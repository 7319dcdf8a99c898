#pragma once

#include "ui/framework/factory/ui_window.h"

// "mino_relic": the relic holder's time; everything it shows and posts comes
// from its template.
class MinoRelicWindow : public UIWindow {
public:
    using UIWindow::UIWindow;
};
