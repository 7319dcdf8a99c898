#include "game/play/player/player_torch.h"

#include "game/figures/objects/figure_torch.h"
#include "game/render/lights/world_lights.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kTorchIntensity = 200;
constexpr int kTorchAttenuation = 6;

int PlayerFigure() {
    const PlayerState* state = Session().records.state;
    if (state == nullptr || !IsGameObjectActive(state->ownObjectId)) return 0;
    return GetGameObject(state->ownObjectId).figureId;
}

void SetTorchWord(int value) {
    if (PlayerControlRecord* control = Session().records.control) control->torch = value;
}

}  // namespace

void TorchOn() {
    const int figure = PlayerFigure();
    SetWorldLights(kCarriedLight, kTorchIntensity, kTorchAttenuation, figure);
    if (figure != 0) {
        FigureAttachTorch(figure);
        FigureSetTorchLight(figure, true);
    }
    SetTorchWord(1);
}

void TorchOff() {
    // Figure 0 puts the carried light out and takes it off the figure.
    SetWorldLights(kCarriedLight, 0, 0, 0);
    const int figure = PlayerFigure();
    if (figure != 0) FigureSetTorchLight(figure, false);
    SetTorchWord(0);
}

void ToggleTorch() {
    const PlayerControlRecord* control = Session().records.control;
    if (control != nullptr && control->torch != 0) {
        TorchOff();
    } else {
        TorchOn();
    }
}
