/*
 * Holds one copy of the world's callbacks, handed out by reference.
 */
#include "sound/system/sound_world_hooks.h"

namespace {

SoundWorldHooks worldHooks;

}  // namespace

void SetSoundWorldHooks(const SoundWorldHooks& hooks) { worldHooks = hooks; }

const SoundWorldHooks& SoundWorld() { return worldHooks; }
