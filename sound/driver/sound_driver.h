#pragma once

#include "platform/sound/audio_device.h"
#include "platform/sound/audio_mixer.h"
#include "platform/sound/pcm_sample.h"
#include "sound/driver/fade.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Sound categories: each has a volume and a switch.
inline constexpr int kCategoryPositional = 0;  // positional voices use the effects volume
inline constexpr int kCategoryAmbient = 1;
inline constexpr int kCategoryAmbientMusic = 2;
inline constexpr int kCategoryEffects = 3;

inline constexpr int kSampleFiles = 4500;
inline constexpr int kStreamFiles = 100;
inline constexpr int kDriverVoices = 32;
inline constexpr int kDelayedVoices = 32;
inline constexpr int kDriverHandles = 32;

// The first output format tried and the lowest rate accepted.
inline constexpr int kDeviceRate = 22050;
inline constexpr int kLowestDeviceRate = 11025;

// The sound driver: the one owner of the mixer and the output device. It
// keeps the sample files (loaded on first use and kept), 32 voices with
// volume, pan, fades and an optional position heard from the listener, 32
// delayed starts, the music stream files and the open stream, four volume
// categories, the master volume and reverb. Sounds are addressed by sample
// index 1..4500, voice 1..32 and stream index 1..100. Every operation does
// nothing, or returns -1, until the driver has started.
//
// End-of-buffer callbacks: the mixer notes a voice's end on the output
// thread; the driver runs the registered callback on the main thread in its
// next frame step, so the callback's work never runs beside the main
// thread's sound work.
class SoundDriver {
public:
    using Clock = std::uint32_t (*)();
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(int path, AudioMixer&, const AudioFormat&)>;
    using VoiceEndFunction = void (*)(int voice, std::intptr_t value);

    explicit SoundDriver(DeviceOpener opener = OpenAudioDevice, Clock clock = nullptr);
    ~SoundDriver();
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;

    bool StartSoundDriver();
    void StopSoundDriver();
    void SoundDriverFrame();
    bool Started() const { return started_; }
    std::uint32_t Now() const { return clock_(); }
    // The description of the open output, "Device: ..."; empty when none.
    const std::string& DeviceText() const { return deviceText_; }

    // Files.
    void SetSamplePath(int sample, const char* path);
    void SetSampleDistances(int sample, float nearDistance, float farDistance);
    void SetStreamPath(int stream, const char* path);
    void ClearStreamPaths();
    bool LoadSampleImage(int sample);
    void FreeSampleImage(int sample);
    void FreeAllSamples();
    int SampleNativeRate(int sample);

    // Voices: a voice number 1..32, or a negative code. A position that is
    // not finite is refused: a start at it is not heard (-6), a move to it
    // and a listener there are ignored.
    int PlayVoice(int category, int sample, float volume, float pan, int rate, bool loop);
    int PlayVoiceAt(int sample, float x, float y, float z, float baseVolume, int rate, bool loop);
    int PlayVoiceDelayed(int sample, int category, float volume, float pan, int rate, bool loop, int delayMs);
    int PlayVoiceAtDelayed(int sample, float x, float y, float z, float baseVolume, int rate, bool loop,
                           int delayMs);
    void StopVoice(int voice);
    void StopAllVoices();
    void SetVoiceVolume(int voice, float volume);
    float VoiceVolume(int voice) const;
    void FadeVoiceVolume(int voice, float target, float seconds);
    bool IsVoiceFading(int voice) const;
    float VoiceFadeTarget(int voice) const;
    void SetVoicePan(int voice, float pan);
    float VoicePan(int voice) const;
    void SetSoundPosition(int voice, float x, float y, float z);
    std::uint32_t VoiceSequence(int voice) const;
    bool IsVoiceAlive(std::uint32_t sequence) const;
    // The sample a voice plays; 0 when the voice is free.
    int VoiceSample(int voice) const;
    void SetVoiceReverbLevels(int voice, float dry, float wet);
    void RegisterVoiceEndCallback(int voice, std::intptr_t value, VoiceEndFunction callback);

    // Categories, master, listener.
    void SetCategoryVolume(int category, float volume);
    float CategoryVolume(int category) const;
    void SetCategoryEnabled(int category, bool on);
    bool CategoryEnabled(int category) const;
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    void FadeMasterVolume(float target, std::int32_t seconds);
    void SetMasterReverb(float time, float preDelay, float damping);
    void SetListener(std::int32_t heading, float x, float y, float z);

    // Music stream.
    int StartStream(int stream, float volume, bool loop);
    bool IsStreamPlaying() const;
    bool IsStreamFading() const { return streamFade_.Running(); }
    int CurrentStream() const { return streamIndex_; }
    float StreamVolume() const { return streamVolume_; }
    void SetStreamVolume(float volume);
    void FadeStreamVolume(float target, std::int32_t seconds);
    void PauseStream();
    void CloseStream();
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    bool MusicEnabled() const { return musicOn_; }
    void SetMusicEnabled(bool on) { musicOn_ = on; }

    // The mixer, for the output tests.
    AudioMixer* Mixer() { return mixer_.get(); }

private:
    struct SampleFile {
        std::string path;
        std::shared_ptr<const PcmSample> image;
        std::int32_t size = 0;
        bool loaded = false;
        bool startedThisFrame = false;
        std::int32_t playCount = 0;
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
        std::int32_t nativeRate = 0;
    };
    struct HandleEntry {
        std::int32_t sample = 0;
        int mixerVoice = 0;
    };
    struct Voice {
        std::int32_t category = 0;
        std::int32_t sample = 0;
        std::int32_t handle = 0;
        float volume = 0.0f;
        Fade volumeFade;
        float pan = 0.5f;
        Fade panFade;
        std::int32_t rate = 0;
        bool loop = false;
        bool positional = false;
        bool panFollowsDirection = false;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float baseVolume = 0.0f;
        std::uint32_t startTime = 0;
        std::uint32_t sequence = 0;
    };
    struct DelayedVoice {
        std::int32_t category = 0;
        std::int32_t sample = 0;
        float volume = 0.0f;
        float pan = 0.5f;
        std::int32_t rate = 0;
        bool loop = false;
        bool positional = false;
        bool panFollowsDirection = false;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        std::uint32_t dueTime = 0;
        float dry = 1.0f;
        float wet = 0.0f;
    };
    struct EndCallback {
        int voice = 0;
        std::intptr_t value = 0;
        VoiceEndFunction callback = nullptr;
    };
    struct Category {
        bool on = true;
        float volume = 1.0f;
        float applied = 1.0f;
    };

    bool OpenSoundDevice();
    int StartVoice(int voice);
    int FindFreeVoice();
    int FindFreeDelayed() const;
    void UpdateVoicePosition(int voice);
    void ApplyVoiceVolume(int voice);
    void ApplyCategoryVolume(const Category& category);
    void ClearVoice(int voice);
    // Loads the sample's image unless it is already in memory; false when it cannot be read.
    bool EnsureSampleLoaded(int sample);
    // Empties voice slot `v` and gives it to `sample` in `category`.
    Voice& ResetVoice(int v, int category, int sample);
    float AppliedCategoryVolume(int category) const;
    Category* FindCategory(int category);
    const Category* FindCategory(int category) const;
    void StartDueDelayedVoices(std::uint32_t now);
    void RunEndCallbacks();
    void ApplyStreamVolume();
    int HandleStatus(int handle) const;
    static bool ValidVoice(int voice) { return voice >= 1 && voice <= kDriverVoices; }
    static bool ValidSample(int sample) { return sample >= 1 && sample <= kSampleFiles; }

    DeviceOpener opener_;
    Clock clock_;
    bool started_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;
    Category categories_[4];  // index 1..3
    float master_ = 1.0f;
    Fade masterFade_;
    float musicVolume_ = 1.0f;
    float musicApplied_ = 1.0f;
    std::uint32_t lastFrame_ = 0;
    std::uint32_t nextSequence_ = 1;
    std::int32_t listenerHeading_ = 0;
    float listenerX_ = 0.0f, listenerY_ = 0.0f, listenerZ_ = 0.0f;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::string deviceText_;
    bool streamOpen_ = false;
    std::int32_t streamRate_ = 0;
    bool streamLoop_ = false;
    std::int32_t streamIndex_ = 0;
    float streamVolume_ = 0.0f;
    Fade streamFade_;
    float streamPan_ = 0.5f;
    std::int32_t handleCount_ = 0;
    float reverbTime_ = 0.0f, reverbPreDelay_ = 0.0f, reverbDamping_ = 0.0f;
    std::vector<SampleFile> samples_;           // 1..4500
    std::vector<int> startedSamples_;           // marked startedThisFrame since the last frame
    std::vector<std::string> streamPaths_;      // 1..100
    std::array<HandleEntry, kDriverHandles + 1> handles_{};
    std::array<Voice, kDriverVoices + 1> voices_{};
    std::array<DelayedVoice, kDelayedVoices + 1> delayed_{};
    std::map<int, EndCallback> endCallbacks_;  // by mixer voice
};
