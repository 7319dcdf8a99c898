// The draw path: every geometry through its shader's pipeline.
#include <algorithm>

#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

// Batched draws waiting for EndBatch; entries come from a free pool and are
// never freed during a frame.
struct NiDX9BatchEntry {
    NiGeometry* m_pkGeometry = nullptr;
    // Null when the entry stands for a whole geometry. Hardware-skinned geometry gets one entry
    // per partition instead.
    NiSkinPartition::Partition* m_pkPartition = nullptr;
    // The buffer data known when the entry was queued, possibly null. EndBatch draws with whatever
    // PackGeometryBuffers returns and does not write that back here.
    NiDX9GeometryBufferData* m_pkBufferData = nullptr;
    NiDX9BatchEntry* m_pkNext = nullptr;
};

namespace {

// The pool is shared by the whole process and has no lock, so batches must be filled and ended on
// one thread at a time.
std::vector<NiDX9BatchEntry*>& FreeBatchEntries()
{
    static std::vector<NiDX9BatchEntry*> s_kFree;
    return s_kFree;
}

// Hands out the entry returned last, or a new one when the pool is empty. A reused entry still
// holds its old pointers, so the caller must overwrite every field, as Append does.
NiDX9BatchEntry* TakeBatchEntry()
{
    std::vector<NiDX9BatchEntry*>& kFree = FreeBatchEntries();
    if (kFree.empty())
        return new NiDX9BatchEntry;
    NiDX9BatchEntry* pkEntry = kFree.back();
    kFree.pop_back();
    return pkEntry;
}

// The data's dirty bits (the low 12 bits of its consistency word).
void ClearDirtyBits(NiGeometryData* pkData) { pkData->SetDirtyFlags(pkData->GetDirtyFlags() & 0xF000); }

// Null if the skin, its data or the partition itself is missing; callers then take the path
// without hardware skinning.
NiSkinPartition* SkinPartitionOf(const NiSkinInstance* pkSkin)
{
    return pkSkin && pkSkin->GetSkinData() ? pkSkin->GetSkinData()->GetSkinPartition() : nullptr;
}

}  // namespace

// Falls back to the default shader for a null geometry, a geometry without a shader, and a shader
// of another kind. The result is null if no default shader is set, which the drawing methods check
// for.
NiD3DShaderInterface* NiDX9Renderer::ChooseShader(NiGeometry* pkGeometry) const
{
    NiShader* pkShader = pkGeometry ? pkGeometry->GetShader() : nullptr;
    // The class record is tested first because static_cast checks nothing at run time.
    if (pkShader && NiRecordIsKindOf(pkShader->GetClassInfo(), &NiD3DShaderInterface::ms_kClassInfo))
        return static_cast<NiD3DShaderInterface*>(pkShader);
    return m_spDefaultShader;
}

void NiDX9Renderer::RecordDraw(uint32_t uiPrimitives, uint32_t uiVertices)
{
    ++m_kStats.m_uiDrawCalls;
    m_kStats.m_uiPrimitives += uiPrimitives;
    m_kStats.m_uiVertices += uiVertices;
    // A draw of 250 primitives lands in bucket 2. One of 5000 would give 50, so the minimum puts
    // it in the last bucket, 11, along with everything from 1100 up.
    ++m_kStats.m_auiHistogram[std::min<uint32_t>(uiPrimitives / 100, HISTOGRAM_BUCKETS - 1)];
}

// Draws in one of three ways: without indices, with one indexed call, or with one indexed call per
// strip when strip lengths are present. uiVertices is the size of the vertex range the indices may
// touch, counted from the base vertex, so each index must be below it.
void NiDX9Renderer::IssueDraw(const NiDX9GeometryBufferData& kBuffers, uint32_t uiVertices)
{
    if (!kBuffers.m_spIndexBuffer) {
        m_spDevice->DrawPrimitive(kBuffers.m_ePrimitiveType, kBuffers.m_uiBaseVertexIndex,
                                  kBuffers.m_uiPrimitiveCount);
        RecordDraw(kBuffers.m_uiPrimitiveCount, uiVertices);
        return;
    }
    if (!kBuffers.m_pusStripLengths || kBuffers.m_uiStripCount == 0) {
        m_spDevice->DrawIndexedPrimitive(kBuffers.m_ePrimitiveType, INT(kBuffers.m_uiBaseVertexIndex), 0, uiVertices,
                                         0, kBuffers.m_uiPrimitiveCount);
        RecordDraw(kBuffers.m_uiPrimitiveCount, uiVertices);
        return;
    }
    // The strips lie back to back in the index buffer, and uiStart is where the current one
    // begins. Lengths 5, 2 and 4 give 3 triangles from index 0, nothing for the second strip, and
    // 2 triangles from index 7.
    uint32_t uiStart = 0;
    for (uint32_t i = 0; i < kBuffers.m_uiStripCount; ++i) {
        const uint32_t uiLength = kBuffers.m_pusStripLengths[i];
        // Fewer than 3 indices make no triangle, and for lengths 0 and 1 the unsigned uiLength - 2
        // would wrap to a huge count. The start still moves on, or the later strips would read the
        // wrong indices.
        if (uiLength < 3) {
            uiStart += uiLength;
            continue;
        }
        m_spDevice->DrawIndexedPrimitive(kBuffers.m_ePrimitiveType, INT(kBuffers.m_uiBaseVertexIndex), 0, uiVertices,
                                         uiStart, uiLength - 2);
        RecordDraw(uiLength - 2, uiVertices);
        uiStart += uiLength;
    }
}

// Runs the shader's pipeline for one geometry (or, without one, a screen
// draw). A pack that fails ends the draw, but the pass's saved states are
// still put back and the pipeline finished, so the next object starts clean.
void NiDX9Renderer::DrawWithShader(NiD3DShaderInterface* pkShader, const NiD3DShaderArgs& kArgs)
{
    // A nonzero result from PreparePipeline means the shader can't draw this geometry; the method
    // leaves before UpdatePipeline, so there is no pipeline to finish.
    if (!pkShader || pkShader->PreparePipeline(kArgs) != 0)
        return;
    pkShader->UpdatePipeline(kArgs);
    // A copy, because the buffer data changes as passes are packed: a second pass starts from the
    // buffers the first one returned, while the caller's arguments stay as they were.
    NiD3DShaderArgs kPassArgs = kArgs;
    for (uint32_t uiPasses = pkShader->FirstPass(); uiPasses; uiPasses = pkShader->NextPass()) {
        pkShader->SetupPass(kPassArgs);
        pkShader->SetupTransforms(kPassArgs);
        NiDX9GeometryBufferData* pkBuffers = pkShader->PackGeometryBuffers(kPassArgs);
        if (!pkBuffers) {
            // The break skips the loop's own NextPass, so it is called here for its effect and the
            // count it returns is ignored.
            pkShader->NextPass();
            break;
        }
        kPassArgs.m_pkBufferData = pkBuffers;
        pkShader->SetupShaderPrograms(kPassArgs);
        // Committed last, once SetupTransforms and SetupShaderPrograms have run, so that the draw
        // sees the constants they set.
        m_spRenderState->CommitShaderConstants();
        IssueDraw(*pkBuffers, pkBuffers->m_uiVertexCount);
    }
    pkShader->FinishPipeline(kPassArgs);
    m_spRenderState->SetNormalizeRequest(false);
}

// The counterpart of DrawWithShader for hardware skinning. Passes form the outer loop and
// partitions the inner one, so the pass state is set once and then shared by the partitions, each
// with its own bones and buffers.
void NiDX9Renderer::DrawPartitions(NiD3DShaderInterface* pkShader, const NiD3DShaderArgs& kArgs,
                                   NiSkinPartition* pkSkinPartition)
{
    if (!pkShader || pkShader->PreparePipeline(kArgs) != 0)
        return;
    pkShader->UpdatePipeline(kArgs);
    const bool bDefault = pkShader == m_spDefaultShader.Get();
    NiGeometryData* pkData = kArgs.m_pkGeometry->GetModelData();
    NiD3DShaderArgs kPassArgs = kArgs;
    bool bAbandoned = false;
    for (uint32_t uiPasses = pkShader->FirstPass(); uiPasses && !bAbandoned; uiPasses = pkShader->NextPass()) {
        pkShader->SetupPass(kArgs);
        for (uint32_t i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
            NiSkinPartition::Partition& kPartition = pkSkinPartition->GetPartitions()[i];
            // Only the default shader is held to the blend matrix limit. A partition over it is
            // left out, and the others are still drawn.
            if (bDefault && m_uiMaxVertexBlendMatrices < kPartition.m_usBonesPerVertex)
                continue;
            kPassArgs.m_pkPartition = &kPartition;
            // Each partition keeps its own buffer data, so the data of the previous partition must
            // be replaced before the shader packs this one.
            kPassArgs.m_pkBufferData = static_cast<NiDX9GeometryBufferData*>(kPartition.m_pvRendererData);
            pkShader->SetupTransforms(kPassArgs);
            NiDX9GeometryBufferData* pkBuffers = pkShader->PackGeometryBuffers(kPassArgs);
            if (!pkBuffers) {
                bAbandoned = true;
                break;
            }
            kPassArgs.m_pkBufferData = pkBuffers;
            pkShader->SetupShaderPrograms(kPassArgs);
            m_spRenderState->CommitShaderConstants();
            IssueDraw(*pkBuffers, kPartition.m_usVertices);
        }
        // Cleared after the inner loop, not inside it: the partitions are built from the same
        // geometry data, and clearing the bits earlier would hide a change from the partitions
        // still to be packed.
        ClearDirtyBits(pkData);
    }
    // An abandoned draw still restores the pass's saved states.
    if (bAbandoned)
        pkShader->NextPass();
    pkShader->FinishPipeline(kPassArgs);
    m_spRenderState->SetNormalizeRequest(false);
}

// Volatile data is expected to change often, and without hardware skinning the vertices change
// with the pose, so both go to the dynamic group. The same skinned mesh, if not volatile, goes to
// the unshared group on a device with hardware skinning.
NiDX9GeometryGroup* NiDX9Renderer::ChooseGroup(NiGeometry* pkGeometry) const
{
    NiGeometryData* pkData = pkGeometry->GetModelData();
    const bool bHardwareSkinning = (m_uiRendererFlags & CAPS_HARDWARE_SKINNING) != 0;
    if ((pkData->GetConsistency() & NiGeometryData::VOLATILE) || (pkGeometry->GetSkinInstance() && !bHardwareSkinning))
        return m_pkDynamicGroup;
    return m_pkUnsharedGroup;
}

void NiDX9Renderer::RememberDraw(NiGeometry* pkGeometry, const NiD3DShaderArgs& kArgs)
{
    using Records = NiDX9DrawLookahead::Records;
    Records kRecords;
    kRecords.m_apvRecord[Records::GEOMETRY] = pkGeometry;
    kRecords.m_apvRecord[Records::DATA] = pkGeometry->GetModelData();
    // This is the buffer data found before the draw, since the pipeline works on a copy of the
    // arguments. When it is null, the buffer, stream, vertex and index slots are left unset.
    if (const NiDX9GeometryBufferData* pkBuffers = kArgs.m_pkBufferData) {
        kRecords.m_apvRecord[Records::BUFFERS] = pkBuffers;
        const NiDX9StreamRecord* pkStream = pkBuffers->GetStream(0);
        kRecords.m_apvRecord[Records::STREAM] = pkStream;
        kRecords.m_apvRecord[Records::VERTICES] = pkStream ? pkStream->m_pkBuffer : nullptr;
        kRecords.m_apvRecord[Records::INDICES] = pkBuffers->m_spIndexBuffer.Get();
    }
    if (const NiPropertySet* pkProperties = kArgs.m_pkProperties) {
        kRecords.m_apvRecord[Records::PROPERTIES] = pkProperties;
        kRecords.m_apvRecord[Records::MATERIAL] = pkProperties->GetProperty(NiProperty::MATERIAL);
    }
    // Asks for the material that is current now, so the method has to run straight after the draw,
    // before another geometry changes it.
    kRecords.m_apvRecord[Records::MATERIAL_RECORD] = m_spRenderState->GetCurrentMaterialPlace();
    m_kDrawLookahead.Remember(kRecords);
}

// Registers the geometry with a group, gathers the shader arguments, draws by partition or as a
// whole, then remembers the records used. Geometry without data or active vertices is skipped
// silently.
void NiDX9Renderer::DrawGeometry(NiGeometry* pkGeometry)
{
    if (!m_bInFrame || !pkGeometry || !pkGeometry->GetModelData())
        return;
    m_kDrawLookahead.PrefetchAhead();
    NiGeometryData* pkData = pkGeometry->GetModelData();
    if (pkData->GetActiveVertexCount() == 0)
        return;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    NiSkinPartition* pkSkinPartition = SkinPartitionOf(pkSkin);
    const bool bHardwareSkinning = pkSkinPartition && (m_uiRendererFlags & CAPS_HARDWARE_SKINNING);
    // Done before GetRendererData is read below, so that buffer data attached by the group is
    // picked up for this same draw.
    if (NiDX9GeometryGroup* pkGroup = ChooseGroup(pkGeometry))
        pkGroup->AddObject(pkData, pkSkin, bHardwareSkinning ? pkSkinPartition : nullptr);

    // A local copy that kArgs points to, so it has to live until the shader has finished.
    const NiXform kWorld = pkGeometry->GetWorldTransform();
    NiD3DShaderArgs kArgs;
    kArgs.m_pkGeometry = pkGeometry;
    kArgs.m_pkSkin = pkSkin;
    kArgs.m_pkBufferData = static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData());
    // Partitions hold the buffer data of hardware-skinned geometry: the
    // pipeline is built from the first one's, as a batch of partitions is.
    if (bHardwareSkinning && !kArgs.m_pkBufferData && pkSkinPartition->GetPartitionCount() > 0)
        kArgs.m_pkBufferData =
            static_cast<NiDX9GeometryBufferData*>(pkSkinPartition->GetPartitions()[0].m_pvRendererData);
    kArgs.m_pkProperties = pkGeometry->GetPropertyState();
    kArgs.m_pkEffects = pkGeometry->GetEffectState();
    kArgs.m_pkWorld = &kWorld;
    kArgs.m_pkBound = &pkGeometry->m_kWorldBound;
    SetCurrentPropertyState(kArgs.m_pkProperties);
    SetCurrentEffectState(kArgs.m_pkEffects);
    if (bHardwareSkinning)
        DrawPartitions(ChooseShader(pkGeometry), kArgs, pkSkinPartition);
    else
        DrawWithShader(ChooseShader(pkGeometry), kArgs);
    ++m_kStats.m_uiObjectsDrawn;
    RememberDraw(pkGeometry, kArgs);
}

void NiDX9Renderer::DrawTriShape(NiTriShape* pkShape) { DrawGeometry(pkShape); }

void NiDX9Renderer::DrawTriStrips(NiTriStrips* pkStrips) { DrawGeometry(pkStrips); }

void NiDX9Renderer::BeginBatch(NiPropertySet* pkProperties, NiEffectSet* pkEffects)
{
    NiRenderer::BeginBatch(pkProperties, pkEffects);
    m_pkBatchProperties = pkProperties;
    m_pkBatchEffects = pkEffects;
}

// Queues the geometry without drawing it. The group registration is the same as in DrawGeometry
// and again comes before the renderer data is read.
void NiDX9Renderer::BatchGeometry(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return;
    // Chosen before the checks below, so the first non-null geometry fixes the shader of the batch
    // even if it adds no entry itself. The shaders of later geometries are not looked at.
    if (!m_spBatchShader)
        m_spBatchShader = ChooseShader(pkGeometry);
    NiGeometryData* pkData = pkGeometry->GetModelData();
    if (!m_bInFrame || !pkData || pkData->GetActiveVertexCount() == 0)
        return;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    NiSkinPartition* pkSkinPartition = SkinPartitionOf(pkSkin);
    const bool bHardwareSkinning = pkSkinPartition && (m_uiRendererFlags & CAPS_HARDWARE_SKINNING);
    if (NiDX9GeometryGroup* pkGroup = ChooseGroup(pkGeometry))
        pkGroup->AddObject(pkData, pkSkin, bHardwareSkinning ? pkSkinPartition : nullptr);
    // Links a fully rewritten pool entry behind the tail, or makes it the head of an empty list,
    // so EndBatch draws in the order of the calls.
    auto Append = [&](NiSkinPartition::Partition* pkPartition, void* pvBuffers) {
        NiDX9BatchEntry* pkEntry = TakeBatchEntry();
        *pkEntry = NiDX9BatchEntry{pkGeometry, pkPartition, static_cast<NiDX9GeometryBufferData*>(pvBuffers), nullptr};
        (m_pkBatchTail ? m_pkBatchTail->m_pkNext : m_pkBatchHead) = pkEntry;
        m_pkBatchTail = pkEntry;
    };
    if (bHardwareSkinning) {
        // A skin with 3 partitions adds 3 entries that share one geometry; a skin with none adds
        // nothing.
        for (uint32_t i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
            NiSkinPartition::Partition& kPartition = pkSkinPartition->GetPartitions()[i];
            Append(&kPartition, kPartition.m_pvRendererData);
        }
    } else {
        Append(nullptr, pkData->GetRendererData());
    }
}

void NiDX9Renderer::BatchDrawTriShape(NiTriShape* pkShape) { BatchGeometry(pkShape); }

void NiDX9Renderer::BatchDrawTriStrips(NiTriStrips* pkStrips) { BatchGeometry(pkStrips); }

// Draws the queued entries under one pipeline, then empties the batch. The clean-up at the end
// also runs when nothing was queued or the shader refused, so the next batch starts from nothing.
void NiDX9Renderer::EndBatch()
{
    NiRenderer::EndBatch();
    NiD3DShaderInterface* pkShader = m_spBatchShader;
    if (m_pkBatchHead && pkShader) {
        const bool bDefault = pkShader == m_spDefaultShader.Get();
        // The pipeline is prepared once, from the first entry together with the property and
        // effect sets given to BeginBatch; the other entries change only their own geometry, skin,
        // partition, buffers, world transform and bound.
        NiDX9BatchEntry* pkFirst = m_pkBatchHead;
        const NiXform kFirstWorld = pkFirst->m_pkGeometry->GetWorldTransform();
        NiD3DShaderArgs kArgs;
        kArgs.m_pkGeometry = pkFirst->m_pkGeometry;
        kArgs.m_pkSkin = pkFirst->m_pkGeometry->GetSkinInstance();
        kArgs.m_pkBufferData = pkFirst->m_pkBufferData;
        kArgs.m_pkProperties = m_pkBatchProperties;
        kArgs.m_pkEffects = m_pkBatchEffects;
        kArgs.m_pkWorld = &kFirstWorld;
        kArgs.m_pkBound = &pkFirst->m_pkGeometry->m_kWorldBound;
        if (pkShader->PreparePipeline(kArgs) == 0) {
            pkShader->UpdatePipeline(kArgs);
            for (uint32_t uiPasses = pkShader->FirstPass(); uiPasses; uiPasses = pkShader->NextPass()) {
                pkShader->SetupPass(kArgs);
                for (NiDX9BatchEntry* pkEntry = m_pkBatchHead; pkEntry; pkEntry = pkEntry->m_pkNext) {
                    if (bDefault && pkEntry->m_pkPartition &&
                        m_uiMaxVertexBlendMatrices < pkEntry->m_pkPartition->m_usBonesPerVertex)
                        continue;
                    const NiXform kWorld = pkEntry->m_pkGeometry->GetWorldTransform();
                    // Copied afresh for each entry, so the partition or buffers of one entry can't
                    // carry over to the next.
                    NiD3DShaderArgs kEntryArgs = kArgs;
                    kEntryArgs.m_pkGeometry = pkEntry->m_pkGeometry;
                    kEntryArgs.m_pkSkin = pkEntry->m_pkGeometry->GetSkinInstance();
                    kEntryArgs.m_pkPartition = pkEntry->m_pkPartition;
                    kEntryArgs.m_pkBufferData = pkEntry->m_pkBufferData;
                    kEntryArgs.m_pkWorld = &kWorld;
                    kEntryArgs.m_pkBound = &pkEntry->m_pkGeometry->m_kWorldBound;
                    pkShader->SetupTransforms(kEntryArgs);
                    NiDX9GeometryBufferData* pkBuffers = pkShader->PackGeometryBuffers(kEntryArgs);
                    // A failed pack costs just this entry in this pass; the rest of the batch goes
                    // on, unlike in DrawWithShader, where it ends the draw.
                    if (!pkBuffers)
                        continue;
                    kEntryArgs.m_pkBufferData = pkBuffers;
                    pkShader->SetupShaderPrograms(kEntryArgs);
                    m_spRenderState->CommitShaderConstants();
                    IssueDraw(*pkBuffers, pkEntry->m_pkPartition ? pkEntry->m_pkPartition->m_usVertices
                                                                   : pkBuffers->m_uiVertexCount);
                }
            }
            // Waits until the passes are over, because several entries may share one geometry's
            // data and each must still see its dirty bits when it is packed.
            for (NiDX9BatchEntry* pkEntry = m_pkBatchHead; pkEntry; pkEntry = pkEntry->m_pkNext)
                ClearDirtyBits(pkEntry->m_pkGeometry->GetModelData());
            pkShader->FinishPipeline(kArgs);
        }
    }
    m_spBatchShader = nullptr;
    m_pkBatchProperties = nullptr;
    m_pkBatchEffects = nullptr;
    // The head moves on before the entry goes back to the pool, so the list never starts at an
    // entry that could be handed out again.
    while (NiDX9BatchEntry* pkEntry = m_pkBatchHead) {
        m_pkBatchHead = pkEntry->m_pkNext;
        FreeBatchEntries().push_back(pkEntry);
    }
    m_pkBatchTail = nullptr;
    if (m_spRenderState)
        m_spRenderState->SetNormalizeRequest(false);
}
