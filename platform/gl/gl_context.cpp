#include "platform/gl/gl_context.h"

namespace {

GLContext*& Current() {
    static GLContext* current = nullptr;
    return current;
}

}  // namespace

bool UseGLContext(GLContext* context) {
    if (!context) return false;
    if (Current() == context) return true;
    if (!context->MakeCurrent()) return false;
    Current() = context;
    return true;
}

void ForgetGLContext(GLContext* context) {
    if (Current() == context) Current() = nullptr;
}
