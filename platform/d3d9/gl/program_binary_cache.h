#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/d3d9/gl/program_binary_file.h"

// Linked programs kept on disk between runs, one file a program, so that a
// later run (or a later zone) gives the driver its own binary back instead of
// compiling and linking the sources again. Used in the current context only
// when the driver offers binary formats and a folder was given; otherwise it
// keeps nothing and finds nothing.
class ProgramBinaryCache {
public:
    // Keeps nothing.
    ProgramBinaryCache() = default;
    explicit ProgramBinaryCache(std::string folder);

    bool Usable() const { return usable_; }

    // A program made from the kept binary of these sources, 0 when none is
    // kept, the file is not good for this driver and these sources, or the
    // driver refuses the binary. Leaves no GL error behind.
    GLuint Load(const std::string& vertexSource, const std::string& fragmentSource) const;
    // Keeps the binary of a program linked from these sources. A failure
    // only means a later run compiles again.
    void Store(GLuint program, const std::string& vertexSource, const std::string& fragmentSource) const;
    // To be set on a program before it is linked, so that the driver keeps
    // what Store asks for.
    void PrepareLink(GLuint program) const;

private:
    ProgramBinaryKey Key(const std::string& vertexSource, const std::string& fragmentSource) const;
    std::string PathOf(const ProgramBinaryKey& key) const;

    std::string folder_;
    std::string driver_;
    bool usable_ = false;
};

// The folder the programs are kept in: "embervale/programs" in the user's
// cache folder ($XDG_CACHE_HOME, else $HOME/.cache), made when missing;
// empty when there is none.
std::string ProgramCacheFolder();
