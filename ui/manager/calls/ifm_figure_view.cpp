#include "ui/manager/calls/ifm_figure_view.h"

#include "game/render/lights/scene_fog.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "util/time/trace_marks.h"

namespace {

constexpr int kFigureViewTraceMark = 58;

}  // namespace

FigureViewValues& RecordedFigureView() {
    static FigureViewValues values;
    return values;
}

void IFM_SetFigureView(int figure, int size, int animation) {
    FigureViewValues& values = RecordedFigureView();
    values.figure = figure;
    values.size = size;
    values.animation = animation;
    ++values.calls;
    InterfaceManager* manager = InterfaceManager::Current();
    GridPanel* stats = manager != nullptr ? manager->GetWindowByIndex(kWindowStats) : nullptr;
    if (stats == nullptr || GetWindowFactory().dollFigure == nullptr) return;
    PushTraceMark(kFigureViewTraceMark);
    values.shown = GetWindowFactory().dollFigure(*stats, figure, size, animation);
    // The figure's picture is drawn with the preview's own background.
    if (values.shown) ReapplyFogColor();
}
