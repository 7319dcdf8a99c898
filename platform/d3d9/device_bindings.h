#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/d3d9/resources/texture.h"

// How the device holds and hands out its bound resources; shared by the
// device's facets.
namespace device_bindings {

template <class T>
void Hold(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}

inline void HoldTexture(BaseTexture*& slot, BaseTexture* value) {
    if (value) value->AddTextureRef();
    if (slot) slot->ReleaseTextureRef();
    slot = value;
}

template <class Out, class In>
HRESULT HandOut(Out** out, In* value) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = value;
    if (value) value->AddRef();
    return D3D_OK;
}

// The device's own resource behind an interface, or null for one of another
// kind. Resource classes are final: comparing the dynamic type spares a
// search of the class hierarchy on every bind.
template <class Own, class Given>
Own* AsOwn(Given* given) {
    static_assert(std::is_final_v<Own>);
    return given && typeid(*given) == typeid(Own) ? static_cast<Own*>(given) : nullptr;
}

// Binds a resource of the device's own kind; a resource of another kind is refused.
template <class Own, class Given>
HRESULT Bind(Own*& slot, Given* given) {
    auto* own = AsOwn<Own>(given);
    if (given && !own) return D3DERR_INVALIDCALL;
    Hold(slot, own);
    return D3D_OK;
}

}  // namespace device_bindings
