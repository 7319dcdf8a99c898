#pragma once

#include <memory>
#include <string>

// A music file read piece by piece while it plays.
class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;

    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // Reads up to frames interleaved float frames; 0 at the end.
    virtual long Read(float* out, long frames) = 0;
    // Back to the first frame; false when the file cannot seek.
    virtual bool Rewind() = 0;
};

// Opens a file on disk (a real path): MP3 files (by the ".mp3" extension)
// through the MP3 decoder, every other type through the sample-file decoder.
// Null when the file cannot be opened or is neither mono nor stereo.
std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path);
