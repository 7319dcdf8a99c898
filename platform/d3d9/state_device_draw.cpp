// The device facet of drawing: the checks of a draw and its hand-over to the backend.

#include "platform/d3d9/state_device.h"

#include "platform/d3d9/device_bindings.h"
#include "platform/d3d9/vertex_layout.h"

using namespace device_bindings;

namespace {

// A draw of a primitive count of a type, with the vertices it consumes.
DrawCall PrimitiveDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    // Just the part common to the four draw methods is filled here; each caller adds its start,
    // index or user-pointer fields afterwards.
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.vertexCount = VerticesForPrimitives(type, primitiveCount);
    return call;
}

}  // namespace

// The result doubles as a validity test: 0 stands for no primitives or an unknown type, and
// CheckDraw turns it into a failure. Strips and fans share vertices between neighbours, so 4
// triangles take 12 vertices as a list but 6 as a strip.
UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT count) {
    if (count == 0) return 0;
    switch (type) {
        case D3DPT_POINTLIST: return count;
        case D3DPT_LINELIST: return count * 2;
        case D3DPT_LINESTRIP: return count + 1;
        case D3DPT_TRIANGLELIST: return count * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN: return count + 2;
        default: return 0;
    }
}

// Success guarantees the callers a declaration that is not null and a vertex count of at least 1,
// so they may walk its elements and subtract 1 from the count.
HRESULT StateDevice::CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) const {
    if (VerticesForPrimitives(type, primitiveCount) == 0 || primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    if (!state_.declaration) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// A refused draw is logged with the same line as an accepted one. The result is always a failure,
// so callers can return it directly.
HRESULT StateDevice::Refuse(const std::string& line) {
    if (log_) log_->Add(line);
    return D3DERR_INVALIDCALL;
}

// Stream 0 is unset after a user-pointer draw.
void StateDevice::UnsetStreamZero() {
    Hold(state_.streams[0].buffer, static_cast<VertexBuffer*>(nullptr));
    ++state_.inputRevision;
    state_.streams[0].offset = state_.streams[0].stride = 0;
}

HRESULT StateDevice::Draw(const DrawCall& call, const std::string& line) {
    if (log_) log_->Add(line);
    // On a lost device a valid draw is logged and reported as successful, but not handed on. The
    // loss shows up in TestCooperativeLevel and Present instead.
    if (Faults().lost || BackendLost()) return D3D_OK;
    return BackendDraw(call);
}

HRESULT StateDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    const std::string line = DrawLine("DrawPrimitive(%u, %u, %u)", static_cast<unsigned>(type), startVertex, primitiveCount);
    if (FAILED(CheckDraw(type, primitiveCount))) return Refuse(line);
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.startVertex = startVertex;
    // Every stream the declaration reads must hold the vertices drawn.
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        const StreamSource& s = state_.streams[e.Stream];
        if (!s.buffer) return Refuse(line);
        // The end is the byte just past this element in the last vertex. With start 10, 6
        // vertices, stride 20 and a 12-byte element, all offsets 0, it is (10 + 6 - 1) * 20 + 12 =
        // 312. Bytes after the element in that last vertex need not exist. The 64-bit arithmetic
        // keeps a large start vertex from wrapping around.
        const uint64_t end = s.offset + (static_cast<uint64_t>(startVertex) + call.vertexCount - 1) * s.stride +
                             e.Offset + DeclTypeSize(e.Type);
        if (end > s.buffer->Desc().Size) return Refuse(line);
    }
    return Draw(call, line);
}

HRESULT StateDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT numVertices,
                                          UINT startIndex, UINT primitiveCount) {
    const std::string line = DrawLine("DrawIndexedPrimitive(%u, %d, %u, %u, %u, %u)", static_cast<unsigned>(type),
                                    baseVertex, minIndex, numVertices, startIndex, primitiveCount);
    if (FAILED(CheckDraw(type, primitiveCount)) || !state_.indices) return Refuse(line);
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.indexed = true;
    call.baseVertex = baseVertex;
    call.startIndex = startIndex;
    const UINT indexSize = state_.indices->Desc().Format == D3DFMT_INDEX32 ? 4 : 2;
    // In an indexed draw vertexCount is the number of indices read. Start 6 with 12 indices of 2
    // bytes needs (6 + 12) * 2 = 36 bytes.
    if ((static_cast<uint64_t>(startIndex) + call.vertexCount) * indexSize > state_.indices->Desc().Size) return Refuse(line);
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        if (!state_.streams[e.Stream].buffer) return Refuse(line);
    }
    return Draw(call, line);
}

HRESULT StateDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
    const std::string line = DrawLine("DrawPrimitiveUP(%u, %u, %u)", static_cast<unsigned>(type), primitiveCount, stride);
    if (FAILED(CheckDraw(type, primitiveCount)) || !vertices || stride == 0) return Refuse(line);
    // This comes after the checks, so a refused draw leaves stream 0 bound. On a lost device the
    // stream is still unset, although nothing is drawn.
    UnsetStreamZero();
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.userVertices = vertices;
    call.userStride = stride;
    // Without indices the vertices are read in order from the pointer, so the span equals the
    // vertex count.
    call.userVertexSpan = call.vertexCount;
    return Draw(call, line);
}

HRESULT StateDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                            UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                            const void* vertices, UINT stride) {
    const std::string line = DrawLine("DrawIndexedPrimitiveUP(%u, %u, %u, %u, %u)", static_cast<unsigned>(type),
                                    minIndex, numVertices, primitiveCount, static_cast<unsigned>(indexFormat));
    if (FAILED(CheckDraw(type, primitiveCount)) || !vertices || !indices || stride == 0 ||
        (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32)) {
        return Refuse(line);
    }
    UnsetStreamZero();
    // Direct3D 9 also unsets the index buffer after this call, so a later DrawIndexedPrimitive is
    // refused until indices are set again.
    Hold(state_.indices, static_cast<IndexBuffer*>(nullptr));
    ++state_.inputRevision;
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.indexed = true;
    call.userVertices = vertices;
    call.userStride = stride;
    call.userIndices = indices;
    call.userIndexFormat = indexFormat;
    // Indices count from the start of the user array, not from minIndex. A minIndex of 4 with 8
    // vertices therefore spans 12 vertices.
    call.userVertexSpan = minIndex + numVertices;
    return Draw(call, line);
}
