// The OpenGL device facet of vertex inputs: the declaration's elements bound
// to the vertex array's attributes.

#include "platform/d3d9/gl/gl_device.h"

#include <algorithm>

#include "platform/d3d9/gl/fixed_function_glsl.h"
#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

namespace {

// The first three format arguments of glVertexAttribPointer. The size is usually a component
// count, but for D3DCOLOR it holds the GL_BGRA token, so don't compute byte sizes from it.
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
        // A D3DCOLOR lies in memory as blue, green, red, alpha. GL_BGRA makes GL hand the shader
        // red first, and GL accepts it here only with normalized unsigned bytes.
        case D3DDECLTYPE_D3DCOLOR: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
        // Not normalized: a byte of 255 reaches the shader as 255.0, which suits indices, while
        // UBYTE4N turns it into 1.0.
        case D3DDECLTYPE_UBYTE4: return {4, GL_UNSIGNED_BYTE, GL_FALSE};
        case D3DDECLTYPE_SHORT2: return {2, GL_SHORT, GL_FALSE};
        case D3DDECLTYPE_SHORT4: return {4, GL_SHORT, GL_FALSE};
        case D3DDECLTYPE_UBYTE4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE};
        case D3DDECLTYPE_SHORT2N: return {2, GL_SHORT, GL_TRUE};
        case D3DDECLTYPE_SHORT4N: return {4, GL_SHORT, GL_TRUE};
        case D3DDECLTYPE_USHORT2N: return {2, GL_UNSIGNED_SHORT, GL_TRUE};
        case D3DDECLTYPE_USHORT4N: return {4, GL_UNSIGNED_SHORT, GL_TRUE};
        // GL takes the packed 10-10-10-2 types with four components, not three, so the size is 4
        // although the declaration type names three.
        case D3DDECLTYPE_UDEC3: return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
        case D3DDECLTYPE_DEC3N: return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
        case D3DDECLTYPE_FLOAT16_2: return {2, GL_HALF_FLOAT, GL_FALSE};
        case D3DDECLTYPE_FLOAT16_4: return {4, GL_HALF_FLOAT, GL_FALSE};
        default: return {4, GL_FLOAT, GL_FALSE};
    }
}

}  // namespace

// The shortcut of BindVertexInputs: true when the attribute pointers of the last buffer draw still
// serve this one and no buffer behind them waits for an upload.
bool GLDevice::VertexInputsCurrent(const DrawCall& call) const {
    if (call.userVertices || inputRevision_ != state_.inputRevision) return false;
    // Draws without indices have the start vertex folded into their pointers, so another start
    // needs new ones. Indexed draws count as 0.
    if ((call.indexed ? 0 : call.startVertex) != inputFirstVertex_) return false;
    for (UINT i = 0; i < inputBufferCount_; ++i) {
        const VertexBuffer* buffer = inputBuffers_[i];
        const auto* object = static_cast<const GLBufferObject*>(buffer->gpu.get());
        const BufferStore& store = buffer->Store();
        // A write to a buffer need not change the input revision, so its store is asked as well.
        // Any pending data sends the draw through the full path, where UploadBuffer runs.
        if (!object || !object->allocated || store.Discarded() || store.HasDirtyRange()) return false;
    }
    return true;
}

bool GLDevice::BindVertexInputs(const DrawCall& call) {
    if (VertexInputsCurrent(call)) return true;
    // Forgotten before any work, so that a return of false halfway cannot leave a revision that
    // the next draw would take as current.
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
        // The first element for a location wins, and later duplicates and usages without a
        // location are skipped.
        if (location < 0 || fed[location]) continue;
        GLuint buffer = 0;
        // User draws share one serial because the scratch buffer keeps its name. Two in a row with
        // the same layout therefore skip glVertexAttribPointer and only replace the data.
        std::uint64_t serial = kScratchSerial;
        size_t offset = e.Offset;
        GLsizei stride = 0;
        if (call.userVertices) {
            // User memory supplies stream 0 alone, so a declaration that reads another stream
            // cannot be fed.
            if (e.Stream != 0) return false;
            buffer = userBuffer;
            stride = static_cast<GLsizei>(call.userStride);
        } else {
            StreamSource& s = state_.streams[e.Stream];
            if (!s.buffer) return false;
            const GLBufferObject*& object = streamObjects[e.Stream];
            if (!object) {
                object = UploadBuffer(s.buffer, s.buffer->Store(), GL_ARRAY_BUFFER);
                // The upload works on the array buffer target, so the binding counts as unknown
                // afterwards.
                arrayBinding = 0;
                // One buffer may be set on several streams. It is listed once, which spares
                // VertexInputsCurrent repeated checks.
                if (std::find(inputBuffers_.begin(), inputBuffers_.begin() + inputBufferCount_, s.buffer) ==
                    inputBuffers_.begin() + inputBufferCount_) {
                    inputBuffers_[inputBufferCount_++] = s.buffer;
                }
            }
            buffer = object->name;
            serial = object->Serial();
            offset += s.offset;
            stride = static_cast<GLsizei>(s.stride);
            // For example, element offset 12, stream offset 64, start vertex 10 and stride 32 give
            // 12 + 64 + 320 = 396. Indexed draws leave the start vertex out, so their pointers
            // survive a change of it.
            if (!call.indexed) offset += static_cast<size_t>(call.startVertex) * s.stride;
        }
        const AttribFormat f = AttributeFormat(e.Type);
        const AttribSource source{serial, offset, stride, f.size, f.type, f.normalized};
        if (!attribSourceKnown_[location] || !(attribSources_[location] == source)) {
            // glVertexAttribPointer records whichever buffer is bound at the call, so the bind has
            // to come first.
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
        // Forgetting the source makes the next draw that feeds this location specify its pointer
        // again.
        attribSourceKnown_[location] = false;
        // A vertex without a diffuse colour counts as opaque white. Other missing inputs read
        // zero, with w = 1 for a position.
        if (location == kAttribColor0) glVertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
        else glVertexAttrib4f(location, 0.0f, 0.0f, 0.0f, location == kAttribPosition ? 1.0f : 0.0f);
    }
    // After a user draw the revision stays unknown, so the next buffer draw goes through the whole
    // loop instead of trusting pointers into the scratch buffer.
    if (!call.userVertices) {
        inputRevision_ = state_.inputRevision;
        inputFirstVertex_ = call.indexed ? 0 : call.startVertex;
    }
    return true;
}
