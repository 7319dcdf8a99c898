// The OpenGL device's core: its GL objects made and deleted, and what it
// remembers of GL's state forgotten.

#include "platform/d3d9/gl/gl_device.h"

#include "platform/d3d9/gl/fixed_function_glsl.h"
#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

GLDevice::GLDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                   const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps, std::unique_ptr<GLContext> context)
    : StateDevice(factory, adapter, type, focusWindow, behaviorFlags, parameters, caps), context_(std::move(context)) {
    UseGLContext(context_.get());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenFramebuffers(1, &fbo_);
    glGenFramebuffers(1, &readFbo_);
    glGenFramebuffers(1, &depthClearFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthClearFbo_);
    glDrawBuffer(GL_NONE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glGenBuffers(1, &scratchVertices_);
    glGenBuffers(1, &scratchIndices_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_PROGRAM_POINT_SIZE);
    binaryCache_ = ProgramBinaryCache(ProgramCacheFolder());
    // Defaults of inputs a declaration does not feed: white diffuse, everything else zero.
    for (GLuint location = 0; location < 16; ++location) {
        if (location == kAttribColor0) glVertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
        else glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, location == kAttribPosition ? 1.0f : 0.0f);
    }
    ForgetAppliedState();
    CreateSwapSurfaces();
}

GLDevice::~GLDevice() {
    // A context whose window is gone takes its objects with it when deleted.
    if (UseGLContext(context_.get())) {
        for (auto& entry : programs_) DeleteProgram(&entry.second.program);
        glDeleteVertexArrays(1, &vao_);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteFramebuffers(1, &readFbo_);
        glDeleteFramebuffers(1, &depthClearFbo_);
        glDeleteBuffers(1, &scratchVertices_);
        glDeleteBuffers(1, &scratchIndices_);
    }
    // The shaders' watches, dropped below, then find no program left.
    programs_.clear();
    lastProgram_ = nullptr;
    // The resources' GL objects must die while the context lives: release
    // what the base holds now and let the base detach the rest.
    DropGpuObjects();
}

bool GLDevice::BackendLost() const { return !context_->Alive(); }

void GLDevice::ForgetAppliedState() {
    attachedColor_ = attachedDepth_ = 0;
    attachedColorLevel_ = -1;
    framebufferBound_ = framebufferChecked_ = false;
    rasterKnown_ = false;
    bound2D_.fill(kUnknownBinding);
    boundCube_.fill(kUnknownBinding);
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
    attribSourceKnown_.fill(false);
    boundIndices_ = kUnknownBinding;
    glBindVertexArray(vao_);
    currentProgram_ = 0;
    lastProgram_ = nullptr;
    for (auto& entry : programs_) {
        entry.second.uniforms.Forget();
        entry.second.uniformRevision = kUnknownRevision;
    }
    inputRevision_ = textureRevision_ = targetRevision_ = kUnknownRevision;
}
