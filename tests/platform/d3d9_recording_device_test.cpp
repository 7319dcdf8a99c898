/*
 * Exercises a Direct3D 9 device that writes its calls to a CallLog and decides their results from
 * a caps profile and a set of switchable faults. The fixture owns the log, creates factory and
 * device before each test and checks on the way out that both reference counts reach zero. Its
 * tests look at return codes, stored state and log lines. The factory tests build their own
 * objects, partly through Direct3DCreate9, to reach failures that happen before a device exists.
 */
#include <gtest/gtest.h>

#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"

namespace {

// Returned by value so that a test can change its copy, and because device creation may write to
// it, as the lowered back-buffer count in the last factory test shows.
D3DPRESENT_PARAMETERS WindowedParameters() {
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 320;
    pp.BackBufferHeight = 240;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    return pp;
}

// The factory gets the address of log, so log must outlive it; TearDown releases device and
// factory while the members still exist.
class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        factory = new RecordingFactory(CapsShaderModel2(), &log);
        D3DPRESENT_PARAMETERS pp = WindowedParameters();
        ASSERT_EQ(factory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
                  D3D_OK);
        // Drops what creation logged, so a test sees only its own calls.
        log.Clear();
    }
    void TearDown() override {
        // The device is null when its creation failed in SetUp, since TearDown runs even then. It
        // goes before the factory, so that the factory's own count can be expected to reach zero.
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        EXPECT_EQ(factory->Release(), 0u);
        SetDirect3DMaker({});
    }

    CallLog log;
    RecordingFactory* factory = nullptr;
    IDirect3DDevice9* device = nullptr;
};

TEST_F(RecordingDeviceTest, LogsAFrameInOrder) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // Enumerators are logged as numbers. The clear flags 1 and 2 make 3, the vertex format bits
    // 0x02 and 0x40 make 0x42, and D3DCOLOR_XRGB fills alpha with FF. The whole list is compared,
    // so an extra, missing or swapped call fails.
    const std::vector<std::string> expected = {
        "BeginScene()",
        "Clear(0, 3, 0xFF0000FF, 1, 0)",
        "SetRenderState(7, 1)",
        "SetTextureStageState(0, 1, 2)",
        "SetFVF(0x42)",
        "EndScene()",
        "Present()",
    };
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(RecordingDeviceTest, KeepsStatesAndDefaults) {
    DWORD value = 0;
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
    // Depth testing starts enabled because the device was created with an automatic depth buffer.
    device->GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DZB_TRUE));
    // Stage 1 starts disabled, so a new device runs no stage after the first.
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_DISABLE));
    // Each stage starts with the coordinate set of its own number.
    device->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &value);
    EXPECT_EQ(value, 3u);
    device->SetSamplerState(2, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->GetSamplerState(2, D3DSAMP_MAGFILTER, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(5000), 1), D3DERR_INVALIDCALL);
    // 22 is D3DRS_CULLMODE, and 5 in the next line is D3DSAMP_MAGFILTER.
    EXPECT_TRUE(log.Contains("GetRenderState(22)")) << "queries are logged too";
    EXPECT_TRUE(log.Contains("GetSamplerState(2, 5)"));
    // Stages run from 0 to 7, so 8 is the first one refused.
    EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDeviceTest, ResourcesCountReferencesAndDescribeThemselves) {
    IDirect3DTexture9* texture = nullptr;
    // Zero levels asks for the full chain: widths 64, 32, 16, 8, 4, 2 and 1 make seven, with the
    // height held at 1 once it gets there.
    ASSERT_EQ(device->CreateTexture(64, 32, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 7u);
    IDirect3DSurface9* level = nullptr;
    // Level 2 halves both sides twice, from 64 by 32 to 16 by 8. At four bytes a pixel its row
    // takes the 64 bytes expected as pitch below.
    ASSERT_EQ(texture->GetSurfaceLevel(2, &level), D3D_OK);
    D3DSURFACE_DESC desc;
    level->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Height, 8u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(level->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 64);
    EXPECT_EQ(level->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "a surface locks once";
    EXPECT_EQ(level->UnlockRect(), D3D_OK);
    // The level shares the texture's count.
    EXPECT_EQ(level->Release(), 1u);
    // Binding adds a reference, so the test can give up its own and one remains. Unbinding then
    // drops the last one, after which the pointer must not be used.
    device->SetTexture(0, texture);
    EXPECT_EQ(texture->Release(), 1u) << "the device holds the bound texture";
    device->SetTexture(0, nullptr);

    IDirect3DVertexBuffer9* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    D3DVERTEXBUFFER_DESC vbDesc;
    vb->GetDesc(&vbDesc);
    EXPECT_EQ(vbDesc.Format, D3DFMT_VERTEXDATA);
    EXPECT_EQ(vbDesc.FVF, D3DFVF_XYZ);
    EXPECT_EQ(vbDesc.Size, 96u);
    void* data = nullptr;
    // 90 + 12 = 102 is more than the 96 bytes of the buffer. The refused call takes no lock.
    EXPECT_EQ(vb->Lock(90, 12, &data, 0), D3DERR_INVALIDCALL) << "a lock past the end";
    // Offset and size of zero lock the whole buffer. One unlock ends it, and a second has nothing
    // to undo and is refused.
    EXPECT_EQ(vb->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);
    EXPECT_EQ(vb->Release(), 0u);

    IDirect3DIndexBuffer9* ib = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib, nullptr), D3D_OK);
    D3DINDEXBUFFER_DESC ibDesc;
    ib->GetDesc(&ibDesc);
    EXPECT_EQ(ibDesc.Format, D3DFMT_INDEX16);
    EXPECT_EQ(ibDesc.Type, D3DRTYPE_INDEXBUFFER);
    EXPECT_EQ(ibDesc.Pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(ib->Release(), 0u);
}

// Supplies what a draw needs one piece at a time, so each refusal has a single cause: first the
// vertex declaration, then the stream.
TEST_F(RecordingDeviceTest, DrawsAreCheckedAgainstTheBoundStreams) {
    IDirect3DVertexBuffer9* vb = nullptr;
    // Three vertices of 12 bytes, exactly one triangle. Starting at vertex 1 would need vertex 3,
    // which begins at byte 36, the buffer's end.
    device->CreateVertexBuffer(3 * 12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb, nullptr);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "no declaration";
    device->SetFVF(D3DFVF_XYZ);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "no stream";
    device->SetStreamSource(0, vb, 0, 12);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL) << "reads past the buffer";
    // The last vertex is 0xFFFFFFFE + 2, which becomes 0 in 32 bits and would look like a vertex
    // inside the buffer.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFFEu, 1), D3DERR_INVALIDCALL)
        << "a start whose last vertex wraps around 32 bits";
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL) << "no indices";
    EXPECT_TRUE(log.Contains("DrawPrimitive(4, 0, 1)"));
    vb->Release();
}

// Tests both sides of each limit: 256 float registers for vertices, 32 for pixels, and 16 integer
// and 16 boolean ones. A range counts as a whole, so 255 with two registers fails although its
// first register exists.
TEST_F(RecordingDeviceTest, ConstantRangesFollowTheCaps) {
    const float four[16] = {};
    EXPECT_EQ(device->SetVertexShaderConstantF(255, four, 1), D3D_OK);
    EXPECT_EQ(device->SetVertexShaderConstantF(255, four, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetPixelShaderConstantF(31, four, 1), D3D_OK);
    EXPECT_EQ(device->SetPixelShaderConstantF(32, four, 1), D3DERR_INVALIDCALL);
    const int ints[4] = {1, 2, 3, 4};
    EXPECT_EQ(device->SetVertexShaderConstantI(15, ints, 1), D3D_OK);
    EXPECT_EQ(device->SetVertexShaderConstantI(16, ints, 1), D3DERR_INVALIDCALL);
    int back[4] = {};
    // Reads the last accepted register to show that the refused write after it changed nothing
    // there.
    device->GetVertexShaderConstantI(15, back, 1);
    EXPECT_EQ(back[3], 4);
    const BOOL flags[16] = {};
    EXPECT_EQ(device->SetPixelShaderConstantB(0, flags, 16), D3D_OK);
    EXPECT_EQ(device->SetPixelShaderConstantB(1, flags, 16), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDeviceTest, LostDeviceWalksToResetAndBack) {
    // Faults gives access to the live settings, so a change takes effect on the device that
    // already exists.
    factory->Faults().lost = true;
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS pp = WindowedParameters();
    EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST) << "not yet resettable";
    factory->Faults().resettable = true;
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    // Default-pool resources block the reset until released.
    IDirect3DVertexBuffer9* vb = nullptr;
    device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &vb, nullptr);
    // The managed texture stays alive through both resets below: the first fails, the second
    // succeeds once only the vertex buffer is gone, so the pool decides.
    IDirect3DTexture9* managed = nullptr;
    device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &managed, nullptr);
    EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);
    vb->Release();
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    EXPECT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The render target after the reset is the new back buffer, with the width from the changed
    // parameters. The reference obtained here has to be given back before teardown.
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &back), D3D_OK);
    D3DSURFACE_DESC desc;
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 640u);
    back->Release();
    EXPECT_EQ(managed->GetLevelCount(), 1u) << "managed resources survive a reset";
    managed->Release();
}

TEST_F(RecordingDeviceTest, OutOfMemoryAfterACountOfCreations) {
    // One creation succeeds and the following ones fail, whatever their kind. The code differs:
    // the managed texture reports E_OUTOFMEMORY, the default-pool vertex buffer
    // D3DERR_OUTOFVIDEOMEMORY.
    factory->Faults().creationsBeforeOutOfMemory = 1;
    IDirect3DTexture9* first = nullptr;
    IDirect3DTexture9* second = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &first, nullptr), D3D_OK);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second, nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3DERR_OUTOFVIDEOMEMORY);
    first->Release();
}

TEST(RecordingFactoryTest, FormatChecksFollowTheTableAndRefusals) {
    CallLog log;
    auto* factory = new RecordingFactory(CapsShaderModel2(), &log);
    struct Case {
        DWORD usage;
        D3DRESOURCETYPE type;
        D3DFORMAT format;
        HRESULT expected;
    };
    // The answer depends on format and usage together: DXT1 can be sampled but not rendered to,
    // and A8R8G8B8 can be rendered to but is no depth buffer.
    const Case cases[] = {
        {0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_DXT5, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_P8, D3DERR_NOTAVAILABLE},
        {0, D3DRTYPE_TEXTURE, D3DFMT_V8U8, D3D_OK},
        {0, D3DRTYPE_CUBETEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D15S1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(factory->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, c.type, c.format), c.expected)
            << "format " << c.format << " usage " << c.usage;
    }
    // DXT1 passed in the first row of the table, so the refusal now overrides it.
    factory->Faults().refusedFormats.insert(D3DFMT_DXT1);
    EXPECT_EQ(factory->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
              D3DERR_NOTAVAILABLE);
    // Refused queries are logged as well: ten rows and the one after them make 11.
    EXPECT_EQ(log.Count("CheckDeviceFormat"), std::size(cases) + 1);
    EXPECT_EQ(factory->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 6u);
    D3DDISPLAYMODE mode;
    EXPECT_EQ(factory->EnumAdapterModes(0, D3DFMT_R5G6B5, 1, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 800u);
    // Modes are numbered from 0, so with six of them index 5 is the last and 6 is refused.
    EXPECT_EQ(factory->EnumAdapterModes(0, D3DFMT_R5G6B5, 6, &mode), D3DERR_INVALIDCALL);
    factory->Release();
}

TEST(RecordingFactoryTest, CreationFailuresAreInjectable) {
    CallLog log;
    DeviceFaults faults;
    faults.failCreateFactory = true;
    UseRecordingDirect3D(CapsShaderModel2(), &log, faults);
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    // Starts again from no faults, otherwise the factory would still fail and the later ones could
    // not be reached.
    faults = DeviceFaults{};
    // This is a number of failures, not a switch: the first creation fails and the next ones get
    // past it.
    faults.failCreateDevice = 1;
    faults.failGetCaps = true;
    UseRecordingDirect3D(CapsFixedFunction(), &log, faults);
    EXPECT_EQ(Direct3DCreate9(31), nullptr) << "a wrong SDK version";
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DCAPS9 caps;
    EXPECT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3DERR_NOTAVAILABLE);
    D3DPRESENT_PARAMETERS pp = WindowedParameters();
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    // A back-buffer count too high is lowered for exactly one retry.
    pp.BackBufferCount = 5;
    // The call fails but writes the highest allowed count, 3, into pp, so repeating it with the
    // same parameters succeeds.
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(pp.BackBufferCount, 3u);
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
    // The device answers although the factory's caps query was made to fail, so that fault covers
    // the factory only.
    device->GetDeviceCaps(&caps);
    EXPECT_EQ(caps.MaxTextureBlendStages, 2u) << "the chosen profile";
    EXPECT_EQ(caps.PrimitiveMiscCaps & D3DPMISCCAPS_TSSARGTEMP, 0u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    // The setup above was given the address of the local log, so it is cleared before the log goes
    // out of scope.
    SetDirect3DMaker({});
}

TEST(D3D9ErrorNamesTest, NamesKnownCodes) {
    EXPECT_STREQ(DXGetErrorString9(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
    EXPECT_STREQ(DXGetErrorString9(E_OUTOFMEMORY), "E_OUTOFMEMORY");
    // A code outside the table gives a fixed text and not null, so the result can be printed
    // directly.
    EXPECT_STREQ(DXGetErrorString9(0x12345), "Unknown");
}

}  // namespace
