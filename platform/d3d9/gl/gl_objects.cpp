/*
 * Ties the lifetime of GL names to C++ objects: constructors generate the name in the current
 * context, and destructors delete it after switching to the object's own.
 */
#include "platform/d3d9/gl/gl_objects.h"

namespace {

// Starts at 1 and never reuses a number, unlike GL, which may hand out a deleted name again.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

GLObject::GLObject(GLContext* context) : context_(context), serial_(NextSerial()) {}

GLTextureObject::GLTextureObject(GLContext* context, GLenum textureTarget) : GLObject(context), target(textureTarget) {
    glGenTextures(1, &name);
}

GLTextureObject::~GLTextureObject() {
    if (UseGLContext(Context())) glDeleteTextures(1, &name);
}

GLBufferObject::GLBufferObject(GLContext* context) : GLObject(context) { glGenBuffers(1, &name); }

GLBufferObject::~GLBufferObject() {
    if (UseGLContext(Context())) glDeleteBuffers(1, &name);
}

GLSurfaceObject::GLSurfaceObject(GLContext* context, bool isDepth) : GLObject(context), depth(isDepth) {
    if (depth) glGenRenderbuffers(1, &name);
    else glGenTextures(1, &name);
}

GLSurfaceObject::~GLSurfaceObject() {
    // If the context cannot be made current, nothing is deleted, since the name could mean
    // something else in another.
    if (!UseGLContext(Context())) return;
    if (depth) glDeleteRenderbuffers(1, &name);
    else glDeleteTextures(1, &name);
}
