/*
 * Boils the device state down to the bytes that decide the text of a generated program. Fields
 * that a setting makes irrelevant keep their zero or take one neutral value, so states differing
 * only there share a key and thus a program. The declaration is read first because a transformed
 * position switches off lighting, and the user clip planes too unless a vertex shader is bound.
 * The texture stages come last, since how far they are read depends on whether a pixel shader is
 * bound.
 */
#include "platform/d3d9/gl/fixed_function_key.h"

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/vertex_layout.h"

namespace {

std::uint8_t Narrow(DWORD value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

FixedFunctionKey MakeFixedFunctionKey(const DeviceState& state) {
    FixedFunctionKey key;
    // Keys are compared and hashed as raw bytes, so whatever the branches below skip must hold a
    // fixed value.
    std::memset(&key, 0, sizeof key);
    const auto& rs = state.renderStates;
    if (state.declaration) {
        for (const D3DVERTEXELEMENT9& e : state.declaration->Elements()) {
            switch (e.Usage) {
                case D3DDECLUSAGE_POSITIONT: key.positionT = 1; break;
                case D3DDECLUSAGE_NORMAL: key.hasNormal = 1; break;
                case D3DDECLUSAGE_COLOR:
                    if (e.UsageIndex == 0) key.hasColor0 = 1;
                    if (e.UsageIndex == 1) key.hasColor1 = 1;
                    break;
                case D3DDECLUSAGE_TEXCOORD:
                    if (e.UsageIndex < 8) key.texCoordDims[e.UsageIndex] = Narrow(DeclTypeComponents(e.Type));
                    break;
                default: break;
            }
        }
    }
    key.vertexProgram = state.vertexShader != nullptr;
    key.pixelProgram = state.pixelShader != nullptr;
    // Transformed vertices are not clipped by the user planes.
    if (key.vertexProgram || !key.positionT) key.clipPlanes = Narrow(rs[D3DRS_CLIPPLANEENABLE] & 0x3Fu);
    const DWORD blend = rs[D3DRS_VERTEXBLEND];
    // The last weight is implied, so n weights blend n + 1 matrices: D3DVBF_2WEIGHTS (2) gives 3.
    // Values outside 1 to 3, such as tweening, count as no blending.
    key.blendMatrices = (blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS) ? Narrow(blend + 1) : 1;
    key.lighting = rs[D3DRS_LIGHTING] != 0 && !key.positionT;
    if (key.lighting) {
        key.normalize = rs[D3DRS_NORMALIZENORMALS] != 0;
        key.localViewer = rs[D3DRS_LOCALVIEWER] != 0;
        key.colorVertex = rs[D3DRS_COLORVERTEX] != 0;
        key.diffuseSource = Narrow(rs[D3DRS_DIFFUSEMATERIALSOURCE]);
        key.ambientSource = Narrow(rs[D3DRS_AMBIENTMATERIALSOURCE]);
        key.specularSource = Narrow(rs[D3DRS_SPECULARMATERIALSOURCE]);
        key.emissiveSource = Narrow(rs[D3DRS_EMISSIVEMATERIALSOURCE]);
        unsigned used = 0;
        // Enabled lights are packed: with slots 0 and 3 on, their types land in entries 0 and 1.
        // Enabled lights beyond kMaxLights are dropped.
        for (const LightSlot& slot : state.lights) {
            if (used == kMaxLights) break;
            if (slot.enabled) key.lightTypes[used++] = Narrow(slot.light.Type);
        }
    }
    key.specular = rs[D3DRS_SPECULARENABLE] != 0;
    key.fogEnable = rs[D3DRS_FOGENABLE] != 0;
    if (key.fogEnable) {
        key.fogTableMode = Narrow(rs[D3DRS_FOGTABLEMODE]);
        key.fogVertexMode = Narrow(rs[D3DRS_FOGVERTEXMODE]);
        key.rangeFog = rs[D3DRS_RANGEFOGENABLE] != 0;
    }
    // A disabled test and an enabled one that always passes give the same key.
    key.alphaFunc = rs[D3DRS_ALPHATESTENABLE] ? Narrow(rs[D3DRS_ALPHAFUNC]) : Narrow(D3DCMP_ALWAYS);
    bool enabled = !key.pixelProgram;
    for (DWORD i = 0; i < kMaxTextureStages; ++i) {
        const auto& ts = state.stageStates[i];
        FixedFunctionStage& stage = key.stages[i];
        // Set before the break below, so the stage that ends the chain is marked disabled while
        // the stages after it stay zero.
        stage.colorOp = D3DTOP_DISABLE;
        if (enabled && ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) enabled = false;
        // A pixel program reads every coordinate set; the combiners only those of enabled stages.
        if (!enabled && !key.pixelProgram) break;
        stage.texSet = Narrow(ts[D3DTSS_TEXCOORDINDEX] & 7);
        // The generation mode sits in the high word: 0x00020001 reads as set 1 with mode 2,
        // position.
        stage.texGen = Narrow(ts[D3DTSS_TEXCOORDINDEX] >> 16);
        const DWORD flags = ts[D3DTSS_TEXTURETRANSFORMFLAGS];
        // The count is the low byte and the projected flag lies above it: 0x103 gives 3
        // components, projected.
        stage.ttffCount = Narrow(flags & 0xFF);
        stage.projected = (flags & D3DTTFF_PROJECTED) != 0;
        stage.textureType = SamplerTextureType(state.textures[i]);
        stage.unitTexels = state.textures[i] && TexelsInUnitRange(state.textures[i]->Format()) ? 1 : 0;
        // Reached with enabled false only under a pixel program, which needs the coordinate and
        // texture fields but no combiner.
        if (!enabled) continue;
        stage.colorOp = Narrow(ts[D3DTSS_COLOROP]);
        stage.colorArg0 = Narrow(ts[D3DTSS_COLORARG0]);
        stage.colorArg1 = Narrow(ts[D3DTSS_COLORARG1]);
        stage.colorArg2 = Narrow(ts[D3DTSS_COLORARG2]);
        stage.alphaOp = Narrow(ts[D3DTSS_ALPHAOP]);
        stage.alphaArg0 = Narrow(ts[D3DTSS_ALPHAARG0]);
        stage.alphaArg1 = Narrow(ts[D3DTSS_ALPHAARG1]);
        stage.alphaArg2 = Narrow(ts[D3DTSS_ALPHAARG2]);
        stage.resultTemp = ts[D3DTSS_RESULTARG] == D3DTA_TEMP;
    }
    return key;
}
