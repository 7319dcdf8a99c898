/*
 * Keeps the one window factory, whose calls stay null until it is set, and finds pixel fonts by
 * number.
 */
#include "ui/manager/core/window_factory.h"

#include "ui/framework/text/font_width_table.h"

namespace {

WindowFactory g_kFactory;

}  // namespace

void SetWindowFactory(const WindowFactory& kFactory) { g_kFactory = kFactory; }

const WindowFactory& GetWindowFactory() { return g_kFactory; }

PixelFont* CodeBuiltParts::Font(int iNumber) const { return fonts ? fonts->GetFontSet().Get(iNumber) : nullptr; }
