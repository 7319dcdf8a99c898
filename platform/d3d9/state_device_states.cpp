// The device facet of state: targets, viewport, fixed-function state,
// textures, vertex input, programs and their constants.

#include "platform/d3d9/state_device.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/device_bindings.h"
#include "platform/d3d9/format_info.h"
#include "platform/d3d9/vertex_layout.h"

using namespace device_bindings;

namespace {

// Hands out a bound target; an unbound one is not found.
HRESULT HandOutTarget(IDirect3DSurface9** out, Surface* target) {
    // An unbound slot clears the caller's pointer before reporting failure, so no stale surface is
    // left behind. A null out skips this branch and is left to HandOut.
    if (out && !target) {
        *out = nullptr;
        return D3DERR_NOTFOUND;
    }
    return HandOut(out, target);
}

// What generated programs see of a stage's texture: its kind, and whether
// its texels lie within 0..1; 0 when it has none.
DWORD ProgramView(const BaseTexture* texture) {
    if (!texture) return 0;
    // The kind sits in the low byte and bit 0x100 marks the unit range, so the two never overlap:
    // a 2D texture (D3DRTYPE_TEXTURE, 3) gives 0x103 with unit-range texels and 3 otherwise.
    // SetTexture compares these values to decide whether programs are affected.
    return static_cast<DWORD>(texture->ResourceType()) | (TexelsInUnitRange(texture->Format()) ? 0x100u : 0u);
}

// One entry of a per-stage or per-sampler state table.
template <size_t Rows, size_t Columns>
DWORD* TableEntry(std::array<std::array<DWORD, Columns>, Rows>& table, DWORD row, DWORD column) {
    // Both indices come straight from the application, so each is checked before the array is
    // touched. Null tells the four stage and sampler state methods to answer D3DERR_INVALIDCALL.
    if (row >= Rows || column >= Columns) return nullptr;
    return &table[row][column];
}

}  // namespace

// ---- Targets ----

HRESULT StateDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    Note("SetRenderTarget(%u, %p)", index, static_cast<void*>(surface));
    // The cast yields null both for a null argument and for a surface of a foreign class; the test
    // below tells the two apart by looking at the original pointer as well.
    auto* target = dynamic_cast<Surface*>(surface);
    // Target 0 must always be bound to something, while a higher slot accepts null to detach it.
    // The index has to pass both the reported capability and the size of the array, as either one
    // may be the smaller.
    if (index >= caps_.NumSimultaneousRTs || index >= state_.renderTargets.size() || (index == 0 && !target) ||
        (surface && !target) || (target && !(target->Desc().Usage & D3DUSAGE_RENDERTARGET))) {
        return D3DERR_INVALIDCALL;
    }
    Hold(state_.renderTargets[index], target);
    // Binding target 0 resets the viewport to the whole surface with depth 0 to 1, even when the
    // same surface is bound again. A caller that wants a smaller viewport must therefore set it
    // after the target. The uniform revision rises along with the others because the viewport has
    // changed.
    if (index == 0) {
        state_.viewport = D3DVIEWPORT9{0, 0, target->Desc().Width, target->Desc().Height, 0.0f, 1.0f};
        ++state_.pipelineRevision;
        ++state_.uniformRevision;
        ++state_.targetRevision;
    }
    return D3D_OK;
}

HRESULT StateDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    Note("GetRenderTarget(%u)", index);
    // An index past the array is an invalid call, while an empty slot inside it is answered by
    // HandOutTarget with D3DERR_NOTFOUND.
    if (index >= state_.renderTargets.size()) return D3DERR_INVALIDCALL;
    return HandOutTarget(surface, state_.renderTargets[index]);
}

HRESULT StateDevice::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    Note("SetDepthStencilSurface(%p)", static_cast<void*>(surface));
    auto* depth = dynamic_cast<Surface*>(surface);
    // Null is valid and detaches depth; anything else must be one of this device's Surface objects
    // of the depth-stencil kind. A failed call leaves the previous surface bound.
    if (surface && (!depth || depth->Kind() != SurfaceKind::DepthStencil)) return D3DERR_INVALIDCALL;
    Hold(state_.depthStencil, depth);
    // The viewport stays as it was, so unlike a change of target 0 this leaves the uniform
    // revision alone.
    ++state_.pipelineRevision;
    ++state_.targetRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    Note("GetDepthStencilSurface()");
    return HandOutTarget(surface, state_.depthStencil);
}

HRESULT StateDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    // The null test has to come before Note, which reads the fields.
    if (!viewport) return D3DERR_INVALIDCALL;
    Note("SetViewport(%u, %u, %u, %u, %g, %g)", viewport->X, viewport->Y, viewport->Width, viewport->Height,
                static_cast<double>(viewport->MinZ), static_cast<double>(viewport->MaxZ));
    const Surface* target = state_.renderTargets[0];
    // An empty rectangle is refused, and so is one that reaches past target 0: on a target 640
    // wide, X 320 with Width 320 fits exactly, while Width 400 ends at 720 and fails. With no
    // target bound only the empty test applies.
    if (viewport->Width == 0 || viewport->Height == 0 ||
        (target && (viewport->X + viewport->Width > target->Desc().Width ||
                    viewport->Y + viewport->Height > target->Desc().Height))) {
        return D3DERR_INVALIDCALL;
    }
    state_.viewport = *viewport;
    // Both revisions rise even when the rectangle equals the one held, as no comparison is made
    // here.
    ++state_.pipelineRevision;
    ++state_.uniformRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetViewport(D3DVIEWPORT9* viewport) {
    Note("GetViewport()");
    return CopyOut(viewport, state_.viewport);
}

// ---- Fixed-function state ----

HRESULT StateDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    // The state value is used directly as an index into transforms, so the array's size is the
    // only limit on it. The test also guards the reads of the matrix for Note.
    if (!matrix || state >= state_.transforms.size()) return D3DERR_INVALIDCALL;
    const float(&m)[4][4] = matrix->m;
    Note("SetTransform(%u, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g)",
         static_cast<unsigned>(state), m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
         m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]);
    // Setting the matrix held already changes nothing a program reads.
    if (std::memcmp(&state_.transforms[state], matrix, sizeof(D3DMATRIX)) == 0) return D3D_OK;
    // The comparison above is by bytes, not by value: replacing 0.0 with -0.0 counts as a change
    // and raises the revision.
    state_.transforms[state] = *matrix;
    // Matrices reach programs as uniform values, so the pipeline revision is not touched.
    ++state_.uniformRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    Note("GetTransform(%u)", static_cast<unsigned>(state));
    if (!matrix || state >= state_.transforms.size()) return D3DERR_INVALIDCALL;
    *matrix = state_.transforms[state];
    return D3D_OK;
}

HRESULT StateDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    Note("SetMaterial(%g, %g, %g, %g, %g)", static_cast<double>(material->Diffuse.r),
                static_cast<double>(material->Diffuse.g), static_cast<double>(material->Diffuse.b),
                static_cast<double>(material->Diffuse.a), static_cast<double>(material->Power));
    // The structure consists of floats alone and has no padding, so comparing its bytes is
    // reliable. An equal material leaves the revision as it is.
    if (std::memcmp(&state_.material, material, sizeof(D3DMATERIAL9)) == 0) return D3D_OK;
    state_.material = *material;
    ++state_.uniformRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetMaterial(D3DMATERIAL9* material) {
    Note("GetMaterial()");
    return CopyOut(material, state_.material);
}

HRESULT StateDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    // The index is capped because the light table grows to reach it: 0xFFFF limits it to 65536
    // slots. The type must lie between point and directional, the ends of the enumeration.
    if (!light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL || index > 0xFFFF) {
        return D3DERR_INVALIDCALL;
    }
    Note("SetLight(%u, %u)", index, light->Type);
    // Growing may leave gaps. Setting light 7 in an empty table makes eight slots, of which 0 to 6
    // are not marked as set and are refused by GetLight and GetLightEnable.
    if (index >= state_.lights.size()) state_.lights.resize(index + 1);
    state_.lights[index].light = *light;
    // Only the description is replaced; whether the light is enabled stays as LightEnable left it.
    state_.lights[index].set = true;
    ++state_.pipelineRevision;
    ++state_.uniformRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetLight(DWORD index, D3DLIGHT9* light) {
    Note("GetLight(%u)", index);
    // A slot that exists merely because a higher index was used counts as missing, the same as one
    // past the end.
    if (!light || index >= state_.lights.size() || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *light = state_.lights[index].light;
    return D3D_OK;
}

HRESULT StateDevice::LightEnable(DWORD index, BOOL enable) {
    Note("LightEnable(%u, %d)", index, enable);
    if (index > 0xFFFF) return D3DERR_INVALIDCALL;
    // The table must grow before the reference below is taken, since a later resize could move the
    // slots and leave the reference dangling.
    if (index >= state_.lights.size()) state_.lights.resize(index + 1);
    LightSlot& slot = state_.lights[index];
    if (!slot.set) {
        // An enabled light that was never set is a white directional light along +z.
        slot.light = D3DLIGHT9{};
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        slot.light.Direction = {0.0f, 0.0f, 1.0f};
        // Marking the slot makes the default light visible to GetLight, and keeps a later call
        // from overwriting it. This happens on a disabling call too.
        slot.set = true;
    }
    if (enable) {
        const auto active = std::count_if(state_.lights.begin(), state_.lights.end(),
                                          [](const LightSlot& l) { return l.enabled; });
        // A light that is already on is part of the count and may be enabled again. With a limit
        // of 8 and eight lights on, enabling one of those succeeds and enabling a ninth fails.
        if (!slot.enabled && static_cast<DWORD>(active) >= caps_.MaxActiveLights) return D3DERR_INVALIDCALL;
    }
    // Comparing against enable != 0 treats every nonzero BOOL alike, so enabling with 1 and then
    // with 2 is no change. The test must run before the flag is stored.
    if (slot.enabled != (enable != 0)) {
        ++state_.pipelineRevision;
        ++state_.uniformRevision;
    }
    slot.enabled = enable != 0;
    return D3D_OK;
}

HRESULT StateDevice::GetLightEnable(DWORD index, BOOL* enable) {
    Note("GetLightEnable(%u)", index);
    // A light that was neither set nor enabled or disabled before has no state to report and is an
    // invalid call.
    if (!enable || index >= state_.lights.size() || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *enable = state_.lights[index].enabled ? 1 : 0;
    return D3D_OK;
}

HRESULT StateDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    Note("SetRenderState(%u, %u)", static_cast<unsigned>(state), value);
    // The state number is the index into renderStates, so this bound is what keeps both the read
    // and the write inside the table.
    if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    // Setting the value already held leaves both revisions alone. The old value must be compared
    // before the store below replaces it.
    if (state_.renderStates[state] != value) {
        ++state_.pipelineRevision;
        ++state_.uniformRevision;
    }
    state_.renderStates[state] = value;
    return D3D_OK;
}

HRESULT StateDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    Note("GetRenderState(%u)", static_cast<unsigned>(state));
    if (!value || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return D3D_OK;
}

HRESULT StateDevice::SetClipPlane(DWORD index, const float* plane) {
    // Null is refused before Note reads the four coefficients; the index is checked only
    // afterwards, so a call with a bad index is still noted.
    if (!plane) return D3DERR_INVALIDCALL;
    Note("SetClipPlane(%u, %g, %g, %g, %g)", index, static_cast<double>(plane[0]), static_cast<double>(plane[1]),
         static_cast<double>(plane[2]), static_cast<double>(plane[3]));
    if (index >= kMaxClipPlanes) return D3DERR_INVALIDCALL;
    std::copy(plane, plane + 4, state_.clipPlanes[index].begin());
    // Only the coefficients change here. Which planes are in use is a render state, and
    // SetRenderState raises the pipeline revision for it.
    ++state_.uniformRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetClipPlane(DWORD index, float* plane) {
    Note("GetClipPlane(%u)", index);
    if (!plane || index >= kMaxClipPlanes) return D3DERR_INVALIDCALL;
    // The caller's array must have room for the whole plane, which is four floats.
    std::copy(state_.clipPlanes[index].begin(), state_.clipPlanes[index].end(), plane);
    return D3D_OK;
}

HRESULT StateDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    Note("SetTexture(%u, %p)", stage, static_cast<void*>(texture));
    BaseTexture* own = AsBaseTexture(texture);
    // Null clears the stage. A texture that AsBaseTexture does not recognise is refused, since a
    // null result for a non-null argument would otherwise look like a request to clear.
    if (stage >= kMaxSamplers || (texture && !own)) return D3DERR_INVALIDCALL;
    if (state_.textures[stage] != own) {
        // Programs tell textures apart only by their type (none, 2D, cube,
        // volume) and the range of their texels.
        if (ProgramView(state_.textures[stage]) != ProgramView(own)) ++state_.pipelineRevision;
        ++state_.textureRevision;
    }
    HoldTexture(state_.textures[stage], own);
    return D3D_OK;
}

HRESULT StateDevice::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
    Note("GetTexture(%u)", stage);
    if (!texture || stage >= kMaxSamplers) return D3DERR_INVALIDCALL;
    BaseTexture* own = state_.textures[stage];
    *texture = own ? own->Interface() : nullptr;
    // The caller receives a reference of its own and must release it. An empty stage gives null
    // with D3D_OK, unlike an empty render target, which is reported as not found.
    if (own) own->AddTextureRef();
    return D3D_OK;
}

HRESULT StateDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    Note("SetTextureStageState(%u, %u, %u)", stage, static_cast<unsigned>(type), value);
    DWORD* entry = TableEntry(state_.stageStates, stage, type);
    if (!entry) return D3DERR_INVALIDCALL;
    // Stage states count both as pipeline and as uniform input, so a real change raises both
    // revisions; storing an equal value raises neither.
    if (*entry != value) {
        ++state_.pipelineRevision;
        ++state_.uniformRevision;
    }
    *entry = value;
    return D3D_OK;
}

HRESULT StateDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    Note("GetTextureStageState(%u, %u)", stage, static_cast<unsigned>(type));
    const DWORD* entry = TableEntry(state_.stageStates, stage, type);
    // A stage or type outside the table is refused before value is looked at.
    return entry ? CopyOut(value, *entry) : D3DERR_INVALIDCALL;
}

HRESULT StateDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    Note("SetSamplerState(%u, %u, %u)", sampler, static_cast<unsigned>(type), value);
    DWORD* entry = TableEntry(state_.samplerStates, sampler, type);
    if (!entry) return D3DERR_INVALIDCALL;
    // Sampler states belong with the textures: unlike stage states they do not touch the pipeline
    // revision.
    if (*entry != value) ++state_.textureRevision;
    *entry = value;
    return D3D_OK;
}

HRESULT StateDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    Note("GetSamplerState(%u, %u)", sampler, static_cast<unsigned>(type));
    const DWORD* entry = TableEntry(state_.samplerStates, sampler, type);
    return entry ? CopyOut(value, *entry) : D3DERR_INVALIDCALL;
}

HRESULT StateDevice::SetSoftwareVertexProcessing(BOOL software) {
    Note("SetSoftwareVertexProcessing(%d)", software);
    // Only a device created with mixed processing can switch. Any other accepts just the value
    // that matches its creation flags: a hardware device takes FALSE and refuses TRUE, a software
    // device the reverse.
    if (!(creation_.BehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING)) {
        const bool softwareDevice = (creation_.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
        if ((software != 0) != softwareDevice) return D3DERR_INVALIDCALL;
    }
    state_.softwareVertexProcessing = software;
    return D3D_OK;
}

BOOL StateDevice::GetSoftwareVertexProcessing() {
    Note("GetSoftwareVertexProcessing()");
    return state_.softwareVertexProcessing;
}

// ---- Vertex input ----

HRESULT StateDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    Note("SetVertexDeclaration(%p)", static_cast<void*>(declaration));
    const HRESULT result = Bind(state_.declaration, declaration);
    // The format code follows the declaration, so GetFVF reports the code of the declaration now
    // bound, or 0 when there is none. If Bind fails, the old code stays.
    if (SUCCEEDED(result)) state_.fvf = state_.declaration ? state_.declaration->FVF() : 0;
    ++state_.pipelineRevision;
    ++state_.inputRevision;
    return result;
}

HRESULT StateDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) {
    Note("GetVertexDeclaration()");
    return HandOut(declaration, state_.declaration);
}

HRESULT StateDevice::SetFVF(DWORD fvf) {
    Note("SetFVF(0x%X)", fvf);
    // Zero is accepted and ignored: the bound declaration and its code remain as they are.
    if (fvf == 0) return D3D_OK;
    // The stored code alone is not enough for this shortcut; the declaration must be bound and
    // carry the same code. Then nothing changes and no revision rises.
    if (fvf == state_.fvf && state_.declaration && state_.declaration->FVF() == fvf) return D3D_OK;
    VertexDeclaration* found = nullptr;
    // Declarations made for format codes are kept and shared, so switching back and forth between
    // codes creates no new objects. This method adds one only when the search finds none.
    for (VertexDeclaration* declaration : fvfDeclarations_) {
        if (declaration->FVF() == fvf) found = declaration;
    }
    if (!found) {
        std::vector<D3DVERTEXELEMENT9> elements = ElementsFromFVF(fvf);
        // An empty list means that the code has no position. The call fails before any state is
        // changed.
        if (elements.empty()) return D3DERR_INVALIDCALL;
        found = new VertexDeclaration(this, std::move(elements), fvf);
        fvfDeclarations_.push_back(found);
    }
    Hold(state_.declaration, found);
    state_.fvf = fvf;
    ++state_.pipelineRevision;
    ++state_.inputRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetFVF(DWORD* fvf) {
    Note("GetFVF()");
    return CopyOut(fvf, state_.fvf);
}

HRESULT StateDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    Note("SetStreamSource(%u, %p, %u, %u)", stream, static_cast<void*>(buffer), offset, stride);
    auto* own = AsOwn<VertexBuffer>(buffer);
    // The offset may equal the buffer's size but not exceed it: for 1024 bytes, 1024 passes and
    // 1025 fails. With a null buffer, which detaches the stream, the offset is stored unchecked.
    if (stream >= caps_.MaxStreams || stream >= kMaxStreams || (buffer && !own) ||
        (own && offset > own->Desc().Size)) {
        return D3DERR_INVALIDCALL;
    }
    Hold(state_.streams[stream].buffer, own);
    ++state_.inputRevision;
    state_.streams[stream].offset = offset;
    state_.streams[stream].stride = stride;
    return D3D_OK;
}

HRESULT StateDevice::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) {
    Note("GetStreamSource(%u)", stream);
    // Offset and stride are both required. They are written before the buffer is handed out, so
    // they are filled in for a stream without a buffer too.
    if (stream >= kMaxStreams || !offset || !stride) return D3DERR_INVALIDCALL;
    *offset = state_.streams[stream].offset;
    *stride = state_.streams[stream].stride;
    return HandOut(buffer, state_.streams[stream].buffer);
}

HRESULT StateDevice::SetIndices(IDirect3DIndexBuffer9* indices) {
    Note("SetIndices(%p)", static_cast<void*>(indices));
    // The revision rises before Bind has accepted the buffer, so it moves for a refused one as
    // well.
    ++state_.inputRevision;
    return Bind(state_.indices, indices);
}

HRESULT StateDevice::GetIndices(IDirect3DIndexBuffer9** indices) {
    Note("GetIndices()");
    return HandOut(indices, state_.indices);
}

// ---- Programs ----

HRESULT StateDevice::SetVertexShader(IDirect3DVertexShader9* shader) {
    Note("SetVertexShader(%p)", static_cast<void*>(shader));
    // No comparison with the bound shader is made: setting the same one again still raises the
    // pipeline revision.
    ++state_.pipelineRevision;
    return Bind(state_.vertexShader, shader);
}

HRESULT StateDevice::GetVertexShader(IDirect3DVertexShader9** shader) {
    Note("GetVertexShader()");
    return HandOut(shader, state_.vertexShader);
}

HRESULT StateDevice::SetPixelShader(IDirect3DPixelShader9* shader) {
    Note("SetPixelShader(%p)", static_cast<void*>(shader));
    ++state_.pipelineRevision;
    return Bind(state_.pixelShader, shader);
}

HRESULT StateDevice::GetPixelShader(IDirect3DPixelShader9** shader) {
    Note("GetPixelShader()");
    return HandOut(shader, state_.pixelShader);
}

// All constant setters end here. The target is the start of a register store, perRegister is 4 for
// float and int registers and 1 for booleans, and limit must not exceed the registers that store
// holds. The data must supply count times perRegister elements.
HRESULT StateDevice::SetConstants(const char* name, void* target, size_t elementSize, UINT perRegister, UINT limit,
                                  UINT start, const void* data, UINT count) {
    Note("%s(%u, %u)", name, start, count);
    // Testing start first keeps limit - start from wrapping, and subtracting avoids the overflow
    // that start + count could have. With limit 256 and start 250, a count of 6 passes and 7
    // fails; a count of 0 passes and copies nothing.
    if (!data || start > limit || count > limit - start) return D3DERR_INVALIDCALL;
    ++state_.uniformRevision;
    // The byte offset for float register 10 is 10 * 4 * 4 = 160.
    std::memcpy(static_cast<BYTE*>(target) + static_cast<size_t>(start) * perRegister * elementSize, data,
                static_cast<size_t>(count) * perRegister * elementSize);
    return D3D_OK;
}

// The reading twin of SetConstants, with the same range rule and layout; it raises no revision.
HRESULT StateDevice::GetConstants(const void* source, size_t elementSize, UINT perRegister, UINT limit, UINT start,
                                  void* data, UINT count) const {
    if (!data || start > limit || count > limit - start) return D3DERR_INVALIDCALL;
    std::memcpy(data, static_cast<const BYTE*>(source) + static_cast<size_t>(start) * perRegister * elementSize,
                static_cast<size_t>(count) * perRegister * elementSize);
    return D3D_OK;
}

HRESULT StateDevice::SetVertexShaderConstantF(UINT start, const float* data, UINT count) {
    // The smaller of the two limits keeps the copy inside vsFloat even if the capabilities report
    // more registers than the store holds.
    const UINT limit = std::min<UINT>(caps_.MaxVertexShaderConst, kVertexShaderFloatConstants);
    return SetConstants("SetVertexShaderConstantF", state_.vsFloat.data(), sizeof(float), 4, limit, start, data, count);
}

HRESULT StateDevice::GetVertexShaderConstantF(UINT start, float* data, UINT count) {
    // Reading is limited by the store alone, not by the capabilities that limit writing.
    return GetConstants(state_.vsFloat.data(), sizeof(float), 4, kVertexShaderFloatConstants, start, data, count);
}

HRESULT StateDevice::SetVertexShaderConstantI(UINT start, const int* data, UINT count) {
    return SetConstants("SetVertexShaderConstantI", state_.vsInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}

HRESULT StateDevice::GetVertexShaderConstantI(UINT start, int* data, UINT count) {
    return GetConstants(state_.vsInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}

HRESULT StateDevice::SetVertexShaderConstantB(UINT start, const BOOL* data, UINT count) {
    // A boolean register is a single BOOL, so count is the number of values in data, not of groups
    // of four.
    return SetConstants("SetVertexShaderConstantB", state_.vsBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}

HRESULT StateDevice::GetVertexShaderConstantB(UINT start, BOOL* data, UINT count) {
    return GetConstants(state_.vsBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}

// Pixel programs of versions 1.x see 8 float registers, 2.0 sees 32; the store holds 224.
HRESULT StateDevice::SetPixelShaderConstantF(UINT start, const float* data, UINT count) {
    const UINT major = D3DSHADER_VERSION_MAJOR(caps_.PixelShaderVersion);
    // With version 2 capabilities, start 30 and count 3 is refused, because only registers 30 and
    // 31 remain.
    const UINT limit = major >= 3 ? 224 : major == 2 ? 32 : 8;
    return SetConstants("SetPixelShaderConstantF", state_.psFloat.data(), sizeof(float), 4, limit, start, data, count);
}

HRESULT StateDevice::GetPixelShaderConstantF(UINT start, float* data, UINT count) {
    // The version does not matter for reading; the whole store can be read.
    return GetConstants(state_.psFloat.data(), sizeof(float), 4, kPixelShaderFloatConstants, start, data, count);
}

HRESULT StateDevice::SetPixelShaderConstantI(UINT start, const int* data, UINT count) {
    // Pixel constants live in stores apart from the vertex ones, so the same register number can
    // hold a different value for each, but both share the one uniform revision.
    return SetConstants("SetPixelShaderConstantI", state_.psInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}

HRESULT StateDevice::GetPixelShaderConstantI(UINT start, int* data, UINT count) {
    return GetConstants(state_.psInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}

HRESULT StateDevice::SetPixelShaderConstantB(UINT start, const BOOL* data, UINT count) {
    return SetConstants("SetPixelShaderConstantB", state_.psBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}

HRESULT StateDevice::GetPixelShaderConstantB(UINT start, BOOL* data, UINT count) {
    return GetConstants(state_.psBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}
