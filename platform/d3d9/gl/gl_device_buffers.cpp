// The OpenGL device facet of buffers: vertex and index data uploaded and bound.

#include "platform/d3d9/gl/gl_device.h"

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
    const auto& bytes = store.Bytes();
    if (allocate) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
        object->allocated = true;
    } else {
        glBufferSubData(target, store.DirtyBegin(), store.DirtyEnd() - store.DirtyBegin(), bytes.data() + store.DirtyBegin());
    }
    store.MarkClean();
    return object;
}

void GLDevice::BindIndexBuffer(std::uint64_t serial, GLuint name) {
    if (boundIndices_ == serial) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundIndices_ = serial;
}
