#pragma once

#include "platform/sound/mix_limiter.h"
#include "platform/sound/pcm_sample.h"
#include "platform/sound/simple_reverb.h"
#include "platform/sound/stream_decoder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Status values of a voice handle and of the music stream.
inline constexpr int kVoiceFree = 1;
inline constexpr int kVoiceDone = 2;
inline constexpr int kVoicePlaying = 4;

inline constexpr int kMixerVoices = 32;

// Our own software mixer: up to 32 voice handles (1..32) that play decoded
// samples at any rate (linearly resampled to the output rate) with volume,
// pan, loop count and reverb send levels, one streamed music voice, a master
// volume and a reverb. The output thread calls Render; every other call comes
// from the game's main thread. One lock guards the whole state, so calls are
// safe from either side.
//
// Pan law: left gain = volume * min(1, 2 (1 - pan)), right gain =
// volume * min(1, 2 pan); a stereo sample keeps its channels, a mono one
// feeds both. A voice's dry level scales what reaches the output directly,
// its wet level what it sends into the reverb.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate);

    int OutputRate() const { return outputRate_; }

    // A free handle 1..32, or 0 when all are taken.
    int AllocateVoice();
    void ReleaseVoice(int voice);

    // Attaches a sample to the handle and makes it ready: status done,
    // volume 1, pan 0.5, the sample's own rate, one pass, dry 1, wet 0.
    // False for a bad handle or no sample.
    bool InitVoice(int voice, std::shared_ptr<const PcmSample> sample);
    int VoiceNativeRate(int voice) const;
    void SetVoiceRate(int voice, int rate);
    void SetVoiceVolumePan(int voice, float volume, float pan);
    // 0 plays endlessly, n plays n passes.
    void SetVoiceLoopCount(int voice, int count);
    void SetVoiceReverbLevels(int voice, float dry, float wet);
    void StartVoice(int voice);
    void EndVoice(int voice);
    // kVoicePlaying, kVoiceDone, or kVoiceFree for an unallocated handle.
    int VoiceStatus(int voice) const;
    // Asks for one end-of-buffer event: when the voice next reaches the end
    // of its sample, the handle is queued for TakeEndEvents and the request
    // is cleared.
    void RequestEndEvent(int voice, bool on);
    // The handles whose end-of-buffer events happened since the last call,
    // in order.
    std::vector<int> TakeEndEvents();

    void SetMasterVolume(float volume);
    float MasterVolume() const;
    void SetReverb(float time, float preDelay, float damping);

    // Music stream: replaces any stream; the new one is paused until started.
    void OpenStream(std::unique_ptr<StreamDecoder> decoder);
    void CloseStream();
    int StreamNativeRate() const;
    void StartStream();
    void PauseStream(bool paused);
    void SetStreamVolumeLevels(float left, float right);
    void SetStreamLoopCount(int count);
    int StreamStatus() const;

    // Mixes frames stereo frames of float values into out, kept within the
    // limiter's ceiling.
    void Render(float* out, int frames);

private:
    struct Voice {
        bool allocated = false;
        int status = kVoiceFree;
        std::shared_ptr<const PcmSample> sample;
        double position = 0.0;
        int rate = 0;
        float volume = 1.0f;
        float pan = 0.5f;
        int loopCount = 1;
        int passesLeft = 1;
        float dry = 1.0f;
        float wet = 0.0f;
        bool endEventWanted = false;
    };
    struct Stream {
        std::unique_ptr<StreamDecoder> decoder;
        bool playing = false;
        bool paused = false;
        bool done = false;
        float left = 1.0f;
        float right = 1.0f;
        int loopCount = 1;
        int passesLeft = 1;
        std::vector<float> buffer;  // decoded stereo frames not yet mixed
        double position = 0.0;      // read position in buffer frames
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void MixVoice(Voice& voice, int index, float* out, float* wet, int frames);
    template <int Channels>
    void MixVoiceFrames(Voice& voice, int index, float* out, float* wet, int frames);
    void MixStream(float* out, int frames);
    // Decodes until buffer holds more than frames frames; false at the end.
    bool FillStream(std::size_t frames);

    const int outputRate_;
    mutable std::mutex lock_;
    Voice voices_[kMixerVoices];
    Stream stream_;
    float master_ = 1.0f;
    SimpleReverb reverb_;
    MixLimiter limiter_;
    std::vector<float> wetBuffer_;
    std::vector<int> endEvents_;
};
