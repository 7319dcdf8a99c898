#include "game/figures/objects/figure_call_watch.h"

namespace {

FigureCallWatcher gWatcher = nullptr;

}  // namespace

void SetFigureCallWatcher(FigureCallWatcher watcher) { gWatcher = watcher; }

FigureCallWatcher InstalledFigureCallWatcher() { return gWatcher; }
