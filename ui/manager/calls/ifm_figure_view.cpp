/*
 * Puts the player's figure on the character sheet through the window factory's dollFigure hook and
 * reports whether it appeared. The call is recorded with its outcome in either case.
 */
#include "ui/manager/calls/ifm_figure_view.h"

#include "game/render/lights/scene_fog.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "util/time/trace_marks.h"

namespace {

constexpr int kFigureViewTraceMark = 58;

}  // namespace

int IFM_SetCharacterFigure(int figure, int valueA, int valueB) {
    InterfaceManager* manager = InterfaceManager::Current();
    GridPanel* stats = manager != nullptr ? manager->GetWindowByIndex(kWindowStats) : nullptr;
    bool shown = false;
    // The hook may be unset. That gives the same 0 as a missing sheet, and no trace mark is
    // pushed.
    if (stats != nullptr && GetWindowFactory().dollFigure != nullptr) {
        PushTraceMark(kFigureViewTraceMark);
        shown = GetWindowFactory().dollFigure(*stats, figure, valueA, valueB);
        // The figure's picture is drawn with the preview's own background.
        if (shown) ReapplyFogColor();
    }
    // Recorded after the attempt because the result is one of the logged values.
    WatchCall("IFM_SetCharacterFigure", figure, valueA, valueB, shown);
    return shown ? 1 : 0;
}

// The result is dropped here; a caller that needs to know whether the figure appeared uses
// IFM_SetCharacterFigure.
void IFM_SetFigureView(int figure, int size, int animation) { IFM_SetCharacterFigure(figure, size, animation); }
