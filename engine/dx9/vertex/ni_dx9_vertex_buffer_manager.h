#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiDX9GeometryBufferData;
class NiGeometryData;
struct NiPoint2;
struct NiRGBA;
class NiScreenPolygon;
class NiSkinInstance;
class NiVec3;
struct NiDX9StreamRecord;

// The fixed-function vertex format of some geometry: FVF code, stride and the
// byte offset of each part (or -1 when absent).
struct NiDX9FVFLayout {
    uint32_t m_uiFVF = 0;
    uint32_t m_uiStride = 0;
    int32_t m_iPositionOffset = 0;
    int32_t m_iWeightOffset = -1;
    int32_t m_iNormalOffset = -1;
    int32_t m_iColorOffset = -1;
    int32_t m_iTextureOffset = -1;
    uint32_t m_uiTextureSets = 0;
};

// Lock, unlock and copy helpers shared by the vertex layouts, the
// fixed-function packers and the frame counter by which skinned data are
// repacked once per frame.
class NiDX9VertexBufferManager : public NiCountedObject {
public:
    // Dirty flags a pack reads.
    enum : uint32_t {
        DIRTY_POSITIONS = 0x01,
        DIRTY_NORMALS = 0x02,
        DIRTY_COLORS = 0x04,
        DIRTY_TEXTURES = 0x08,
    };

    explicit NiDX9VertexBufferManager(IDirect3DDevice9* pkDevice);
    ~NiDX9VertexBufferManager() override;

    static void* LockStream(IDirect3DVertexBuffer9* pkBuffer, uint32_t uiOffset, uint32_t uiSize, uint32_t uiFlags);
    static bool UnlockStream(IDirect3DVertexBuffer9* pkBuffer);
    // The owning group releases the stream's chunk and makes a new one.
    static bool CreateStream(NiDX9GeometryBufferData* pkBufferData, uint32_t uiStream);
    static void CopyStrided(void* pvDest, const void* pvSource, uint32_t uiDestStride, uint32_t uiElementSize,
                            uint32_t uiCount);

    uint32_t GetFrameID() const { return m_uiFrameID; }
    void AdvanceFrameID() { ++m_uiFrameID; }

    // The texture limit caps the sets of the FVF; the packers and the
    // renderer give the pass module's, which follows the device.
    static NiDX9FVFLayout BuildFVF(const NiGeometryData* pkData, const NiSkinPartition::Partition* pkPartition,
                                   uint32_t uiTextureLimit);

    NiDX9StreamRecord* PackGeometryData(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData,
                                        NiSkinInstance* pkSkin, uint32_t uiDirtyFlags, NiDX9StreamRecord* pkRecord,
                                        void* pvLocked);
    NiDX9StreamRecord* PackSkinPartition(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData,
                                         NiSkinPartition::Partition* pkPartition, uint32_t uiDirtyFlags,
                                         NiDX9StreamRecord* pkRecord, void* pvLocked);
    NiDX9StreamRecord* PackScreenPolygonVertices(NiDX9GeometryBufferData* pkBufferData, NiScreenPolygon* pkPolygon,
                                                 float fNear, float fDepthRange, uint32_t uiDirtyFlags,
                                                 NiDX9StreamRecord* pkRecord, void* pvLocked);
    NiDX9StreamRecord* PackScreenQuadVertices(NiDX9GeometryBufferData* pkBufferData, uint32_t uiVertexCount,
                                              const NiPoint2* pkPositions, const NiRGBA* pkColors,
                                              const NiPoint2* pkTexCoords, uint32_t uiDirtyFlags,
                                              NiDX9StreamRecord* pkRecord, void* pvLocked);

    // Releases the buffers held for the device before a reset.
    void ReleaseForReset();

    IDirect3DDevice9* GetDevice() const { return m_spDevice.Get(); }

    // Where the skin partition packer reports weights that do not sum to one.
    using WeightMessageSink = void (*)(const char* pcMessage);
    static void SetWeightMessageSink(WeightMessageSink pfnSink);

private:
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    uint32_t m_uiFrameID = 0;
};
