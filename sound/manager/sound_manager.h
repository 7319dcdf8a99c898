#pragma once

#include "sound/manager/sound_handle.h"
#include "sound/manager/sound_name_map.h"
#include "sound/manager/sound_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SoundDriver;

// What to play and how: a handle, a delay, a place and volume, a silence
// length for "s_null" members and the category a queue plays in.
struct SoundPlayRequest {
    std::int32_t handle = 0;
    std::int32_t delayMs = 0;
    bool positional = false;
    float volume = 1.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t silenceMs = -1;
    std::int32_t queueCategory = -1;
};

// The five files of a sound set.
enum class SoundSetFile { kSounds, kMp3s, kGroups, kQueues, kLoops };

// Turns names and server sound ids into sounds that play. It holds one sound
// set (sound entries with randomised pitch, volume, pan and delay; groups;
// queues; loops; mp3 music) and runs the queues, loops, silences and delayed
// plays over time. Everything it plays goes through the driver it was given.
class SoundManager {
public:
    explicit SoundManager(SoundDriver& driver);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads the set of the prefix row from the folder; all or nothing.
    bool Init(const char* folder, int row);
    void Shutdown();
    bool Initialised() const { return (flags_ & kInitialised) != 0; }
    void Frame();
    // Clears every running queue, loop, silence and delayed play without
    // stopping voices.
    void ResetPlayers();
    int Row() const { return row_; }

    std::int32_t FindByName(const char* name) const;
    std::int32_t FindSoundById(std::int32_t serverId) const;
    std::int32_t FindMp3ById(std::int32_t serverId) const;
    int SoundFileOfId(std::int32_t serverId) const;
    // The sample file of a sound entry handle; 0 when none.
    int SampleOfEntry(std::int32_t handle) const;

    std::int32_t Play(const SoundPlayRequest& request);
    int PlayById(std::int32_t serverId, int category, float volume, bool loop, int delayMs, int* outHandle);
    int PlayByIdAt(std::int32_t serverId, float x, float y, float z, float volume, bool loop, int delayMs);
    int PlayInCategory(int category, std::int32_t handle, float volume, bool loop);
    void Stop(std::int32_t handle);
    bool IsPlaying(std::int32_t handle) const;
    void SetReverbLevels(std::int32_t handle, float wet, float dry);
    void SetStopAfter(std::int32_t handle, std::int32_t ms);
    void SetReverbOn(bool on) { reverbOn_ = on; }

    // Music: starts an mp3 handle as the stream; whether it is the stream.
    int PlayMp3(std::int32_t handle, float volume, bool loop);
    bool IsMp3Current(std::int32_t handle) const;

    // Reads one file's text into the set, as loading does for each file in
    // turn (for the fuzz target and the tests); folder is the csv's folder.
    void LoadSetText(SoundSetFile file, const std::string& folder, const std::string& text);
    void ResolveForwardHandles();

    // The records, for tests and tools.
    const SoundEntry* Entry(std::int32_t handle) const;
    const SoundSet* Group(std::int32_t handle) const;
    const SoundSet* Queue(std::int32_t handle) const;
    const SoundLoop* Loop(std::int32_t handle) const;
    const Polygroup* PolygroupOf(std::int32_t handle) const;
    const SpecialSound* Special(std::int32_t handle) const;

private:
    static constexpr std::uint32_t kInitialised = 1;
    static constexpr std::uint32_t kLoopNext = 2;

    struct SoundDefaults;

    // Loading (sound_set_loader.cpp).
    bool LoadSet(const char* folder, int row);
    bool LoadSetFile(SoundSetFile file, const std::string& folder, const std::string& name);
    void LoadSoundsText(const std::string& folder, const std::vector<std::string>& lines);
    void LoadSoundLine(const std::string& folder, const char* line, SoundDefaults& defaults);
    void LoadPolygroupLine(const char* line);
    void LoadMp3sText(const std::string& folder, const std::vector<std::string>& lines);
    void LoadSetsText(bool queues, const std::vector<std::string>& lines);
    void LoadLoopsText(const std::vector<std::string>& lines);
    std::int32_t ResolveName(const char* name, bool allowForward);
    // A sound entry, group, queue or loop of the name, searched in that order.
    std::int32_t FindPlayable(const char* name) const;
    std::int32_t ResolveForward(std::int32_t handle) const;

    // Playing (sound_manager.cpp, sound_players.cpp).
    std::int32_t PlayEntry(int entry, const SoundPlayRequest& request);
    // Plays the entry mapped to the server id; its voice, or -1 (a result
    // of another kind is stopped).
    int PlayVoiceOf(SoundPlayRequest request, std::int32_t serverId, int category, bool loop);
    std::int32_t PlayQueue(int queue, const SoundPlayRequest& request);
    std::int32_t PlayLoop(int loop, const SoundPlayRequest& request);
    std::int32_t PlayFromPlace(std::int32_t handle, const PlayPlace& place, std::int32_t silenceMs, int category);
    void StepQueue(int player);
    void EndQueue(int player);
    void StepLoop(int player);
    void EndLoop(int player, bool withEndSound);
    void TrimPolygroups();
    float Random() const;

    // The end-of-buffer callbacks reach the initialised manager through this.
    static SoundManager* callbackTarget_;
    static void QueueVoiceEnded(int voice, std::intptr_t player);
    static void LoopStartEnded(int voice, std::intptr_t player);
    static void LoopPassEnded(int voice, std::intptr_t player);

    SoundDriver& driver_;
    std::uint32_t flags_ = 0;
    int row_ = 0;
    int nextCategory_ = 3;
    int nestedPlays_ = 0;  // plays started by plays (groups, queues, loops), so that a cycle ends
    bool reverbOn_ = false;
    std::uint32_t lastFrame_ = 0;

    SoundNameMap sampleNames_, mp3Names_, entryNames_, groupNames_, queueNames_, loopNames_, polygroupNames_,
        specialNames_;
    IdAllocator specialPool_, queuePlayerPool_, silencePool_, loopPlayerPool_, delayedPool_;
    SoundNameMap forwardNames_;
    std::vector<std::string> forwardNameOf_;  // by forward number
    std::map<std::int32_t, std::int32_t> serverIds_;  // server id to the last entry handle with it

    std::vector<SoundEntry> entries_;  // 1-based tables
    std::vector<Mp3Entry> mp3s_;
    std::vector<SoundSet> groups_;
    std::vector<SoundSet> queues_;
    std::vector<SoundLoop> loops_;
    std::vector<Polygroup> polygroups_;
    std::vector<SpecialSound> specials_;  // index number - kSpecialFirst
    std::vector<QueuePlayer> queuePlayers_;
    std::vector<SilenceTimer> silences_;
    std::vector<LoopPlayer> loopPlayers_;
    std::vector<DelayedPlay> delayedPlays_;
};
