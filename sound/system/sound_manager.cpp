#include "sound/system/sound_manager.h"

int SoundManager::FindByName(const char*) {
    // provisional: the full version looks the name up in the sound and music tables
    return 0;
}

void PlayTrack(int, float, bool) {
    // provisional: the full version starts the sound or music track of the handle
}
