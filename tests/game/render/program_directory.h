#pragma once

#include "engine/dx9/shader/program/ni_d3d_program_factory.h"

// Points the program factory at the shader programs the content pipeline
// installs, in the source tree, for the life of the object.
class SourceProgramDirectory {
public:
    SourceProgramDirectory() { NiD3DProgramFactory::SetProgramDirectory(GAME_SOURCE_DIR "/tools/content/shaders"); }
    ~SourceProgramDirectory() { NiD3DProgramFactory::SetProgramDirectory(nullptr); }
    SourceProgramDirectory(const SourceProgramDirectory&) = delete;
    SourceProgramDirectory& operator=(const SourceProgramDirectory&) = delete;
};
