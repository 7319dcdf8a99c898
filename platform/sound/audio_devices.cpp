/*
 * Picks the device that carries the mixer's output. Any path but the primary gets the null device;
 * on the primary path an unset or unrecognized environment choice means SDL.
 */
#include "platform/sound/audio_device.h"

#include <cstdlib>
#include <cstring>

std::unique_ptr<AudioDevice> OpenAudioDevice(int path, AudioMixer& mixer, const AudioFormat& format) {
    if (path != kPrimaryAudioPath)
        return OpenNullAudioDevice(mixer, format);
    const char* choice = std::getenv("GAME_SOUND_DEVICE");
    if (choice != nullptr && std::strcmp(choice, "null") == 0)
        return OpenNullAudioDevice(mixer, format);
    if (choice != nullptr && std::strncmp(choice, "file:", 5) == 0)
        return OpenWavFileDevice(mixer, format, choice + 5);
    return OpenSdlAudioDevice(mixer, format);
}
