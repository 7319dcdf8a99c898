#include "ui/manager/core/window_factory.h"

namespace {

WindowFactory g_kFactory;

}  // namespace

void SetWindowFactory(const WindowFactory& kFactory) { g_kFactory = kFactory; }

const WindowFactory& GetWindowFactory() { return g_kFactory; }
