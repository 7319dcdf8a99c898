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

int IFM_SetCharacterFigure(int figure, int valueA, int valueB) {
    FigureViewValues& values = RecordedFigureView();
    values.figure = figure;
    values.size = valueA;
    values.animation = valueB;
    ++values.calls;
    InterfaceManager* manager = InterfaceManager::Current();
    GridPanel* stats = manager != nullptr ? manager->GetWindowByIndex(kWindowStats) : nullptr;
    if (stats == nullptr || GetWindowFactory().dollFigure == nullptr) return 0;
    PushTraceMark(kFigureViewTraceMark);
    values.shown = GetWindowFactory().dollFigure(*stats, figure, valueA, valueB);
    // The figure's picture is drawn with the preview's own background.
    if (values.shown) ReapplyFogColor();
    return values.shown ? 1 : 0;
}

void IFM_SetFigureView(int figure, int size, int animation) { IFM_SetCharacterFigure(figure, size, animation); }
