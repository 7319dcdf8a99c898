#include "platform/d3d9/gl/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/shader/shader_translator.h"
#include "platform/d3d9/gl/fixed_function_glsl.h"
#include "platform/d3d9/gl/gl_formats.h"
#include "platform/d3d9/vertex_layout.h"

namespace {

float AsFloat(DWORD bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ColorToFloats(D3DCOLOR c, float* out) {
    out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(c & 0xFF) / 255.0f;
    out[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

GLenum CompareFunc(DWORD f) {
    switch (f) {
        case D3DCMP_NEVER: return GL_NEVER;
        case D3DCMP_LESS: return GL_LESS;
        case D3DCMP_EQUAL: return GL_EQUAL;
        case D3DCMP_LESSEQUAL: return GL_LEQUAL;
        case D3DCMP_GREATER: return GL_GREATER;
        case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

GLenum BlendFactor(DWORD b, bool alpha) {
    switch (b) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return alpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return alpha ? GL_DST_ALPHA : GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return alpha ? GL_ONE_MINUS_DST_ALPHA : GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
        case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
        case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
        default: return GL_ONE;
    }
}

GLenum BlendEquation(DWORD op) {
    switch (op) {
        case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN: return GL_MIN;
        case D3DBLENDOP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

GLenum StencilOp(DWORD op) {
    switch (op) {
        case D3DSTENCILOP_ZERO: return GL_ZERO;
        case D3DSTENCILOP_REPLACE: return GL_REPLACE;
        case D3DSTENCILOP_INCRSAT: return GL_INCR;
        case D3DSTENCILOP_DECRSAT: return GL_DECR;
        case D3DSTENCILOP_INVERT: return GL_INVERT;
        case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
        case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return GL_POINTS;
        case D3DPT_LINELIST: return GL_LINES;
        case D3DPT_LINESTRIP: return GL_LINE_STRIP;
        case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
        default: return GL_TRIANGLES;
    }
}

GLenum AddressMode(DWORD mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR:
        case D3DTADDRESS_MIRRORONCE: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

struct AttribFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
};

AttribFormat AttributeFormat(BYTE type) {
    switch (type) {
        case D3DDECLTYPE_FLOAT1: return {1, GL_FLOAT, GL_FALSE};
        case D3DDECLTYPE_FLOAT2: return {2, GL_FLOAT, GL_FALSE};
        case D3DDECLTYPE_FLOAT3: return {3, GL_FLOAT, GL_FALSE};
        case D3DDECLTYPE_FLOAT4: return {4, GL_FLOAT, GL_FALSE};
        case D3DDECLTYPE_D3DCOLOR: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        case D3DDECLTYPE_UBYTE4: return {4, GL_UNSIGNED_BYTE, GL_FALSE};
        case D3DDECLTYPE_SHORT2: return {2, GL_SHORT, GL_FALSE};
        case D3DDECLTYPE_SHORT4: return {4, GL_SHORT, GL_FALSE};
        case D3DDECLTYPE_UBYTE4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE};
        case D3DDECLTYPE_SHORT2N: return {2, GL_SHORT, GL_TRUE};
        case D3DDECLTYPE_SHORT4N: return {4, GL_SHORT, GL_TRUE};
        case D3DDECLTYPE_USHORT2N: return {2, GL_UNSIGNED_SHORT, GL_TRUE};
        case D3DDECLTYPE_USHORT4N: return {4, GL_UNSIGNED_SHORT, GL_TRUE};
        case D3DDECLTYPE_UDEC3: return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
        case D3DDECLTYPE_DEC3N: return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
        case D3DDECLTYPE_FLOAT16_2: return {2, GL_HALF_FLOAT, GL_FALSE};
        case D3DDECLTYPE_FLOAT16_4: return {4, GL_HALF_FLOAT, GL_FALSE};
        default: return {4, GL_FLOAT, GL_FALSE};
    }
}

constexpr std::uint64_t kUnknownBinding = ~std::uint64_t{0};
// The scratch buffers of user-pointer draws have no resource serial.
constexpr std::uint64_t kScratchSerial = kUnknownBinding - 1;

// The world-space light moved into camera space: positions as points, directions as vectors.
D3DVECTOR TransformPoint(const D3DMATRIX& m, const D3DVECTOR& v, float w) {
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43};
}

}  // namespace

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

// ---- Targets ----

GLuint GLDevice::ColorAttachment(Surface* surface, GLenum* target, GLint* level) {
    if (BaseTexture* texture = surface->Container()) {
        GLTextureObject* object = UploadTexture(texture);
        *target = texture->ResourceType() == D3DRTYPE_CUBETEXTURE ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + surface->Face()
                                                                  : GL_TEXTURE_2D;
        *level = static_cast<GLint>(surface->Level());
        return object->name;
    }
    auto* object = static_cast<GLSurfaceObject*>(surface->gpu.get());
    if (!object) {
        auto made = std::make_unique<GLSurfaceObject>(context_.get(), false);
        GLFormat format;
        if (!GLFormatFor(surface->Desc().Format, &format)) format = {GLTexelKind::Rgba8, GL_RGBA8};
        BindTextureOutside(GL_TEXTURE_2D, made->name);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat),
                     static_cast<GLsizei>(surface->Desc().Width), static_cast<GLsizei>(surface->Desc().Height), 0,
                     format.uploadFormat, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        object = made.get();
        surface->gpu = std::move(made);
    }
    *target = GL_TEXTURE_2D;
    *level = 0;
    return object->name;
}

GLSurfaceObject* GLDevice::DepthAttachment(Surface* surface) {
    auto* object = static_cast<GLSurfaceObject*>(surface->gpu.get());
    if (!object) {
        auto made = std::make_unique<GLSurfaceObject>(context_.get(), true);
        const D3DFORMAT format = surface->Desc().Format;
        const GLenum storage = format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16
                               : FindFormatInfo(format)->stencil ? GL_DEPTH24_STENCIL8
                                                                  : GL_DEPTH_COMPONENT24;
        glBindRenderbuffer(GL_RENDERBUFFER, made->name);
        glRenderbufferStorage(GL_RENDERBUFFER, storage, static_cast<GLsizei>(surface->Desc().Width),
                              static_cast<GLsizei>(surface->Desc().Height));
        object = made.get();
        surface->gpu = std::move(made);
    }
    return object;
}

bool GLDevice::DrawNeedsDepth() const {
    const auto& rs = state_.renderStates;
    return state_.depthStencil &&
           (rs[D3DRS_ZENABLE] != D3DZB_FALSE || rs[D3DRS_ZWRITEENABLE] || rs[D3DRS_STENCILENABLE]);
}

bool GLDevice::BindTargets(DepthUse use) {
    if (!UseGLContext(context_.get())) return false;
    if (!framebufferBound_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        framebufferBound_ = true;
    }
    Surface* depth = state_.depthStencil;
    const bool withDepth = depth && (use == DepthUse::Needed || (use == DepthUse::Either && attachedDepth_ != 0));
    if (framebufferChecked_ && targetRevision_ == state_.targetRevision && withDepth == (attachedDepth_ != 0)) {
        return framebufferComplete_;
    }
    Surface* color = state_.renderTargets[0];
    if (!color) return false;
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint colorName = ColorAttachment(color, &target, &level);
    const std::uint64_t colorSerial = color->Container() ? static_cast<GLObject*>(color->Container()->gpu.get())->Serial()
                                                         : static_cast<GLObject*>(color->gpu.get())->Serial();
    if (colorSerial != attachedColor_ || target != attachedColorTarget_ || level != attachedColorLevel_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, colorName, level);
        framebufferChecked_ = false;
        attachedColor_ = colorSerial;
        attachedColorTarget_ = target;
        attachedColorLevel_ = level;
    }
    GLSurfaceObject* depthObject = withDepth ? DepthAttachment(depth) : nullptr;
    const std::uint64_t depthSerial = depthObject ? depthObject->Serial() : 0;
    const bool stencil = depthObject && FindFormatInfo(depth->Desc().Format)->stencil;
    if (depthSerial != attachedDepth_) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (depthObject) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, depthObject->name);
        }
        framebufferChecked_ = false;
        attachedDepth_ = depthSerial;
    }
    if (!framebufferChecked_) {
        framebufferComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        framebufferChecked_ = true;
    }
    targetRevision_ = state_.targetRevision;
    if (framebufferComplete_ && depthObject) ApplyDeferredClear(*depthObject, stencil);
    return framebufferComplete_;
}

// Attaching the depth surface only to clear it would end the rasteriser's
// batch, and a later clear of the whole surface often overwrites it unseen.
bool GLDevice::DeferDepthClear(DWORD count, const D3DRECT* rects, DWORD flags, float z, DWORD stencil) {
    GLSurfaceObject* object = DepthAttachment(state_.depthStencil);
    if (object->Serial() == attachedDepth_ || !ClearsWholeDepthSurface(count, rects)) return false;
    GLSurfaceObject::DeferredClear& pending = object->deferredClear;
    if (flags & D3DCLEAR_ZBUFFER) {
        pending.depth = true;
        pending.z = z;
    }
    if (flags & D3DCLEAR_STENCIL) {
        pending.stencil = true;
        pending.stencilValue = static_cast<GLint>(stencil & 0xFF);
    }
    return true;
}

bool GLDevice::ClearsWholeDepthSurface(DWORD count, const D3DRECT* rects) const {
    const D3DSURFACE_DESC& desc = state_.depthStencil->Desc();
    const D3DVIEWPORT9& vp = state_.viewport;
    if (vp.X != 0 || vp.Y != 0 || vp.Width < desc.Width || vp.Height < desc.Height) return false;
    const auto width = static_cast<LONG>(desc.Width), height = static_cast<LONG>(desc.Height);
    return count == 0 || std::any_of(rects, rects + count, [&](const D3DRECT& r) {
               return r.x1 <= 0 && r.y1 <= 0 && r.x2 >= width && r.y2 >= height;
           });
}

// The kept clear goes to a framebuffer of the depth surface alone, so that all
// of the surface is cleared whatever the size of the colour target now.
void GLDevice::ApplyDeferredClear(GLSurfaceObject& object, bool stencilFormat) {
    GLSurfaceObject::DeferredClear& pending = object.deferredClear;
    if (!pending.depth && !pending.stencil) return;
    const GLenum attachment = stencilFormat ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthClearFbo_);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, object.name);
    DWORD flags = 0;
    if (pending.depth) {
        glDepthMask(GL_TRUE);
        glClearBufferfv(GL_DEPTH, 0, &pending.z);
        flags |= D3DCLEAR_ZBUFFER;
    }
    if (pending.stencil) {
        glStencilMask(0xFF);
        glClearBufferiv(GL_STENCIL, 0, &pending.stencilValue);
        flags |= D3DCLEAR_STENCIL;
    }
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    RestoreWriteMasks(flags);
    pending = {};
}

void GLDevice::ReadTargetPixels(Surface* surface) {
    if (!UseGLContext(context_.get())) return;
    const D3DSURFACE_DESC& desc = surface->Desc();
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint name = ColorAttachment(surface, &target, &level);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, level);
    std::vector<BYTE> rgba(static_cast<size_t>(desc.Width) * desc.Height * 4);
    glReadPixels(0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EncodeFromRgba8(desc.Format, rgba.data(), desc.Width, desc.Height, surface->Bytes().data(), surface->Pitch());
}

void GLDevice::WriteTargetPixels(Surface* surface) {
    if (!UseGLContext(context_.get())) return;
    const D3DSURFACE_DESC& desc = surface->Desc();
    std::vector<BYTE> rgba;
    if (!DecodeToRgba8(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &rgba)) return;
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint name = ColorAttachment(surface, &target, &level);
    BindTextureOutside(target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, name);
    glTexSubImage2D(target, level, 0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height), GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
}

// ---- Resources ----

GLBufferObject* GLDevice::UploadBuffer(DeviceChild* owner, BufferStore& store, GLenum target) {
    auto* object = static_cast<GLBufferObject*>(owner->gpu.get());
    if (!object) {
        auto made = std::make_unique<GLBufferObject>(context_.get());
        object = made.get();
        owner->gpu = std::move(made);
    }
    const bool allocate = !object->allocated || store.Discarded();
    if (!allocate && !store.HasDirtyRange()) return object;
    // Index buffers bind into the vertex array; vertex buffers only for the upload.
    if (target == GL_ELEMENT_ARRAY_BUFFER) BindIndexBuffer(object->Serial(), object->name);
    else glBindBuffer(target, object->name);
    const auto& bytes = store.Bytes();
    if (allocate) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
        object->allocated = true;
    } else {
        glBufferSubData(target, store.DirtyBegin(), store.DirtyEnd() - store.DirtyBegin(), bytes.data() + store.DirtyBegin());
    }
    store.MarkClean();
    return object;
}

void GLDevice::BindIndexBuffer(std::uint64_t serial, GLuint name) {
    if (boundIndices_ == serial) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundIndices_ = serial;
}

GLTextureObject* GLDevice::UploadTexture(BaseTexture* texture) {
    auto* object = static_cast<GLTextureObject*>(texture->gpu.get());
    const bool cube = texture->ResourceType() == D3DRTYPE_CUBETEXTURE;
    const GLenum bindTarget = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const bool renderTarget = (texture->Usage() & D3DUSAGE_RENDERTARGET) != 0;
    if (object && (!texture->Dirty() || renderTarget)) return object;
    if (!object) {
        auto made = std::make_unique<GLTextureObject>(context_.get(), bindTarget);
        object = made.get();
        texture->gpu = std::move(made);
    }
    BindTextureOutside(bindTarget, object->name);
    glTexParameteri(bindTarget, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture->Levels() - 1));
    GLFormat format;
    if (!GLFormatFor(texture->Format(), &format)) format = {GLTexelKind::Rgba8, GL_RGBA8};
    std::vector<BYTE> bytes;  // 8-bit texels of one level, tightly packed
    std::vector<float> floats;
    for (UINT face = 0; face < texture->Faces(); ++face) {
        const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        for (UINT level = 0; level < texture->Levels(); ++level) {
            Surface* surface = texture->SurfaceAt(face, level);
            const D3DSURFACE_DESC& desc = surface->Desc();
            const auto w = static_cast<GLsizei>(desc.Width), h = static_cast<GLsizei>(desc.Height);
            const auto lv = static_cast<GLint>(level);
            if (renderTarget) {
                glTexImage2D(target, lv, static_cast<GLint>(format.internalFormat), w, h, 0, format.uploadFormat,
                             GL_UNSIGNED_BYTE, nullptr);
            } else if (format.kind == GLTexelKind::Bgra8) {
                CopyToBgra8(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &bytes);
                glTexImage2D(target, lv, static_cast<GLint>(format.internalFormat), w, h, 0, format.uploadFormat,
                             GL_UNSIGNED_BYTE, bytes.data());
            } else if (format.kind == GLTexelKind::Compressed) {
                glCompressedTexImage2D(target, lv, format.internalFormat, w, h, 0,
                                       static_cast<GLsizei>(surface->Bytes().size()), surface->Bytes().data());
            } else if (format.kind == GLTexelKind::Float) {
                DecodeToFloat(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &floats);
                glTexImage2D(target, lv, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT, floats.data());
            } else {
                DecodeToRgba8(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &bytes);
                glTexImage2D(target, lv, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            }
        }
    }
    object->samplerApplied = false;
    texture->MarkClean();
    return object;
}

void GLDevice::ApplySampler(GLTextureObject* object, const std::array<DWORD, kSamplerStateCount>& s, UINT levels) {
    if (object->samplerApplied && std::equal(s.begin(), s.end(), object->appliedSampler.begin())) return;
    const GLenum t = object->target;
    const bool linearMin = s[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    GLenum minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    if (levels > 1 && s[D3DSAMP_MIPFILTER] == D3DTEXF_POINT) minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (levels > 1 && s[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR) minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glTexParameteri(t, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(t, GL_TEXTURE_MAG_FILTER, s[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(t, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(s[D3DSAMP_ADDRESSU])));
    glTexParameteri(t, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(s[D3DSAMP_ADDRESSV])));
    glTexParameteri(t, GL_TEXTURE_WRAP_R, static_cast<GLint>(AddressMode(s[D3DSAMP_ADDRESSW])));
    float border[4];
    ColorToFloats(s[D3DSAMP_BORDERCOLOR], border);
    glTexParameterfv(t, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameterf(t, GL_TEXTURE_LOD_BIAS, AsFloat(s[D3DSAMP_MIPMAPLODBIAS]));
    glTexParameteri(t, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(std::min<DWORD>(s[D3DSAMP_MAXMIPLEVEL], levels - 1)));
    std::copy(s.begin(), s.end(), object->appliedSampler.begin());
    object->samplerApplied = true;
}

void GLDevice::ActivateUnit(UINT unit) {
    if (activeUnit_ == unit) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    activeUnit_ = unit;
}

void GLDevice::BindTextureOutside(GLenum target, GLuint name) {
    glBindTexture(target, name);
    textureRevision_ = kUnknownRevision;
    (target == GL_TEXTURE_CUBE_MAP ? boundCube_ : bound2D_)[activeUnit_] = kUnknownBinding;
}

bool GLDevice::TexturesCurrent() const {
    if (textureRevision_ != state_.textureRevision) return false;
    for (UINT stage = 0; stage < textureStages_; ++stage) {
        const BaseTexture* texture = state_.textures[stage];
        if (texture && (!texture->gpu || (texture->Dirty() && !(texture->Usage() & D3DUSAGE_RENDERTARGET)))) {
            return false;
        }
    }
    return true;
}

void GLDevice::BindTextures() {
    if (TexturesCurrent()) return;
    UINT stages = 0;
    for (UINT stage = 0; stage < kMaxSamplers; ++stage) {
        BaseTexture* texture = state_.textures[stage];
        if (texture) stages = stage + 1;
        if (!texture) {
            if (bound2D_[stage] == 0 && boundCube_[stage] == 0) continue;
            ActivateUnit(stage);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            bound2D_[stage] = boundCube_[stage] = 0;
            continue;
        }
        // An upload binds at the active unit, which then is this stage's.
        if (!texture->gpu || texture->Dirty()) ActivateUnit(stage);
        GLTextureObject* object = UploadTexture(texture);
        std::uint64_t& bound = object->target == GL_TEXTURE_CUBE_MAP ? boundCube_[stage] : bound2D_[stage];
        const auto& sampler = state_.samplerStates[stage];
        const bool samplerCurrent = object->samplerApplied && std::equal(sampler.begin(), sampler.end(),
                                                                         object->appliedSampler.begin());
        if (bound == object->Serial() && samplerCurrent) continue;
        ActivateUnit(stage);
        if (bound != object->Serial()) {
            glBindTexture(object->target, object->name);
            bound = object->Serial();
        }
        ApplySampler(object, sampler, texture->Levels());
    }
    // Uploads above bound at the stage's own unit, which the loop bound again after them.
    textureRevision_ = state_.textureRevision;
    textureStages_ = stages;
}

// ---- State ----

void GLDevice::ApplyRasterState() {
    if (rasterKnown_ && rasterRevision_ == state_.pipelineRevision) return;
    rasterRevision_ = state_.pipelineRevision;
    const auto& rs = state_.renderStates;
    const D3DVIEWPORT9& vp = state_.viewport;
    GLRasterState want{};
    want.viewport = {static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y), static_cast<GLint>(vp.Width),
                     static_cast<GLint>(vp.Height), vp.MinZ, vp.MaxZ};
    const bool depth = state_.depthStencil != nullptr;
    if (depth && rs[D3DRS_ZENABLE] != D3DZB_FALSE) {
        want.depth = {1, CompareFunc(rs[D3DRS_ZFUNC]), 0};
    } else if (depth && rs[D3DRS_ZWRITEENABLE]) {
        // Writes without the test: an always-passing test keeps the buffer written.
        want.depth = {1, GL_ALWAYS, 0};
    }
    want.depth.mask = depth && rs[D3DRS_ZWRITEENABLE] ? 1 : 0;
    switch (rs[D3DRS_CULLMODE]) {
        case D3DCULL_NONE: break;
        case D3DCULL_CW: want.cull = {1, GL_FRONT}; break;
        default: want.cull = {1, GL_BACK}; break;
    }
    want.polygonMode = rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                       : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                               : GL_FILL;
    const float bias = AsFloat(rs[D3DRS_DEPTHBIAS]);
    const float slope = AsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    if (bias != 0.0f || slope != 0.0f) {
        // The bias is in units of the depth range; GL's unit is the smallest resolvable step (2^-24 here).
        want.offset = {1, slope, bias * 16777216.0f};
    }
    if (rs[D3DRS_ALPHABLENDENABLE]) {
        const bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
        DWORD src = rs[D3DRS_SRCBLEND], dst = rs[D3DRS_DESTBLEND];
        if (src == D3DBLEND_BOTHSRCALPHA) {
            src = D3DBLEND_SRCALPHA;
            dst = D3DBLEND_INVSRCALPHA;
        } else if (src == D3DBLEND_BOTHINVSRCALPHA) {
            src = D3DBLEND_INVSRCALPHA;
            dst = D3DBLEND_SRCALPHA;
        }
        const DWORD srcA = separate ? rs[D3DRS_SRCBLENDALPHA] : src;
        const DWORD dstA = separate ? rs[D3DRS_DESTBLENDALPHA] : dst;
        want.blend.enabled = 1;
        want.blend.source = BlendFactor(src, false);
        want.blend.dest = BlendFactor(dst, false);
        want.blend.sourceAlpha = BlendFactor(srcA, true);
        want.blend.destAlpha = BlendFactor(dstA, true);
        want.blend.equation = BlendEquation(rs[D3DRS_BLENDOP]);
        want.blend.equationAlpha = BlendEquation(separate ? rs[D3DRS_BLENDOPALPHA] : rs[D3DRS_BLENDOP]);
        ColorToFloats(rs[D3DRS_BLENDFACTOR], want.blend.color);
    }
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    want.colorMask = {mask & 1u, (mask >> 1) & 1u, (mask >> 2) & 1u, (mask >> 3) & 1u};
    if (rs[D3DRS_STENCILENABLE] && depth) {
        want.stencil = {1,
                        CompareFunc(rs[D3DRS_STENCILFUNC]),
                        static_cast<GLint>(rs[D3DRS_STENCILREF] & 0xFF),
                        rs[D3DRS_STENCILMASK],
                        StencilOp(rs[D3DRS_STENCILFAIL]),
                        StencilOp(rs[D3DRS_STENCILZFAIL]),
                        StencilOp(rs[D3DRS_STENCILPASS]),
                        rs[D3DRS_STENCILWRITEMASK]};
    }

    // The planes the selected program writes distances for.
    want.clipPlanes = lastKey_.fixed.clipPlanes;

    GLRasterState& had = appliedRaster_;
    const bool known = rasterKnown_;
    if (!known) {
        // Only clears use the scissor, and they turn it off again.
        glDisable(GL_SCISSOR_TEST);
        glFrontFace(GL_CCW);
    }
    if (ChangeGroup(had.viewport, want.viewport, known)) {
        glViewport(want.viewport.x, want.viewport.y, want.viewport.width, want.viewport.height);
        glDepthRange(want.viewport.minZ, want.viewport.maxZ);
    }
    if (ChangeGroup(had.depth, want.depth, known)) {
        if (want.depth.test) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(want.depth.func);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(want.depth.mask ? GL_TRUE : GL_FALSE);
    }
    if (ChangeGroup(had.cull, want.cull, known)) {
        if (want.cull.enabled) {
            glEnable(GL_CULL_FACE);
            glCullFace(want.cull.face);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (ChangeGroup(had.polygonMode, want.polygonMode, known)) glPolygonMode(GL_FRONT_AND_BACK, want.polygonMode);
    if (ChangeGroup(had.offset, want.offset, known)) {
        if (want.offset.enabled) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(want.offset.factor, want.offset.units);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    if (ChangeGroup(had.blend, want.blend, known)) {
        if (want.blend.enabled) {
            const GLRasterState::Blend& b = want.blend;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(b.source, b.dest, b.sourceAlpha, b.destAlpha);
            glBlendEquationSeparate(b.equation, b.equationAlpha);
            glBlendColor(b.color[0], b.color[1], b.color[2], b.color[3]);
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (ChangeGroup(had.colorMask, want.colorMask, known)) {
        glColorMask(want.colorMask[0] ? GL_TRUE : GL_FALSE, want.colorMask[1] ? GL_TRUE : GL_FALSE,
                    want.colorMask[2] ? GL_TRUE : GL_FALSE, want.colorMask[3] ? GL_TRUE : GL_FALSE);
    }
    if (ChangeGroup(had.stencil, want.stencil, known)) {
        if (want.stencil.enabled) {
            const GLRasterState::Stencil& st = want.stencil;
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(st.func, st.ref, st.valueMask);
            glStencilOp(st.fail, st.depthFail, st.pass);
            glStencilMask(st.writeMask);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
    }
    if (ChangeGroup(had.clipPlanes, want.clipPlanes, known)) {
        for (DWORD i = 0; i < kMaxClipPlanes; ++i) {
            if (want.clipPlanes & (1u << i)) {
                glEnable(GL_CLIP_DISTANCE0 + i);
            } else {
                glDisable(GL_CLIP_DISTANCE0 + i);
            }
        }
    }
    rasterKnown_ = true;
}

bool GLDevice::ProgramSources(const ProgramKey& key, std::string* vertex, std::string* fragment,
                              std::string* error) const {
    ParsedShader parsed;
    if (state_.vertexShader) {
        const auto& code = state_.vertexShader->Code();
        if (!ParseShaderCode(code.data(), code.size(), &parsed, error) || !TranslateVertexProgram(parsed, key.fixed.clipPlanes, vertex, error)) {
            return false;
        }
    } else {
        *vertex = FixedFunctionVertexSource(key.fixed);
    }
    if (state_.pixelShader) {
        const auto& code = state_.pixelShader->Code();
        if (!ParseShaderCode(code.data(), code.size(), &parsed, error) ||
            !TranslatePixelProgram(parsed, key.pixel, fragment, error)) {
            return false;
        }
    } else {
        *fragment = FixedFunctionFragmentSource(key.fixed);
    }
    return true;
}

GLDevice::ProgramEntry* GLDevice::SelectProgram() {
    // Draws in a row mostly keep their program: without a change of what
    // selects it the key is not made again, and an equal key spares the look-up.
    if (lastProgram_ && state_.pipelineRevision == lastRevision_) {
        return lastProgram_->program.name ? lastProgram_ : nullptr;
    }
    lastRevision_ = state_.pipelineRevision;
    const ProgramKey key = MakeProgramKey(state_);
    if (!lastProgram_ || !(key == lastKey_)) {
        auto found = programs_.find(key);
        if (found == programs_.end()) {
            std::string vertex, fragment, error;
            ProgramEntry entry;
            if (ProgramSources(key, &vertex, &fragment, &error)) entry.program = LinkProgram(vertex, fragment, &error, &binaryCache_);
            if (!entry.program.name) lastProgramError_ = error;
            // Linking leaves the new program in use.
            currentProgram_ = entry.program.name;
            found = programs_.emplace(key, std::move(entry)).first;
            WatchBoundShaders();
        }
        lastKey_ = key;
        lastProgram_ = &found->second;
    }
    return lastProgram_->program.name ? lastProgram_ : nullptr;
}

class GLDevice::ShaderWatch final : public GpuObject {
public:
    ShaderWatch(GLDevice* device, bool pixelShader, std::uint64_t serial)
        : device_(device), pixelShader_(pixelShader), serial_(serial) {}
    ~ShaderWatch() override { device_->ForgetProgramsOf(pixelShader_, serial_); }

private:
    GLDevice* device_;
    bool pixelShader_;
    std::uint64_t serial_;
};

void GLDevice::WatchBoundShaders() {
    if (VertexShader* shader = state_.vertexShader; shader && !shader->gpu) {
        shader->gpu = std::make_unique<ShaderWatch>(this, false, shader->Serial());
    }
    if (PixelShader* shader = state_.pixelShader; shader && !shader->gpu) {
        shader->gpu = std::make_unique<ShaderWatch>(this, true, shader->Serial());
    }
}

void GLDevice::ForgetProgramsOf(bool pixelShader, std::uint64_t serial) {
    // Without the context its programs went with it.
    const bool contextUsable = UseGLContext(context_.get());
    for (auto entry = programs_.begin(); entry != programs_.end();) {
        if ((pixelShader ? entry->first.pixelShader : entry->first.vertexShader) != serial) {
            ++entry;
            continue;
        }
        if (&entry->second == lastProgram_) lastProgram_ = nullptr;
        if (entry->second.program.name == currentProgram_) currentProgram_ = 0;
        if (contextUsable) DeleteProgram(&entry->second.program);
        entry = programs_.erase(entry);
    }
}

HRESULT GLDevice::BackendAcceptShader(const std::vector<DWORD>& code) {
    ParsedShader parsed;
    std::string glsl, error;
    const bool ok = ParseShaderCode(code.data(), code.size(), &parsed, &error) &&
                    (parsed.pixel ? TranslatePixelProgram(parsed, PixelProgramContext{}, &glsl, &error)
                                  : TranslateVertexProgram(parsed, 0, &glsl, &error));
    if (!ok) lastProgramError_ = error;
    return ok ? D3D_OK : D3DERR_INVALIDCALL;
}

void GLDevice::ApplyUniforms(ProgramEntry& entry) {
    const GLProgram& p = entry.program;
    UniformCache& sent = entry.uniforms;
    // Each uniform goes to GL only when its value differs from what the program holds.
    auto changed = [&sent](GLint location, UniformSlot slot, const void* bytes, std::size_t size) {
        return location >= 0 && sent.Changed(slot, bytes, size);
    };
    auto color = [&](GLint location, UniformSlot slot, D3DCOLOR value) {
        float rgba[4];
        ColorToFloats(value, rgba);
        if (changed(location, slot, rgba, sizeof rgba)) glUniform4fv(location, 1, rgba);
    };
    const auto& rs = state_.renderStates;
    const D3DVIEWPORT9& vp = state_.viewport;
    const float viewport[4] = {static_cast<float>(vp.X), static_cast<float>(vp.Y), static_cast<float>(vp.Width),
                               static_cast<float>(vp.Height)};
    if (changed(p.viewport, UniformSlot::Viewport, viewport, sizeof viewport)) glUniform4fv(p.viewport, 1, viewport);
    if (changed(p.clipPlanes, UniformSlot::ClipPlanes, state_.clipPlanes.data(), sizeof state_.clipPlanes)) {
        glUniform4fv(p.clipPlanes, kMaxClipPlanes, state_.clipPlanes[0].data());
    }
    auto matrices = [&](GLint location, UniformSlot slot, D3DTRANSFORMSTATETYPE first, GLsizei count) {
        const float* values = &state_.transforms[first].m[0][0];
        if (changed(location, slot, values, sizeof(D3DMATRIX) * static_cast<std::size_t>(count))) {
            glUniformMatrix4fv(location, count, GL_FALSE, values);
        }
    };
    matrices(p.world, UniformSlot::World, D3DTS_WORLD, 4);
    matrices(p.view, UniformSlot::View, D3DTS_VIEW, 1);
    matrices(p.proj, UniformSlot::Projection, D3DTS_PROJECTION, 1);
    matrices(p.texMatrix, UniformSlot::TextureMatrices, D3DTS_TEXTURE0, 8);
    const D3DMATERIAL9& m = state_.material;
    auto vec4 = [&](GLint location, UniformSlot slot, const float* values, GLsizei count) {
        if (changed(location, slot, values, sizeof(float) * 4 * static_cast<std::size_t>(count))) {
            glUniform4fv(location, count, values);
        }
    };
    vec4(p.matDiffuse, UniformSlot::MaterialDiffuse, &m.Diffuse.r, 1);
    vec4(p.matAmbient, UniformSlot::MaterialAmbient, &m.Ambient.r, 1);
    vec4(p.matSpecular, UniformSlot::MaterialSpecular, &m.Specular.r, 1);
    vec4(p.matEmissive, UniformSlot::MaterialEmissive, &m.Emissive.r, 1);
    if (changed(p.matPower, UniformSlot::MaterialPower, &m.Power, sizeof m.Power)) glUniform1f(p.matPower, m.Power);
    color(p.globalAmbient, UniformSlot::GlobalAmbient, rs[D3DRS_AMBIENT]);
    if (p.lightDiffuse >= 0 || p.lightAmbient >= 0) {
        float diffuse[32] = {}, specular[32] = {}, ambient[32] = {}, position[24] = {}, direction[24] = {};
        float attenuation[32] = {}, spot[24] = {};
        const D3DMATRIX& view = state_.transforms[D3DTS_VIEW];
        unsigned used = 0;
        for (const LightSlot& slot : state_.lights) {
            if (used == kMaxLights) break;
            if (!slot.enabled) continue;
            const D3DLIGHT9& l = slot.light;
            std::memcpy(&diffuse[used * 4], &l.Diffuse, 16);
            std::memcpy(&specular[used * 4], &l.Specular, 16);
            std::memcpy(&ambient[used * 4], &l.Ambient, 16);
            const D3DVECTOR pos = TransformPoint(view, l.Position, 1.0f);
            const D3DVECTOR dir = TransformPoint(view, l.Direction, 0.0f);
            std::memcpy(&position[used * 3], &pos, 12);
            std::memcpy(&direction[used * 3], &dir, 12);
            attenuation[used * 4 + 0] = l.Attenuation0;
            attenuation[used * 4 + 1] = l.Attenuation1;
            attenuation[used * 4 + 2] = l.Attenuation2;
            attenuation[used * 4 + 3] = l.Range;
            spot[used * 3 + 0] = std::cos(l.Theta * 0.5f);
            spot[used * 3 + 1] = std::cos(l.Phi * 0.5f);
            spot[used * 3 + 2] = l.Falloff;
            ++used;
        }
        vec4(p.lightDiffuse, UniformSlot::LightDiffuse, diffuse, 8);
        vec4(p.lightSpecular, UniformSlot::LightSpecular, specular, 8);
        vec4(p.lightAmbient, UniformSlot::LightAmbient, ambient, 8);
        if (changed(p.lightPosition, UniformSlot::LightPosition, position, sizeof position))
            glUniform3fv(p.lightPosition, 8, position);
        if (changed(p.lightDirection, UniformSlot::LightDirection, direction, sizeof direction))
            glUniform3fv(p.lightDirection, 8, direction);
        vec4(p.lightAttenuation, UniformSlot::LightAttenuation, attenuation, 8);
        if (changed(p.lightSpot, UniformSlot::LightSpot, spot, sizeof spot)) glUniform3fv(p.lightSpot, 8, spot);
    }
    const float fog[4] = {AsFloat(rs[D3DRS_FOGSTART]), AsFloat(rs[D3DRS_FOGEND]), AsFloat(rs[D3DRS_FOGDENSITY]), 0.0f};
    vec4(p.fog, UniformSlot::Fog, fog, 1);
    color(p.fogColor, UniformSlot::FogColor, rs[D3DRS_FOGCOLOR]);
    color(p.tfactor, UniformSlot::TextureFactor, rs[D3DRS_TEXTUREFACTOR]);
    if (p.stageConstant >= 0 || p.bumpMatrix >= 0) {
        float constants[32], bump[32], luminance[16];
        for (UINT i = 0; i < kMaxTextureStages; ++i) {
            const auto& ts = state_.stageStates[i];
            ColorToFloats(ts[D3DTSS_CONSTANT], &constants[i * 4]);
            bump[i * 4 + 0] = AsFloat(ts[D3DTSS_BUMPENVMAT00]);
            bump[i * 4 + 1] = AsFloat(ts[D3DTSS_BUMPENVMAT01]);
            bump[i * 4 + 2] = AsFloat(ts[D3DTSS_BUMPENVMAT10]);
            bump[i * 4 + 3] = AsFloat(ts[D3DTSS_BUMPENVMAT11]);
            luminance[i * 2 + 0] = AsFloat(ts[D3DTSS_BUMPENVLSCALE]);
            luminance[i * 2 + 1] = AsFloat(ts[D3DTSS_BUMPENVLOFFSET]);
        }
        vec4(p.stageConstant, UniformSlot::StageConstant, constants, 8);
        vec4(p.bumpMatrix, UniformSlot::BumpMatrix, bump, 8);
        if (changed(p.bumpLuminance, UniformSlot::BumpLuminance, luminance, sizeof luminance))
            glUniform2fv(p.bumpLuminance, 8, luminance);
    }
    const float alphaRef = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF);
    if (changed(p.alphaRef, UniformSlot::AlphaRef, &alphaRef, sizeof alphaRef)) glUniform1f(p.alphaRef, alphaRef);
    vec4(p.vsFloat, UniformSlot::VertexFloat, state_.vsFloat.data(), kVertexShaderFloatConstants);
    if (changed(p.vsInt, UniformSlot::VertexInt, state_.vsInt.data(), sizeof(int) * 4 * kIntConstants))
        glUniform4iv(p.vsInt, kIntConstants, state_.vsInt.data());
    if (changed(p.vsBool, UniformSlot::VertexBool, state_.vsBool.data(), sizeof(BOOL) * kBoolConstants))
        glUniform1iv(p.vsBool, kBoolConstants, state_.vsBool.data());
    vec4(p.psFloat, UniformSlot::PixelFloat, state_.psFloat.data(), 32);
    if (changed(p.psInt, UniformSlot::PixelInt, state_.psInt.data(), sizeof(int) * 4 * kIntConstants))
        glUniform4iv(p.psInt, kIntConstants, state_.psInt.data());
    if (changed(p.psBool, UniformSlot::PixelBool, state_.psBool.data(), sizeof(BOOL) * kBoolConstants))
        glUniform1iv(p.psBool, kBoolConstants, state_.psBool.data());
}

bool GLDevice::VertexInputsCurrent(const DrawCall& call) const {
    if (call.userVertices || inputRevision_ != state_.inputRevision) return false;
    if ((call.indexed ? 0 : call.startVertex) != inputFirstVertex_) return false;
    for (UINT i = 0; i < inputBufferCount_; ++i) {
        const VertexBuffer* buffer = inputBuffers_[i];
        const auto* object = static_cast<const GLBufferObject*>(buffer->gpu.get());
        const BufferStore& store = buffer->Store();
        if (!object || !object->allocated || store.Discarded() || store.HasDirtyRange()) return false;
    }
    return true;
}

bool GLDevice::BindVertexInputs(const DrawCall& call) {
    if (VertexInputsCurrent(call)) return true;
    inputRevision_ = kUnknownRevision;
    inputBufferCount_ = 0;
    bool fed[16] = {};
    // Each stream is uploaded once however many elements it feeds, and the
    // array buffer bound again only for another buffer (0: not known).
    std::array<const GLBufferObject*, kMaxStreams> streamObjects{};
    GLuint arrayBinding = 0;
    GLuint userBuffer = 0;
    if (call.userVertices) {
        // New storage for the same buffer: attribute pointers to it stay valid.
        glBindBuffer(GL_ARRAY_BUFFER, scratchVertices_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.userVertexSpan) * call.userStride,
                     call.userVertices, GL_STREAM_DRAW);
        userBuffer = scratchVertices_;
    }
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        const int location = AttributeLocation(e.Usage, e.UsageIndex);
        if (location < 0 || fed[location]) continue;
        GLuint buffer = 0;
        std::uint64_t serial = kScratchSerial;
        size_t offset = e.Offset;
        GLsizei stride = 0;
        if (call.userVertices) {
            if (e.Stream != 0) return false;
            buffer = userBuffer;
            stride = static_cast<GLsizei>(call.userStride);
        } else {
            StreamSource& s = state_.streams[e.Stream];
            if (!s.buffer) return false;
            const GLBufferObject*& object = streamObjects[e.Stream];
            if (!object) {
                object = UploadBuffer(s.buffer, s.buffer->Store(), GL_ARRAY_BUFFER);
                arrayBinding = 0;
                if (std::find(inputBuffers_.begin(), inputBuffers_.begin() + inputBufferCount_, s.buffer) ==
                    inputBuffers_.begin() + inputBufferCount_) {
                    inputBuffers_[inputBufferCount_++] = s.buffer;
                }
            }
            buffer = object->name;
            serial = object->Serial();
            offset += s.offset;
            stride = static_cast<GLsizei>(s.stride);
            if (!call.indexed) offset += static_cast<size_t>(call.startVertex) * s.stride;
        }
        const AttribFormat f = AttributeFormat(e.Type);
        const AttribSource source{serial, offset, stride, f.size, f.type, f.normalized};
        if (!attribSourceKnown_[location] || !(attribSources_[location] == source)) {
            if (arrayBinding != buffer || buffer == 0) glBindBuffer(GL_ARRAY_BUFFER, buffer);
            arrayBinding = buffer;
            glVertexAttribPointer(static_cast<GLuint>(location), f.size, f.type, f.normalized, stride,
                                  reinterpret_cast<const void*>(offset));
            attribSources_[location] = source;
            attribSourceKnown_[location] = true;
        }
        if (!attribEnabled_[location]) glEnableVertexAttribArray(static_cast<GLuint>(location));
        attribEnabled_[location] = true;
        fed[location] = true;
    }
    for (GLuint location = 0; location < 16; ++location) {
        if (fed[location] || !attribEnabled_[location]) continue;
        // A disabled array leaves its current value undefined after a draw: give the default again.
        glDisableVertexAttribArray(location);
        attribEnabled_[location] = false;
        attribSourceKnown_[location] = false;
        if (location == kAttribColor0) glVertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
        else glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, location == kAttribPosition ? 1.0f : 0.0f);
    }
    if (!call.userVertices) {
        inputRevision_ = state_.inputRevision;
        inputFirstVertex_ = call.indexed ? 0 : call.startVertex;
    }
    return true;
}

HRESULT GLDevice::BackendDraw(const DrawCall& call) {
    if (!BindTargets(DrawNeedsDepth() ? DepthUse::Needed : DepthUse::Unused)) return D3DERR_INVALIDCALL;
    // Scenes with depth are left whole: handed over in pieces they measured slower.
    if (attachedDepth_ == 0 && ++unflushedDraws_ > kDrawsPerBatch) {
        glFlush();
        unflushedDraws_ = 1;
    }
    ProgramEntry* program = SelectProgram();
    if (!program) return D3DERR_INVALIDCALL;
    if (!BindVertexInputs(call)) return D3DERR_INVALIDCALL;
    ApplyRasterState();
    if (currentProgram_ != program->program.name) {
        glUseProgram(program->program.name);
        currentProgram_ = program->program.name;
    }
    if (program->uniformRevision != state_.uniformRevision) {
        ApplyUniforms(*program);
        program->uniformRevision = state_.uniformRevision;
    }
    BindTextures();
    const GLenum mode = PrimitiveMode(call.type);
    const auto count = static_cast<GLsizei>(call.vertexCount);
    if (!call.indexed) {
        glDrawArrays(mode, 0, count);
        return D3D_OK;
    }
    GLenum indexType = GL_UNSIGNED_SHORT;
    size_t indexSize = 2;
    if (call.userIndices) {
        indexType = call.userIndexFormat == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        indexSize = call.userIndexFormat == D3DFMT_INDEX32 ? 4 : 2;
        BindIndexBuffer(kScratchSerial, scratchIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexSize * call.vertexCount), call.userIndices,
                     GL_STREAM_DRAW);
        glDrawElements(mode, count, indexType, nullptr);
        return D3D_OK;
    }
    IndexBuffer* indices = state_.indices;
    if (indices->Desc().Format == D3DFMT_INDEX32) {
        indexType = GL_UNSIGNED_INT;
        indexSize = 4;
    }
    const GLBufferObject* object = UploadBuffer(indices, indices->Store(), GL_ELEMENT_ARRAY_BUFFER);
    BindIndexBuffer(object->Serial(), object->name);
    glDrawElementsBaseVertex(mode, count, indexType, reinterpret_cast<const void*>(call.startIndex * indexSize),
                             call.baseVertex);
    return D3D_OK;
}

HRESULT GLDevice::BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                               DWORD stencil) {
    if (!UseGLContext(context_.get())) return D3DERR_INVALIDCALL;
    const DWORD depthFlags = flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
    if (depthFlags && DeferDepthClear(count, rects, depthFlags, z, stencil)) {
        flags &= ~depthFlags;
        if (!flags) return D3D_OK;
    }
    if (!BindTargets(flags & depthFlags ? DepthUse::Needed : DepthUse::Either)) return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        float c[4];
        ColorToFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // A clear touches the viewport, and within it the rectangles when given.
    const D3DVIEWPORT9& vp = state_.viewport;
    glEnable(GL_SCISSOR_TEST);
    const long vx1 = static_cast<long>(vp.X), vy1 = static_cast<long>(vp.Y);
    const long vx2 = vx1 + static_cast<long>(vp.Width), vy2 = vy1 + static_cast<long>(vp.Height);
    auto clearArea = [&](long x1, long y1, long x2, long y2) {
        x1 = std::max(x1, vx1);
        y1 = std::max(y1, vy1);
        x2 = std::min(x2, vx2);
        y2 = std::min(y2, vy2);
        if (x2 <= x1 || y2 <= y1) return;
        glScissor(static_cast<GLint>(x1), static_cast<GLint>(y1), static_cast<GLsizei>(x2 - x1),
                  static_cast<GLsizei>(y2 - y1));
        glClear(mask);
    };
    if (count == 0) {
        clearArea(vx1, vy1, vx2, vy2);
    } else {
        for (DWORD i = 0; i < count; ++i) clearArea(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    }
    glDisable(GL_SCISSOR_TEST);
    RestoreWriteMasks(flags);
    return D3D_OK;
}

// The write masks a clear opened are given back what the draws last set, so
// that the raster state known to GL stays known.
void GLDevice::RestoreWriteMasks(DWORD clearFlags) {
    if (!rasterKnown_) return;
    const GLRasterState& applied = appliedRaster_;
    if (clearFlags & D3DCLEAR_TARGET) {
        glColorMask(applied.colorMask[0] ? GL_TRUE : GL_FALSE, applied.colorMask[1] ? GL_TRUE : GL_FALSE,
                    applied.colorMask[2] ? GL_TRUE : GL_FALSE, applied.colorMask[3] ? GL_TRUE : GL_FALSE);
    }
    if (clearFlags & D3DCLEAR_ZBUFFER) glDepthMask(applied.depth.mask ? GL_TRUE : GL_FALSE);
    // With the stencil test off the mask held is never read; turning the test on sends it again.
    if (clearFlags & D3DCLEAR_STENCIL) glStencilMask(applied.stencil.writeMask);
}

HRESULT GLDevice::BackendPresent() {
    if (!UseGLContext(context_.get())) return D3DERR_DEVICELOST;
    unflushedDraws_ = 0;
    if (context_->Headless()) {
        glFlush();
        return D3D_OK;
    }
    if (!context_->CanShowFrame()) return D3DERR_DEVICELOST;
    Surface* back = BackBuffer();
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint name = ColorAttachment(back, &target, &level);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    framebufferBound_ = false;
    int width = 0, height = 0;
    context_->DrawableSize(&width, &height);
    const auto w = static_cast<GLint>(back->Desc().Width), h = static_cast<GLint>(back->Desc().Height);
    // The back buffer holds rows top first; the window wants them bottom first.
    glBlitFramebuffer(0, 0, w, h, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    context_->SwapBuffers();
    return D3D_OK;
}

HRESULT GLDevice::BackendReset(const D3DPRESENT_PARAMETERS&) {
    if (!UseGLContext(context_.get())) return D3DERR_DEVICELOST;
    ForgetAppliedState();
    return D3D_OK;
}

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
