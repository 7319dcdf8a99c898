#pragma once

#include "engine/core/stream/ni_path_resolver.h"

// The resolver of world models: a texture named in a model is looked for as
// given, beside the model and in the extra folder, and a ".tga" name the
// same three ways as ".dds".
class TexturePathResolver : public NiPathResolver {
public:
    explicit TexturePathResolver(const char* extraFolder);

    void Reset() override;
    bool Next(char* path) override;

private:
    char extraFolder_[kMaxPath] = {};
    char name_[kMaxPath] = {};
    int step_ = 0;
    bool switchedToDds_ = false;
};
