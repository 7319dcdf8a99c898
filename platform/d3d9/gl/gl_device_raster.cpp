// The OpenGL device facet of raster state: depth, blending, stencil, culling
// and the write masks given to GL.

#include "platform/d3d9/gl/gl_device.h"

#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

namespace {

// The result serves both the depth and the stencil test. D3DCMP_ALWAYS has no case of its own: it
// falls to the default, as does a value outside the enumeration, so an unset function lets
// everything pass.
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

// With alpha set, the factor is for the alpha half of glBlendFuncSeparate, so colour factors are
// turned into their alpha counterparts: D3DBLEND_DESTCOLOR gives GL_DST_COLOR for colour but
// GL_DST_ALPHA for alpha. The constant factors need no such split, because GL_CONSTANT_COLOR takes
// the constant's alpha when it is used for alpha. The BOTH... factors have no case here and would
// end as GL_ONE, which is why ApplyRasterState replaces them before it calls.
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

// Direct3D and GL agree on the operand order: SUBTRACT is source minus destination and REVSUBTRACT
// the other way round. Minimum and maximum ignore the blend factors.
GLenum BlendEquation(DWORD op) {
    switch (op) {
        case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN: return GL_MIN;
        case D3DBLENDOP_MAX: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

// The names cross over: Direct3D's plain INCR and DECR wrap, while GL's plain GL_INCR and GL_DECR
// saturate. On a stored 255, D3DSTENCILOP_INCRSAT must stay at 255 (GL_INCR) and D3DSTENCILOP_INCR
// must go to 0 (GL_INCR_WRAP).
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

}  // namespace

// Works in two passes: the Direct3D state is first translated whole into want, then compared group
// by group with appliedRaster_, and GL is called for the groups that differ. The program must be
// selected beforehand, since the clip planes come from lastKey_.
void GLDevice::ApplyRasterState() {
    // An unchanged pipelineRevision skips the translation too, so a change to any state read below
    // has to raise that revision to reach GL.
    if (rasterKnown_ && rasterRevision_ == state_.pipelineRevision) return;
    rasterRevision_ = state_.pipelineRevision;
    const auto& rs = state_.renderStates;
    const D3DVIEWPORT9& vp = state_.viewport;
    // Zero-filled on purpose: a group that stays disabled compares equal whatever its Direct3D
    // settings are. Changing D3DRS_SRCBLEND while blending is off therefore sends nothing.
    GLRasterState want{};
    // X and Y go over unflipped, so row 0 of a Direct3D surface is row 0 of the GL image. The
    // pixel reads and uploads of the device keep the same row order.
    want.viewport = {static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y), static_cast<GLint>(vp.Width),
                     static_cast<GLint>(vp.Height), vp.MinZ, vp.MaxZ};
    const bool depth = state_.depthStencil != nullptr;
    if (depth && rs[D3DRS_ZENABLE] != D3DZB_FALSE) {
        want.depth = {1, CompareFunc(rs[D3DRS_ZFUNC]), 0};
    } else if (depth && rs[D3DRS_ZWRITEENABLE]) {
        // Writes without the test: an always-passing test keeps the buffer written.
        want.depth = {1, GL_ALWAYS, 0};
    }
    // Set apart from the test, since a draw may test without writing. Without a depth surface the
    // mask is 0 whatever D3DRS_ZWRITEENABLE says.
    want.depth.mask = depth && rs[D3DRS_ZWRITEENABLE] ? 1 : 0;
    switch (rs[D3DRS_CULLMODE]) {
        case D3DCULL_NONE: break;
        // Direct3D judges winding with y pointing down, GL with y pointing up. On the same rows a
        // clockwise triangle is thus counter-clockwise to GL, which is the front face set by
        // glFrontFace(GL_CCW) below.
        case D3DCULL_CW: want.cull = {1, GL_FRONT}; break;
        default: want.cull = {1, GL_BACK}; break;
    }
    want.polygonMode = rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                       : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                               : GL_FILL;
    // Render states are DWORDs; the two biases are floats stored by their bits, so a numeric cast
    // would give nonsense.
    const float bias = AsFloat(rs[D3DRS_DEPTHBIAS]);
    const float slope = AsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    // Example: a bias of 1/65536 becomes 16777216 / 65536 = 256 units. The slope factor means the
    // same in both interfaces and goes over unscaled.
    if (bias != 0.0f || slope != 0.0f) {
        // The bias is in units of the depth range; GL's unit is the smallest resolvable step (2^-24 here).
        want.offset = {1, slope, bias * 16777216.0f};
    }
    if (rs[D3DRS_ALPHABLENDENABLE]) {
        const bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
        DWORD src = rs[D3DRS_SRCBLEND], dst = rs[D3DRS_DESTBLEND];
        // The BOTH... values set source and destination together and override D3DRS_DESTBLEND.
        // This has to happen before srcA and dstA are chosen, so that alpha follows the replaced
        // pair when it is not separate.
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
    // The bits run red, green, blue, alpha from the lowest up: a mask of 0x7 gives {1, 1, 1, 0},
    // which leaves destination alpha untouched.
    want.colorMask = {mask & 1u, (mask >> 1) & 1u, (mask >> 2) & 1u, (mask >> 3) & 1u};
    // Stencil lives in the depth surface, so without one the test stays off. The reference is cut
    // to eight bits because GL would clamp it instead: 0x100 becomes 0 here, where GL alone would
    // use 255.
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
    // Taken before rasterKnown_ is set at the end: while it is false, appliedRaster_ can't be
    // trusted to match GL and the comparisons below are told so.
    const bool known = rasterKnown_;
    if (!known) {
        // Only clears use the scissor, and they turn it off again.
        glDisable(GL_SCISSOR_TEST);
        glFrontFace(GL_CCW);
    }
    // The groups share one pattern: ChangeGroup weighs the applied group against the wanted one,
    // and GL is called if it says so. A GL call for this state made elsewhere must be undone or
    // rasterKnown_ dropped, or later comparisons would run against values GL no longer holds.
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
        // Sent even with the test off, because clears obey the depth mask as well and
        // RestoreWriteMasks relies on the recorded value being the one in GL.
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
    // Each bit of the mask stands for one clip distance. All planes are set either way, so one
    // that the previous program used is switched off: going from 0b011 to 0b001 disables distance
    // 1.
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

// The write masks a clear opened are given back what the draws last set, so
// that the raster state known to GL stays known.
void GLDevice::RestoreWriteMasks(DWORD clearFlags) {
    // With no known state there is nothing to give back; the next ApplyRasterState sends
    // everything anyway.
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
