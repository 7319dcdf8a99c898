/*
 * Builds three capability structures as a chain: CapsShaderModel2 fills in the fields,
 * CapsShaderModel1 takes that result and cuts it down, and CapsFixedFunction cuts that down again.
 * A change to a field in the first therefore reaches the other two unless they set it themselves.
 * The functions keep no state and return the structure by value, so a caller may alter its copy
 * freely.
 */
#include "platform/d3d9/caps_profiles.h"

#include "platform/d3d9/state_device.h"

D3DCAPS9 CapsShaderModel2() {
    D3DCAPS9 c;
    c.DeviceType = D3DDEVTYPE_HAL;
    c.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    c.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_PUREDEVICE;
    c.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                          D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_TSSARGTEMP | D3DPMISCCAPS_BLENDOP |
                          D3DPMISCCAPS_SEPARATEALPHABLEND;
    c.RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX |
                   D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_FOGRANGE |
                   D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_ZFOG |
                   D3DPRASTERCAPS_SCISSORTEST | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS;
    c.ZCmpCaps = c.AlphaCmpCaps = 0xFF;
    c.SrcBlendCaps = c.DestBlendCaps = 0x1FFF;
    c.ShadeCaps = 0xFFFF;
    c.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED |
                    D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_MIPCUBEMAP;
    c.TextureFilterCaps = c.CubeTextureFilterCaps =
        D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
        D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    c.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                           D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
    c.MaxTextureWidth = c.MaxTextureHeight = 4096;
    c.MaxTextureRepeat = 8192;
    c.MaxTextureAspectRatio = 4096;
    c.MaxAnisotropy = 16;
    c.MaxVertexW = 1e10f;
    c.GuardBandLeft = c.GuardBandTop = -32768.0f;
    c.GuardBandRight = c.GuardBandBottom = 32768.0f;
    c.StencilCaps = 0xFF;
    c.FVFCaps = 8;
    c.TextureOpCaps = 0x03FFFFFF;
    c.MaxTextureBlendStages = 8;
    c.MaxSimultaneousTextures = 8;
    c.VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                             D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
    c.MaxActiveLights = 8;
    // Taken from the shared constant, so the reported limit follows it.
    c.MaxUserClipPlanes = kMaxClipPlanes;
    c.MaxVertexBlendMatrices = 4;
    // A highest index of 0 means no indexed vertex blending, although up to four matrices may be
    // blended.
    c.MaxVertexBlendMatrixIndex = 0;
    c.MaxPointSize = 64.0f;
    c.MaxPrimitiveCount = 0xFFFFF;
    c.MaxVertexIndex = 0xFFFFFF;
    c.MaxStreams = 16;
    c.MaxStreamStride = 255;
    c.VertexShaderVersion = D3DVS_VERSION(2, 0);
    c.MaxVertexShaderConst = 256;
    c.PixelShaderVersion = D3DPS_VERSION(2, 0);
    c.PixelShader1xMaxValue = 8.0f;
    c.NumSimultaneousRTs = 1;
    c.DeclTypes = 0x3FF;
    c.VS20Caps.Caps = 0;
    c.VS20Caps.DynamicFlowControlDepth = 0;
    c.VS20Caps.NumTemps = 12;
    c.VS20Caps.StaticFlowControlDepth = 1;
    c.PS20Caps.Caps = 0;
    c.PS20Caps.NumTemps = 12;
    c.PS20Caps.NumInstructionSlots = 96;
    c.MaxVShaderInstructionsExecuted = 65535;
    c.MaxPShaderInstructionsExecuted = 96;
    return c;
}

D3DCAPS9 CapsShaderModel1() {
    D3DCAPS9 c = CapsShaderModel2();
    // These two bits go, while FOGVERTEX, FOGRANGE and ZFOG stay. Fields not named below, such as
    // MaxStreams at 16 and the eight blend stages, keep their inherited values.
    c.RasterCaps &= ~(D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG);
    c.VertexShaderVersion = D3DVS_VERSION(1, 1);
    c.MaxVertexShaderConst = 96;
    c.PixelShaderVersion = D3DPS_VERSION(1, 4);
    // Replaces the 2.0 limits inherited from the base, such as NumTemps at 12, which do not belong
    // to a card with 1.x programs.
    c.VS20Caps = D3DVSHADERCAPS2_0{};
    c.PS20Caps = D3DPSHADERCAPS2_0{};
    c.MaxTextureWidth = c.MaxTextureHeight = 2048;
    return c;
}

D3DCAPS9 CapsFixedFunction() {
    D3DCAPS9 c = CapsShaderModel1();
    c.PrimitiveMiscCaps &= ~D3DPMISCCAPS_TSSARGTEMP;
    // SQUAREONLY and POW2 are restrictions, so setting them makes the card weaker, while the
    // cleared bits are abilities taken away. A 256x128 texture is ruled out by the first and a
    // 100x100 one by the second.
    c.TextureCaps = (c.TextureCaps | D3DPTEXTURECAPS_SQUAREONLY | D3DPTEXTURECAPS_POW2) &
                    ~(D3DPTEXTURECAPS_MIPCUBEMAP | D3DPTEXTURECAPS_PROJECTED);
    c.TextureAddressCaps &= ~D3DPTADDRESSCAPS_INDEPENDENTUV;
    c.TextureOpCaps &= ~(D3DTEXOPCAPS_BUMPENVMAP | D3DTEXOPCAPS_BUMPENVMAPLUMINANCE | D3DTEXOPCAPS_BLENDTEXTUREALPHA);
    c.MaxTextureBlendStages = 2;
    c.MaxSimultaneousTextures = 2;
    c.MaxVertexBlendMatrices = 2;
    c.MaxStreams = 1;
    // Zero is below any D3DVS_VERSION or D3DPS_VERSION value, so a test such as version >=
    // D3DVS_VERSION(1, 1) fails and a caller can fall back to fixed-function drawing.
    c.VertexShaderVersion = 0;
    c.MaxVertexShaderConst = 0;
    c.PixelShaderVersion = 0;
    c.MaxTextureWidth = c.MaxTextureHeight = 1024;
    return c;
}

// Each call builds the structures anew, the most capable first.
std::vector<NamedCaps> AllCapsProfiles() {
    return {{"sm2", CapsShaderModel2()}, {"sm1", CapsShaderModel1()}, {"fixed", CapsFixedFunction()}};
}
