// The OpenGL device facet of uniforms: the state's constants, transforms,
// lights and material given to the selected program.

#include "platform/d3d9/gl/gl_device.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/d3d9/gl/gl_device_values.h"

using namespace gl_device_values;

namespace {

// The world-space light moved into camera space: positions as points, directions as vectors.
D3DVECTOR TransformPoint(const D3DMATRIX& m, const D3DVECTOR& v, float w) {
    // A row vector times the matrix, as Direct3D multiplies. The w decides whether the fourth row,
    // the translation, counts: with _41 = 5 and an otherwise identity matrix, x = 2 becomes 7 for
    // w = 1 and stays 2 for w = 0. Nothing is normalised here, so a scaling view matrix changes a
    // direction's length.
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43};
}

}  // namespace

// The entry's program must be the one in use, because glUniform writes to the current program. The
// cache lives in the entry, since GL keeps uniform values per program; after a switch each program
// is compared with what it was itself last sent.
void GLDevice::ApplyUniforms(ProgramEntry& entry) {
    const GLProgram& p = entry.program;
    UniformCache& sent = entry.uniforms;
    // Each uniform goes to GL only when its value differs from what the program holds.
    auto changed = [&sent](GLint location, UniformSlot slot, const void* bytes, std::size_t size) {
        // The location is tested first, so a uniform the program lacks (location -1) never reaches
        // the cache.
        return location >= 0 && sent.Changed(slot, bytes, size);
    };
    auto color = [&](GLint location, UniformSlot slot, D3DCOLOR value) {
        float rgba[4];
        ColorToFloats(value, rgba);
        if (changed(location, slot, rgba, sizeof rgba)) glUniform4fv(location, 1, rgba);
    };
    const auto& rs = state_.renderStates;
    const D3DVIEWPORT9& vp = state_.viewport;
    const float viewport[4] = {static_cast<float>(vp.X), static_cast<float>(vp.Y), static_cast<float>(vp.Width),
                               static_cast<float>(vp.Height)};
    if (changed(p.viewport, UniformSlot::Viewport, viewport, sizeof viewport)) glUniform4fv(p.viewport, 1, viewport);
    if (changed(p.clipPlanes, UniformSlot::ClipPlanes, state_.clipPlanes.data(), sizeof state_.clipPlanes)) {
        glUniform4fv(p.clipPlanes, kMaxClipPlanes, state_.clipPlanes[0].data());
    }
    // Reads count matrices in a row from the transform array, so the states of one uniform must be
    // neighbours there, as D3DTS_TEXTURE0 to D3DTS_TEXTURE7 are.
    auto matrices = [&](GLint location, UniformSlot slot, D3DTRANSFORMSTATETYPE first, GLsizei count) {
        const float* values = &state_.transforms[first].m[0][0];
        if (changed(location, slot, values, sizeof(D3DMATRIX) * static_cast<std::size_t>(count))) {
            // Sent untransposed: Direct3D's rows land as GL's columns, so matrix times column
            // vector in the shader equals Direct3D's row vector times matrix. The translation in
            // _41 to _43 sits at elements 12 to 14, where GL looks for it.
            glUniformMatrix4fv(location, count, GL_FALSE, values);
        }
    };
    matrices(p.world, UniformSlot::World, D3DTS_WORLD, 4);
    matrices(p.view, UniformSlot::View, D3DTS_VIEW, 1);
    matrices(p.proj, UniformSlot::Projection, D3DTS_PROJECTION, 1);
    matrices(p.texMatrix, UniformSlot::TextureMatrices, D3DTS_TEXTURE0, 8);
    const D3DMATERIAL9& m = state_.material;
    auto vec4 = [&](GLint location, UniformSlot slot, const float* values, GLsizei count) {
        if (changed(location, slot, values, sizeof(float) * 4 * static_cast<std::size_t>(count))) {
            glUniform4fv(location, count, values);
        }
    };
    // The address of r stands for four floats, as r, g, b and a follow one another in the Direct3D
    // colour struct.
    vec4(p.matDiffuse, UniformSlot::MaterialDiffuse, &m.Diffuse.r, 1);
    vec4(p.matAmbient, UniformSlot::MaterialAmbient, &m.Ambient.r, 1);
    vec4(p.matSpecular, UniformSlot::MaterialSpecular, &m.Specular.r, 1);
    vec4(p.matEmissive, UniformSlot::MaterialEmissive, &m.Emissive.r, 1);
    if (changed(p.matPower, UniformSlot::MaterialPower, &m.Power, sizeof m.Power)) glUniform1f(p.matPower, m.Power);
    color(p.globalAmbient, UniformSlot::GlobalAmbient, rs[D3DRS_AMBIENT]);
    if (p.lightDiffuse >= 0 || p.lightAmbient >= 0) {
        // Room for eight lights. The zeros matter: the arrays are sent whole, so the place of a
        // light switched off goes back to black instead of keeping old values.
        float diffuse[32] = {}, specular[32] = {}, ambient[32] = {}, position[24] = {}, direction[24] = {};
        float attenuation[32] = {}, spot[24] = {};
        const D3DMATRIX& view = state_.transforms[D3DTS_VIEW];
        unsigned used = 0;
        for (const LightSlot& slot : state_.lights) {
            // Enabled lights are packed from the front: if just lights 0 and 5 are on, they fill
            // places 0 and 1. Stopping at kMaxLights keeps the writes inside the arrays, so that
            // constant can't grow beyond eight without enlarging them and the counts sent below.
            if (used == kMaxLights) break;
            if (!slot.enabled) continue;
            const D3DLIGHT9& l = slot.light;
            std::memcpy(&diffuse[used * 4], &l.Diffuse, 16);
            std::memcpy(&specular[used * 4], &l.Specular, 16);
            std::memcpy(&ambient[used * 4], &l.Ambient, 16);
            // The view matrix is part of these values, so a camera move sends positions and
            // directions again though no light changed.
            const D3DVECTOR pos = TransformPoint(view, l.Position, 1.0f);
            const D3DVECTOR dir = TransformPoint(view, l.Direction, 0.0f);
            std::memcpy(&position[used * 3], &pos, 12);
            std::memcpy(&direction[used * 3], &dir, 12);
            attenuation[used * 4 + 0] = l.Attenuation0;
            attenuation[used * 4 + 1] = l.Attenuation1;
            attenuation[used * 4 + 2] = l.Attenuation2;
            attenuation[used * 4 + 3] = l.Range;
            // Theta and Phi are full cone angles, and the cosine of half of each is what can be
            // compared with a dot product. A Phi of 90 degrees gives cos(45) = 0.707.
            spot[used * 3 + 0] = std::cos(l.Theta * 0.5f);
            spot[used * 3 + 1] = std::cos(l.Phi * 0.5f);
            spot[used * 3 + 2] = l.Falloff;
            ++used;
        }
        vec4(p.lightDiffuse, UniformSlot::LightDiffuse, diffuse, 8);
        vec4(p.lightSpecular, UniformSlot::LightSpecular, specular, 8);
        vec4(p.lightAmbient, UniformSlot::LightAmbient, ambient, 8);
        if (changed(p.lightPosition, UniformSlot::LightPosition, position, sizeof position))
            glUniform3fv(p.lightPosition, 8, position);
        if (changed(p.lightDirection, UniformSlot::LightDirection, direction, sizeof direction))
            glUniform3fv(p.lightDirection, 8, direction);
        vec4(p.lightAttenuation, UniformSlot::LightAttenuation, attenuation, 8);
        if (changed(p.lightSpot, UniformSlot::LightSpot, spot, sizeof spot)) glUniform3fv(p.lightSpot, 8, spot);
    }
    // Fog distances and density are float bits within DWORD states. The fourth component is
    // padding, set to 0 so that the byte comparison in the cache stays stable.
    const float fog[4] = {AsFloat(rs[D3DRS_FOGSTART]), AsFloat(rs[D3DRS_FOGEND]), AsFloat(rs[D3DRS_FOGDENSITY]), 0.0f};
    vec4(p.fog, UniformSlot::Fog, fog, 1);
    color(p.fogColor, UniformSlot::FogColor, rs[D3DRS_FOGCOLOR]);
    color(p.tfactor, UniformSlot::TextureFactor, rs[D3DRS_TEXTUREFACTOR]);
    if (p.stageConstant >= 0 || p.bumpMatrix >= 0) {
        // Unlike the light arrays these start uninitialised, so the loop has to fill all eight
        // stages before they are compared and sent.
        float constants[32], bump[32], luminance[16];
        for (UINT i = 0; i < kMaxTextureStages; ++i) {
            const auto& ts = state_.stageStates[i];
            ColorToFloats(ts[D3DTSS_CONSTANT], &constants[i * 4]);
            // The four matrix entries share one vec4 in the order 00, 01, 10, 11; scale and offset
            // of the luminance go in pairs to an array of their own.
            bump[i * 4 + 0] = AsFloat(ts[D3DTSS_BUMPENVMAT00]);
            bump[i * 4 + 1] = AsFloat(ts[D3DTSS_BUMPENVMAT01]);
            bump[i * 4 + 2] = AsFloat(ts[D3DTSS_BUMPENVMAT10]);
            bump[i * 4 + 3] = AsFloat(ts[D3DTSS_BUMPENVMAT11]);
            luminance[i * 2 + 0] = AsFloat(ts[D3DTSS_BUMPENVLSCALE]);
            luminance[i * 2 + 1] = AsFloat(ts[D3DTSS_BUMPENVLOFFSET]);
        }
        vec4(p.stageConstant, UniformSlot::StageConstant, constants, 8);
        vec4(p.bumpMatrix, UniformSlot::BumpMatrix, bump, 8);
        if (changed(p.bumpLuminance, UniformSlot::BumpLuminance, luminance, sizeof luminance))
            glUniform2fv(p.bumpLuminance, 8, luminance);
    }
    // Stays on the 0 to 255 scale: a reference of 0x80 is sent as 128.0, not as 0.5.
    const float alphaRef = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF);
    if (changed(p.alphaRef, UniformSlot::AlphaRef, &alphaRef, sizeof alphaRef)) glUniform1f(p.alphaRef, alphaRef);
    // Constant registers are compared and sent as whole blocks, so a change to a single one sends
    // its block again.
    vec4(p.vsFloat, UniformSlot::VertexFloat, state_.vsFloat.data(), kVertexShaderFloatConstants);
    if (changed(p.vsInt, UniformSlot::VertexInt, state_.vsInt.data(), sizeof(int) * 4 * kIntConstants))
        glUniform4iv(p.vsInt, kIntConstants, state_.vsInt.data());
    // BOOL is a 32-bit integer, so the array can be handed to glUniform1iv without conversion.
    if (changed(p.vsBool, UniformSlot::VertexBool, state_.vsBool.data(), sizeof(BOOL) * kBoolConstants))
        glUniform1iv(p.vsBool, kBoolConstants, state_.vsBool.data());
    // The block is fixed at 32 registers of four floats, 512 bytes, which the shader's uniform
    // array has to match.
    vec4(p.psFloat, UniformSlot::PixelFloat, state_.psFloat.data(), 32);
    if (changed(p.psInt, UniformSlot::PixelInt, state_.psInt.data(), sizeof(int) * 4 * kIntConstants))
        glUniform4iv(p.psInt, kIntConstants, state_.psInt.data());
    if (changed(p.psBool, UniformSlot::PixelBool, state_.psBool.data(), sizeof(BOOL) * kBoolConstants))
        glUniform1iv(p.psBool, kBoolConstants, state_.psBool.data());
}
