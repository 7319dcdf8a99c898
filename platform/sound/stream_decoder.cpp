/*
 * Opens music files and reads them as interleaved float frames through one of two libraries.
 * OpenStreamDecoder picks the library from the file name, checks that the file is mono or stereo
 * with a positive rate, and hands the open handle to a stream object. That object owns the handle
 * from then on and closes it in its destructor. Both streams count in frames, so a stereo frame is
 * two floats.
 */
#include "platform/sound/stream_decoder.h"

#include <mpg123.h>
#include <sndfile.h>

#include <strings.h>

#include <mutex>
#include <vector>

namespace {

class SampleFileStream : public StreamDecoder {
public:
    SampleFileStream(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
    ~SampleFileStream() override { sf_close(file_); }

    int Rate() const override { return info_.samplerate; }
    int Channels() const override { return info_.channels; }
    long Read(float* out, long frames) override { return static_cast<long>(sf_readf_float(file_, out, frames)); }
    bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* file_;
    SF_INFO info_;
};

class Mp3Stream : public StreamDecoder {
public:
    Mp3Stream(mpg123_handle* handle, int rate, int channels) : handle_(handle), rate_(rate), channels_(channels) {}
    ~Mp3Stream() override {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }

    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }

    long Read(float* out, long frames) override {
        std::size_t done = 0;
        // The library counts in bytes: 1024 stereo frames ask for 1024 * 2 * 4 = 8192 bytes.
        int result = mpg123_read(handle_, out, static_cast<std::size_t>(frames) * channels_ * sizeof(float), &done);
        // Data decoded before an error is still delivered; a failure gives 0 when nothing was
        // decoded.
        if (result != MPG123_OK && result != MPG123_DONE && done == 0)
            return 0;
        return static_cast<long>(done / (sizeof(float) * channels_));
    }

    bool Rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }

private:
    mpg123_handle* handle_;
    int rate_;
    int channels_;
};

bool HasMp3Extension(const std::string& path) {
    // The length test keeps the pointer from starting before the text.
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".mp3") == 0;
}

std::unique_ptr<StreamDecoder> OpenMp3(const std::string& path) {
    static std::once_flag once;
    // The library's global setup runs once, even when several threads open files together.
    std::call_once(once, [] { mpg123_init(); });
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (handle == nullptr)
        return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Drops the default output formats so that float samples are the sole encoding the decoder may
    // choose.
    mpg123_format_none(handle);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        mpg123_delete(handle);
        return nullptr;
    }
    // Asking for the format makes the decoder find the first frame, so a file without MPEG audio
    // fails here and not while playing.
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2)) {
        mpg123_close(handle);
        mpg123_delete(handle);
        return nullptr;
    }
    // Mp3Stream stores rate and channels once, so the output is pinned to the format just found.
    mpg123_format_none(handle);
    mpg123_format(handle, rate, channels, MPG123_ENC_FLOAT_32);
    return std::make_unique<Mp3Stream>(handle, static_cast<int>(rate), channels);
}

}  // namespace

std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path) {
    if (HasMp3Extension(path))
        return OpenMp3(path);
    // sf_open expects a zeroed format field when reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return nullptr;
    if ((info.channels != 1 && info.channels != 2) || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SampleFileStream>(file, info);
}
