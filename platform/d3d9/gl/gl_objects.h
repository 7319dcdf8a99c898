#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "platform/d3d9/resources/ref_counted.h"
#include "platform/gl/gl_context.h"

// A GL object attached to a resource; deleted in its own context.
class GLObject : public GpuObject {
public:
    explicit GLObject(GLContext* context);
    GLContext* Context() const { return context_; }
    // A number unique in the process, so that caches never confuse a dead object with a new one.
    std::uint64_t Serial() const { return serial_; }

private:
    GLContext* context_;
    std::uint64_t serial_;
};

class GLTextureObject final : public GLObject {
public:
    GLTextureObject(GLContext* context, GLenum target);
    ~GLTextureObject() override;
    GLuint name = 0;
    GLenum target;
    std::array<DWORD, 14> appliedSampler{};  // sampler states last given to GL
    bool samplerApplied = false;
};

class GLBufferObject final : public GLObject {
public:
    explicit GLBufferObject(GLContext* context);
    ~GLBufferObject() override;
    GLuint name = 0;
    bool allocated = false;
};

// The storage of a stand-alone colour target (a texture) or depth surface (a renderbuffer).
class GLSurfaceObject final : public GLObject {
public:
    GLSurfaceObject(GLContext* context, bool depth);
    ~GLSurfaceObject() override;
    GLuint name = 0;
    bool depth;
    // A clear of the whole depth surface that came while the surface was not
    // attached; it is given to GL when a draw or a clear next needs the surface.
    struct DeferredClear {
        bool depth = false;
        bool stencil = false;
        float z = 1.0f;
        GLint stencilValue = 0;
    } deferredClear;
};
