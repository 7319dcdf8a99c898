/*
 * Checks how vertex and index data get their space in Direct3D buffers: appended to dynamic rings,
 * packed into shared static chunks, or given a buffer per stream. The cases drive the ring, pool,
 * groups and index buffer manager directly on a recording device, then compare offsets and lock
 * flags and count the logged buffer creations. Reference counts returned by Release show whether a
 * buffer was let go. Index contents are read back through a read-only lock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/geometry/ni_dx9_vertex_pool.h"
#include "tests/engine/dx9/dx9_device_fixture.h"

namespace {

using GeometryBuffersTest = DX9DeviceTest;

std::vector<uint16_t> ReadIndices(IDirect3DIndexBuffer9* pkBuffer, uint32_t uiCount)
{
    std::vector<uint16_t> kOut(uiCount);
    // Answered before the lock, because a size of 0 asks Direct3D to lock the whole buffer.
    if (uiCount == 0)
        return kOut;
    void* pvData = nullptr;
    // Two bytes for each 16-bit index. A failed lock leaves zeros in the result.
    if (SUCCEEDED(pkBuffer->Lock(0, 2 * uiCount, &pvData, D3DLOCK_READONLY))) {
        std::memcpy(kOut.data(), pvData, 2 * uiCount);
        pkBuffer->Unlock();
    }
    return kOut;
}

TEST_F(GeometryBuffersTest, DynamicRingAppendsThenWrapsWithDiscard)
{
    NiDX9DynamicBuffer kRing;
    kRing.m_uiCapacity = 2048;
    struct Step {
        uint32_t m_uiBytes;
        uint32_t m_uiOffset;
        uint32_t m_uiFlags;
        uint32_t m_uiCapacity;
    };
    // The third step wraps because 2000 + 100 exceeds 2048. A request of 3000 exceeds the whole
    // ring and has it made again at 3024, and 4096 has it made again at 4096; that fills it to the
    // end, so even 16 bytes start over at 0 with a discard.
    const Step akSteps[] = {
        {1000, 0, D3DLOCK_DISCARD, 2048},      {1000, 1000, D3DLOCK_NOOVERWRITE, 2048},
        {100, 0, D3DLOCK_DISCARD, 2048},       {3000, 0, D3DLOCK_DISCARD, 3024},
        {4096, 0, D3DLOCK_DISCARD, 4096},      {16, 0, D3DLOCK_DISCARD, 4096},  // the ring was full
    };
    for (const Step& kStep : akSteps) {
        uint32_t uiOffset = 99, uiFlags = 0;
        ASSERT_TRUE(kRing.Reserve(m_pkDevice, kStep.m_uiBytes, false, uiOffset, uiFlags));
        EXPECT_EQ(uiOffset, kStep.m_uiOffset) << kStep.m_uiBytes;
        EXPECT_EQ(uiFlags, kStep.m_uiFlags) << kStep.m_uiBytes;
        EXPECT_EQ(kRing.m_uiCapacity, kStep.m_uiCapacity) << kStep.m_uiBytes;
    }
    EXPECT_EQ(m_kLog.Count("CreateVertexBuffer"), 3u) << "made at 2048, remade at 3024 and 4096";
    // Usage 0x208 is D3DUSAGE_DYNAMIC (0x200) with D3DUSAGE_WRITEONLY (0x8), in pool 0,
    // D3DPOOL_DEFAULT.
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(3024, 0x208, 0x0, 0) = 0x00000000"));
}

// Skinned figures of one format append to one ring of their own: the ring
// starts large enough for several, takes each after the last without a
// discard, and wraps with a discard once the next no longer fits. Data with
// more than one stream rotates through small rings discarded at every lock.
TEST_F(GeometryBuffersTest, DynamicGroupAppendsFiguresToOneLargeRing)
{
    NiDX9DynamicGeometryGroup kGroup(m_pkDevice);
    constexpr uint32_t uiStride = 32;
    // A quarter of the ring: 2097152 / 4 = 524288 bytes, or 16384 vertices of 32 bytes, so the
    // fifth figure is the first that no longer fits.
    constexpr uint32_t uiFigureBytes = NiDX9DynamicBuffer::MIN_APPEND_CAPACITY / 4;
    auto pkFigure = std::make_unique<NiDX9GeometryBufferData>(&kGroup);
    pkFigure->m_uiVertexCount = uiFigureBytes / uiStride;
    pkFigure->SetStreamCount(1);
    pkFigure->SetStride(0, uiStride);
    IDirect3DVertexBuffer9* pkFirstBuffer = nullptr;
    const uint32_t auiFlags[] = {D3DLOCK_DISCARD, D3DLOCK_NOOVERWRITE, D3DLOCK_NOOVERWRITE, D3DLOCK_NOOVERWRITE,
                                 D3DLOCK_DISCARD, D3DLOCK_NOOVERWRITE};
    // Making the same stream again stands for the next figure and takes new space each time.
    for (uint32_t ui = 0; ui < std::size(auiFlags); ++ui) {
        ASSERT_TRUE(kGroup.CreateStream(pkFigure.get(), 0)) << ui;
        const NiDX9StreamRecord* pkRecord = pkFigure->GetStream(0);
        const uint32_t uiOffset = (ui % 4) * uiFigureBytes;
        EXPECT_EQ(pkRecord->m_uiLockFlags, auiFlags[ui]) << ui;
        EXPECT_EQ(pkRecord->m_uiOffset, uiOffset) << ui;
        // Draws address the figure by vertex and not by byte, so the second one at byte 524288
        // starts at vertex 16384.
        EXPECT_EQ(pkFigure->m_uiBaseVertexIndex, uiOffset / uiStride) << ui;
        if (ui == 0)
            pkFirstBuffer = pkRecord->m_pkBuffer;
        EXPECT_EQ(pkRecord->m_pkBuffer, pkFirstBuffer) << "a wrap keeps the buffer";
    }
    EXPECT_EQ(m_kLog.Count("CreateVertexBuffer"), 1u);
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(2097152, 0x208, 0x0, 0) = 0x00000000"));

    auto pkTwoStreams = std::make_unique<NiDX9GeometryBufferData>(&kGroup);
    pkTwoStreams->m_uiVertexCount = 4;
    pkTwoStreams->SetStreamCount(2);
    pkTwoStreams->SetStride(0, uiStride);
    pkTwoStreams->SetStride(1, 16);
    // The second round asks again for rings with plenty of room left (128 or 64 bytes of 2048
    // used), yet the lock still discards.
    for (int i = 0; i < 2; ++i) {
        for (uint32_t uiStream = 0; uiStream < 2; ++uiStream) {
            ASSERT_TRUE(kGroup.CreateStream(pkTwoStreams.get(), uiStream));
            EXPECT_EQ(pkTwoStreams->GetStream(uiStream)->m_uiLockFlags, uint32_t(D3DLOCK_DISCARD)) << uiStream;
        }
    }
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(2048, 0x208, 0x0, 0) = 0x00000000"));
    EXPECT_EQ(m_kLog.Count("CreateVertexBuffer"), 3u) << "one small ring for each stream";
}

TEST_F(GeometryBuffersTest, StaticPoolSharesChunksAndReleasesEmptiedOnes)
{
    NiDX9VertexPool kPool(m_pkDevice, 0x112);
    NiDX9StreamRecord* pkA = kPool.Allocate(1000, false);
    NiDX9StreamRecord* pkB = kPool.Allocate(1000, false);
    ASSERT_TRUE(pkA && pkB);
    EXPECT_EQ(pkA->m_pkBuffer, pkB->m_pkBuffer);
    EXPECT_EQ(pkA->m_uiOffset, 0u);
    EXPECT_EQ(pkB->m_uiOffset, 1000u);
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(65536, 0x8, 0x112, 1) = 0x00000000"));

    // Larger than the 65536 bytes of a normal chunk, so it gets a chunk of exactly its own size.
    NiDX9StreamRecord* pkLarge = kPool.Allocate(70000, false);
    ASSERT_NE(pkLarge, nullptr);
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(70000, 0x8, 0x112, 1) = 0x00000000"));

    // Read before Free, after which pkA must not be used.
    NiDX9VertexChunk* pkChunk = pkA->m_pkChunk;
    NiDX9VertexPool::Free(pkA);
    // The second record still ends at byte 2000, so freeing the one below it leaves the mark where
    // it is.
    EXPECT_EQ(pkChunk->m_uiHighWater, 2000u) << "a hole below is not reclaimed";
    EXPECT_EQ(kPool.GetChunkCount(), 2u);
    // Freeing this record empties the first chunk and freeing the large one empties the second, so
    // neither remains on offer.
    NiDX9VertexPool::Free(pkB);
    NiDX9VertexPool::Free(pkLarge);
    EXPECT_TRUE(kPool.GetFreeList().empty());

    NiDX9StreamRecord* pkFull = kPool.Allocate(65536 - 100, false);
    ASSERT_NE(pkFull, nullptr);
    EXPECT_TRUE(kPool.GetFreeList().empty()) << "100 free bytes are not worth offering";
    NiDX9VertexPool::Free(pkFull);
}

TEST_F(GeometryBuffersTest, ConnectivityBuffersAreSharedWhileLargeEnough)
{
    ObjectRef<NiDX9IndexBufferManager> spManager = new NiDX9IndexBufferManager(m_pkDevice);
    IDirect3DIndexBuffer9* pk20 = spManager->ResizeTempPointConnectivity(20, false, 0, D3DPOOL_MANAGED);
    IDirect3DIndexBuffer9* pk10 = spManager->ResizeTempPointConnectivity(10, false, 0, D3DPOOL_MANAGED);
    EXPECT_EQ(pk10, pk20);
    // Two triangles for each quad, 0 1 2 and 0 2 3, with 4 added for the next quad. At 16384 quads
    // the highest index is 65535, the most 16 bits hold.
    EXPECT_EQ(ReadIndices(pk10, 12), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    IDirect3DIndexBuffer9* pk30 = spManager->ResizeTempPointConnectivity(30, false, 0, D3DPOOL_MANAGED);
    EXPECT_NE(pk30, nullptr);
    EXPECT_EQ(m_kLog.Count("CreateIndexBuffer"), 2u);
    EXPECT_EQ(spManager->ResizeTempPointConnectivity(16385, false, 0, D3DPOOL_MANAGED), nullptr)
        << "past 16384 quads the 16-bit indices would wrap";

    struct Case {
        std::vector<uint8_t> m_kFlags;
        std::vector<uint16_t> m_kIndices;
    };
    // Flag i draws a line from vertex i to i + 1, and the last flag closes back to 0: {1, 1, 0, 1}
    // gives 0-1, 1-2 and 3-0, without 2-3. With no flag set the count is 0, but a buffer still
    // comes back.
    const Case akCases[] = {
        {{1, 1, 0, 1}, {0, 1, 1, 2, 3, 0}},
        {{0, 0, 0}, {}},
        {{1, 0}, {0, 1}},
    };
    for (const Case& kCase : akCases) {
        // Starts at 99 so that a count left unwritten cannot pass for 0.
        uint32_t uiCount = 99;
        IDirect3DIndexBuffer9* pkLines = spManager->ResizeTempLineConnectivity(
            uint32_t(kCase.m_kFlags.size()), kCase.m_kFlags.data(), uiCount, 0, D3DPOOL_MANAGED);
        ASSERT_NE(pkLines, nullptr);
        EXPECT_EQ(uiCount, kCase.m_kIndices.size());
        EXPECT_EQ(ReadIndices(pkLines, uiCount), kCase.m_kIndices);
    }
}

TEST_F(GeometryBuffersTest, PackedIndexBufferIsReusedWhileLargeEnough)
{
    ObjectRef<NiDX9IndexBufferManager> spManager = new NiDX9IndexBufferManager(m_pkDevice);
    const uint16_t ausIndices[6] = {0, 1, 2, 2, 1, 3};
    uint32_t uiSize = 0;
    IDirect3DIndexBuffer9* pkBuffer = spManager->PackBuffer(ausIndices, 6, nullptr, uiSize, D3DPOOL_MANAGED, 0);
    ASSERT_NE(pkBuffer, nullptr);
    EXPECT_EQ(uiSize, 12u);
    // 3 indices need 6 of the 12 bytes, so the same buffer comes back.
    EXPECT_EQ(spManager->PackBuffer(ausIndices, 3, pkBuffer, uiSize, D3DPOOL_MANAGED, 0), pkBuffer);
    EXPECT_EQ(ReadIndices(pkBuffer, 3), (std::vector<uint16_t>{0, 1, 2}));
    IDirect3DIndexBuffer9* pkOther = spManager->PackBuffer(ausIndices, 6, pkBuffer, uiSize, D3DPOOL_DEFAULT, 0);
    EXPECT_NE(pkOther, pkBuffer) << "another pool needs another buffer";
    // Both buffers are the caller's to release: asking for another pool did not release the old
    // one.
    pkOther->Release();
    pkBuffer->Release();
}

// The unshared group keeps the first stream's record in the buffer data and
// allocates the others; either way a released stream gives its vertex buffer
// back, and a stream made again starts from a clean record.
TEST_F(GeometryBuffersTest, UnsharedStreamsKeepTheFirstRecordInTheDataAndReleaseEveryBuffer)
{
    NiDX9UnsharedGeometryGroup kGroup(m_pkDevice);
    auto pkBuffers = std::make_unique<NiDX9GeometryBufferData>(&kGroup);
    pkBuffers->m_uiVertexCount = 4;
    pkBuffers->SetStreamCount(2);
    pkBuffers->SetStride(0, 32);
    pkBuffers->SetStride(1, 16);
    ASSERT_TRUE(kGroup.CreateStream(pkBuffers.get(), 0));
    ASSERT_TRUE(kGroup.CreateStream(pkBuffers.get(), 1));
    EXPECT_TRUE(pkBuffers->IsComplete());
    NiDX9StreamRecord* pkFirst = pkBuffers->GetStream(0);
    NiDX9StreamRecord* pkSecond = pkBuffers->GetStream(1);
    EXPECT_EQ(pkFirst, pkBuffers->GetOwnRecord());
    EXPECT_NE(pkSecond, pkBuffers->GetOwnRecord());
    // 4 vertices of 32 bytes make 128, and 4 of 16 make 64.
    EXPECT_EQ(pkFirst->m_uiSize, 128u);
    EXPECT_EQ(pkSecond->m_uiSize, 64u);

    // An extra reference on each buffer tells when the group let go of it.
    IDirect3DVertexBuffer9* pkFirstBuffer = pkFirst->m_pkBuffer;
    IDirect3DVertexBuffer9* pkSecondBuffer = pkSecond->m_pkBuffer;
    ASSERT_TRUE(pkFirstBuffer && pkSecondBuffer && pkFirstBuffer != pkSecondBuffer);
    pkFirstBuffer->AddRef();
    pkSecondBuffer->AddRef();
    pkBuffers->SetStreamCount(1);
    // Release returns the references left, so 0 means that the extra one was the last.
    EXPECT_EQ(pkSecondBuffer->Release(), 0u) << "dropping the second stream releases its buffer";
    EXPECT_TRUE(pkBuffers->IsComplete());

    kGroup.ReleaseStream(pkBuffers.get(), 0);
    EXPECT_EQ(pkFirstBuffer->Release(), 0u) << "releasing the first stream releases its buffer";
    EXPECT_EQ(pkBuffers->GetStream(0), nullptr);
    EXPECT_FALSE(pkBuffers->IsComplete());

    // The record inside the data outlives the stream, so a stale value is planted to show that
    // making the stream again resets it.
    pkBuffers->GetOwnRecord()->m_uiOffset = 77;
    ASSERT_TRUE(kGroup.CreateStream(pkBuffers.get(), 0));
    EXPECT_EQ(pkBuffers->GetStream(0), pkBuffers->GetOwnRecord());
    EXPECT_EQ(pkBuffers->GetStream(0)->m_uiOffset, 0u) << "a stream made again starts clean";
    IDirect3DVertexBuffer9* pkRemade = pkBuffers->GetStream(0)->m_pkBuffer;
    ASSERT_NE(pkRemade, nullptr);
    pkRemade->AddRef();
    pkBuffers.reset();
    EXPECT_EQ(pkRemade->Release(), 0u) << "destroying the data releases its streams";
}

TEST_F(GeometryBuffersTest, GroupManagerHandsOutOneUnsharedAndOneDynamicGroup)
{
    NiDX9GeometryGroupManager kManager(m_pkDevice, false);
    EXPECT_EQ(NiDX9GeometryGroupManager::GetCurrent(), &kManager);
    NiDX9GeometryGroup* pkUnshared = kManager.CreateGroup(NiDX9GeometryGroupManager::UNSHARED);
    EXPECT_EQ(kManager.CreateGroup(NiDX9GeometryGroupManager::UNSHARED), pkUnshared);
    NiDX9GeometryGroup* pkDynamic = kManager.CreateGroup(NiDX9GeometryGroupManager::DYNAMIC);
    EXPECT_TRUE(pkDynamic->IsDynamic());
    // A kind the manager does not know gives null and adds no group, as the count of 3 below
    // shows.
    EXPECT_EQ(kManager.CreateGroup(7), nullptr);
    NiDX9GeometryGroup* pkStatic = kManager.CreateGroup(NiDX9GeometryGroupManager::STATIC);
    EXPECT_EQ(kManager.GetGroupCount(), 3u);
    EXPECT_TRUE(kManager.DestroyGroup(pkStatic));
    // The group is already gone from the manager, so the second call reports false and the count
    // drops only once.
    EXPECT_FALSE(kManager.DestroyGroup(pkStatic));
    EXPECT_EQ(kManager.GetGroupCount(), 2u);
}

}  // namespace
