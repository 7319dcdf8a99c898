#include "ui/manager/calls/ifm_figure_view.h"

FigureViewValues& RecordedFigureView() {
    static FigureViewValues values;
    return values;
}

void IFM_SetFigureView(int figure, int size, int animation) {
    // provisional: the full version hands the figure, its size and the animation to the character window's figure view
    FigureViewValues& values = RecordedFigureView();
    values.figure = figure;
    values.size = size;
    values.animation = animation;
    ++values.calls;
}
