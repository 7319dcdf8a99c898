// The OpenGL device facet of targets: the framebuffer's attachments, depth
// clears kept for later and the pixels of render targets read and written.

#include "platform/d3d9/gl/gl_device.h"

#include <algorithm>
#include <vector>

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/gl/gl_formats.h"

// Gives the GL texture behind a colour surface, with the target and level to attach. A surface
// inside a texture uses that texture's object, while a standalone one gets a texture of its own on
// first use, kept in surface->gpu. Callers may therefore find the active unit's binding changed,
// which BindTextureOutside records.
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
        // A format without a GL match is stored as RGBA8, so the surface can still be attached.
        if (!GLFormatFor(surface->Desc().Format, &format)) format = {GLTexelKind::Rgba8, GL_RGBA8};
        BindTextureOutside(GL_TEXTURE_2D, made->name);
        // The null pointer reserves storage without filling it; the contents are undefined until
        // something is drawn, cleared or written.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat),
                     static_cast<GLsizei>(surface->Desc().Width), static_cast<GLsizei>(surface->Desc().Height), 0,
                     format.uploadFormat, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects a mip chain. This texture has level 0 alone, so
        // the filter and the maximum level are set to make it complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // The plain pointer is taken before the move, which hands ownership to the surface and
        // leaves made empty.
        object = made.get();
        surface->gpu = std::move(made);
    }
    *target = GL_TEXTURE_2D;
    *level = 0;
    return object->name;
}

// Makes the renderbuffer on first use and afterwards returns the same one. A new renderbuffer has
// undefined contents, and a clear kept in its deferredClear is written when BindTargets attaches
// it.
GLSurfaceObject* GLDevice::DepthAttachment(Surface* surface) {
    auto* object = static_cast<GLSurfaceObject*>(surface->gpu.get());
    if (!object) {
        auto made = std::make_unique<GLSurfaceObject>(context_.get(), true);
        const D3DFORMAT format = surface->Desc().Format;
        // The storage must carry stencil exactly when the format does, because BindTargets and
        // ApplyDeferredClear choose the attachment point from the same stencil flag.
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

// Agrees with ApplyRasterState, which turns the depth test on for either depth state and the
// stencil test for the third. With all three off a draw can't touch the surface, so it need not be
// attached.
bool GLDevice::DrawNeedsDepth() const {
    const auto& rs = state_.renderStates;
    return state_.depthStencil &&
           (rs[D3DRS_ZENABLE] != D3DZB_FALSE || rs[D3DRS_ZWRITEENABLE] || rs[D3DRS_STENCILENABLE]);
}

// Brings fbo_ in line with the current targets and returns whether it can be drawn to. Attachments
// and the completeness check are cached, so repeated calls with unchanged targets cost a few
// comparisons.
bool GLDevice::BindTargets(DepthUse use) {
    if (!UseGLContext(context_.get())) return false;
    if (!framebufferBound_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        framebufferBound_ = true;
    }
    Surface* depth = state_.depthStencil;
    // DepthUse::Either keeps depth attached if some depth is attached already and otherwise leaves
    // it off, which avoids changing the framebuffer for a caller that doesn't mind.
    const bool withDepth = depth && (use == DepthUse::Needed || (use == DepthUse::Either && attachedDepth_ != 0));
    // This return skips ApplyDeferredClear. That holds because DeferDepthClear refuses the surface
    // that is attached, so no new clear can be waiting on it.
    if (framebufferChecked_ && targetRevision_ == state_.targetRevision && withDepth == (attachedDepth_ != 0)) {
        return framebufferComplete_;
    }
    Surface* color = state_.renderTargets[0];
    if (!color) return false;
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint colorName = ColorAttachment(color, &target, &level);
    // Read after ColorAttachment, since that call may be what creates the object. Serials are
    // compared instead of GL names because GL may give a deleted object's name to a new one.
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
    // Zero stands for no depth attachment, here and in the tests of attachedDepth_ above.
    const std::uint64_t depthSerial = depthObject ? depthObject->Serial() : 0;
    const bool stencil = depthObject && FindFormatInfo(depth->Desc().Format)->stencil;
    if (depthSerial != attachedDepth_) {
        // Both points are emptied before the new one is filled. Going from a depth-stencil surface
        // to a depth-only one would otherwise leave the old stencil attached beside the new depth.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (depthObject) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, depthObject->name);
        }
        framebufferChecked_ = false;
        attachedDepth_ = depthSerial;
    }
    // The status is asked for only after an attachment changed, and the answer is kept for the
    // quick return above.
    if (!framebufferChecked_) {
        framebufferComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        framebufferChecked_ = true;
    }
    targetRevision_ = state_.targetRevision;
    // Comes last, so that a kept clear reaches the surface before the caller draws or clears on
    // it.
    if (framebufferComplete_ && depthObject) ApplyDeferredClear(*depthObject, stencil);
    return framebufferComplete_;
}

// Attaching the depth surface only to clear it would end the rasteriser's
// batch, and a later clear of the whole surface often overwrites it unseen.
bool GLDevice::DeferDepthClear(DWORD count, const D3DRECT* rects, DWORD flags, float z, DWORD stencil) {
    // Needs a depth surface to be set. A true result means the clear is recorded and nothing more
    // is to be done for depth and stencil; on false the caller has to clear now.
    GLSurfaceObject* object = DepthAttachment(state_.depthStencil);
    if (object->Serial() == attachedDepth_ || !ClearsWholeDepthSurface(count, rects)) return false;
    GLSurfaceObject::DeferredClear& pending = object->deferredClear;
    // Depth and stencil are recorded apart and the latest value wins: a depth clear to 1.0 and
    // then one to 0.5 leave 0.5 pending, and a stencil value recorded earlier stays.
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

// Direct3D confines a clear to the viewport, so the viewport has to cover the surface first. After
// that a count of 0 means all of it, or a single rectangle must cover it. Two halves of a 640 by
// 480 surface give false, which merely costs an immediate clear.
bool GLDevice::ClearsWholeDepthSurface(DWORD count, const D3DRECT* rects) const {
    const D3DSURFACE_DESC& desc = state_.depthStencil->Desc();
    const D3DVIEWPORT9& vp = state_.viewport;
    if (vp.X != 0 || vp.Y != 0 || vp.Width < desc.Width || vp.Height < desc.Height) return false;
    // Made signed because rectangle coordinates are signed and may be negative; a mixed comparison
    // would turn -1 into a huge number.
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
    // glClearBuffer obeys the write masks, so each is opened before its clear. The flags note
    // which were opened, so that RestoreWriteMasks resets just those.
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
    // Detached again so that this framebuffer doesn't keep the renderbuffer's storage alive after
    // its surface is gone, nor carry a stencil attachment over to a depth-only surface next time.
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    RestoreWriteMasks(flags);
    // Forgotten once written; otherwise the next attachment would wipe what was drawn in between.
    pending = {};
}

// Copies a render target's pixels from GL into the surface's own bytes. It uses readFbo_, so fbo_
// and the attachments recorded for it stay as they are. If the context can't be used, the bytes
// keep their old contents.
void GLDevice::ReadTargetPixels(Surface* surface) {
    if (!UseGLContext(context_.get())) return;
    const D3DSURFACE_DESC& desc = surface->Desc();
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint name = ColorAttachment(surface, &target, &level);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, level);
    // Four bytes a pixel make every row a multiple of GL's default pack alignment of 4, so the
    // rows arrive without padding. EncodeFromRgba8 then spreads them to the surface's format and
    // pitch.
    std::vector<BYTE> rgba(static_cast<size_t>(desc.Width) * desc.Height * 4);
    glReadPixels(0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EncodeFromRgba8(desc.Format, rgba.data(), desc.Width, desc.Height, surface->Bytes().data(), surface->Pitch());
}

// The way back: the surface's bytes go into its GL texture. Decoding comes first, so a format that
// can't be decoded returns before GL is touched.
void GLDevice::WriteTargetPixels(Surface* surface) {
    if (!UseGLContext(context_.get())) return;
    const D3DSURFACE_DESC& desc = surface->Desc();
    std::vector<BYTE> rgba;
    if (!DecodeToRgba8(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &rgba)) return;
    GLenum target = GL_TEXTURE_2D;
    GLint level = 0;
    const GLuint name = ColorAttachment(surface, &target, &level);
    // A cube map is bound as a whole but written by face: the bind takes GL_TEXTURE_CUBE_MAP,
    // while the upload below takes the face target from ColorAttachment.
    BindTextureOutside(target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, name);
    glTexSubImage2D(target, level, 0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height), GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
}
