/*
 * Keeps a vertex layout as a plain element list and adds the end marker when copying it out.
 */
#include "platform/d3d9/resources/shader_objects.h"

#include <algorithm>

VertexDeclaration::VertexDeclaration(StateDevice* device, std::vector<D3DVERTEXELEMENT9> elements, DWORD fvf)
    : DeviceChild(device), elements_(std::move(elements)), fvf_(fvf) {}

HRESULT VertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) {
    if (!count) return D3DERR_INVALIDCALL;
    // The count includes that marker, so 3 stored elements report 4.
    const UINT total = static_cast<UINT>(elements_.size() + 1);
    if (elements) {
        std::copy(elements_.begin(), elements_.end(), elements);
        elements[elements_.size()] = D3DDECL_END();
    }
    *count = total;
    return D3D_OK;
}
