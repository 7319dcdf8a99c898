/*
 * Decodes a sound file held in memory into float frames through libsndfile. The library reads
 * through callbacks over a MemoryFile, which tracks the position in the caller's bytes, and the
 * decoded blocks are gathered in a shared PcmSample.
 */
#include "platform/sound/pcm_sample.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

// A read-only view of a memory block for the decoder's virtual file calls.
struct MemoryFile {
    // Borrowed from the caller; it is needed only until decoding returns.
    const unsigned char* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t FileLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t FileSeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
    // Clamping keeps the position inside the block, so the subtraction and the copy in FileRead
    // stay in range.
    file->position = std::clamp<sf_count_t>(base + offset, 0, file->size);
    return file->position;
}

sf_count_t FileRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    // Near the end this gives a short count, and 0 at the end.
    sf_count_t n = std::clamp<sf_count_t>(file->size - file->position, 0, count);
    std::memcpy(out, file->data + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t FileWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t FileTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// Bounds memory for very long sounds. It is tested before a block is added, so the result can
// exceed it by less than one block.
constexpr sf_count_t kMaxFrames = sf_count_t{1} << 26;

}  // namespace

std::shared_ptr<const PcmSample> DecodeSoundImage(const void* data, std::size_t size) {
    if (data == nullptr || size == 0)
        return nullptr;
    MemoryFile file{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{FileLength, FileSeek, FileRead, FileWrite, FileTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr)
        return nullptr;
    auto sample = std::make_shared<PcmSample>();
    // An unsupported layout leaves channels at 0, so the check after sf_close returns null and the
    // handle is still closed.
    if ((info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames >= 0) {
        sample->rate = info.samplerate;
        sample->channels = info.channels;
        // Some formats report no length (or a wrong one); read in blocks.
        float block[4096];
        const sf_count_t blockFrames = static_cast<sf_count_t>(std::size(block)) / info.channels;
        sf_count_t got;
        // The count is in frames, so a stereo read of 2048 frames fills all 4096 floats.
        while ((got = sf_readf_float(sound, block, blockFrames)) > 0 && sample->FrameCount() < kMaxFrames)
            sample->values.insert(sample->values.end(), block, block + got * info.channels);
    }
    sf_close(sound);
    if (sample->channels == 0 || sample->values.empty())
        return nullptr;
    return sample;
}
