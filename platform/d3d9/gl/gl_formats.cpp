/*
 * Chooses the OpenGL storage for Direct3D surface formats and converts texels on the CPU between
 * the two. GLFormatFor picks the kind of storage, and that kind tells which conversion suits an
 * upload: a plain row copy, a decode to bytes or a decode to floats. Both decoders run through one
 * loop that walks the source by its pitch and writes tightly packed texels. EncodeFromRgba8 goes
 * the other way, for a few formats only. Nothing here calls OpenGL or keeps state.
 */
#include "platform/d3d9/gl/gl_formats.h"

#include <cstring>

#include "platform/d3d9/format_info.h"

namespace {

struct Rgba {
    BYTE r = 0, g = 0, b = 0, a = 255;
};

// Scales a value of the given bit width to 0..255, rounding to nearest: the added max / 2 does the
// rounding. Five bits of 16 give (4080 + 15) / 31 = 132, and 31 gives exactly 255. The value must
// already be masked to its width.
BYTE Expand(unsigned value, unsigned bits) {
    const unsigned max = (1u << bits) - 1;
    return static_cast<BYTE>((value * 255 + max / 2) / max);
}

// Reads the low byte first, so the result depends neither on the host's byte order nor on
// alignment.
unsigned Read16(const BYTE* p) { return static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8); }

// Decodes one texel, or returns false and leaves t alone for a format it does not know.
// GLFormatFor uses that answer as its test of support, so a case added here also makes the format
// available as Rgba8.
bool DecodeTexel(D3DFORMAT format, const BYTE* p, Rgba* t) {
    switch (format) {
        case D3DFMT_A8R8G8B8: *t = {p[2], p[1], p[0], p[3]}; return true;
        // The X byte carries no meaning and may hold anything, so alpha is forced opaque.
        case D3DFMT_X8R8G8B8: *t = {p[2], p[1], p[0], 255}; return true;
        case D3DFMT_A8B8G8R8: *t = {p[0], p[1], p[2], p[3]}; return true;
        case D3DFMT_X8B8G8R8: *t = {p[0], p[1], p[2], 255}; return true;
        case D3DFMT_R8G8B8: *t = {p[2], p[1], p[0], 255}; return true;
        case D3DFMT_R5G6B5: {
            const unsigned v = Read16(p);
            *t = {Expand((v >> 11) & 31, 5), Expand((v >> 5) & 63, 6), Expand(v & 31, 5), 255};
            return true;
        }
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5: {
            const unsigned v = Read16(p);
            // One bit of alpha becomes 0 or 255, and the X variant ignores the bit.
            const BYTE a = format == D3DFMT_A1R5G5B5 ? static_cast<BYTE>((v >> 15) ? 255 : 0) : 255;
            *t = {Expand((v >> 10) & 31, 5), Expand((v >> 5) & 31, 5), Expand(v & 31, 5), a};
            return true;
        }
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4: {
            const unsigned v = Read16(p);
            const BYTE a = format == D3DFMT_A4R4G4B4 ? Expand((v >> 12) & 15, 4) : 255;
            *t = {Expand((v >> 8) & 15, 4), Expand((v >> 4) & 15, 4), Expand(v & 15, 4), a};
            return true;
        }
        // Blue has only two bits, so its steps are 0, 85, 170 and 255. The byte 0xE0 decodes to
        // pure red.
        case D3DFMT_R3G3B2: *t = {Expand((p[0] >> 5) & 7, 3), Expand((p[0] >> 2) & 7, 3), Expand(p[0] & 3, 2), 255}; return true;
        case D3DFMT_A8R3G3B2:
            *t = {Expand((p[0] >> 5) & 7, 3), Expand((p[0] >> 2) & 7, 3), Expand(p[0] & 3, 2), p[1]};
            return true;
        // An alpha-only texel reads as black, not white, in its colour channels.
        case D3DFMT_A8: *t = {0, 0, 0, p[0]}; return true;
        case D3DFMT_L8: *t = {p[0], p[0], p[0], 255}; return true;
        case D3DFMT_A8L8: *t = {p[0], p[0], p[0], p[1]}; return true;
        default: return false;
    }
}

// Maps -127..127 to -1..1. The extra value -128 is clamped, so it also gives -1.
float Signed8(BYTE v) {
    const int s = static_cast<int>(static_cast<signed char>(v));
    return s < -127 ? -1.0f : static_cast<float>(s) / 127.0f;
}

// Reads the low bits of v as a two's complement number and scales it to -1..1; higher bits are
// masked off, so callers need only shift. With five bits, 15 gives 1, 31 becomes -1 and gives
// -1/15, and 16 becomes -16 and is clamped to -1.
float SignedBits(unsigned v, unsigned bits) {
    const int half = 1 << (bits - 1);
    int s = static_cast<int>(v & ((1u << bits) - 1));
    if (s >= half) s -= 2 * half;
    const float r = static_cast<float>(s) / static_cast<float>(half - 1);
    return r < -1.0f ? -1.0f : r;
}

// Decodes every texel of an image in a format of whole bytes per texel into
// four values each; decode(texel, values) is false for a format it cannot
// read.
template <class Value, class Decode>
bool DecodeTexels(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                  std::vector<Value>* out, Decode decode) {
    const FormatInfo* info = FindFormatInfo(format);
    // Formats without a per-texel size, or unknown ones, are refused before out is touched.
    if (!info || info->bitsPerPixel == 0) return false;
    const UINT bytes = info->bitsPerPixel / 8;
    // Widened to size_t first, so large images do not overflow UINT. If a decode fails later, out
    // keeps this size and its contents must not be used.
    out->resize(static_cast<size_t>(width) * height * 4);
    for (UINT y = 0; y < height; ++y) {
        const BYTE* row = source + static_cast<size_t>(y) * pitch;
        for (UINT x = 0; x < width; ++x) {
            if (!decode(row + static_cast<size_t>(x) * bytes, out->data() + (static_cast<size_t>(y) * width + x) * 4))
                return false;
        }
    }
    return true;
}

}  // namespace

bool GLFormatFor(D3DFORMAT format, GLFormat* out) {
    switch (format) {
        case D3DFMT_DXT1: *out = {GLTexelKind::Compressed, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT}; return true;
        // DXT2 and DXT3 share one block layout and differ only in whether colour is premultiplied
        // by alpha, so both use the same storage. The same holds for DXT4 and DXT5.
        case D3DFMT_DXT2:
        case D3DFMT_DXT3: *out = {GLTexelKind::Compressed, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT}; return true;
        case D3DFMT_DXT4:
        case D3DFMT_DXT5: *out = {GLTexelKind::Compressed, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}; return true;
        case D3DFMT_V8U8:
        case D3DFMT_L6V5U5:
        case D3DFMT_X8L8V8U8:
        case D3DFMT_Q8W8V8U8:
        case D3DFMT_R32F:
        case D3DFMT_A16B16G16R16F:
        case D3DFMT_A32B32G32R32F: *out = {GLTexelKind::Float, GL_RGBA32F}; return true;
        case D3DFMT_A8R8G8B8:
        case D3DFMT_X8R8G8B8: *out = {GLTexelKind::Bgra8, GL_RGBA, GL_BGRA}; return true;
        default: {
            // A trial decode of zero bytes asks DecodeTexel whether it knows the format. Four
            // bytes suffice because no case there reads further.
            Rgba probe;
            const BYTE zero[4] = {};
            if (!DecodeTexel(format, zero, &probe)) return false;
            *out = {GLTexelKind::Rgba8, GL_RGBA8};
            return true;
        }
    }
}

void CopyToBgra8(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch, std::vector<BYTE>* out) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    out->resize(rowBytes * height);
    // Only the texels of each row are copied, not the padding up to the pitch: at width 2 and
    // pitch 16, 8 bytes are taken per row.
    for (UINT y = 0; y < height; ++y) std::memcpy(out->data() + y * rowBytes, source + static_cast<size_t>(y) * pitch, rowBytes);
    if (format == D3DFMT_X8R8G8B8) {
        // Alpha is the fourth byte in blue-first order too.
        for (size_t alpha = 3; alpha < out->size(); alpha += 4) (*out)[alpha] = 255;
    }
}

bool DecodeToRgba8(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                   std::vector<BYTE>* out) {
    return DecodeTexels(format, source, width, height, pitch, out, [format](const BYTE* p, BYTE* d) {
        Rgba t;
        if (!DecodeTexel(format, p, &t)) return false;
        d[0] = t.r;
        d[1] = t.g;
        d[2] = t.b;
        d[3] = t.a;
        return true;
    });
}

bool DecodeToFloat(D3DFORMAT format, const BYTE* source, UINT width, UINT height, UINT pitch,
                   std::vector<float>* out) {
    return DecodeTexels(format, source, width, height, pitch, out, [format](const BYTE* p, float* d) {
        // Channels that a format lacks keep these values, so R32F yields (r, 0, 0, 1).
        d[0] = d[1] = d[2] = 0.0f;
        d[3] = 1.0f;
        switch (format) {
            case D3DFMT_V8U8: d[0] = Signed8(p[0]); d[1] = Signed8(p[1]); d[2] = 1.0f; break;
            // From the low bits up: five signed, five signed, six unsigned for luminance. 0xFC1F
            // gives -1/15, 0 and 1.
            case D3DFMT_L6V5U5: {
                const unsigned v = Read16(p);
                d[0] = SignedBits(v, 5);
                d[1] = SignedBits(v >> 5, 5);
                d[2] = static_cast<float>((v >> 10) & 63) / 63.0f;
                break;
            }
            case D3DFMT_X8L8V8U8:
                d[0] = Signed8(p[0]);
                d[1] = Signed8(p[1]);
                d[2] = static_cast<float>(p[2]) / 255.0f;
                break;
            case D3DFMT_Q8W8V8U8:
                d[0] = Signed8(p[0]);
                d[1] = Signed8(p[1]);
                d[2] = Signed8(p[2]);
                d[3] = Signed8(p[3]);
                break;
            // The source may be unaligned for a float, hence memcpy instead of a cast.
            case D3DFMT_R32F: std::memcpy(&d[0], p, 4); break;
            case D3DFMT_A32B32G32R32F: std::memcpy(d, p, 16); break;
            default: return false;
        }
        return true;
    });
}

// Writes texels at the destination's pitch and leaves row padding alone. The format is tested
// inside the loop, so an unsupported one returns false at the first texel with nothing written.
bool EncodeFromRgba8(D3DFORMAT format, const BYTE* rgba, UINT width, UINT height, BYTE* dest, UINT pitch) {
    const FormatInfo* info = FindFormatInfo(format);
    if (!info || info->bitsPerPixel == 0) return false;
    const UINT bytes = info->bitsPerPixel / 8;
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            const BYTE* s = rgba + (static_cast<size_t>(y) * width + x) * 4;
            BYTE* d = dest + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bytes;
            unsigned v = 0;
            switch (format) {
                case D3DFMT_A8R8G8B8:
                case D3DFMT_X8R8G8B8:
                    d[0] = s[2];
                    d[1] = s[1];
                    d[2] = s[0];
                    d[3] = format == D3DFMT_A8R8G8B8 ? s[3] : 255;
                    // These formats are already stored whole; continue skips the 16-bit store
                    // below the switch.
                    continue;
                // Low bits are dropped, not rounded, which still undoes Expand: 132 >> 3 is 16
                // again. Pure red becomes 0xF800.
                case D3DFMT_R5G6B5: v = ((s[0] >> 3) << 11) | ((s[1] >> 2) << 5) | (s[2] >> 3); break;
                case D3DFMT_X1R5G5B5:
                case D3DFMT_A1R5G5B5:
                    // Alpha shrinks to one bit with the threshold at 128; the X variant sets the
                    // bit regardless.
                    v = ((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3) |
                        (format == D3DFMT_X1R5G5B5 || s[3] >= 128 ? 0x8000u : 0u);
                    break;
                default: return false;
            }
            // Low byte first, matching Read16.
            d[0] = static_cast<BYTE>(v & 0xFF);
            d[1] = static_cast<BYTE>(v >> 8);
        }
    }
    return true;
}
