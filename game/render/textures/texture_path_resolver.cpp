/*
 * Produces candidate paths for one texture name, one per call of Next, until it returns false. The
 * position is kept in step_ between calls, so Reset has to run before another name is resolved.
 * Folder and name are joined without a separator, so both folders must end in one.
 */
#include "game/render/textures/texture_path_resolver.h"

#include <strings.h>

#include <cstring>

#include "util/text/bounded_text.h"

namespace {

enum Step { kAsGiven, kInDirectory, kInExtraFolder, kAsDds, kDone };

bool HasTgaExtension(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".tga") == 0;
}

}  // namespace

TexturePathResolver::TexturePathResolver(const char* extraFolder) {
    CopyBounded(extraFolder_, sizeof extraFolder_, extraFolder != nullptr ? extraFolder : "");
}

void TexturePathResolver::Reset() {
    NiPathResolver::Reset();
    step_ = kAsGiven;
    switchedToDds_ = false;
}

bool TexturePathResolver::Next(char* path) {
    // The name is copied once, at the start, because the extension is later changed in this copy.
    if (step_ == kAsGiven) CopyBounded(name_, sizeof name_, GetName());
    while (step_ != kDone) {
        // Advancing first lets the next call resume after a returned path, and lets a skipped step
        // fall on to the following one.
        const int step = step_++;
        switch (step) {
            case kAsGiven:
                CopyBounded(path, kMaxPath, name_);
                return true;
            case kInDirectory:
                if (GetBaseFolder()[0] == '\0') break;
                FormatBounded(path, kMaxPath, "%s%s", GetBaseFolder(), name_);
                return true;
            case kInExtraFolder:
                if (extraFolder_[0] == '\0') break;
                FormatBounded(path, kMaxPath, "%s%s", extraFolder_, name_);
                return true;
            case kAsDds:
                if (switchedToDds_ || !HasTgaExtension(name_)) {
                    step_ = kDone;
                    break;
                }
                // Four bytes replace four, so the terminator stays in place: "wall.tga" becomes
                // "wall.dds".
                std::memcpy(name_ + std::strlen(name_) - 4, ".dds", 4);
                switchedToDds_ = true;
                step_ = kInDirectory;
                break;
        }
    }
    return false;
}
