// The OpenGL device facet of drawing: a draw call handed to GL.

#include "platform/d3d9/gl/gl_device.h"

#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

namespace {

// Triangle lists take the default branch, as does a type not named here.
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

}  // namespace

// Targets, program and vertex inputs can each fail, and the call is then refused before anything
// is drawn. The uniforms follow glUseProgram because glUniform calls write to the program in use.
HRESULT GLDevice::BackendDraw(const DrawCall& call) {
    if (!BindTargets(DrawNeedsDepth() ? DepthUse::Needed : DepthUse::Unused)) return D3DERR_INVALIDCALL;
    ProgramEntry* program = SelectProgram();
    if (!program) return D3DERR_INVALIDCALL;
    if (!BindVertexInputs(call)) return D3DERR_INVALIDCALL;
    ApplyRasterState();
    if (currentProgram_ != program->program.name) {
        glUseProgram(program->program.name);
        currentProgram_ = program->program.name;
    }
    // GL keeps uniform values per program object, so each entry has its own revision: a program
    // returning after others were drawn is refreshed only if the state's uniforms changed since
    // its own last use.
    if (program->uniformRevision != state_.uniformRevision) {
        ApplyUniforms(*program);
        program->uniformRevision = state_.uniformRevision;
    }
    BindTextures();
    const GLenum mode = PrimitiveMode(call.type);
    const auto count = static_cast<GLsizei>(call.vertexCount);
    if (!call.indexed) {
        // Starts at 0 because the first vertex of a plain draw is already part of what the vertex
        // inputs are bound for.
        glDrawArrays(mode, 0, count);
        return D3D_OK;
    }
    GLenum indexType = GL_UNSIGNED_SHORT;
    size_t indexSize = 2;
    if (call.userIndices) {
        indexType = call.userIndexFormat == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        indexSize = call.userIndexFormat == D3DFMT_INDEX32 ? 4 : 2;
        // The buffer must be bound before glBufferData, which fills whatever the target holds. The
        // scratch serial records that no index buffer of the application is bound now.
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
    // UploadBuffer returns early for an unchanged buffer without binding it, so the binding is
    // made sure of here.
    BindIndexBuffer(object->Serial(), object->name);
    // GL takes the start as a byte offset: start index 6 with 16-bit indices is 12. The base
    // vertex is added to each index after it is fetched.
    glDrawElementsBaseVertex(mode, count, indexType, reinterpret_cast<const void*>(call.startIndex * indexSize),
                             call.baseVertex);
    return D3D_OK;
}
