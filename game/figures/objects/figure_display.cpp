#include "game/figures/objects/figure_display.h"

FigureDisplayCalls& RecordedFigureDisplayCalls() {
    static FigureDisplayCalls calls;
    return calls;
}

void FigureSetRenderMode(int figure, int add, int mode) {
    // provisional: the full version attaches or detaches the render mode's properties on the figure's root
    FigureDisplayCalls& calls = RecordedFigureDisplayCalls();
    ++calls.renderModeCalls;
    calls.lastRenderFigure = figure;
    calls.lastRenderAdd = add;
    calls.lastRenderMode = mode;
}

void FigureShow(int) {
    // provisional: the full version clears the hidden flag of the figure's root and updates the node
}

void FigureRefreshProperties(int) {
    // provisional: the full version pushes the property state down the figure's scene tree
}

void FigureRefreshEffects(int) {
    // provisional: the full version pushes the dynamic-effect state down the figure's scene tree
}

void FigureSetOffsetHeight(int figure, float height) {
    // provisional: the full version moves the figure's name-plate offset node to the height and updates it
    FigureDisplayCalls& calls = RecordedFigureDisplayCalls();
    ++calls.offsetHeightCalls;
    calls.lastOffsetFigure = figure;
    calls.lastOffsetHeight = height;
}
