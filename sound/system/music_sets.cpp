/*
 * Hands out tracks of the chosen set one by one, wrapping at its last row; Choose sets the place
 * and NextTrack moves it on.
 */
#include "sound/system/music_sets.h"

#include "sound/system/sound_tables.h"

namespace {

MusicSetRows RowsOf(MusicSet set) {
    return set == MusicSet::kFrontier ? kFrontierMusicRows : kNormalMusicRows;
}

}  // namespace

void MusicSetPlayer::Choose(MusicSet set) {
    if (set == set_)
        return;
    set_ = set;
    next_ = RowsOf(set).first;
}

std::int32_t MusicSetPlayer::NextTrack(const SoundTable& music) {
    if (set_ == MusicSet::kNone)
        return 0;
    const MusicSetRows rows = RowsOf(set_);
    const int count = rows.last - rows.first + 1;
    for (int step = 0; step < count; ++step) {
        const int row = next_;
        // Moved before the handle is tested, so rows without a track are passed over; after row 25
        // comes row 1.
        next_ = row == rows.last ? rows.first : row + 1;
        if (const std::int32_t handle = music.Handle(row, 0); handle != 0)
            return handle;
    }
    return 0;
}
