#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// What the GL device last gave GL, so that a draw sends only what changed.
// Every field is four bytes wide: the groups compare with memcmp.

// Raster state in GL's own terms, in groups set together.
struct GLRasterState {
    struct Viewport {
        GLint x, y, width, height;
        float minZ, maxZ;
    } viewport;
    struct Depth {
        GLuint test;  // enabled
        GLenum func;  // when enabled
        GLuint mask;
    } depth;
    struct Cull {
        GLuint enabled;
        GLenum face;  // when enabled
    } cull;
    GLenum polygonMode;
    struct Offset {
        GLuint enabled;
        float factor, units;  // when enabled
    } offset;
    struct Blend {
        GLuint enabled;
        GLenum source, dest, sourceAlpha, destAlpha, equation, equationAlpha;  // when enabled
        float color[4];
    } blend;
    std::array<GLuint, 4> colorMask;
    struct Stencil {
        GLuint enabled;
        GLenum func;  // when enabled
        GLint ref;
        GLuint valueMask;
        GLenum fail, depthFail, pass;
        GLuint writeMask;
    } stencil;
    GLuint clipPlanes;  // bit i: user clip plane i enabled
};

// True (and the applied value updated) when wanted differs from applied or
// nothing is known of what GL holds.
template <class Group>
bool ChangeGroup(Group& applied, const Group& wanted, bool known) {
    if (known && std::memcmp(&applied, &wanted, sizeof(Group)) == 0) return false;
    applied = wanted;
    return true;
}

// The uniforms of the device's programs, by what they carry.
enum class UniformSlot {
    Viewport, World, View, Projection, TextureMatrices,
    MaterialDiffuse, MaterialAmbient, MaterialSpecular, MaterialEmissive, MaterialPower, GlobalAmbient,
    LightDiffuse, LightSpecular, LightAmbient, LightPosition, LightDirection, LightAttenuation, LightSpot,
    Fog, FogColor, TextureFactor, StageConstant, BumpMatrix, BumpLuminance, AlphaRef,
    VertexFloat, VertexInt, VertexBool, PixelFloat, PixelInt, PixelBool, ClipPlanes,
    Count
};

// The values one program's uniforms last received (uniform values belong to
// the program in GL, so each program keeps its own).
class UniformCache {
public:
    // True when the bytes differ from those last sent for the slot; they are
    // then remembered as sent.
    bool Changed(UniformSlot slot, const void* bytes, std::size_t size) {
        std::vector<std::uint8_t>& sent = sent_[static_cast<std::size_t>(slot)];
        if (sent.size() == size && std::memcmp(sent.data(), bytes, size) == 0) return false;
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        sent.assign(first, first + size);
        return true;
    }
    void Forget() {
        for (auto& sent : sent_) sent.clear();
    }

private:
    std::array<std::vector<std::uint8_t>, static_cast<std::size_t>(UniformSlot::Count)> sent_;
};

// How one vertex attribute is fed; buffers are told apart by their serial.
struct AttribSource {
    std::uint64_t buffer;
    std::size_t offset;
    GLsizei stride;
    GLint size;
    GLenum type;
    GLboolean normalized;

    bool operator==(const AttribSource&) const = default;
};
