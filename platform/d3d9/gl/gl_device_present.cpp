// The OpenGL device facet of the frame: clearing, presenting and reset.

#include "platform/d3d9/gl/gl_device.h"

#include <algorithm>

#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

// Clears in up to two parts: depth and stencil may be put off by DeferDepthClear, and what remains
// goes to GL now, cut to the viewport.
HRESULT GLDevice::BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                               DWORD stencil) {
    if (!UseGLContext(context_.get())) return D3DERR_INVALIDCALL;
    const DWORD depthFlags = flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
    if (depthFlags && DeferDepthClear(count, rects, depthFlags, z, stencil)) {
        // The deferred bits leave flags, so the code below neither attaches the depth surface for
        // them nor touches their masks.
        flags &= ~depthFlags;
        if (!flags) return D3D_OK;
    }
    if (!BindTargets(flags & depthFlags ? DepthUse::Needed : DepthUse::Either)) return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        float c[4];
        ColorToFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        // glClear obeys the write masks, so each buffer's mask is opened first; a mask left closed
        // by the last draw would keep old contents. RestoreWriteMasks undoes this for the same
        // flags at the end.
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
    // glClear ignores the viewport but obeys the scissor rectangle, which therefore does the
    // limiting.
    glEnable(GL_SCISSOR_TEST);
    const long vx1 = static_cast<long>(vp.X), vy1 = static_cast<long>(vp.Y);
    const long vx2 = vx1 + static_cast<long>(vp.Width), vy2 = vy1 + static_cast<long>(vp.Height);
    // Clears the overlap of a rectangle and the viewport. With a 640 by 480 viewport at the
    // origin, the rectangle (600, 0)-(700, 50) becomes 40 by 50 at x 600. An empty overlap must
    // return early: glScissor rejects a negative size and would leave the previous rectangle to be
    // cleared. The y values need no flip, as targets hold their top row first.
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

HRESULT GLDevice::BackendPresent() {
    if (!UseGLContext(context_.get())) return D3DERR_DEVICELOST;
    // Without a window there is nothing to copy to, so the queued commands are only sent on their
    // way.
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
    // The draw framebuffer is now the window's, so the next BindTargets must not assume fbo_ is
    // still bound.
    framebufferBound_ = false;
    int width = 0, height = 0;
    // The window may differ in size from the back buffer; the blit then scales with linear
    // filtering. Its destination runs from height down to 0, which puts source row 0 at the top of
    // the window.
    context_->DrawableSize(&width, &height);
    const auto w = static_cast<GLint>(back->Desc().Width), h = static_cast<GLint>(back->Desc().Height);
    // The back buffer holds rows top first; the window wants them bottom first.
    glBlitFramebuffer(0, 0, w, h, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    context_->SwapBuffers();
    return D3D_OK;
}

// Drops only what is remembered of GL's state. The programs stay, but their uniforms are sent
// again at their next use.
HRESULT GLDevice::BackendReset(const D3DPRESENT_PARAMETERS&) {
    if (!UseGLContext(context_.get())) return D3DERR_DEVICELOST;
    ForgetAppliedState();
    return D3D_OK;
}
