/*
 * Creates the Direct3D 9 factory: a wrong SDK version gives null, otherwise an installed maker is
 * asked, and without one the OpenGL factory is built.
 */
#include "platform/d3d9/d3d9.h"

#include "platform/d3d9/gl/gl_factory.h"

namespace {

Direct3DMaker& Maker() {
    static Direct3DMaker maker;
    return maker;
}

}  // namespace

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    if (Maker()) return Maker()(sdkVersion);
    return CreateOpenGLDirect3D();
}

void SetDirect3DMaker(Direct3DMaker maker) { Maker() = std::move(maker); }
