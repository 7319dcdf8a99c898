#pragma once

#include <cstdint>

class SoundTable;

// The world's background music. A music set is a run of rows of the music
// table; while the set is chosen and no other music plays, its tracks play
// one after another, each once, from its first row round to the first again.
enum class MusicSet { kNone, kNormal, kFrontier };

struct MusicSetRows {
    int first;
    int last;
};

// provisional: which rows of the music table make each set is not named
inline constexpr MusicSetRows kNormalMusicRows{1, 25};
inline constexpr MusicSetRows kFrontierMusicRows{26, 50};

class MusicSetPlayer {
public:
    // Choosing another set starts it again from its first row; choosing the
    // set already chosen keeps its place.
    void Choose(MusicSet set);
    MusicSet Chosen() const { return set_; }
    // The handle of the set's next track (column 0 of its next filled row),
    // moving past it; 0 when no set is chosen or its rows hold no track.
    std::int32_t NextTrack(const SoundTable& music);

private:
    MusicSet set_ = MusicSet::kNone;
    int next_ = 0;
};
