/*
 * Takes linked GL programs back from disk and puts new ones there. Load reads the file named after
 * a hash of driver and sources, checks it against the full key and hands the bytes to
 * glProgramBinary; Store fetches a linked program's binary and writes it under the same name. The
 * constructor settles once whether the cache is usable, and Load, PrepareLink and Store do nothing
 * when it is not. For a program not yet kept the order is Load, PrepareLink, link, Store, with a
 * GL context current.
 */
#include "platform/d3d9/gl/program_binary_cache.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/file/file_system.h"

namespace {

// glGetString gives null on an error, and a std::string must not be built from null, so that case
// becomes empty text.
std::string GLText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// epoxy gives the version as ten times major plus minor, so 41 is GL 4.1, where program binaries
// became core. The format count is asked only after this test, and it may still be 0: the calls
// then exist but no binary can be kept.
bool DriverOffersBinaries() {
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::FILE* file = PathOpen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string content;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    // fread returns 0 both at the end and on an error; only ferror tells a whole file from a
    // partly read one.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (!ok) return std::nullopt;
    return content;
}

// Made one folder at a time, as PathMakeFolder makes only the last.
bool MakeFolders(const std::string& path) {
    // The search starts at 1 to step over the leading slash: "/a/b/c" makes "/a" and "/a/b" here
    // and "/a/b/c" after the loop.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!PathMakeFolder(path.substr(0, slash).c_str())) return false;
    }
    return PathMakeFolder(path.c_str());
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::string folder) : folder_(std::move(folder)) {
    // The folder is tested first, so an empty one makes no GL call.
    usable_ = !folder_.empty() && DriverOffersBinaries();
    // The version string is part of the key, so a driver that reports a new one no longer matches
    // the files kept under the old.
    if (usable_) driver_ = GLText(GL_VENDOR) + "\n" + GLText(GL_RENDERER) + "\n" + GLText(GL_VERSION);
}

ProgramBinaryKey ProgramBinaryCache::Key(const std::string& vertexSource, const std::string& fragmentSource) const {
    return {driver_, vertexSource, fragmentSource};
}

std::string ProgramBinaryCache::PathOf(const ProgramBinaryKey& key) const {
    return folder_ + "/" + ProgramBinaryFileName(key);
}

GLuint ProgramBinaryCache::Load(const std::string& vertexSource, const std::string& fragmentSource) const {
    if (!usable_) return 0;
    const ProgramBinaryKey key = Key(vertexSource, fragmentSource);
    const std::optional<std::string> file = ReadWholeFile(PathOf(key));
    if (!file) return 0;
    const std::optional<ProgramBinary> binary = DecodeProgramBinaryFile(*file, key);
    if (!binary) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    // A format the driver no longer takes is an error of the call, not of the program.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(program);
    return 0;
}

void ProgramBinaryCache::PrepareLink(GLuint program) const {
    if (usable_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Store(GLuint program, const std::string& vertexSource,
                               const std::string& fragmentSource) const {
    if (!usable_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than the length it announced; the unused tail must not go
    // into the file.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    const ProgramBinaryKey key = Key(vertexSource, fragmentSource);
    const std::string content = EncodeProgramBinaryFile(key, binary);
    // Written beside the old file and renamed over it, so that a reader never
    // sees half a file. Not flushed to the disk: a file lost or cut short by a
    // crash is refused and the program compiled again.
    const std::string path = PathOf(key);
    std::string temporary;
    std::FILE* file = PathCreateReplacement(path.c_str(), temporary);
    if (!file) return;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // fclose writes out what stdio still buffers, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    if (!ok || !PathRename(temporary.c_str(), path.c_str())) PathRemove(temporary.c_str());
}

std::string ProgramCacheFolder() {
    std::string home;
    // Only an absolute path counts. With XDG_CACHE_HOME "cache" and HOME "/home/u" the folder is
    // "/home/u/.cache/embervale/programs".
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        home = cache;
    } else if (const char* user = std::getenv("HOME"); user && *user == '/') {
        home = std::string(user) + "/.cache";
    } else {
        return {};
    }
    const std::string folder = home + "/embervale/programs";
    return MakeFolders(folder) ? folder : std::string();
}
