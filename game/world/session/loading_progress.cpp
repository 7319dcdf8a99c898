/*
 * Passes each progress percentage to one registered writer; setting null drops later calls again.
 */
#include "game/world/session/loading_progress.h"

namespace {

LoadingProgressWriter gWriter = nullptr;

}  // namespace

void SetLoadingProgressWriter(LoadingProgressWriter writer) {
    gWriter = writer;
}

void ShowLoadingProgress(int percent) {
    if (gWriter != nullptr) {
        gWriter(percent);
    }
}
