#include "platform/gl/gl_context.h"

namespace {

GLContext*& Current() {
    static GLContext* current = nullptr;
    return current;
}

}  // namespace

GLContext::~GLContext() {
    if (Current() == this) Current() = nullptr;
}

bool UseGLContext(GLContext* context) {
    if (!context) return false;
    if (!context->Alive()) {
        // Its window took it out of use; whatever else becomes current must make itself current again.
        if (Current() == context) Current() = nullptr;
        return false;
    }
    if (Current() == context) return true;
    if (!context->MakeCurrent()) return false;
    Current() = context;
    return true;
}
