/*
 * Plays samples and one music stream through a mixer that feeds an audio device. A play call takes
 * a free voice, loads the sample's file if needed and binds the voice to a handle, which owns a
 * mixer voice reserved at the start. Samples, voices, handles and delayed slots are numbered from
 * 1, and 0 stands for none. SoundDriverFrame has to be called steadily: it runs end callbacks,
 * starts due delayed voices, advances fades, places positional voices, frees finished ones and
 * pumps the device. Playing calls return a negative code until StartSoundDriver has succeeded.
 */
#include "sound/driver/sound_driver.h"

#include "platform/file/file_system.h"
#include "platform/file/path_resolver.h"
#include "platform/sound/stream_decoder.h"
#include "platform/system/clock.h"
#include "sound/driver/voice_position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Below this distance a source is heard straight ahead.
constexpr float kCentreDistance = 20.0f;

// The tick count wraps to 0 after about 49.7 days, so times taken from it are compared only by
// their difference.
std::uint32_t SystemClock() {
    return GetTickCount();
}

// Fades compare times as signed differences: the longest runs 2^31 - 1 ms.
std::uint32_t Milliseconds(float seconds) {
    // NaN is replaced first because clamp would let it through, and converting it to an integer is
    // undefined. The work is done in double since a float cannot hold 2147483647 exactly.
    const double ms = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * 1000.0;
    return static_cast<std::uint32_t>(std::clamp(ms, 0.0, 2147483647.0));
}

// A position that is not a number, or not finite, has no place to be heard
// from.
bool Heard(float x, float y, float z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Replaces the contents of bytes. An empty file succeeds with no bytes; after a read error the
// result is false and bytes may hold part of the file.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = PathOpen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // The blocks read are large: the file needs no buffer of its own.
    std::setvbuf(file, nullptr, _IONBF, 0);
    bytes.clear();
    std::uint8_t block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

// The vectors get one element more than there are files because ids start at 1 and index them
// directly. No device is opened until StartSoundDriver.
SoundDriver::SoundDriver(DeviceOpener opener, Clock clock)
    : opener_(std::move(opener)),
      clock_(clock != nullptr ? clock : SystemClock),
      samples_(kSampleFiles + 1),
      streamPaths_(kStreamFiles + 1) {}

SoundDriver::~SoundDriver() {
    StopSoundDriver();
}

// --- start and end -------------------------------------------------------

bool SoundDriver::OpenSoundDevice() {
    // Tries the primary path once at the full rate, then stays on the fallback path. There each
    // failure halves the rate until it drops below the lowest allowed; then the same descent is
    // repeated from the full rate with 8 bits before giving up.
    AudioFormat format{kDeviceRate, 16};
    int path = kPrimaryAudioPath;
    for (;;) {
        if (format.rate < kLowestDeviceRate)
            return false;
        // The mixer is built for one output rate, so each attempt needs a new one.
        mixer_ = std::make_unique<AudioMixer>(format.rate);
        device_ = opener_(path, *mixer_, format);
        if (device_ == nullptr) {
            mixer_.reset();
            if (path == kPrimaryAudioPath) {
                path = kFallbackAudioPath;
                continue;
            }
            format.rate /= 2;
            if (format.rate >= kLowestDeviceRate)
                continue;
            if (format.bits != 8) {
                format = AudioFormat{kDeviceRate, 8};
                continue;
            }
            return false;
        }
        deviceText_ = "Device: " + device_->Description();
        // An emulated primary device is given up for the fallback path at the same format. The
        // device goes before the mixer, since it was opened on that mixer. On the fallback path
        // the description is not checked.
        if (path == kPrimaryAudioPath && deviceText_.find("Emulated") != std::string::npos) {
            device_.reset();
            mixer_.reset();
            path = kFallbackAudioPath;
            continue;
        }
        return true;
    }
}

bool SoundDriver::StartSoundDriver() {
    if (started_)
        return true;
    if (!OpenSoundDevice()) {
        deviceText_.clear();
        return false;
    }
    started_ = true;
    handles_.fill(HandleEntry{});
    // One handle is given back, as the game has always kept one spare.
    handleCount_ = 0;
    // Handles in use stay contiguous from 1 to handleCount_, which the searches rely on. If the
    // mixer grants only 10 voices, handles 1 to 9 remain after the last one is returned.
    for (int i = 1; i <= kDriverHandles; ++i) {
        int voice = mixer_->AllocateVoice();
        if (voice == 0)
            break;
        handles_[static_cast<std::size_t>(i)].mixerVoice = voice;
        handleCount_ = i;
    }
    if (handleCount_ > 0) {
        mixer_->ReleaseVoice(handles_[static_cast<std::size_t>(handleCount_)].mixerVoice);
        handles_[static_cast<std::size_t>(handleCount_)] = HandleEntry{};
        --handleCount_;
    }
    // Freeing the samples drops their images but keeps paths and distances, so those may be set
    // before the start. Stream paths are wiped here and must be set after it.
    FreeAllSamples();
    ClearStreamPaths();
    voices_.fill(Voice{});
    CloseStream();
    delayed_.fill(DelayedVoice{});
    lastFrame_ = clock_();
    return true;
}

// The order matters: stopping voices and closing the stream need the mixer and do their mixer work
// only while started_ is true, so the flag falls last. Callbacks still waiting are dropped without
// being called.
void SoundDriver::StopSoundDriver() {
    if (!started_)
        return;
    StopAllVoices();
    CloseStream();
    FreeAllSamples();
    ClearStreamPaths();
    endCallbacks_.clear();
    device_.reset();
    mixer_.reset();
    deviceText_.clear();
    started_ = false;
}

// --- files ---------------------------------------------------------------

void SoundDriver::SetSamplePath(int sample, const char* path) {
    // Only the path changes. An image already loaded stays in use until LoadSampleImage or
    // FreeSampleImage is called for the sample.
    if (ValidSample(sample))
        samples_[static_cast<std::size_t>(sample)].path = path != nullptr ? path : "";
}

void SoundDriver::SetSampleDistances(int sample, float nearDistance, float farDistance) {
    if (ValidSample(sample)) {
        samples_[static_cast<std::size_t>(sample)].nearDistance = nearDistance;
        samples_[static_cast<std::size_t>(sample)].farDistance = farDistance;
    }
}

void SoundDriver::SetStreamPath(int stream, const char* path) {
    if (stream >= 1 && stream <= kStreamFiles)
        streamPaths_[static_cast<std::size_t>(stream)] = path != nullptr ? path : "";
}

void SoundDriver::ClearStreamPaths() {
    for (std::string& path : streamPaths_)
        path.clear();
}

// The old image is freed first, which ends the mixer voices playing it, so a failed reload leaves
// the sample unloaded rather than with its former sound.
bool SoundDriver::LoadSampleImage(int sample) {
    if (!started_ || !ValidSample(sample))
        return false;
    FreeSampleImage(sample);
    SampleFile& file = samples_[static_cast<std::size_t>(sample)];
    std::vector<std::uint8_t> bytes;
    if (file.path.empty() || !ReadWholeFile(file.path, bytes))
        return false;
    // Marking even an undecodable file as loaded keeps EnsureSampleLoaded from reading it again on
    // each play.
    file.loaded = true;
    file.size = static_cast<std::int32_t>(bytes.size());
    // A file the decoder cannot read stays loaded but refuses to start.
    file.image = DecodeSoundImage(bytes.data(), bytes.size());
    return true;
}

// Ends the mixer voices playing this sample before letting go of the image. The driver voices and
// handle entries are not cleared here; StopVoice does that when FindFreeVoice or the next frame
// sees that they no longer play.
void SoundDriver::FreeSampleImage(int sample) {
    if (!ValidSample(sample))
        return;
    SampleFile& file = samples_[static_cast<std::size_t>(sample)];
    if (started_) {
        for (int h = 1; h <= handleCount_; ++h) {
            HandleEntry& entry = handles_[static_cast<std::size_t>(h)];
            if (entry.sample == sample && mixer_->VoiceStatus(entry.mixerVoice) == kVoicePlaying)
                mixer_->EndVoice(entry.mixerVoice);
        }
    }
    file.image.reset();
    file.loaded = false;
    file.size = 0;
    file.startedThisFrame = false;
    file.playCount = 0;
}

void SoundDriver::FreeAllSamples() {
    for (int i = 1; i <= kSampleFiles; ++i)
        FreeSampleImage(i);
}

// The rate is remembered once known. If no image is loaded, the file is read and decoded just for
// its rate and the result is thrown away, so the call can be slow. An unreadable file gives 0 and
// is tried again next time.
int SoundDriver::SampleNativeRate(int sample) {
    if (!started_ || !ValidSample(sample))
        return 0;
    SampleFile& file = samples_[static_cast<std::size_t>(sample)];
    if (file.nativeRate == 0 && file.image != nullptr)
        file.nativeRate = file.image->rate;
    if (file.nativeRate == 0) {
        std::vector<std::uint8_t> bytes;
        if (!file.path.empty() && ReadWholeFile(file.path, bytes)) {
            std::shared_ptr<const PcmSample> decoded = DecodeSoundImage(bytes.data(), bytes.size());
            if (decoded != nullptr)
                file.nativeRate = decoded->rate;
        }
    }
    return file.nativeRate;
}

// --- voices --------------------------------------------------------------

SoundDriver::Category* SoundDriver::FindCategory(int category) {
    // Positional voices have no category record of their own and share the volume of the effects,
    // so the number is mapped before the range check.
    if (category == kCategoryPositional)
        category = kCategoryEffects;
    return category >= 1 && category <= 3 ? &categories_[category] : nullptr;
}

const SoundDriver::Category* SoundDriver::FindCategory(int category) const {
    if (category == kCategoryPositional)
        category = kCategoryEffects;
    return category >= 1 && category <= 3 ? &categories_[category] : nullptr;
}

// An unknown category counts as volume 0, which makes its voices silent.
float SoundDriver::AppliedCategoryVolume(int category) const {
    const Category* c = FindCategory(category);
    return c != nullptr ? c->volume : 0.0f;
}

int SoundDriver::HandleStatus(int handle) const {
    if (handle < 1 || handle > handleCount_)
        return kVoiceFree;
    return mixer_->VoiceStatus(handles_[static_cast<std::size_t>(handle)].mixerVoice);
}

void SoundDriver::ClearVoice(int voice) {
    voices_[static_cast<std::size_t>(voice)] = Voice{};
}

// Finished voices are reclaimed first, so their slots and handles can be used again without
// waiting for the next frame. A voice that still plays is not taken over: with all slots busy the
// result is 0.
int SoundDriver::FindFreeVoice() {
    for (int v = 1; v <= kDriverVoices; ++v) {
        const Voice& voice = voices_[static_cast<std::size_t>(v)];
        if (voice.sample != 0 && voice.handle != 0 && HandleStatus(voice.handle) == kVoiceDone)
            StopVoice(v);
    }
    for (int v = 1; v <= kDriverVoices; ++v) {
        if (voices_[static_cast<std::size_t>(v)].sample == 0)
            return v;
    }
    return 0;
}

int SoundDriver::FindFreeDelayed() const {
    for (int d = 1; d <= kDelayedVoices; ++d) {
        if (delayed_[static_cast<std::size_t>(d)].sample == 0)
            return d;
    }
    return 0;
}

// Expects a voice already filled in by ResetVoice and binds it to the first free handle. On
// failure it returns a negative code and leaves the voice as it was, so the caller has to clear
// it.
int SoundDriver::StartVoice(int v) {
    if (!started_)
        return -1;
    if (!ValidVoice(v))
        return -2;
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (!ValidSample(voice.sample))
        return -3;
    SampleFile& file = samples_[static_cast<std::size_t>(voice.sample)];
    // A sample starts at most once between two frames, so several requests for the same sound do
    // not pile up. SoundDriverFrame lifts the mark by walking startedSamples_.
    if (file.startedThisFrame)
        return -4;
    int handle = 0;
    for (int h = 1; h <= handleCount_; ++h) {
        if (handles_[static_cast<std::size_t>(h)].sample == 0) {
            handle = h;
            break;
        }
    }
    if (handle == 0)
        return -5;
    const int mixerVoice = handles_[static_cast<std::size_t>(handle)].mixerVoice;
    // The handle is marked as taken only further down, so a refused image leaves it free.
    if (!mixer_->InitVoice(mixerVoice, file.image))
        return -6;
    mixer_->SetVoiceVolumePan(mixerVoice, voice.volume * AppliedCategoryVolume(voice.category), voice.pan);
    // A rate of 0 asks for the sample's own rate, and a loop count of 0 repeats without end while
    // 1 plays once.
    mixer_->SetVoiceRate(mixerVoice, voice.rate != 0 ? voice.rate : mixer_->VoiceNativeRate(mixerVoice));
    mixer_->SetVoiceLoopCount(mixerVoice, voice.loop ? 0 : 1);
    mixer_->StartVoice(mixerVoice);
    voice.startTime = clock_();
    ++file.playCount;
    file.startedThisFrame = true;
    startedSamples_.push_back(voice.sample);
    // Voice numbers are reused, so each start also gets a sequence number by which IsVoiceAlive
    // can tell this sound from a later one in the same slot.
    voice.sequence = nextSequence_++;
    voice.handle = handle;
    handles_[static_cast<std::size_t>(handle)].sample = voice.sample;
    return handle;
}

bool SoundDriver::EnsureSampleLoaded(int sample) {
    return samples_[static_cast<std::size_t>(sample)].loaded || LoadSampleImage(sample);
}

// Resetting the whole slot also drops fades and position left from its last use. The slot must
// have no handle bound, or that handle would stay taken.
SoundDriver::Voice& SoundDriver::ResetVoice(int v, int category, int sample) {
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    voice = Voice{};
    voice.category = category;
    voice.sample = sample;
    return voice;
}

// Positional sounds are refused here and go through PlayVoiceAt. The cheap checks come before
// loading, so a call that finds no free voice or a silent category reads no file. A first play
// reads the file within the call. Returns the voice number, or a negative code.
int SoundDriver::PlayVoice(int category, int sample, float volume, float pan, int rate, bool loop) {
    if (!started_)
        return -1;
    if (!soundOn_)
        return -2;
    if (!ValidSample(sample))
        return -3;
    if (volume <= 0.0f)
        return -4;
    const Category* c = FindCategory(category);
    if (category == kCategoryPositional || c == nullptr || !c->on)
        return -5;
    const int v = FindFreeVoice();
    if (v == 0)
        return -6;
    if (c->volume <= 0.0f)
        return -7;
    if (!EnsureSampleLoaded(sample))
        return -8;
    Voice& voice = ResetVoice(v, category, sample);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.pan = std::clamp(pan, 0.0f, 1.0f);
    voice.rate = rate;
    voice.loop = loop;
    if (StartVoice(v) < 0) {
        ClearVoice(v);
        return -9;
    }
    return v;
}

// Volume and pan are worked out from the listener before the voice starts, so it does not sound
// for a moment at a wrong level. A source too far away to be heard gives volume 0 and is not
// started, even when it would loop.
int SoundDriver::PlayVoiceAt(int sample, float x, float y, float z, float baseVolume, int rate, bool loop) {
    if (!started_)
        return -1;
    if (!soundOn_)
        return -2;
    if (!ValidSample(sample))
        return -3;
    if (!Heard(x, y, z))
        return -6;
    const int v = FindFreeVoice();
    if (v == 0)
        return -4;
    if (!EnsureSampleLoaded(sample))
        return -5;
    Voice& voice = ResetVoice(v, kCategoryPositional, sample);
    voice.positional = true;
    voice.panFollowsDirection = true;
    voice.x = x;
    voice.y = y;
    voice.z = z;
    voice.baseVolume = baseVolume;
    voice.rate = rate;
    voice.loop = loop;
    UpdateVoicePosition(v);
    if (voice.volume <= 0.0f) {
        ClearVoice(v);
        return -6;
    }
    if (StartVoice(v) < 0) {
        ClearVoice(v);
        return -7;
    }
    return v;
}

// Returns a delayed slot, not a voice, so the result must not be passed to the voice methods. The
// sample is loaded now to keep file reading out of the moment it is due. The sound and category
// switches are checked only when the slot comes due.
int SoundDriver::PlayVoiceDelayed(int sample, int category, float volume, float pan, int rate, bool loop,
                                  int delayMs) {
    if (!started_ || !ValidSample(sample))
        return -1;
    const int d = FindFreeDelayed();
    if (d == 0)
        return -4;
    if (!EnsureSampleLoaded(sample))
        return -5;
    DelayedVoice& slot = delayed_[static_cast<std::size_t>(d)];
    slot = DelayedVoice{};
    slot.category = category;
    slot.sample = sample;
    slot.volume = volume;
    slot.pan = pan;
    slot.rate = rate;
    slot.loop = loop;
    slot.dueTime = clock_() + static_cast<std::uint32_t>(std::max(0, delayMs));
    return d;
}

int SoundDriver::PlayVoiceAtDelayed(int sample, float x, float y, float z, float baseVolume, int rate, bool loop,
                                    int delayMs) {
    // The slot's volume carries the base volume, which StartDueDelayedVoices hands to PlayVoiceAt.
    // The category and centre pan given here are not used on that route.
    const int d = PlayVoiceDelayed(sample, kCategoryEffects, baseVolume, 0.5f, rate, loop, delayMs);
    if (d > 0) {
        DelayedVoice& slot = delayed_[static_cast<std::size_t>(d)];
        slot.positional = true;
        slot.panFollowsDirection = true;
        slot.x = x;
        slot.y = y;
        slot.z = z;
    }
    return d;
}

// Frees the handle before clearing the voice, since the voice holds the only link to it. Clearing
// also sets the sequence to 0, so IsVoiceAlive turns false for this sound. Stopping an idle voice
// changes nothing.
void SoundDriver::StopVoice(int v) {
    if (!started_ || !ValidVoice(v))
        return;
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (voice.handle >= 1 && voice.handle <= handleCount_) {
        HandleEntry& entry = handles_[static_cast<std::size_t>(voice.handle)];
        mixer_->EndVoice(entry.mixerVoice);
        entry.sample = 0;
    }
    ClearVoice(v);
}

void SoundDriver::StopAllVoices() {
    for (int v = 1; v <= kDriverVoices; ++v)
        StopVoice(v);
}

// The mixer gets the product of voice and category volume: 0.5 in a category at 0.8 plays at 0.4.
// It must run after either factor or the pan changes; without a bound handle it does nothing.
void SoundDriver::ApplyVoiceVolume(int v) {
    const Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (voice.handle >= 1 && voice.handle <= handleCount_)
        mixer_->SetVoiceVolumePan(handles_[static_cast<std::size_t>(voice.handle)].mixerVoice,
                                  voice.volume * AppliedCategoryVolume(voice.category), voice.pan);
}

// Does not cancel a running fade, which sets the volume again in the next frame.
void SoundDriver::SetVoiceVolume(int v, float volume) {
    if (!started_ || !ValidVoice(v))
        return;
    voices_[static_cast<std::size_t>(v)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVoiceVolume(v);
}

float SoundDriver::VoiceVolume(int v) const {
    return ValidVoice(v) ? voices_[static_cast<std::size_t>(v)].volume : 0.0f;
}

// A fade starts from the volume the voice has now, so turning one around does not jump: a fade
// from 1 to 0 caught halfway continues from 0.5. A target outside 0 to 1 is refused, not clamped.
// An unpositioned voice that reaches 0 is stopped by SoundDriverFrame.
void SoundDriver::FadeVoiceVolume(int v, float target, float seconds) {
    if (!started_ || !ValidVoice(v) || target < 0.0f || target > 1.0f)
        return;
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (seconds <= 0.0f) {
        voice.volumeFade = Fade{};
        SetVoiceVolume(v, target);
        return;
    }
    voice.volumeFade.Begin(voice.volume, target, clock_(), Milliseconds(seconds));
}

bool SoundDriver::IsVoiceFading(int v) const {
    return ValidVoice(v) && voices_[static_cast<std::size_t>(v)].volumeFade.Running();
}

// Gives 0 when no fade runs as well as for a fade to silence; IsVoiceFading tells the two apart.
float SoundDriver::VoiceFadeTarget(int v) const {
    return ValidVoice(v) ? voices_[static_cast<std::size_t>(v)].volumeFade.target : 0.0f;
}

void SoundDriver::SetVoicePan(int v, float pan) {
    if (!started_ || !ValidVoice(v) || pan < 0.0f || pan > 1.0f)
        return;
    voices_[static_cast<std::size_t>(v)].pan = pan;
    ApplyVoiceVolume(v);
}

float SoundDriver::VoicePan(int v) const {
    return ValidVoice(v) ? voices_[static_cast<std::size_t>(v)].pan : 0.5f;
}

// Only stores the point; SoundDriverFrame turns it into volume and pan for positional voices. A
// point that is not finite is ignored and the last one kept.
void SoundDriver::SetSoundPosition(int v, float x, float y, float z) {
    if (!started_ || !ValidVoice(v) || !Heard(x, y, z))
        return;
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    voice.x = x;
    voice.y = y;
    voice.z = z;
}

std::uint32_t SoundDriver::VoiceSequence(int v) const {
    return ValidVoice(v) ? voices_[static_cast<std::size_t>(v)].sequence : 0;
}

bool SoundDriver::IsVoiceAlive(std::uint32_t sequence) const {
    if (sequence == 0)
        return false;
    for (int v = 1; v <= kDriverVoices; ++v) {
        const Voice& voice = voices_[static_cast<std::size_t>(v)];
        if (voice.sample != 0 && voice.sequence == sequence)
            return true;
    }
    return false;
}

int SoundDriver::VoiceSample(int v) const {
    return ValidVoice(v) ? voices_[static_cast<std::size_t>(v)].sample : 0;
}

void SoundDriver::SetVoiceReverbLevels(int v, float dry, float wet) {
    if (!started_ || !ValidVoice(v))
        return;
    const Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (voice.handle >= 1 && voice.handle <= handleCount_)
        mixer_->SetVoiceReverbLevels(handles_[static_cast<std::size_t>(voice.handle)].mixerVoice, dry, wet);
}

// Overwrites the voice's volume from baseVolume, so a volume set by SetVoiceVolume on a positional
// voice lasts only until the next call. The pan uses the horizontal direction alone, while the
// distance includes height.
void SoundDriver::UpdateVoicePosition(int v) {
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    const float dx = voice.x - listenerX_;
    const float dy = voice.y - listenerY_;
    const float dz = voice.z - listenerZ_;
    const float distance = dx == 0.0f && dy == 0.0f && dz == 0.0f ? 0.0f : std::sqrt(dx * dx + dy * dy + dz * dz);
    const SampleFile& file = samples_[static_cast<std::size_t>(voice.sample)];
    SetVoiceVolume(v, voice.baseVolume * DistanceFactor(distance, file.nearDistance, file.farDistance));
    if (voice.panFollowsDirection) {
        float pan = distance < kCentreDistance ? 0.5f : PanOfDirection(RelativeDirection(dx, dy, listenerHeading_));
        SetVoicePan(v, pan);
    }
}

// The voice must already be bound to a handle. There is one callback per mixer voice, and a new
// one replaces the old.
void SoundDriver::RegisterVoiceEndCallback(int v, std::intptr_t value, VoiceEndFunction callback) {
    if (!started_ || !ValidVoice(v))
        return;
    const Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (voice.handle < 1 || voice.handle > handleCount_)
        return;
    const int mixerVoice = handles_[static_cast<std::size_t>(voice.handle)].mixerVoice;
    mixer_->RequestEndEvent(mixerVoice, true);
    endCallbacks_[mixerVoice] = EndCallback{v, value, callback};
}

void SoundDriver::RunEndCallbacks() {
    for (int mixerVoice : mixer_->TakeEndEvents()) {
        auto found = endCallbacks_.find(mixerVoice);
        if (found == endCallbacks_.end())
            continue;
        // The entry is copied and erased before the call, so the callback may start sounds and
        // register new callbacks. It must not stop the driver, because the frame goes on to use
        // the mixer and the device.
        EndCallback entry = found->second;
        endCallbacks_.erase(found);
        if (entry.callback != nullptr)
            entry.callback(entry.voice, entry.value);
    }
}

// --- categories, master, listener ---------------------------------------

void SoundDriver::SetCategoryVolume(int category, float volume) {
    // Positional sounds have no volume of their own to set; they follow the effects category.
    // Before the start the value is only stored.
    Category* c = category == kCategoryPositional ? nullptr : FindCategory(category);
    if (c == nullptr)
        return;
    c->volume = std::clamp(volume, 0.0f, 1.0f);
    if (started_)
        ApplyCategoryVolume(*c);
}

void SoundDriver::ApplyCategoryVolume(const Category& category) {
    for (int v = 1; v <= kDriverVoices; ++v) {
        const Voice& voice = voices_[static_cast<std::size_t>(v)];
        // Comparing the records rather than the numbers makes positional voices follow a change of
        // the effects volume.
        if (voice.sample != 0 && FindCategory(voice.category) == &category)
            ApplyVoiceVolume(v);
    }
}

float SoundDriver::CategoryVolume(int category) const {
    return AppliedCategoryVolume(category);
}

// Switching a category off stops its voices at once, and switching it on again brings none of them
// back.
void SoundDriver::SetCategoryEnabled(int category, bool on) {
    Category* c = category == kCategoryPositional ? nullptr : FindCategory(category);
    if (c == nullptr)
        return;
    c->on = on;
    if (on || !started_)
        return;
    for (int v = 1; v <= kDriverVoices; ++v) {
        if (voices_[static_cast<std::size_t>(v)].sample != 0 && voices_[static_cast<std::size_t>(v)].category == category)
            StopVoice(v);
    }
}

bool SoundDriver::CategoryEnabled(int category) const {
    const Category* c = category == kCategoryPositional ? nullptr : FindCategory(category);
    return c != nullptr && c->on;
}

void SoundDriver::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (started_)
        mixer_->SetMasterVolume(master_);
}

// Unlike the voice and stream fades, a target outside 0 to 1 is clamped, not refused.
void SoundDriver::FadeMasterVolume(float target, std::int32_t seconds) {
    if (!started_)
        return;
    if (seconds <= 0) {
        masterFade_ = Fade{};
        SetMasterVolume(target);
        return;
    }
    masterFade_.Begin(master_, std::clamp(target, 0.0f, 1.0f), clock_(), static_cast<std::uint32_t>(seconds) * 1000u);
}

// Settings equal to the last ones are skipped, so a caller may repeat them freely without the
// mixer setting up its reverb again.
void SoundDriver::SetMasterReverb(float time, float preDelay, float damping) {
    if (!started_ || (time == reverbTime_ && preDelay == reverbPreDelay_ && damping == reverbDamping_))
        return;
    reverbTime_ = time;
    reverbPreDelay_ = preDelay;
    reverbDamping_ = damping;
    mixer_->SetReverb(time, preDelay, damping);
}

// Takes effect for playing positional voices at the next frame. A position that is not finite
// leaves the whole listener unchanged, heading included.
void SoundDriver::SetListener(std::int32_t heading, float x, float y, float z) {
    if (!Heard(x, y, z))
        return;
    listenerHeading_ = heading;
    listenerX_ = x;
    listenerY_ = y;
    listenerZ_ = z;
}

// --- music stream --------------------------------------------------------

void SoundDriver::ApplyStreamVolume() {
    // Both channels get the product of the music setting and the stream's own volume: 0.5 and 0.5
    // give 0.25.
    if (streamOpen_) {
        const float v = musicVolume_ * streamVolume_;
        mixer_->SetStreamVolumeLevels(v, v);
    }
}

int SoundDriver::StartStream(int stream, float volume, bool loop) {
    if (!started_)
        return -1;
    if (!musicOn_)
        return -2;
    if (stream < 1 || stream > kStreamFiles)
        return -3;
    const std::string& path = streamPaths_[static_cast<std::size_t>(stream)];
    if (path.empty())
        return -4;
    // Asking again for the stream that already plays with the same looping lets it run on from
    // where it is and changes only its volume.
    if (streamOpen_ && streamIndex_ == stream && streamLoop_ == loop && IsStreamPlaying()) {
        if (streamVolume_ != volume)
            SetStreamVolume(volume);
        return 0;
    }
    // A fade left from the previous stream would otherwise drive the volume of the new one. The
    // old stream is closed before the new file is opened, so a failed open ends in silence.
    streamFade_ = Fade{};
    CloseStream();
    std::unique_ptr<StreamDecoder> decoder = OpenStreamDecoder(ResolvePath(path.c_str()));
    if (decoder == nullptr)
        return -5;
    mixer_->OpenStream(std::move(decoder));
    streamOpen_ = true;
    streamVolume_ = std::clamp(volume, 0.0f, 1.0f);
    streamIndex_ = stream;
    streamLoop_ = loop;
    streamPan_ = 0.5f;
    streamRate_ = mixer_->StreamNativeRate();
    ApplyStreamVolume();
    if (loop)
        mixer_->SetStreamLoopCount(0);
    mixer_->StartStream();
    return 0;
}

bool SoundDriver::IsStreamPlaying() const {
    return started_ && streamOpen_ && mixer_->StreamStatus() == kVoicePlaying;
}

void SoundDriver::SetStreamVolume(float volume) {
    if (!started_)
        return;
    streamVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyStreamVolume();
}

// A fade to 0 also ends the stream, since SoundDriverFrame closes it once its volume is 0;
// StartStream is then needed to hear it again.
void SoundDriver::FadeStreamVolume(float target, std::int32_t seconds) {
    if (!started_ || target < 0.0f || target > 1.0f)
        return;
    if (seconds <= 0) {
        streamFade_ = Fade{};
        SetStreamVolume(target);
        return;
    }
    streamFade_.Begin(streamVolume_, target, clock_(), static_cast<std::uint32_t>(seconds) * 1000u);
}

void SoundDriver::PauseStream() {
    if (started_ && streamOpen_)
        mixer_->PauseStream(true);
}

// The open flag and index are reset even when the driver is not started, but the mixer is touched
// only when a stream is open on it.
void SoundDriver::CloseStream() {
    if (started_ && streamOpen_) {
        mixer_->PauseStream(true);
        mixer_->CloseStream();
    }
    streamOpen_ = false;
    streamIndex_ = 0;
}

// Only stores the value; SoundDriverFrame applies it when it differs from musicApplied_.
void SoundDriver::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// --- frame ---------------------------------------------------------------

void SoundDriver::StartDueDelayedVoices(std::uint32_t now) {
    for (int d = 1; d <= kDelayedVoices; ++d) {
        DelayedVoice slot = delayed_[static_cast<std::size_t>(d)];
        // The signed difference works across the clock's wrap: with now 0xFFFFFFF0 and a due time
        // of 0x10 it is -32, so the slot still waits.
        if (slot.sample == 0 || static_cast<std::int32_t>(now - slot.dueTime) < 0)
            continue;
        // The slot is freed before playing, so a sound that cannot start when due is dropped, not
        // tried again.
        delayed_[static_cast<std::size_t>(d)] = DelayedVoice{};
        int v = slot.positional ? PlayVoiceAt(slot.sample, slot.x, slot.y, slot.z, slot.volume, slot.rate, slot.loop)
                                : PlayVoice(slot.category, slot.sample, slot.volume, slot.pan, slot.rate, slot.loop);
        if (v > 0 && slot.dry != 0.0f && slot.wet != 0.0f)
            SetVoiceReverbLevels(v, slot.dry, slot.wet);
    }
}

void SoundDriver::SoundDriverFrame() {
    if (!started_)
        return;
    // One reading of the clock serves the whole frame. A fade begun by a callback may start
    // slightly later than this value; Fade then simply returns its start value.
    const std::uint32_t now = clock_();
    // The marks are lifted first so that the callbacks and delayed voices below may start the same
    // samples again.
    for (int sample : startedSamples_)
        samples_[static_cast<std::size_t>(sample)].startedThisFrame = false;
    startedSamples_.clear();
    RunEndCallbacks();
    StartDueDelayedVoices(now);

    for (int category : {kCategoryEffects, kCategoryAmbient, kCategoryAmbientMusic}) {
        Category& c = categories_[category];
        if (c.volume == c.applied)
            continue;
        ApplyCategoryVolume(c);
        c.applied = c.volume;
    }
    if (musicVolume_ != musicApplied_) {
        ApplyStreamVolume();
        musicApplied_ = musicVolume_;
    }

    for (int v = 1; v <= kDriverVoices; ++v) {
        Voice& voice = voices_[static_cast<std::size_t>(v)];
        // The value is set before the end is checked, so the last step lands exactly on the target
        // before the fade is cleared.
        if (voice.volumeFade.Running()) {
            SetVoiceVolume(v, voice.volumeFade.ValueAt(now));
            if (voice.volumeFade.EndedAt(now))
                voice.volumeFade = Fade{};
        }
        if (voice.panFade.Running()) {
            SetVoicePan(v, voice.panFade.ValueAt(now));
            if (voice.panFade.EndedAt(now))
                voice.panFade = Fade{};
        }
    }
    if (streamFade_.Running()) {
        SetStreamVolume(streamFade_.ValueAt(now));
        if (streamFade_.EndedAt(now))
            streamFade_ = Fade{};
    }
    if (masterFade_.Running()) {
        SetMasterVolume(masterFade_.ValueAt(now));
        if (masterFade_.EndedAt(now))
            masterFade_ = Fade{};
    }

    // Runs after the fades so that a voice that has just reached 0 is freed in the same frame, and
    // so that distance has the last word on positional volumes.
    for (int v = 1; v <= kDriverVoices; ++v) {
        Voice& voice = voices_[static_cast<std::size_t>(v)];
        if (voice.sample == 0)
            continue;
        if (voice.positional && voice.handle != 0)
            UpdateVoicePosition(v);
        // A silent positional voice is kept while it plays, since the listener may come back into
        // range. An unpositioned one at 0 is stopped, which frees its slot and handle.
        if ((voice.volume <= 0.0f && !voice.positional) || HandleStatus(voice.handle) != kVoicePlaying)
            StopVoice(v);
    }
    // Only the stream's own volume counts here. With the music setting at 0 the stream runs on
    // silently and is heard again when the setting is raised.
    if (streamOpen_ && streamVolume_ <= 0.0f)
        CloseStream();

    // Pumped last, after this frame's changes have reached the mixer, with the milliseconds since
    // the previous frame, or since the start for the first one.
    device_->Pump(now - lastFrame_);
    lastFrame_ = now;
}
