/*
 * Turns sound names and server ids into handles and plays, stops and queries what they name
 * through the driver. Init fills the 1-based tables and must succeed before Play accepts a
 * request. Play follows a group down to a sound entry, where PlayEntry draws the random pitch,
 * volume, pan and delay and starts a driver voice. The category and the loop bit for that voice
 * travel in nextCategory_ and flags_ rather than in the request, so callers set them just before
 * Play and reset them after.
 */
#include "sound/manager/sound_manager.h"

#include "platform/runtime/crt_rand.h"
#include "sound/driver/sound_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

template <typename T>
void Refill(std::vector<T>& table, std::size_t count) {
    table.assign(count, T{});
}

// Empties a 1-based table whose record numbers come from the names: a table
// already of its size resets only the numbers the names handed out since
// they were last set up, the records past them never having been written.
template <typename T>
void RefillNumbered(std::vector<T>& table, std::size_t count, const SoundNameMap& names) {
    if (table.size() != count) {
        Refill(table, count);
        return;
    }
    // Index 0 is unused but counted, so a highest number of 40 resets 41 records. This is right
    // only while names still holds the previous set's numbers.
    std::fill_n(table.begin(), std::min(count, static_cast<std::size_t>(names.Highest()) + 1), T{});
}

// The record a handle of the kind names in a 1-based table, when in use.
template <typename T>
const T* RecordOf(const std::vector<T>& table, SoundKind kind, std::int32_t handle) {
    const auto n = static_cast<std::size_t>(SoundHandleNumber(handle));
    // The kind is tested because numbers repeat between tables: group 5 and queue 5 differ only in
    // their kind bit. Number 0 and numbers past the end give null, as they do for an empty table.
    if (SoundHandleKind(handle) != kind || n < 1 || n >= table.size() || !table[n].inUse)
        return nullptr;
    return &table[n];
}

}  // namespace

SoundManager* SoundManager::callbackTarget_ = nullptr;

SoundManager::SoundManager(SoundDriver& driver) : driver_(driver) {}

SoundManager::~SoundManager() {
    Shutdown();
}

float SoundManager::Random() const {
    // The generator gives 0..32767; dividing by 32768 keeps r below 1, so
    // that r times a count never reaches the count.
    return static_cast<float>(CrtRand()) / static_cast<float>(kCrtRandMax + 1);
}

// Returns false both when loading fails and when a set is already in place, which is then left
// untouched; call Shutdown before loading another.
bool SoundManager::Init(const char* folder, int row) {
    if (Initialised())
        return false;
    // The sound, group, queue and loop tables are emptied before their names
    // are set up again, which forgets the numbers the last set used.
    RefillNumbered(entries_, kSoundEntries + 1, entryNames_);
    RefillNumbered(groups_, kSoundGroups + 1, groupNames_);
    RefillNumbered(queues_, kSoundQueues + 1, queueNames_);
    RefillNumbered(loops_, kSoundLoops + 1, loopNames_);
    bool ok = sampleNames_.Init(1, kSampleFiles) && mp3Names_.Init(1, kMp3Entries) &&
              entryNames_.Init(1, kSoundEntries) && groupNames_.Init(1, kSoundGroups) &&
              queueNames_.Init(1, kSoundQueues) && loopNames_.Init(1, kSoundLoops) &&
              polygroupNames_.Init(1, kPolygroups) && specialNames_.Init(kSpecialFirst, kSpecialLast) &&
              forwardNames_.Init(1, 0xFFFF) && queuePlayerPool_.Init(1, kQueuePlayers) &&
              silencePool_.Init(1, kSilenceTimers) && loopPlayerPool_.Init(1, kLoopPlayers) &&
              delayedPool_.Init(1, kDelayedPlays);
    Refill(mp3s_, kMp3Entries + 1);
    Refill(polygroups_, kPolygroups + 1);
    Refill(specials_, kSpecialLast - kSpecialFirst + 1);
    Refill(queuePlayers_, kQueuePlayers + 1);
    Refill(silences_, kSilenceTimers + 1);
    Refill(loopPlayers_, kLoopPlayers + 1);
    Refill(delayedPlays_, kDelayedPlays + 1);
    forwardNameOf_.assign(1, std::string());
    serverIds_.clear();
    nextCategory_ = kCategoryEffects;
    if (ok) {
        const int null = specialNames_.FindOrAdd("s_null");
        specials_[static_cast<std::size_t>(null - kSpecialFirst)] = SpecialSound{kSpecialNull, 0};
        ok = LoadSet(folder, row);
        ResolveForwardHandles();
    }
    forwardNames_.Clear();
    forwardNameOf_.assign(1, std::string());
    if (!ok) {
        Shutdown();
        return false;
    }
    // Set last: until here the methods that test Initialised() give nothing, so no play can start
    // from a half-loaded set.
    flags_ |= kInitialised;
    lastFrame_ = driver_.Now();
    callbackTarget_ = this;
    return true;
}

// Leaves voices already playing in the driver alone. Play, Stop and some look-ups index the
// cleared vectors without a size check, so their Initialised() test is what keeps them in bounds.
void SoundManager::Shutdown() {
    // Another manager may have taken the shared target since, and must keep it.
    if (callbackTarget_ == this)
        callbackTarget_ = nullptr;
    flags_ = 0;
    // The sound, group, queue and loop tables keep their storage and records
    // (nothing reads them until Init has emptied them again).
    mp3s_.clear();
    polygroups_.clear();
    specials_.clear();
    queuePlayers_.clear();
    silences_.clear();
    loopPlayers_.clear();
    delayedPlays_.clear();
    serverIds_.clear();
}

// Forgets the running players, timers and delayed plays without stopping their driver voices; the
// loaded set and its names stay. Records and pools are reset together, since a pool reset alone
// would hand out slots still marked in use.
void SoundManager::ResetPlayers() {
    if (!Initialised())
        return;
    Refill(queuePlayers_, kQueuePlayers + 1);
    Refill(silences_, kSilenceTimers + 1);
    Refill(loopPlayers_, kLoopPlayers + 1);
    Refill(delayedPlays_, kDelayedPlays + 1);
    queuePlayerPool_.Reset();
    silencePool_.Reset();
    loopPlayerPool_.Reset();
    delayedPool_.Reset();
}

// --- look-ups ------------------------------------------------------------

std::int32_t SoundManager::FindPlayable(const char* name) const {
    // The order decides when kinds share a name: a name held by both a sound and a group gives the
    // sound. A result of 0 means not found, which is why numbers start at 1.
    const std::pair<const SoundNameMap*, SoundKind> maps[] = {
        {&entryNames_, kSoundKindSound}, {&groupNames_, kSoundKindGroup}, {&queueNames_, kSoundKindQueue},
        {&loopNames_, kSoundKindLoop}};
    for (const auto& [map, kind] : maps) {
        if (int n = map->Find(name))
            return MakeSoundHandle(kind, n);
    }
    return 0;
}

std::int32_t SoundManager::FindByName(const char* name) const {
    if (!Initialised() || name == nullptr)
        return 0;
    if (std::int32_t handle = FindPlayable(name))
        return handle;
    if (int n = mp3Names_.Find(name))
        return MakeSoundHandle(kSoundKindMp3, n);
    return 0;
}

std::int32_t SoundManager::FindSoundById(std::int32_t serverId) const {
    if (!Initialised())
        return 0;
    auto found = serverIds_.find(serverId);
    return found != serverIds_.end() ? found->second : 0;
}

std::int32_t SoundManager::FindMp3ById(std::int32_t serverId) const {
    if (!Initialised())
        return 0;
    // Runs downwards, so when two pieces share a server id the one with the higher number is
    // found. Records with an empty name are passed over.
    for (int n = kMp3Entries; n >= 1; --n) {
        if (mp3s_[static_cast<std::size_t>(n)].name[0] != '\0' && mp3s_[static_cast<std::size_t>(n)].serverId == serverId)
            return MakeSoundHandle(kSoundKindMp3, n);
    }
    return 0;
}

int SoundManager::SampleOfEntry(std::int32_t handle) const {
    const SoundEntry* entry = Entry(handle);
    return entry != nullptr ? entry->sample : 0;
}

int SoundManager::SoundFileOfId(std::int32_t serverId) const {
    // An unknown id passes through as handle 0, which names no entry and gives sample 0; only here
    // does that turn into -1.
    int sample = SampleOfEntry(FindSoundById(serverId));
    return sample != 0 ? sample : -1;
}

// Gives a pointer into the table, good only until Init empties it again. Driver voices carry the
// same kind bit as entries, so a handle returned by Play must not be passed here: voice 7 would
// read as entry 7.
const SoundEntry* SoundManager::Entry(std::int32_t handle) const {
    return Initialised() ? RecordOf(entries_, kSoundKindSound, handle) : nullptr;
}

const SoundSet* SoundManager::Group(std::int32_t handle) const {
    return Initialised() ? RecordOf(groups_, kSoundKindGroup, handle) : nullptr;
}

const SoundSet* SoundManager::Queue(std::int32_t handle) const {
    return Initialised() ? RecordOf(queues_, kSoundKindQueue, handle) : nullptr;
}

const SoundLoop* SoundManager::Loop(std::int32_t handle) const {
    return Initialised() ? RecordOf(loops_, kSoundKindLoop, handle) : nullptr;
}

const Polygroup* SoundManager::PolygroupOf(std::int32_t handle) const {
    return Initialised() ? RecordOf(polygroups_, kSoundKindPolygroup, handle) : nullptr;
}

const SpecialSound* SoundManager::Special(std::int32_t handle) const {
    const int n = SoundHandleNumber(handle);
    if (!Initialised() || SoundHandleKind(handle) != kSoundKindSound || n < kSpecialFirst || n > kSpecialLast)
        return nullptr;
    return &specials_[static_cast<std::size_t>(n - kSpecialFirst)];
}

// --- playing -------------------------------------------------------------

namespace {

constexpr double kHighestRate = 1 << 20;

}  // namespace

// Needs a number the caller has checked, because it indexes entries_ directly. Returns a handle
// holding the number the driver gave, or 0 when the polygroup is full or the driver refuses.
std::int32_t SoundManager::PlayEntry(int n, const SoundPlayRequest& request) {
    SoundEntry& entry = entries_[static_cast<std::size_t>(n)];
    Polygroup* group = nullptr;
    if (SoundHandleKind(entry.polygroup) == kSoundKindPolygroup) {
        const int g = SoundHandleNumber(entry.polygroup);
        // A limit of 0 or less means no limit: group stays null and the play is neither refused
        // nor counted.
        if (g >= 1 && g <= kPolygroups && polygroups_[static_cast<std::size_t>(g)].inUse &&
            polygroups_[static_cast<std::size_t>(g)].limit > 0)
            group = &polygroups_[static_cast<std::size_t>(g)];
    }
    // Refused before any random number is drawn. This path leaves nextCategory_ and the loop bit
    // as they are, so resetting them falls to the caller.
    if (group != nullptr && group->count >= group->limit && !group->stealOldest)
        return 0;
    // The pitch comes from the sound set's file: a rate it cannot give is held
    // to what the mixer takes.
    const double pitchedRate =
        static_cast<double>(driver_.SampleNativeRate(entry.sample)) * (entry.pitchMin + entry.pitchRange * Random());
    // A native rate of 22050 with pitchMin 0.75, pitchRange 0.5 and a draw of 0.5 gives 22050. The
    // finite test is needed because clamp lets NaN through, and converting that to int is
    // undefined.
    const int rate = std::isfinite(pitchedRate) ? static_cast<int>(std::clamp(pitchedRate, 0.0, kHighestRate)) : 0;
    const float volume = request.volume * (entry.volumeMin + entry.volumeRange * Random());
    const float pan = entry.panMin + entry.panRange * Random();
    // A minimum of 200 with a range of 100 and a draw of 0.75 gives 275 ms. The sum is made
    // unsigned because signed overflow would be undefined; a result below 1 starts the sound at
    // once.
    const int delay = static_cast<int>(static_cast<std::uint32_t>(entry.delayMin) +
                                       static_cast<std::uint32_t>(
                                           static_cast<int>(std::trunc(static_cast<float>(entry.delayRange) * Random()))));
    const bool loop = (flags_ & kLoopNext) != 0;
    int result;
    if (request.positional)
        result = delay >= 1 ? driver_.PlayVoiceAtDelayed(entry.sample, request.x, request.y, request.z, volume, rate,
                                                         loop, delay)
                            : driver_.PlayVoiceAt(entry.sample, request.x, request.y, request.z, volume, rate, loop);
    else
        result = delay >= 1 ? driver_.PlayVoiceDelayed(entry.sample, nextCategory_, volume, pan, rate, loop, delay)
                            : driver_.PlayVoice(nextCategory_, entry.sample, volume, pan, rate, loop);
    nextCategory_ = kCategoryEffects;
    flags_ &= ~kLoopNext;
    if (result < 0)
        return 0;
    const std::int32_t handle = MakeSoundHandle(kSoundKindSound, result);
    if (group != nullptr) {
        // Every play counts toward the limit; a steal-oldest group stops its
        // oldest voices to make room.
        if (group->count >= kPolygroupVoices) {
            // Makes room before the write below, so the count cannot pass kPolygroupVoices.
            // Handles are kept in order of play, the oldest at index 0.
            Stop(group->handles[0]);
            std::move(group->handles + 1, group->handles + group->count, group->handles);
            --group->count;
        }
        group->handles[group->count++] = handle;
        // With a limit of 2 and A and B held, playing C makes three: A is stopped, B and C move
        // down and the count is 2 again.
        while (group->count > group->limit) {
            Stop(group->handles[0]);
            std::move(group->handles + 1, group->handles + group->count, group->handles);
            --group->count;
        }
    }
    return handle;
}

std::int32_t SoundManager::Play(const SoundPlayRequest& request) {
    const std::int32_t handle = request.handle;
    const SoundKind kind = SoundHandleKind(handle);
    if (!Initialised() || handle == 0 || kind == kSoundKindNone)
        return 0;
    const int n = SoundHandleNumber(handle);
    // Nothing is started or looked up yet, so the handle's number is not checked here. The caller
    // gets the handle of the delay, which Stop can cancel.
    if (request.delayMs != 0) {
        unsigned slot = 0;
        if (!delayedPool_.Allocate(slot))
            return 0;
        DelayedPlay& play = delayedPlays_[slot];
        play = DelayedPlay{};
        play.inUse = true;
        play.handle = handle;
        play.created = driver_.Now();
        play.delayMs = request.delayMs;
        play.place = PlayPlace{request.positional, request.x, request.y, request.z, 1.0f, 0.0f, 1.0f};
        return MakeSoundHandle(kSoundKindDelayed, static_cast<int>(slot));
    }
    switch (kind) {
        case kSoundKindSound: {
            if (n >= kSpecialFirst && n <= kSpecialLast) {
                const SpecialSound& special = specials_[static_cast<std::size_t>(n - kSpecialFirst)];
                // A silence has its own length, while other specials take the request's: s_null
                // with silenceMs 500 gives a timer of 500 ms. A length of -1 or a type of 0 starts
                // no timer.
                int length = special.type == kSpecialSilence ? special.lengthMs : request.silenceMs;
                if (special.type == 0 || length == -1)
                    return 0;
                unsigned slot = 0;
                if (!silencePool_.Allocate(slot))
                    return 0;
                silences_[slot] = SilenceTimer{true, driver_.Now(), length, 0};
                return MakeSoundHandle(kSoundKindSilence, static_cast<int>(slot));
            }
            if (n < 1 || n > kSoundEntries || !entries_[static_cast<std::size_t>(n)].inUse)
                return 0;
            return PlayEntry(n, request);
        }
        case kSoundKindGroup: {
            const SoundSet* group = Group(handle);
            // A group may lead back to itself through its members; the nesting limit ends such a
            // chain with 0 instead of exhausting the stack.
            if (group == nullptr || group->count == 0 || nestedPlays_ >= kSetMembers)
                return 0;
            const int pick = std::min(group->count - 1, static_cast<int>(Random() * static_cast<float>(group->count)));
            SoundPlayRequest member = request;
            member.handle = group->members[pick];
            if (request.positional)
                member.volume = 1.0f;
            ++nestedPlays_;
            const std::int32_t played = Play(member);
            --nestedPlays_;
            return played;
        }
        case kSoundKindQueue: return PlayQueue(n, request);
        case kSoundKindLoop: return PlayLoop(n, request);
        // A music handle ends here too, as PlayMp3 is its way in.
        default: return 0;
    }
}

// Plays by server id for callers that want a bare voice number. PlayEntry reads the category and
// the loop bit from the object, so they last through the descent into a group without being in the
// request.
int SoundManager::PlayVoiceOf(SoundPlayRequest request, std::int32_t serverId, int category, bool loop) {
    if (!Initialised())
        return -1;
    nextCategory_ = category;
    if (loop)
        flags_ |= kLoopNext;
    request.handle = FindSoundById(serverId);
    const std::int32_t result = Play(request);
    // A play that never reached a sound entry leaves the category and the
    // loop bit for the next caller; they belong to this request only.
    nextCategory_ = kCategoryEffects;
    flags_ &= ~kLoopNext;
    if (result == 0)
        return -1;
    // A queue, loop or silence has no single voice number to give back, so it is stopped again
    // rather than left running behind a -1.
    if (SoundHandleKind(result) != kSoundKindSound) {
        Stop(result);
        return -1;
    }
    return SoundHandleNumber(result);
}

int SoundManager::PlayById(std::int32_t serverId, int category, float volume, bool loop, int delayMs, int* outHandle) {
    SoundPlayRequest request;
    request.delayMs = delayMs;
    request.volume = volume;
    const int voice = PlayVoiceOf(request, serverId, category, loop);
    // The caller's variable receives the bare voice number, not a handle with a kind bit, and
    // keeps its old value on failure.
    if (voice > 0 && outHandle != nullptr)
        *outHandle = voice;
    return voice;
}

int SoundManager::PlayByIdAt(std::int32_t serverId, float x, float y, float z, float volume, bool loop, int delayMs) {
    SoundPlayRequest request;
    request.delayMs = delayMs;
    request.positional = true;
    request.volume = volume;
    request.x = x;
    request.y = y;
    request.z = z;
    return PlayVoiceOf(request, serverId, kCategoryEffects, loop);
}

int SoundManager::PlayInCategory(int category, std::int32_t handle, float volume, bool loop) {
    if (!Initialised())
        return -1;
    nextCategory_ = category;
    if (loop)
        flags_ |= kLoopNext;
    SoundPlayRequest request;
    request.handle = handle;
    request.volume = volume;
    request.queueCategory = category;
    const std::int32_t result = Play(request);
    nextCategory_ = kCategoryEffects;
    flags_ &= ~kLoopNext;
    // Unlike PlayVoiceOf, this leaves a queue or loop running although it returns -1, so -1 does
    // not mean that nothing was started.
    return result != 0 && SoundHandleKind(result) == kSoundKindSound ? SoundHandleNumber(result) : -1;
}

// For sounds, queues and loops the number is that of the running voice or player, not of the
// definition: the handle to pass is the one Play returned, not the one a look-up gave.
void SoundManager::Stop(std::int32_t handle) {
    if (!Initialised())
        return;
    const int n = SoundHandleNumber(handle);
    switch (SoundHandleKind(handle)) {
        case kSoundKindSound: driver_.StopVoice(n); break;
        case kSoundKindQueue:
            if (n >= 1 && n <= kQueuePlayers && queuePlayers_[static_cast<std::size_t>(n)].inUse) {
                const std::int32_t current = queuePlayers_[static_cast<std::size_t>(n)].current;
                // Cleared before the nested Stop, so that a chain leading back to this player
                // finds it idle and ends.
                queuePlayers_[static_cast<std::size_t>(n)].inUse = false;
                Stop(current);
                EndQueue(n);
            }
            break;
        case kSoundKindLoop:
            if (n >= 1 && n <= kLoopPlayers && loopPlayers_[static_cast<std::size_t>(n)].inUse)
                EndLoop(n, true);
            break;
        case kSoundKindDelayed:
            if (n >= 1 && n <= kDelayedPlays && delayedPlays_[static_cast<std::size_t>(n)].inUse) {
                // The inUse test keeps a handle whose slot is already free from freeing it twice;
                // record and slot are given back together.
                delayedPlays_[static_cast<std::size_t>(n)] = DelayedPlay{};
                delayedPool_.Free(static_cast<unsigned>(n));
            }
            break;
        case kSoundKindSilence:
            if (n >= 1 && n <= kSilenceTimers && silences_[static_cast<std::size_t>(n)].inUse) {
                silences_[static_cast<std::size_t>(n)] = SilenceTimer{};
                silencePool_.Free(static_cast<unsigned>(n));
            }
            break;
        default: break;
    }
}

bool SoundManager::IsPlaying(std::int32_t handle) const {
    if (!Initialised())
        return false;
    const int n = SoundHandleNumber(handle);
    switch (SoundHandleKind(handle)) {
        case kSoundKindSound: return driver_.IsVoiceAlive(driver_.VoiceSequence(n));
        case kSoundKindQueue: return n >= 1 && n <= kQueuePlayers && queuePlayers_[static_cast<std::size_t>(n)].inUse;
        case kSoundKindLoop: return n >= 1 && n <= kLoopPlayers && loopPlayers_[static_cast<std::size_t>(n)].inUse;
        case kSoundKindSilence: return n >= 1 && n <= kSilenceTimers && silences_[static_cast<std::size_t>(n)].inUse;
        default: return false;
    }
}

// Takes wet before dry, while the driver's call takes dry before wet. With reverb off, the levels
// are not stored either.
void SoundManager::SetReverbLevels(std::int32_t handle, float wet, float dry) {
    if (!Initialised() || !reverbOn_)
        return;
    const int n = SoundHandleNumber(handle);
    switch (SoundHandleKind(handle)) {
        case kSoundKindSound: driver_.SetVoiceReverbLevels(n, dry, wet); break;
        case kSoundKindQueue:
            if (n >= 1 && n <= kQueuePlayers && queuePlayers_[static_cast<std::size_t>(n)].inUse) {
                QueuePlayer& player = queuePlayers_[static_cast<std::size_t>(n)];
                player.place.wet = wet;
                player.place.dry = dry;
                SetReverbLevels(player.current, wet, dry);
            }
            break;
        case kSoundKindLoop:
            if (n >= 1 && n <= kLoopPlayers && loopPlayers_[static_cast<std::size_t>(n)].inUse) {
                LoopPlayer& player = loopPlayers_[static_cast<std::size_t>(n)];
                player.place.wet = wet;
                player.place.dry = dry;
                SetReverbLevels(player.current, wet, dry);
            }
            break;
        case kSoundKindDelayed:
            if (n >= 1 && n <= kDelayedPlays && delayedPlays_[static_cast<std::size_t>(n)].inUse) {
                delayedPlays_[static_cast<std::size_t>(n)].place.wet = wet;
                delayedPlays_[static_cast<std::size_t>(n)].place.dry = dry;
            }
            break;
        default: break;
    }
}

void SoundManager::SetStopAfter(std::int32_t handle, std::int32_t ms) {
    if (!Initialised())
        return;
    const int n = SoundHandleNumber(handle);
    if (SoundHandleKind(handle) == kSoundKindLoop && n >= 1 && n <= kLoopPlayers)
        loopPlayers_[static_cast<std::size_t>(n)].stopAfterMs = ms;
    else if (SoundHandleKind(handle) == kSoundKindDelayed && n >= 1 && n <= kDelayedPlays)
        delayedPlays_[static_cast<std::size_t>(n)].stopAfterMs = ms;
}

int SoundManager::PlayMp3(std::int32_t handle, float volume, bool loop) {
    if (!Initialised() || SoundHandleKind(handle) != kSoundKindMp3)
        return -1;
    // The music number doubles as the driver's stream index, so both must number the pieces alike.
    return driver_.StartStream(SoundHandleNumber(handle), volume, loop);
}

bool SoundManager::IsMp3Current(std::int32_t handle) const {
    return Initialised() && SoundHandleKind(handle) == kSoundKindMp3 && driver_.IsStreamPlaying() &&
           driver_.CurrentStream() == SoundHandleNumber(handle);
}
