/*
 * Mixes sample voices and one decoded music stream into stereo float blocks. The control calls
 * change voice or stream state under the lock, and sound is made only when Render pulls it. Render
 * adds playing voices to the output and to a mono reverb send, then the reverb, then the stream,
 * and applies the master volume and the limiter last. A handle has to be allocated, given a sample
 * by InitVoice and then started before it is heard. Ends of passes travel back to the game through
 * a queue that TakeEndEvents empties.
 */
#include "platform/sound/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// Render splits longer requests into blocks of this size, because wetBuffer_ holds exactly one
// block.
constexpr int kBlockFrames = 1024;
constexpr long kDecodeFrames = 2048;

// Pan 0.5 gives both sides the full volume. Pan 0.75 halves the left, 2 * (1 - 0.75) = 0.5, and
// leaves the right at min(1, 1.5) = 1.
float LeftGain(float volume, float pan) {
    return volume * std::min(1.0f, 2.0f * (1.0f - pan));
}

float RightGain(float volume, float pan) {
    return volume * std::min(1.0f, 2.0f * pan);
}

}  // namespace

AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate), reverb_(outputRate), limiter_(outputRate), wetBuffer_(kBlockFrames, 0.0f) {}

// Handles count from 1, so the 0 of a failed allocation finds nothing. Callers already hold the
// lock, which is not recursive, so no locking may be added here.
AudioMixer::Voice* AudioMixer::Find(int voice) {
    return voice >= 1 && voice <= kMixerVoices ? &voices_[voice - 1] : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    return voice >= 1 && voice <= kMixerVoices ? &voices_[voice - 1] : nullptr;
}

int AudioMixer::AllocateVoice() {
    std::lock_guard guard(lock_);
    for (int i = 0; i < kMixerVoices; ++i) {
        if (!voices_[i].allocated) {
            voices_[i] = Voice{};
            voices_[i].allocated = true;
            // Done rather than free, so that VoiceStatus tells a taken handle from an unallocated
            // one.
            voices_[i].status = kVoiceDone;
            return i + 1;
        }
    }
    return 0;
}

// The reset drops the handle's share of the sample and silences it from the next Render. Events
// already queued for the handle stay queued.
void AudioMixer::ReleaseVoice(int voice) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice))
        *v = Voice{};
}

bool AudioMixer::InitVoice(int voice, std::shared_ptr<const PcmSample> sample) {
    std::lock_guard guard(lock_);
    Voice* v = Find(voice);
    // The mixing loop reads frame 0 unchecked and wraps by the sample's length, so an empty sample
    // must not get in. A refused call leaves the voice as it was.
    if (v == nullptr || !v->allocated || sample == nullptr || sample->FrameCount() == 0)
        return false;
    *v = Voice{};
    v->allocated = true;
    v->status = kVoiceDone;
    // Read the rate before the pointer is moved from.
    v->rate = sample->rate;
    v->sample = std::move(sample);
    return true;
}

int AudioMixer::VoiceNativeRate(int voice) const {
    std::lock_guard guard(lock_);
    const Voice* v = Find(voice);
    return v != nullptr && v->sample != nullptr ? v->sample->rate : 0;
}

void AudioMixer::SetVoiceRate(int voice, int rate) {
    std::lock_guard guard(lock_);
    // Ignoring zero and negative rates keeps the mixing step positive, so the position only moves
    // forward.
    if (Voice* v = Find(voice); v != nullptr && rate > 0)
        v->rate = rate;
}

void AudioMixer::SetVoiceVolumePan(int voice, float volume, float pan) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        v->pan = std::clamp(pan, 0.0f, 1.0f);
    }
}

void AudioMixer::SetVoiceLoopCount(int voice, int count) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice)) {
        v->loopCount = std::max(0, count);
        // Also restarts the count for a voice that is already playing: the current pass becomes
        // the first of the new number.
        v->passesLeft = v->loopCount;
    }
}

void AudioMixer::SetVoiceReverbLevels(int voice, float dry, float wet) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice)) {
        v->dry = std::clamp(dry, 0.0f, 1.0f);
        v->wet = std::clamp(wet, 0.0f, 1.0f);
    }
}

// Starts from the first frame, even if the voice is already playing. The passes are refilled
// because a voice that ran out is left with passesLeft at 1, whatever its loop count.
void AudioMixer::StartVoice(int voice) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice); v != nullptr && v->sample != nullptr) {
        v->position = 0.0;
        v->passesLeft = v->loopCount;
        v->status = kVoicePlaying;
    }
}

void AudioMixer::EndVoice(int voice) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice); v != nullptr && v->allocated) {
        v->status = kVoiceDone;
        // A voice stopped by hand reports no end. The sample stays attached, so StartVoice can
        // play it again.
        v->endEventWanted = false;
    }
}

int AudioMixer::VoiceStatus(int voice) const {
    std::lock_guard guard(lock_);
    const Voice* v = Find(voice);
    return v != nullptr ? v->status : kVoiceFree;
}

void AudioMixer::RequestEndEvent(int voice, bool on) {
    std::lock_guard guard(lock_);
    if (Voice* v = Find(voice))
        v->endEventWanted = on;
}

std::vector<int> AudioMixer::TakeEndEvents() {
    std::lock_guard guard(lock_);
    std::vector<int> events;
    // Swapping under the lock empties the queue in the same step, so an event is neither lost nor
    // handed out twice.
    events.swap(endEvents_);
    return events;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard guard(lock_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard guard(lock_);
    return master_;
}

void AudioMixer::SetReverb(float time, float preDelay, float damping) {
    std::lock_guard guard(lock_);
    reverb_.Configure(time, preDelay, damping);
}

// The whole stream state is replaced, so volume levels and loop count fall back to their defaults
// and have to be set after opening.
void AudioMixer::OpenStream(std::unique_ptr<StreamDecoder> decoder) {
    std::lock_guard guard(lock_);
    stream_ = Stream{};
    stream_.decoder = std::move(decoder);
}

void AudioMixer::CloseStream() {
    std::lock_guard guard(lock_);
    stream_ = Stream{};
}

int AudioMixer::StreamNativeRate() const {
    std::lock_guard guard(lock_);
    return stream_.decoder != nullptr ? stream_.decoder->Rate() : 0;
}

void AudioMixer::StartStream() {
    std::lock_guard guard(lock_);
    if (stream_.decoder != nullptr) {
        stream_.playing = true;
        stream_.paused = false;
        stream_.passesLeft = stream_.loopCount;
    }
}

void AudioMixer::PauseStream(bool paused) {
    std::lock_guard guard(lock_);
    stream_.paused = paused;
}

void AudioMixer::SetStreamVolumeLevels(float left, float right) {
    std::lock_guard guard(lock_);
    stream_.left = std::clamp(left, 0.0f, 1.0f);
    stream_.right = std::clamp(right, 0.0f, 1.0f);
}

void AudioMixer::SetStreamLoopCount(int count) {
    std::lock_guard guard(lock_);
    stream_.loopCount = std::max(0, count);
    stream_.passesLeft = stream_.loopCount;
}

int AudioMixer::StreamStatus() const {
    std::lock_guard guard(lock_);
    if (stream_.decoder == nullptr)
        return kVoiceFree;
    // A stream that is paused or not yet started reports done, just like one that has ended.
    return stream_.playing && !stream_.paused && !stream_.done ? kVoicePlaying : kVoiceDone;
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard guard(lock_);
    while (frames > 0) {
        int block = std::min(frames, kBlockFrames);
        std::fill(out, out + 2 * block, 0.0f);
        std::fill(wetBuffer_.begin(), wetBuffer_.begin() + block, 0.0f);
        for (int i = 0; i < kMixerVoices; ++i) {
            if (voices_[i].status == kVoicePlaying)
                MixVoice(voices_[i], i + 1, out, wetBuffer_.data(), block);
        }
        // The reverb reads what the voices have sent, so it must follow all of them. The limiter
        // must see the final level, so it follows the master volume.
        reverb_.Process(wetBuffer_.data(), out, block);
        MixStream(out, block);
        for (int i = 0; i < 2 * block; ++i)
            out[i] *= master_;
        limiter_.Process(out, block);
        out += 2 * block;
        frames -= block;
    }
}

// The channel count becomes a template argument to keep that test out of the per-frame loop. The
// index is the handle counted from 1, as end events report it.
void AudioMixer::MixVoice(Voice& voice, int index, float* out, float* wet, int frames) {
    if (voice.sample->channels == 2)
        MixVoiceFrames<2>(voice, index, out, wet, frames);
    else
        MixVoiceFrames<1>(voice, index, out, wet, frames);
}

template <int Channels>
void AudioMixer::MixVoiceFrames(Voice& voice, int index, float* out, float* wet, int frames) {
    const PcmSample& sample = *voice.sample;
    const std::int64_t length = sample.FrameCount();
    const float* values = sample.values.data();
    // Sample frames to advance per output frame: an 11025 Hz voice on a 22050 Hz output steps by
    // 0.5, so every second output frame is interpolated.
    const double step = static_cast<double>(voice.rate) / outputRate_;
    const float left = LeftGain(voice.volume, voice.pan);
    const float right = RightGain(voice.volume, voice.pan);
    const float dryLeft = left * voice.dry;
    const float dryRight = right * voice.dry;
    // The reverb input is mono, so the send takes the mean of the two pan gains. Volume 1, pan 0.5
    // and wet 0.5 give 0.5.
    const float send = 0.5f * (left + right) * voice.wet;
    const auto end = static_cast<double>(length);
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        const std::int64_t at = static_cast<std::int64_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(at));
        const float* a = values + at * Channels;
        float l;
        float r;
        if (at + 1 < length) [[likely]] {
            l = a[0] + (a[Channels] - a[0]) * fraction;
            r = Channels == 2 ? a[1] + (a[Channels + 1] - a[1]) * fraction : l;
        } else {
            // The frame after the last is the first again while passes
            // remain, silence after the last pass.
            const bool wraps = voice.passesLeft != 1;
            const float b0 = wraps ? values[0] : 0.0f;
            l = a[0] + (b0 - a[0]) * fraction;
            r = l;
            if constexpr (Channels == 2) {
                const float b1 = wraps ? values[1] : 0.0f;
                r = a[1] + (b1 - a[1]) * fraction;
            }
        }
        out[2 * i] += l * dryLeft;
        out[2 * i + 1] += r * dryRight;
        wet[i] += 0.5f * (l + r) * send;
        position += step;
        if (position >= end) [[unlikely]] {
            // The event marks the end of a pass, not of the whole voice. A looping voice reports
            // its next wrap, then stays quiet until a new request.
            if (voice.endEventWanted) {
                voice.endEventWanted = false;
                endEvents_.push_back(index);
            }
            // After the last pass the rest of the block keeps what other voices have put there.
            if (voice.passesLeft == 1) {
                voice.status = kVoiceDone;
                break;
            }
            // A count of 0 is never lowered, which is what makes it endless.
            if (voice.passesLeft > 1)
                --voice.passesLeft;
            // The remainder keeps the fractional position across the wrap and copes with a step
            // longer than the sample: with 3 frames, position 7.5 becomes 1.5.
            position = std::fmod(position, end);
        }
    }
    voice.position = position;
}

// Needs an open decoder and the lock held. Frames decoded before the end was met stay in the
// buffer even when the result is false.
bool AudioMixer::FillStream(std::size_t frames) {
    Stream& s = stream_;
    const int channels = s.decoder->Channels();
    float decoded[kDecodeFrames * 2];
    bool rewound = false;
    while (s.buffer.size() / 2 <= frames) {
        long got = s.decoder->Read(decoded, kDecodeFrames);
        if (got <= 0) {
            // One rewind per fill, so that an empty file cannot spin.
            if (s.passesLeft == 1 || rewound || !s.decoder->Rewind())
                return false;
            rewound = true;
            if (s.passesLeft > 1)
                --s.passesLeft;
            continue;
        }
        rewound = false;
        // The buffer is stereo whatever the file is, so a mono value is stored twice and
        // buffer.size() / 2 is the frame count.
        for (long i = 0; i < got; ++i) {
            float l = decoded[i * channels];
            s.buffer.push_back(l);
            s.buffer.push_back(channels == 2 ? decoded[i * channels + 1] : l);
        }
    }
    return true;
}

void AudioMixer::MixStream(float* out, int frames) {
    Stream& s = stream_;
    if (s.decoder == nullptr || !s.playing || s.paused || s.done)
        return;
    const double step = static_cast<double>(s.decoder->Rate()) / outputRate_;
    for (int i = 0; i < frames; ++i) {
        const std::size_t at = static_cast<std::size_t>(s.position);
        // Interpolation wants frames at and at + 1. If decoding has ended but frame at is still
        // buffered, it is played towards silence; the stream is done only when frame at itself is
        // missing.
        if (s.buffer.size() / 2 <= at + 1 && !FillStream(at + 1) && s.buffer.size() / 2 <= at) {
            s.done = true;
            break;
        }
        const float fraction = static_cast<float>(s.position - static_cast<double>(at));
        const bool hasNext = s.buffer.size() / 2 > at + 1;
        for (int c = 0; c < 2; ++c) {
            float a = s.buffer[2 * at + c];
            float b = hasNext ? s.buffer[2 * (at + 1) + c] : 0.0f;
            out[2 * i + c] += (a + (b - a) * fraction) * (c == 0 ? s.left : s.right);
        }
        s.position += step;
    }
    // Drop the whole frames already passed and keep the fraction: position 300.25 removes 300
    // frames and leaves 0.25. A large step can move past the buffered end; the minimum then leaves
    // the excess in position, to be skipped after the next fill.
    const std::size_t consumed = std::min(static_cast<std::size_t>(s.position), s.buffer.size() / 2);
    s.buffer.erase(s.buffer.begin(), s.buffer.begin() + static_cast<std::ptrdiff_t>(2 * consumed));
    s.position -= static_cast<double>(consumed);
}
