// The OpenGL device facet of textures: uploads, sampler state and the bindings of the units.

#include "platform/d3d9/gl/gl_device.h"

#include <algorithm>
#include <vector>

#include "platform/d3d9/gl/gl_device_values.h"
#include "platform/d3d9/format_info.h"
#include "platform/d3d9/gl/gl_formats.h"

using namespace gl_device_values;

namespace {

// D3DTADDRESS_MIRRORONCE shares the repeating mirror; the two agree for coordinates from -1 to 1.
// Unlisted values, D3DTADDRESS_WRAP among them, repeat.
GLenum AddressMode(DWORD mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR:
        case D3DTADDRESS_MIRRORONCE: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

// Hands rows of a blue-first format to upload as OpenGL takes them:
// A8R8G8B8 rows straight from the surface, the unpack row length set to its
// pitch; X8R8G8B8 rows through a copy that makes their alpha opaque.
template <typename Upload>
void UploadBgra8Rows(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                     std::vector<BYTE>* scratch, Upload upload) {
    // GL counts the row length in pixels, so a pitch that is no multiple of 4 can't be expressed
    // and takes the copy as well.
    if (format != D3DFMT_A8R8G8B8 || pitch % 4 != 0) {
        CopyToBgra8(format, source, width, height, pitch, scratch);
        upload(scratch->data());
        return;
    }
    // A 100 pixel wide image with a pitch of 512 needs a row length of 512 / 4 = 128. It goes back
    // to 0 at once, because the other uploads rely on tightly packed rows. The callback must hand
    // the pointer to GL before it returns, as the setting lasts no longer.
    const bool spaced = pitch != width * 4;
    if (spaced) glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
    upload(source);
    if (spaced) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Takes the texels of the rectangle of a texture's only level into the bound
// texture; false for texels not of four bytes, which are taken whole.
bool UploadRect(BaseTexture* texture, const RECT& rect, const GLFormat& format, std::vector<BYTE>* bytes) {
    Surface* surface = texture->SurfaceAt(0, 0);
    const D3DSURFACE_DESC& desc = surface->Desc();
    const FormatInfo* info = FindFormatInfo(desc.Format);
    // Compressed blocks can't be cut at any texel, and the offset below counts four bytes a texel.
    // A 32-bit format of another kind, such as Float, is turned away too, since the two branches
    // below don't convert it.
    if (!info || info->blockBytes || info->bitsPerPixel != 32 ||
        (format.kind != GLTexelKind::Bgra8 && format.kind != GLTexelKind::Rgba8)) {
        return false;
    }
    const auto width = static_cast<UINT>(rect.right - rect.left), height = static_cast<UINT>(rect.bottom - rect.top);
    // Points at the rectangle's first texel within the full surface. With a pitch of 1024, top 5
    // and left 10 give 5 * 1024 + 10 * 4 = 5160 bytes. The rows then still step by the surface's
    // pitch, not by the rectangle's width.
    const BYTE* first = surface->Bytes().data() + static_cast<size_t>(rect.top) * surface->Pitch() +
                        static_cast<size_t>(rect.left) * 4;
    const auto upload = [&](GLenum layout, const BYTE* texels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(rect.left), static_cast<GLint>(rect.top),
                        static_cast<GLsizei>(width), static_cast<GLsizei>(height), layout, GL_UNSIGNED_BYTE, texels);
    };
    if (format.kind == GLTexelKind::Bgra8) {
        UploadBgra8Rows(desc.Format, first, width, height, surface->Pitch(), bytes,
                        [&](const BYTE* texels) { upload(format.uploadFormat, texels); });
    } else if (DecodeToRgba8(desc.Format, first, width, height, surface->Pitch(), bytes)) {
        upload(GL_RGBA, bytes->data());
    } else {
        // Nothing has gone to GL at this point, so the caller can still upload the whole texture.
        return false;
    }
    return true;
}

}  // namespace

// Returns the GL object of a texture, made on first use and refreshed when the texture is dirty.
// An upload binds at whichever unit is active and leaves that binding marked unknown, so
// BindTextures activates the right unit beforehand.
GLTextureObject* GLDevice::UploadTexture(BaseTexture* texture) {
    auto* object = static_cast<GLTextureObject*>(texture->gpu.get());
    const bool cube = texture->ResourceType() == D3DRTYPE_CUBETEXTURE;
    const GLenum bindTarget = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const bool renderTarget = (texture->Usage() & D3DUSAGE_RENDERTARGET) != 0;
    // A render target that has its object is never uploaded again, dirty or not: its pixels live
    // in GL, and fresh storage would throw them away.
    if (object && (!texture->Dirty() || renderTarget)) return object;
    // An object made just below has no storage yet, so a partial upload would have nothing to
    // write into.
    const bool held = object != nullptr;
    if (!object) {
        auto made = std::make_unique<GLTextureObject>(context_.get(), bindTarget);
        object = made.get();
        texture->gpu = std::move(made);
    }
    BindTextureOutside(bindTarget, object->name);
    GLFormat format;
    if (!GLFormatFor(texture->Format(), &format)) format = {GLTexelKind::Rgba8, GL_RGBA8};
    std::vector<BYTE> bytes;  // 8-bit texels of one level, tightly packed
    // Only the changed rectangle of a texture the device already holds.
    if (held && texture->DirtyRect() && UploadRect(texture, *texture->DirtyRect(), format, &bytes)) {
        texture->MarkClean();
        return object;
    }
    // GL's default maximum level is 1000, which makes a short mip chain incomplete. A texture of 4
    // levels gets 3 here.
    glTexParameteri(bindTarget, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture->Levels() - 1));
    std::vector<float> floats;
    for (UINT face = 0; face < texture->Faces(); ++face) {
        const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        for (UINT level = 0; level < texture->Levels(); ++level) {
            Surface* surface = texture->SurfaceAt(face, level);
            const D3DSURFACE_DESC& desc = surface->Desc();
            const auto w = static_cast<GLsizei>(desc.Width), h = static_cast<GLsizei>(desc.Height);
            const auto lv = static_cast<GLint>(level);
            // Storage alone is reserved for a render target; drawing or WriteTargetPixels fills
            // it.
            if (renderTarget) {
                glTexImage2D(target, lv, static_cast<GLint>(format.internalFormat), w, h, 0, format.uploadFormat,
                             GL_UNSIGNED_BYTE, nullptr);
            } else if (format.kind == GLTexelKind::Bgra8) {
                // The rows reach GL inside the callback, for the unpack row length may be set just
                // for its duration.
                UploadBgra8Rows(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &bytes,
                                [&](const BYTE* texels) {
                                    glTexImage2D(target, lv, static_cast<GLint>(format.internalFormat), w, h, 0,
                                                 format.uploadFormat, GL_UNSIGNED_BYTE, texels);
                                });
            } else if (format.kind == GLTexelKind::Compressed) {
                // Blocks are passed on as they lie, so the surface's bytes must be exactly the
                // size GL computes for this format, width and height.
                glCompressedTexImage2D(target, lv, format.internalFormat, w, h, 0,
                                       static_cast<GLsizei>(surface->Bytes().size()), surface->Bytes().data());
            } else if (format.kind == GLTexelKind::Float) {
                // Float formats are widened to four 32-bit channels, whatever their own channel
                // count and the internal format of GLFormat.
                DecodeToFloat(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &floats);
                glTexImage2D(target, lv, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT, floats.data());
            } else {
                DecodeToRgba8(desc.Format, surface->Bytes().data(), desc.Width, desc.Height, surface->Pitch(), &bytes);
                glTexImage2D(target, lv, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            }
        }
    }
    // Makes BindTextures find the sampler state outdated and send it again after a full upload.
    // The partial path above leaves the flag alone.
    object->samplerApplied = false;
    texture->MarkClean();
    return object;
}

// Needs the object's texture bound at the active unit, as glTexParameter works on that binding.
// The parameters belong to the GL texture and not to the unit, so the last state sent is
// remembered in the object.
void GLDevice::ApplySampler(GLTextureObject* object, const std::array<DWORD, kSamplerStateCount>& s, UINT levels) {
    if (object->samplerApplied && std::equal(s.begin(), s.end(), object->appliedSampler.begin())) return;
    const GLenum t = object->target;
    // Filter values rise from none over point to linear and anisotropic, so the comparison treats
    // anisotropic filtering as linear.
    const bool linearMin = s[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    GLenum minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    // GL folds both filters into one value. With 5 levels, linear minification and point between
    // levels give GL_LINEAR_MIPMAP_NEAREST. A single level, or no mip filter, keeps the plain
    // filter chosen above.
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
    // D3DSAMP_MAXMIPLEVEL names the finest level allowed, which is GL's base level. It is held to
    // the last level, since a base beyond the maximum makes the texture incomplete: 7 on a texture
    // of 4 levels becomes 3.
    glTexParameteri(t, GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(std::min<DWORD>(s[D3DSAMP_MAXMIPLEVEL], levels - 1)));
    std::copy(s.begin(), s.end(), object->appliedSampler.begin());
    object->samplerApplied = true;
}

// All unit switches have to go through here: activeUnit_ spares repeated calls and also tells
// BindTextureOutside which unit's record to invalidate.
void GLDevice::ActivateUnit(UINT unit) {
    if (activeUnit_ == unit) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    activeUnit_ = unit;
}

// For binds made to create or fill a texture rather than to draw with it. Losing the revision
// makes BindTextures walk the stages again, and the unknown entry makes it bind this unit's
// texture anew. The unit's record for the other target stays valid.
void GLDevice::BindTextureOutside(GLenum target, GLuint name) {
    glBindTexture(target, name);
    textureRevision_ = kUnknownRevision;
    (target == GL_TEXTURE_CUBE_MAP ? boundCube_ : bound2D_)[activeUnit_] = kUnknownBinding;
}

// The revision alone is not enough, as a texture's contents can become dirty while the same
// textures stay set. The loop asks what UploadTexture asks, render targets again exempt, and stops
// at the last stage that held a texture in the previous walk.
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
        // Ends as the highest used stage plus one: textures at stages 0 and 3 give 4, with the
        // gaps counted.
        if (texture) stages = stage + 1;
        if (!texture) {
            // A unit already known to be empty costs no call; an unknown binding on either target
            // is cleared like a used one.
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
        // A reference, so it sees the unknown mark an upload has just left and the texture is
        // bound again below. The cube and 2D bindings of a unit are separate in GL and are tracked
        // separately.
        std::uint64_t& bound = object->target == GL_TEXTURE_CUBE_MAP ? boundCube_[stage] : bound2D_[stage];
        const auto& sampler = state_.samplerStates[stage];
        const bool samplerCurrent = object->samplerApplied && std::equal(sampler.begin(), sampler.end(),
                                                                         object->appliedSampler.begin());
        if (bound == object->Serial() && samplerCurrent) continue;
        // Also needed when the binding is right and just the sampler state differs, because
        // ApplySampler writes to the active unit's texture.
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
