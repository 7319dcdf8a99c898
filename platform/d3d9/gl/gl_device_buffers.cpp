// The OpenGL device facet of buffers: vertex and index data uploaded and bound.

#include <cstring>
#include <span>

#include "platform/d3d9/gl/gl_device.h"

namespace {

// Writes the dirty range into the bound storage the waiting way: the driver
// lets the queued draws that read it finish first.
void WriteDirtyRange(GLenum target, const BufferStore& store) {
    glBufferSubData(target, store.DirtyBegin(), store.DirtyEnd() - store.DirtyBegin(),
                    store.Bytes().data() + store.DirtyBegin());
}

// Writes the dirty range into the storage the queued draws read, without
// waiting for them: the no-overwrite locks promised those bytes are not theirs.
void WriteUnsynchronized(GLenum target, const BufferStore& store) {
    const GLintptr begin = store.DirtyBegin();
    const GLsizeiptr length = store.DirtyEnd() - store.DirtyBegin();
    void* mapped = glMapBufferRange(target, begin, length,
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!mapped) {
        WriteDirtyRange(target, store);
        return;
    }
    std::memcpy(mapped, store.Bytes().data() + begin, static_cast<std::size_t>(length));
    // A lost mapping leaves the range undefined: write it again the waiting way.
    if (!glUnmapBuffer(target)) WriteDirtyRange(target, store);
}

}  // namespace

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
    const std::span<const BYTE> bytes = store.Bytes();
    if (allocate) {
        // New storage: draws still queued keep reading the old one. Of a
        // dynamic buffer only the written range is copied: the rest is
        // undefined after a discard and was never written before the first.
        const bool whole = store.Defined();
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), whole ? bytes.data() : nullptr, GL_DYNAMIC_DRAW);
        if (!whole && store.HasDirtyRange()) WriteDirtyRange(target, store);
        object->allocated = true;
    } else if (store.NoOverwriteOnly()) {
        WriteUnsynchronized(target, store);
    } else {
        WriteDirtyRange(target, store);
    }
    store.MarkClean();
    return object;
}

void GLDevice::BindIndexBuffer(std::uint64_t serial, GLuint name) {
    if (boundIndices_ == serial) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundIndices_ = serial;
}
