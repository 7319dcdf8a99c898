/*
 * Keeps at most one model change and one horse for the player; clearing resets both to their
 * defaults, with set false.
 */
#include "client/state/pending_appearance.h"

PendingModelChange& PendingModel() {
    static PendingModelChange change;
    return change;
}

PendingHorse& PendingPlayerHorse() {
    static PendingHorse horse;
    return horse;
}

void StorePendingModelChange(std::uint16_t id, std::uint16_t modelWord, std::uint8_t scale, std::uint8_t flags) {
    PendingModel() = PendingModelChange{true, id, modelWord, scale, flags};
}

void ClearPendingAppearance() {
    PendingModel() = {};
    PendingPlayerHorse() = {};
}
