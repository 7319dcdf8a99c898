// Particles, lines and screen polygons: geometry whose vertices the renderer
// writes itself every frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_lines_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/screen/ni_screen_polygon.h"

namespace {

constexpr uint32_t PARTICLE_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Position 12, normal 12, colour 4 and one texture coordinate pair 8 make 36 bytes.
constexpr uint32_t PARTICLE_STRIDE = 36;
// 16-bit indices reach 65,535 vertices: at most this many quads per draw.
constexpr uint32_t MAX_QUADS_PER_DRAW = 16383;

// The field order is the one Direct3D prescribes for PARTICLE_FVF: position, normal, diffuse
// colour, texture coordinates. Reordering the fields would make the device read the wrong data.
struct ParticleVertex {
    NiVec3 m_kPosition;
    NiVec3 m_kNormal;
    uint32_t m_uiColor;
    float m_fU;
    float m_fV;
};
// Padding or a changed vector type would shift every vertex after the first, so the build stops
// instead.
static_assert(sizeof(ParticleVertex) == PARTICLE_STRIDE);

uint32_t ChannelByte(float fValue) { return uint32_t(std::lround(std::clamp(fValue, 0.0f, 1.0f) * 255.0f)); }

uint32_t ColorOf(const NiRGBA* pkColors, uint32_t i)
{
    // Geometry without colours is drawn in opaque white.
    if (!pkColors)
        return 0xFFFFFFFFu;
    const NiRGBA& kColor = pkColors[i];
    // Packed as D3DCOLOR expects, alpha in the top byte. Opaque red becomes 0xFFFF0000.
    return ChannelByte(kColor.a) << 24 | ChannelByte(kColor.r) << 16 | ChannelByte(kColor.g) << 8 |
           ChannelByte(kColor.b);
}

}  // namespace

// Hands out the start of one vertex buffer shared by particles, lines and screen textures. Each
// call overwrites what the previous user wrote, so a caller must fill, unlock and draw before
// anyone else locks. Null means that creating or locking the buffer failed.
void* NiDX9Renderer::LockScratchVertices(uint32_t uiBytes)
{
    // The buffer only ever grows. Its old contents are not carried over, which is fine because
    // callers write all their vertices anew.
    if (!m_spScratchVertices || m_uiScratchVertexBytes < uiBytes) {
        // At least 2048 bytes, so a run of small draws does not create a new buffer for each
        // slight increase.
        const uint32_t uiCapacity = std::max(uiBytes, 2048u);
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        if (FAILED(m_spDevice->CreateVertexBuffer(uiCapacity, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &pkBuffer,
                                                  nullptr)))
            return nullptr;
        m_spScratchVertices.Adopt(pkBuffer);
        // Recorded only after creation succeeded, so a failure leaves the old buffer paired with
        // its own size.
        m_uiScratchVertexBytes = uiCapacity;
    }
    void* pvData = nullptr;
    if (FAILED(m_spScratchVertices->Lock(0, uiBytes, &pvData, 0)))
        return nullptr;
    return pvData;
}

// Runs the default shader over vertices already in the scratch buffer.
void NiDX9Renderer::DrawScratch(const NiD3DShaderArgs& kArgs, uint32_t uiFVF, uint32_t uiStride,
                                IDirect3DIndexBuffer9* pkIndices, D3DPRIMITIVETYPE ePrimitive, uint32_t uiVertices,
                                uint32_t uiPrimitives, uint32_t uiVerticesPerChunk, uint32_t uiPrimitivesPerChunk)
{
    NiD3DShaderInterface* pkShader = m_spDefaultShader;
    if (!pkShader)
        return;
    // The vertex format and texture sets the passes are planned for.
    if (!m_pkScratchBuffers)
        m_pkScratchBuffers = std::make_unique<NiDX9GeometryBufferData>(nullptr);
    // The description object is reused by all scratch draws, so whatever depends on the vertex
    // format is written again on each call.
    m_pkScratchBuffers->m_uiFVF = uiFVF;
    m_pkScratchBuffers->m_uiKey = NiDX9GeometryBufferData::MakeKey(0, (uiFVF & D3DFVF_NORMAL) != 0,
                                                                   (uiFVF & D3DFVF_TEX1) ? 1 : 0);
    m_pkScratchBuffers->m_uiVertexCount = uiVertices;
    // The scratch vertices are the one stream drawn from.
    NiDX9StreamRecord* pkStream = m_pkScratchBuffers->GetOwnRecord();
    // Set on each call because LockScratchVertices may have replaced the buffer since the last
    // draw.
    pkStream->m_pkBuffer = m_spScratchVertices.Get();
    m_pkScratchBuffers->SetStreamCount(1);
    m_pkScratchBuffers->SetStream(0, pkStream);
    m_pkScratchBuffers->SetStride(0, uiStride);
    // A copy, so the caller's arguments do not end up pointing at the scratch description.
    NiD3DShaderArgs kScratchArgs = kArgs;
    kScratchArgs.m_pkBufferData = m_pkScratchBuffers.get();
    // A result other than zero abandons the draw before any pass starts, and FinishPipeline is
    // then not called.
    if (pkShader->PreparePipeline(kScratchArgs) != 0)
        return;
    pkShader->UpdatePipeline(kScratchArgs);
    // Bound once, since all passes and chunks read the same vertices and indices.
    m_spDevice->SetStreamSource(0, m_spScratchVertices.Get(), 0, uiStride);
    m_spDevice->SetIndices(pkIndices);
    for (uint32_t uiPasses = pkShader->FirstPass(); uiPasses; uiPasses = pkShader->NextPass()) {
        pkShader->SetupPass(kScratchArgs);
        pkShader->SetupTransforms(kScratchArgs);
        pkShader->SetupShaderPrograms(kScratchArgs);
        // Comes after the pass has set up its transforms and programs and before the first draw,
        // so that the constants they set are in place for it.
        m_spRenderState->CommitShaderConstants();
        // The step is uiPrimitivesPerChunk, which must not be zero or the loop would never end.
        for (uint32_t uiFirst = 0; uiFirst < uiPrimitives; uiFirst += uiPrimitivesPerChunk) {
            const uint32_t uiCount = std::min(uiPrimitivesPerChunk, uiPrimitives - uiFirst);
            // The same indices serve every chunk and only the base vertex moves. 20,000 particles
            // are 80,000 vertices and 40,000 triangles in chunks of 65,532 and 32,766: the first
            // draw starts at vertex 0, the second at 65,532 with the remaining 14,468 vertices and
            // 7,234 triangles.
            const uint32_t uiBase = (uiFirst / uiPrimitivesPerChunk) * uiVerticesPerChunk;
            const uint32_t uiChunkVertices = std::min(uiVerticesPerChunk, uiVertices - uiBase);
            m_spDevice->DrawIndexedPrimitive(ePrimitive, INT(uiBase), 0, uiChunkVertices, 0, uiCount);
            RecordDraw(uiCount, uiChunkVertices);
        }
    }
    pkShader->FinishPipeline(kScratchArgs);
    m_spRenderState->SetNormalizeRequest(false);
}

// Turns each active particle into a camera-facing quad in model space, writes the quads to the
// scratch buffer and draws them through DrawScratch. Outside a frame, or without active particles,
// nothing happens.
void NiDX9Renderer::DrawParticles(NiParticles* pkParticles)
{
    auto* pkData = pkParticles ? NiDynamicCast<NiParticlesData>(pkParticles->GetModelData()) : nullptr;
    if (!m_bInFrame || !pkData || pkData->GetActiveVertexCount() == 0 || !m_spIBManager)
        return;
    const uint32_t uiCount = pkData->GetActiveVertexCount();
    const NiXform kWorld = pkParticles->GetWorldTransform();
    SetModelTransform(kWorld, true);
    if (m_spRenderState)
        m_spRenderState->SetVertexBlend(0);
    // A scale of zero gives zero instead of a division by zero, and all quads collapse to points.
    const float fInverseScale = kWorld.m_fScale != 0.0f ? 1.0f / kWorld.m_fScale : 0.0f;
    // The camera's right and up vectors in model space: through the inverse
    // rotation (the transpose) and the inverse scale.
    const NiMat3x3& kR = kWorld.m_kRotate;
    auto ToModel = [&](const NiVec3& kVector) {
        return NiVec3(kR.m_afEntry[0][0] * kVector.x + kR.m_afEntry[1][0] * kVector.y + kR.m_afEntry[2][0] * kVector.z,
                      kR.m_afEntry[0][1] * kVector.x + kR.m_afEntry[1][1] * kVector.y + kR.m_afEntry[2][1] * kVector.z,
                      kR.m_afEntry[0][2] * kVector.x + kR.m_afEntry[1][2] * kVector.y + kR.m_afEntry[2][2] * kVector.z) *
               fInverseScale;
    };
    const NiVec3 kModelRight = ToModel(m_kWorldRight);
    const NiVec3 kModelUp = ToModel(m_kWorldUp);
    // The two half diagonals of a quad of size 1. With right 1, 0, 0, up 0, 1, 0 and scale 1, kA
    // is 1, 1, 0 and kB is -1, 1, 0.
    const NiVec3 kA = (kModelUp + kModelRight) * fInverseScale;
    const NiVec3 kB = (kModelUp - kModelRight) * fInverseScale;
    // All quads lie parallel to each other, so one normal serves every vertex.
    const NiVec3 kNormal = kModelRight.Cross(kModelUp);

    // Four vertices of 36 bytes, 144 bytes for each particle.
    auto* pkVertices = static_cast<ParticleVertex*>(LockScratchVertices(uiCount * 4 * PARTICLE_STRIDE));
    if (!pkVertices)
        return;
    const NiVec3* pkPositions = pkData->GetVertices();
    const float* pfRadii = pkData->GetRadii();
    const float* pfSizes = pkData->GetSizes();
    const NiRGBA* pkColors = pkData->GetColors();
    for (uint32_t i = 0; i < uiCount; ++i) {
        // Radius and size multiply, and a missing array counts as 1. The product is half the edge
        // length when the scale is 1.
        const float fSize = (pfRadii ? pfRadii[i] : 1.0f) * (pfSizes ? pfSizes[i] : 1.0f);
        const NiVec3& kP = pkPositions[i];
        const uint32_t uiColor = ColorOf(pkColors, i);
        // The corners run lower left, lower right, upper right, upper left as the camera sees
        // them, with v growing upwards. The shared index buffer relies on four consecutive
        // vertices for each quad. At size 2 with the vectors above, they lie at -2, -2, then 2,
        // -2, then 2, 2 and -2, 2 around the particle.
        pkVertices[4 * i + 0] = {kP - kA * fSize, kNormal, uiColor, 0.0f, 0.0f};
        pkVertices[4 * i + 1] = {kP - kB * fSize, kNormal, uiColor, 1.0f, 0.0f};
        pkVertices[4 * i + 2] = {kP + kA * fSize, kNormal, uiColor, 1.0f, 1.0f};
        pkVertices[4 * i + 3] = {kP + kB * fSize, kNormal, uiColor, 0.0f, 1.0f};
    }
    // The buffer must be unlocked before the device may draw from it.
    m_spScratchVertices->Unlock();

    // The shared connectivity of 16-bit indices covers at most 16,383 quads;
    // larger systems are drawn in chunks of that many.
    const uint32_t uiQuadsPerDraw = std::min(uiCount, MAX_QUADS_PER_DRAW);
    IDirect3DIndexBuffer9* pkIndices =
        m_spIBManager->ResizeTempPointConnectivity(uiQuadsPerDraw, false, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    if (!pkIndices)
        return;
    NiD3DShaderArgs kArgs;
    kArgs.m_pkGeometry = pkParticles;
    kArgs.m_pkProperties = pkParticles->GetPropertyState();
    kArgs.m_pkEffects = pkParticles->GetEffectState();
    // Points at a local, which is enough because the arguments are used only until DrawScratch
    // returns.
    kArgs.m_pkWorld = &kWorld;
    kArgs.m_pkBound = &pkParticles->m_kWorldBound;
    // Four vertices and two triangles a quad, for the total and for the chunk alike. The two chunk
    // sizes must describe the same number of quads, or the base vertex would drift away from the
    // triangles.
    DrawScratch(kArgs, PARTICLE_FVF, PARTICLE_STRIDE, pkIndices, D3DPT_TRIANGLELIST, uiCount * 4, uiCount * 2,
                uiQuadsPerDraw * 4, uiQuadsPerDraw * 2);
    ++m_kStats.m_uiObjectsDrawn;
}

// Draws the segments in model space from vertices that carry only the parts the data has. A line
// needs two points, so fewer than two active vertices draw nothing.
void NiDX9Renderer::DrawLines(NiLines* pkLines)
{
    auto* pkData = pkLines ? NiDynamicCast<NiLinesData>(pkLines->GetModelData()) : nullptr;
    if (!m_bInFrame || !pkData || pkData->GetActiveVertexCount() < 2 || !m_spIBManager)
        return;
    const uint32_t uiCount = pkData->GetActiveVertexCount();
    const NiRGBA* pkColors = pkData->GetColors();
    const NiPoint2* pkTextures = pkData->GetTextureSets() ? pkData->GetTextures() : nullptr;
    const uint32_t uiFVF = D3DFVF_XYZ | (pkTextures ? D3DFVF_TEX1 : 0) | (pkColors ? D3DFVF_DIFFUSE : 0);
    // Position takes 12 bytes, texture coordinates 8 and colour 4, so the stride is 12, 16, 20 or
    // 24.
    const uint32_t uiStride = 12 + (pkTextures ? 8 : 0) + (pkColors ? 4 : 0);
    uint32_t uiIndexCount = 0;
    // The vertex flags decide which points are joined, so the number of indices is known only
    // after this call. It runs before the vertices are locked, so that its failure return cannot
    // leave the buffer locked.
    IDirect3DIndexBuffer9* pkIndices = m_spIBManager->ResizeTempLineConnectivity(
        uiCount, pkData->GetFlags(), uiIndexCount, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    if (!pkIndices || uiIndexCount == 0)
        return;
    auto* pucVertices = static_cast<uint8_t*>(LockScratchVertices(uiCount * uiStride));
    if (!pucVertices)
        return;
    for (uint32_t i = 0; i < uiCount; ++i) {
        uint8_t* pucVertex = pucVertices + size_t(i) * uiStride;
        std::memcpy(pucVertex, &pkData->GetVertices()[i], 12);
        pucVertex += 12;
        // Colour goes before texture coordinates because the vertex format fixes that order,
        // whatever the order in which the stride was added up.
        if (pkColors) {
            const uint32_t uiColor = ColorOf(pkColors, i);
            std::memcpy(pucVertex, &uiColor, 4);
            pucVertex += 4;
        }
        if (pkTextures)
            std::memcpy(pucVertex, &pkTextures[i], 8);
    }
    m_spScratchVertices->Unlock();
    const NiXform kWorld = pkLines->GetWorldTransform();
    NiD3DShaderArgs kArgs;
    kArgs.m_pkGeometry = pkLines;
    kArgs.m_pkProperties = pkLines->GetPropertyState();
    kArgs.m_pkEffects = pkLines->GetEffectState();
    kArgs.m_pkWorld = &kWorld;
    kArgs.m_pkBound = &pkLines->m_kWorldBound;
    // Two indices make one line, so 6 indices are 3 lines. The chunk sizes equal the totals, which
    // gives a single draw for each pass.
    DrawScratch(kArgs, uiFVF, uiStride, pkIndices, D3DPT_LINELIST, uiCount, uiIndexCount / 2, uiCount,
                uiIndexCount / 2);
    ++m_kStats.m_uiObjectsDrawn;
}

// Draws the polygon from its own buffers rather than the scratch buffer, with the camera matrices
// replaced for the duration of the draw.
void NiDX9Renderer::DrawScreenPolygon(NiScreenPolygon* pkPolygon)
{
    if (!m_bInFrame || !pkPolygon || pkPolygon->GetVertexCount() < 3 || !m_pkGroupManager)
        return;
    m_kBoundCenter = NiVec3::ZERO;
    m_fBoundRadius = 1.0f;
    // On first use the polygon gets its buffers in the unshared group. Packing comes after this,
    // and the renderer data is fetched only once both are done.
    if (!pkPolygon->GetRendererData())
        m_pkGroupManager->AddScreenPolygon(m_pkUnsharedGroup, pkPolygon);
    if (!PackScreenPolygon(pkPolygon))
        return;
    auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(pkPolygon->GetRendererData());
    if (!pkBuffers)
        return;
    D3DMATRIX kIdentity{};
    kIdentity._11 = kIdentity._22 = kIdentity._33 = kIdentity._44 = 1.0f;
    // With an identity view and world, the screen projection alone places the vertices.
    m_spDevice->SetTransform(D3DTS_VIEW, &kIdentity);
    m_spDevice->SetTransform(D3DTS_PROJECTION, &m_kScreenProjection);
    const NiXform kWorld;
    const NiSphere kBound;
    NiD3DShaderArgs kArgs;
    kArgs.m_pkBufferData = pkBuffers;
    kArgs.m_pkProperties = pkPolygon->GetProperties();
    kArgs.m_pkWorld = &kWorld;
    kArgs.m_pkBound = &kBound;
    DrawWithShader(m_spDefaultShader, kArgs);
    // The camera's matrices go back on the device, or geometry drawn next would be projected like
    // a screen polygon.
    m_spDevice->SetTransform(D3DTS_VIEW, &m_kView);
    m_spDevice->SetTransform(D3DTS_PROJECTION, &m_kProjection);
}
