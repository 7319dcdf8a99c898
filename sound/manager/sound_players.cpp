// The running side of the sound manager: queue and loop players, silences,
// delayed plays and the frame step that moves them on.

#include "sound/manager/sound_manager.h"

#include "sound/driver/sound_driver.h"

#include <algorithm>

// Rebuilds a request from a stored place and sends it through Play. The request has no fields for
// the place's wet and dry levels, so callers set those on the returned handle. A result of 0 means
// that nothing started.
std::int32_t SoundManager::PlayFromPlace(std::int32_t handle, const PlayPlace& place, std::int32_t silenceMs,
                                         int category) {
    SoundPlayRequest request;
    request.handle = handle;
    request.positional = place.positional;
    request.volume = place.positional ? 1.0f : place.volume;
    request.x = place.x;
    request.y = place.y;
    request.z = place.z;
    request.silenceMs = silenceMs;
    request.queueCategory = category;
    if (category != -1)
        nextCategory_ = category;
    // A loop or queue whose sound is itself (or a player leading back to it)
    // would start players without end.
    if (nestedPlays_ >= kSetMembers)
        return 0;
    ++nestedPlays_;
    const std::int32_t played = Play(request);
    --nestedPlays_;
    return played;
}

// Takes a player slot for queue n. A queue that waits for ends plays its first member here; a
// timed one is only set up and gets its steps from Frame. The handle carries the slot, not n, so
// one queue can run in several players.
std::int32_t SoundManager::PlayQueue(int n, const SoundPlayRequest& request) {
    if (n < 1 || n > kSoundQueues || !queues_[static_cast<std::size_t>(n)].inUse)
        return 0;
    unsigned slot = 0;
    if (!queuePlayerPool_.Allocate(slot))
        return 0;
    QueuePlayer& player = queuePlayers_[slot];
    player = QueuePlayer{};
    player.inUse = true;
    player.queue = n;
    player.place = PlayPlace{request.positional, request.x, request.y, request.z, request.volume, 0.0f, 1.0f};
    player.interval = queues_[static_cast<std::size_t>(n)].interval;
    player.category = request.queueCategory == -1 ? kCategoryEffects : request.queueCategory;
    if (player.interval == kQueueWaitsForEnd)
        StepQueue(static_cast<int>(slot));
    return MakeSoundHandle(kSoundKindQueue, static_cast<int>(slot));
}

// The member started last keeps playing; only the player slot is given back.
void SoundManager::EndQueue(int p) {
    queuePlayers_[static_cast<std::size_t>(p)] = QueuePlayer{};
    queuePlayerPool_.Free(static_cast<unsigned>(p));
}

void SoundManager::StepQueue(int p) {
    // Each pass either plays a member or moves past one, so the walk ends
    // after at most the queue's member count.
    for (;;) {
        QueuePlayer& player = queuePlayers_[static_cast<std::size_t>(p)];
        if (!player.inUse)
            return;
        const SoundSet& queue = queues_[static_cast<std::size_t>(player.queue)];
        // The index moves before the play, so a member that fails is passed over. With count 3, a
        // step from member 2 makes it 3 and ends the queue.
        if (++player.member >= queue.count) {
            EndQueue(p);
            return;
        }
        const std::int32_t played = PlayFromPlace(queue.members[player.member], player.place, player.interval,
                                                  player.category);
        if (played == 0)
            continue;
        player.current = played;
        player.lastStep = driver_.Now();
        player.waitMs = player.interval;
        const int n = SoundHandleNumber(played);
        // What started decides how the next step comes about. For a waiting queue a voice reports
        // through the driver callback, and a silence names its owner so that Frame can step it. A
        // timed queue goes by waitMs.
        switch (SoundHandleKind(played)) {
            case kSoundKindSound:
                if (player.interval == kQueueWaitsForEnd)
                    driver_.RegisterVoiceEndCallback(n, p, QueueVoiceEnded);
                break;
            case kSoundKindSilence:
                player.waitMs = silences_[static_cast<std::size_t>(n)].lengthMs;
                silences_[static_cast<std::size_t>(n)].owner = p;
                break;
            case kSoundKindQueue: break;
            default:
                // No end report is set up for these kinds, so a waiting queue goes on to its next
                // member at once while this one plays.
                if (player.interval == kQueueWaitsForEnd)
                    continue;
                break;
        }
        SetReverbLevels(played, player.place.wet, player.place.dry);
        return;
    }
}

std::int32_t SoundManager::PlayLoop(int n, const SoundPlayRequest& request) {
    if (n < 1 || n > kSoundLoops || !loops_[static_cast<std::size_t>(n)].inUse)
        return 0;
    unsigned slot = 0;
    if (!loopPlayerPool_.Allocate(slot))
        return 0;
    LoopPlayer& player = loopPlayers_[slot];
    player = LoopPlayer{};
    player.inUse = true;
    player.loop = n;
    player.place = PlayPlace{request.positional, request.x, request.y, request.z, request.volume, 0.0f, 1.0f};
    StepLoop(static_cast<int>(slot));
    // The loop may have ended at once (nothing to play).
    return MakeSoundHandle(kSoundKindLoop, static_cast<int>(slot));
}

// Copies the player and frees its slot first, so an end sound that is itself a loop can take that
// slot. The copy still gives the sound to stop and the place for the end sound.
void SoundManager::EndLoop(int p, bool withEndSound) {
    LoopPlayer& player = loopPlayers_[static_cast<std::size_t>(p)];
    if (!player.inUse)
        return;
    const LoopPlayer ended = player;
    player = LoopPlayer{};
    loopPlayerPool_.Free(static_cast<unsigned>(p));
    Stop(ended.current);
    const SoundLoop& loop = loops_[static_cast<std::size_t>(ended.loop)];
    if (withEndSound && loop.endSound != 0) {
        PlayPlace place = ended.place;
        place.volume = 1.0f;
        PlayFromPlace(loop.endSound, place, -1, -1);
    }
}

// Moves the loop one stage on: 1 plays the start sound, 2 the loop sound, and the next ends the
// loop with its end sound. Without a start sound, stage 2 follows in the same call. If a sound
// fails to start, the loop ends without its end sound.
void SoundManager::StepLoop(int p) {
    LoopPlayer& player = loopPlayers_[static_cast<std::size_t>(p)];
    if (!player.inUse)
        return;
    const SoundLoop& loop = loops_[static_cast<std::size_t>(player.loop)];
    ++player.stage;
    if (player.stage == 1) {
        if (loop.startSound != 0) {
            player.current = PlayFromPlace(loop.startSound, player.place, -1, -1);
            if (player.current == 0) {
                EndLoop(p, false);
                return;
            }
            if (SoundHandleKind(player.current) == kSoundKindSound)
                driver_.RegisterVoiceEndCallback(SoundHandleNumber(player.current), p, LoopStartEnded);
            SetReverbLevels(player.current, player.place.wet, player.place.dry);
            return;
        }
        ++player.stage;
    }
    if (player.stage == 2) {
        if (loop.loopSound == 0) {
            EndLoop(p, true);
            return;
        }
        PlayPlace place = player.place;
        place.volume = 1.0f;
        // The flag is up only around this play, so this loop's own start and end sounds go without
        // it.
        flags_ |= kLoopNext;
        player.current = PlayFromPlace(loop.loopSound, place, -1, -1);
        flags_ &= ~kLoopNext;
        if (player.current == 0) {
            EndLoop(p, false);
            return;
        }
        SetReverbLevels(player.current, player.place.wet, player.place.dry);
        if (loop.mode == kLoopForDuration) {
            player.stageStart = driver_.Now();
        } else if (loop.mode == kLoopRepeatCount) {
            player.repeats = 0;
            if (SoundHandleKind(player.current) == kSoundKindSound)
                driver_.RegisterVoiceEndCallback(SoundHandleNumber(player.current), p, LoopPassEnded);
        }
        return;
    }
    EndLoop(p, true);
}

void SoundManager::QueueVoiceEnded(int voice, std::intptr_t p) {
    SoundManager* self = callbackTarget_;
    if (self == nullptr || p < 1 || p > kQueuePlayers)
        return;
    const QueuePlayer& player = self->queuePlayers_[static_cast<std::size_t>(p)];
    // A player ended or reused since the voice started is not stepped.
    if (player.inUse && player.current == MakeSoundHandle(kSoundKindSound, voice))
        self->StepQueue(static_cast<int>(p));
}

void SoundManager::LoopStartEnded(int voice, std::intptr_t p) {
    SoundManager* self = callbackTarget_;
    if (self == nullptr || p < 1 || p > kLoopPlayers)
        return;
    const LoopPlayer& player = self->loopPlayers_[static_cast<std::size_t>(p)];
    // The stage check keeps a late report of the start sound from pushing on a loop that has
    // already reached its loop sound.
    if (player.inUse && player.stage == 1 && player.current == MakeSoundHandle(kSoundKindSound, voice))
        self->StepLoop(static_cast<int>(p));
}

void SoundManager::LoopPassEnded(int voice, std::intptr_t p) {
    SoundManager* self = callbackTarget_;
    if (self == nullptr || p < 1 || p > kLoopPlayers)
        return;
    LoopPlayer& player = self->loopPlayers_[static_cast<std::size_t>(p)];
    if (!player.inUse || player.stage != 2 || player.current != MakeSoundHandle(kSoundKindSound, voice))
        return;
    const SoundLoop& loop = self->loops_[static_cast<std::size_t>(player.loop)];
    // With a count of 3, the first two reports bring repeats to 1 and 2 and register again; the
    // third steps to stage 3, which plays the end sound. A count of 0 or 1 ends after the first
    // pass.
    if (++player.repeats >= loop.durationOrCount)
        self->StepLoop(static_cast<int>(p));
    else
        self->driver_.RegisterVoiceEndCallback(voice, p, LoopPassEnded);
}

void SoundManager::TrimPolygroups() {
    for (Polygroup& group : polygroups_) {
        if (!group.inUse)
            continue;
        // Closes the gaps left by finished sounds: A, B, C with B finished becomes A, C, 0 and
        // count 2. The fill clears the stale handles that remove_if leaves behind the new end.
        auto end = std::remove_if(group.handles, group.handles + group.count,
                                  [this](std::int32_t handle) { return !IsPlaying(handle); });
        group.count = static_cast<std::int32_t>(end - group.handles);
        std::fill(end, group.handles + kPolygroupVoices, 0);
    }
}

void SoundManager::Frame() {
    if (!Initialised())
        return;
    const std::uint32_t now = driver_.Now();
    // Subtracting as unsigned and reading the result as signed keeps the span right when the clock
    // wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    const auto since = [now](std::uint32_t then) { return static_cast<std::int32_t>(now - then); };

    for (int p = 1; p <= kQueuePlayers; ++p) {
        QueuePlayer& player = queuePlayers_[static_cast<std::size_t>(p)];
        if (!player.inUse || player.interval == kQueueWaitsForEnd || since(player.lastStep) < player.waitMs)
            continue;
        // The last member also gets its full wait before the queue ends: with count 3, members 0
        // and 1 step on and member 2 ends it.
        if (player.member < queues_[static_cast<std::size_t>(player.queue)].count - 1)
            StepQueue(p);
        else
            EndQueue(p);
        if (queuePlayers_[static_cast<std::size_t>(p)].inUse)
            queuePlayers_[static_cast<std::size_t>(p)].lastStep = now;
    }
    for (int s = 1; s <= kSilenceTimers; ++s) {
        // This is a copy because the slot is freed before the queue steps on, and the next member
        // may be a silence that takes the same slot.
        SilenceTimer silence = silences_[static_cast<std::size_t>(s)];
        if (!silence.inUse || since(silence.start) < silence.lengthMs)
            continue;
        silences_[static_cast<std::size_t>(s)] = SilenceTimer{};
        silencePool_.Free(static_cast<unsigned>(s));
        // Timed queues already count the silence in waitMs, so stepping them here as well would
        // move them on twice.
        if (silence.owner != 0 && queuePlayers_[static_cast<std::size_t>(silence.owner)].inUse &&
            queuePlayers_[static_cast<std::size_t>(silence.owner)].interval == kQueueWaitsForEnd)
            StepQueue(silence.owner);
    }
    const auto elapsed = static_cast<std::int32_t>(now - lastFrame_);
    for (int p = 1; p <= kLoopPlayers; ++p) {
        LoopPlayer& player = loopPlayers_[static_cast<std::size_t>(p)];
        if (!player.inUse || player.stage != 2)
            continue;
        const SoundLoop& loop = loops_[static_cast<std::size_t>(player.loop)];
        // A loop with a duration ends with its end sound and ignores stopAfterMs. Other modes can
        // be cut off by that countdown, without the end sound: 100 ms at 40 ms a frame runs 60,
        // 20, -20 and ends on the third frame.
        if (loop.mode == kLoopForDuration) {
            if (since(player.stageStart) >= loop.durationOrCount)
                EndLoop(p, true);
        } else if (player.stopAfterMs > 0) {
            player.stopAfterMs -= elapsed;
            if (player.stopAfterMs <= 0)
                EndLoop(p, false);
        }
    }
    for (int d = 1; d <= kDelayedPlays; ++d) {
        DelayedPlay play = delayedPlays_[static_cast<std::size_t>(d)];
        if (!play.inUse || since(play.created) < play.delayMs)
            continue;
        // The slot is given back before the play, so one that fails does not hold it.
        delayedPlays_[static_cast<std::size_t>(d)] = DelayedPlay{};
        delayedPool_.Free(static_cast<unsigned>(d));
        PlayPlace place = play.place;
        place.volume = 1.0f;
        const std::int32_t played = PlayFromPlace(play.handle, place, -1, -1);
        if (played == 0)
            continue;
        // The stop limit and the reverb levels are kept until now because they apply to a handle,
        // which exists only once the sound has started.
        if (SoundHandleKind(played) == kSoundKindLoop && play.stopAfterMs > 0)
            SetStopAfter(played, play.stopAfterMs);
        SetReverbLevels(played, play.place.wet, play.place.dry);
    }
    lastFrame_ = now;
    // Trimming comes last so that sounds ended by the steps above can leave their polygroups in
    // the same frame.
    TrimPolygroups();
}
