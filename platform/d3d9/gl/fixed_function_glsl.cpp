/*
 * Writes GLSL source that reproduces the Direct3D fixed-function pipeline for one
 * FixedFunctionKey. The key decides which statements are emitted, while changing values such as
 * matrices, lights and fog distances stay uniforms, so a program can be reused as long as the key
 * is the same. The vertex source transforms, lights and prepares one coordinate per texture stage;
 * the fragment source runs the stages in order, then adds specular, fog and the alpha test. The
 * two meet in the v-prefixed varyings, whose names and types must match on both sides, and both
 * must agree on where the chain of stages ends.
 */
#include "platform/d3d9/gl/fixed_function_glsl.h"

#include <string>

#include "platform/d3d9/shader/shader_translator.h"

namespace {

std::string N(int value) { return std::to_string(value); }

// Comes first in the vertex source because GLSL wants the version line ahead of other code. In
// FinishPosition, one pixel is 2 / width in normalised coordinates, so w / width moves x by half a
// pixel once w is divided out. Depth goes from 0..w to -w..w: z = 0 gives -w and z = w gives w.
const char* kVertexHeader = R"(#version 330 core
uniform vec4 uViewport;   // x, y, width, height of the viewport in pixels
out vec4 vDiffuse;
out vec4 vSpecular;
out vec4 vTex[8];
out float vFog;
out float vEyeDepth;
// Direct3D clip space to OpenGL: half-pixel offset, rows top first, depth 0..1.
vec4 FinishPosition(vec4 c) {
    c.x += c.w / uViewport.z;
    c.y -= c.w / uViewport.w;
    c.y = -c.y;
    c.z = 2.0 * c.z - c.w;
    return c;
}
)";

// Gives an expression for the share of the pixel's own colour that is left: 1 is no fog, 0 is fog
// colour alone. Linear fog from 10 to 50 at distance 20 gives (50 - 20) / 40 = 0.75. An unknown
// mode means no fog.
std::string FogFactor(int mode, const std::string& distance) {
    switch (mode) {
        case 1: return "clamp(exp(-uFog.z * " + distance + "), 0.0, 1.0)";
        case 2: return "clamp(exp(-pow(uFog.z * " + distance + ", 2.0)), 0.0, 1.0)";
        case 3: return "clamp((uFog.y - " + distance + ") / (uFog.y - uFog.x), 0.0, 1.0)";
        default: return "1.0";
    }
}

// A vertex colour replaces the material only if the key allows it and the vertex really has that
// colour; otherwise the uniform named by the caller is used.
std::string MaterialColor(int source, const FixedFunctionKey& key, const std::string& material) {
    if (key.colorVertex) {
        if (source == 1 && key.hasColor0) return "aColor0";
        if (source == 2 && key.hasColor1) return "aColor1";
    }
    return material;
}

// The 1 placed after the last given coordinate lets a texture matrix translate: a two-dimensional
// set arrives as (u, v, 1, 0), so the matrix's third column is added as the offset.
std::string TexCoordInput(int set, int dims) {
    const std::string a = "aTex" + N(set);
    switch (dims) {
        case 1: return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
        case 2: return "vec4(" + a + ".xy, 1.0, 0.0)";
        case 3: return "vec4(" + a + ".xyz, 1.0)";
        case 4: return a;
        default: return "vec4(0.0, 0.0, 0.0, 1.0)";
    }
}

}  // namespace

// Maps a vertex element to its shader input slot, or -1 if the shaders have no slot for it. The
// slots must agree with the layout locations written by FixedFunctionVertexSource. Both position
// usages share one slot; there key.positionT decides how the value is read.
int AttributeLocation(int usage, int usageIndex) {
    switch (usage) {
        case 0:   // position
        case 9:   // screen-space position
            return usageIndex == 0 ? kAttribPosition : -1;
        case 1: return usageIndex == 0 ? kAttribBlendWeight : -1;
        case 2: return usageIndex == 0 ? kAttribBlendIndices : -1;
        case 3: return usageIndex == 0 ? kAttribNormal : -1;
        case 10: return usageIndex == 0 ? kAttribColor0 : usageIndex == 1 ? kAttribColor1 : -1;
        case 5: return usageIndex < 8 ? kAttribTexCoord0 + usageIndex : -1;
        case 6: return usageIndex == 0 ? kAttribTangent : -1;
        case 7: return usageIndex == 0 ? kAttribBinormal : -1;
        default: return -1;
    }
}

std::string FixedFunctionVertexSource(const FixedFunctionKey& key) {
    std::string s = kVertexHeader;
    s += ClipPlaneDeclarations(key.clipPlanes);
    s += "layout(location = 0) in vec4 aPosition;\n";
    s += "layout(location = 1) in vec4 aBlendWeight;\n";
    s += "layout(location = 3) in vec3 aNormal;\n";
    s += "layout(location = 4) in vec4 aColor0;\n";
    s += "layout(location = 5) in vec4 aColor1;\n";
    for (int i = 0; i < 8; ++i) s += "layout(location = " + N(kAttribTexCoord0 + i) + ") in vec4 aTex" + N(i) + ";\n";
    s += R"(uniform mat4 uWorld[4];
uniform mat4 uView;
uniform mat4 uProj;
uniform mat4 uTexMatrix[8];
uniform vec4 uMatDiffuse, uMatAmbient, uMatSpecular, uMatEmissive;
uniform float uMatPower;
uniform vec4 uGlobalAmbient;
uniform vec4 uLightDiffuse[8], uLightSpecular[8], uLightAmbient[8];
uniform vec3 uLightPosition[8], uLightDirection[8];
uniform vec4 uLightAttenuation[8];   // a0, a1, a2, range
uniform vec3 uLightSpot[8];          // cos(theta / 2), cos(phi / 2), falloff
uniform vec4 uFog;                   // start, end, density
void main() {
)";
    // Already transformed vertices hold pixel coordinates and 1 / w. The position is turned back
    // into clip space by multiplying with w, so the later division restores it and varyings are
    // still interpolated with perspective. A stored 0 counts as w = 1. The negated y gives the
    // same top-first rows as FinishPosition.
    if (key.positionT) {
        s += R"(    float w = aPosition.w == 0.0 ? 1.0 : 1.0 / aPosition.w;
    vec2 ndc = vec2((aPosition.x + 0.5 - uViewport.x) / uViewport.z * 2.0 - 1.0,
                    1.0 - (aPosition.y + 0.5 - uViewport.y) / uViewport.w * 2.0);
    gl_Position = vec4(ndc.x * w, -ndc.y * w, (2.0 * aPosition.z - 1.0) * w, w);
    vec3 eyePos = vec3(0.0, 0.0, w);
    vec3 eyeNormal = vec3(0.0, 0.0, -1.0);
    vEyeDepth = w;
)";
    } else {
        // Must be 1 to 4, since both uWorld and the emitted weights array have four entries.
        const int m = key.blendMatrices;
        s += "    vec4 pos = vec4(aPosition.xyz, 1.0);\n";
        s += "    vec3 nrm = aNormal;\n";
        if (m == 1) {
            s += "    vec4 worldPos = uWorld[0] * pos;\n    vec3 worldNormal = mat3(uWorld[0]) * nrm;\n";
        } else {
            // The vertex stores one weight fewer than there are matrices, and the last is what
            // remains to 1: with three matrices and weights 0.5 and 0.3, the third gets 0.2.
            s += "    float weights[4];\n    float last = 1.0;\n";
            for (int i = 0; i < m - 1; ++i) {
                s += "    weights[" + N(i) + "] = aBlendWeight[" + N(i) + "];\n    last -= weights[" + N(i) + "];\n";
            }
            s += "    weights[" + N(m - 1) + "] = last;\n";
            s += "    vec4 worldPos = vec4(0.0);\n    vec3 worldNormal = vec3(0.0);\n";
            s += "    for (int i = 0; i < " + N(m) + "; ++i) {\n";
            s += "        worldPos += weights[i] * (uWorld[i] * pos);\n";
            s += "        worldNormal += weights[i] * (mat3(uWorld[i]) * nrm);\n    }\n";
        }
        s += "    vec4 eye4 = uView * worldPos;\n    vec3 eyePos = eye4.xyz;\n";
        s += "    vec3 eyeNormal = mat3(uView) * worldNormal;\n";
        // Scaling in the world or view matrix changes the normal's length, and the lighting dot
        // products use it as it is unless the key asks for this step.
        if (key.normalize) s += "    eyeNormal = normalize(eyeNormal);\n";
        s += "    gl_Position = FinishPosition(uProj * eye4);\n";
        // Without a vertex program the user clip planes are in world space.
        s += ClipDistanceWrites(key.clipPlanes, "worldPos");
        // Clip-space w equals the eye-space depth under a usual perspective projection; the
        // fragment source uses it as the distance for table fog.
        s += "    vEyeDepth = (uProj * eye4).w;\n";
    }
    const std::string color0 = key.hasColor0 ? "aColor0" : "vec4(1.0)";
    const std::string color1 = key.hasColor1 ? "aColor1" : "vec4(0.0)";
    bool anyLight = false;
    for (unsigned char type : key.lightTypes) anyLight |= type != 0;
    if (key.lighting) {
        s += "    vec4 matDiffuse = " + MaterialColor(key.diffuseSource, key, "uMatDiffuse") + ";\n";
        s += "    vec4 matAmbient = " + MaterialColor(key.ambientSource, key, "uMatAmbient") + ";\n";
        s += "    vec4 matSpecular = " + MaterialColor(key.specularSource, key, "uMatSpecular") + ";\n";
        s += "    vec4 matEmissive = " + MaterialColor(key.emissiveSource, key, "uMatEmissive") + ";\n";
        s += "    vec3 sumDiffuse = vec3(0.0), sumSpecular = vec3(0.0), sumAmbient = vec3(0.0);\n";
        if (anyLight) {
            // Without a local viewer the direction to the eye is constant, as if the eye were
            // infinitely far along negative z. That saves a normalisation and changes only the
            // specular highlights.
            s += key.localViewer ? "    vec3 toEye = normalize(-eyePos);\n" : "    vec3 toEye = vec3(0.0, 0.0, -1.0);\n";
        }
        for (int i = 0; i < static_cast<int>(kMaxLights); ++i) {
            const int type = key.lightTypes[i];
            if (!type) continue;
            const std::string l = "[" + N(i) + "]";
            s += "    {\n        vec3 L;\n        float att = 1.0;\n";
            // Type 3 has a direction but no position, so its attenuation stays 1. Other non-zero
            // types measure the distance to the vertex, and type 2 adds a cone.
            if (type == 3) {
                s += "        L = normalize(-uLightDirection" + l + ");\n";
            } else {
                s += "        vec3 d = uLightPosition" + l + " - eyePos;\n";
                // A light exactly at the vertex has no direction; the fixed vector avoids a
                // division by zero.
                s += "        float dist = length(d);\n        L = dist > 0.0 ? d / dist : vec3(0.0, 0.0, 1.0);\n";
                s += "        vec4 a = uLightAttenuation" + l + ";\n";
                s += "        float den = a.x + a.y * dist + a.z * dist * dist;\n";
                // Beyond the range the light gives nothing. Within it, factors 1, 0, 0.25 at
                // distance 2 give 1 / (1 + 0 + 1) = 0.5; if the factors sum to nothing, the light
                // stays at full strength.
                s += "        att = dist > a.w ? 0.0 : (den > 0.0 ? 1.0 / den : 1.0);\n";
                if (type == 2) {
                    s += "        vec3 sp = uLightSpot" + l + ";\n";
                    s += "        float rho = dot(-L, normalize(uLightDirection" + l + "));\n";
                    // Cosines shrink as angles grow, so a rho above sp.x is inside the inner cone
                    // and one at or below sp.y is outside the outer. Between them the light fades:
                    // with limits 0.9 and 0.7, rho 0.8 and falloff 2 it is 0.5 squared, 0.25. The
                    // max keeps equal cones from dividing by zero.
                    s += "        float spot = rho > sp.x ? 1.0 : (rho <= sp.y ? 0.0 : "
                         "pow(clamp((rho - sp.y) / max(sp.x - sp.y, 1e-6), 0.0, 1.0), sp.z));\n";
                    s += "        att *= spot;\n";
                }
            }
            s += "        float nl = dot(eyeNormal, L);\n";
            // Ambient light is added before the facing test, so surfaces turned away from the
            // light receive it too.
            s += "        sumAmbient += uLightAmbient" + l + ".rgb * att;\n";
            s += "        if (nl > 0.0) {\n";
            s += "            sumDiffuse += uLightDiffuse" + l + ".rgb * nl * att;\n";
            if (key.specular) {
                s += "            float nh = max(dot(eyeNormal, normalize(L + toEye)), 0.0);\n";
                s += "            sumSpecular += uLightSpecular" + l + ".rgb * pow(nh, uMatPower) * att;\n";
            }
            s += "        }\n    }\n";
        }
        // Lights affect only the colour; alpha comes straight from the diffuse material source.
        s += "    vDiffuse = vec4(clamp(matEmissive.rgb + matAmbient.rgb * (uGlobalAmbient.rgb + sumAmbient) + "
             "matDiffuse.rgb * sumDiffuse, 0.0, 1.0), matDiffuse.a);\n";
        // The alpha is the vertex's own second colour, not a lighting result, because the fog code
        // below may take it as the fog factor.
        s += "    vSpecular = vec4(clamp(matSpecular.rgb * sumSpecular, 0.0, 1.0), " + color1 + ".a);\n";
    } else {
        s += "    vDiffuse = " + color0 + ";\n    vSpecular = " + color1 + ";\n";
    }
    // Fog factor per vertex: vertex fog from the eye distance, otherwise the specular alpha.
    if (key.fogEnable && key.fogTableMode == 0 && key.fogVertexMode != 0 && !key.positionT) {
        // Range fog uses the true distance, the other form only depth: an eye position of (3, 0,
        // 4) gives 5 or 4. The abs also covers views that look along negative z.
        const std::string distance = key.rangeFog ? "length(eyePos)" : "abs(eyePos.z)";
        s += "    vFog = " + FogFactor(key.fogVertexMode, distance) + ";\n";
    } else {
        s += "    vFog = vSpecular.a;\n";
    }
    for (int i = 0; i < static_cast<int>(kMaxTextureStages); ++i) {
        const FixedFunctionStage& st = key.stages[i];
        // A disabled stage ends the chain, as it does in the fragment source. A pixel program does
        // not follow that chain and may read coordinates of later stages, so then all are written.
        if (!key.pixelProgram && (st.colorOp == 0 || st.colorOp == 1)) break;
        std::string coord;
        // Modes 1 to 4 generate coordinates from the eye-space normal, position or reflection in
        // place of the vertex's set. Mode 4 moves the reflection from -1..1 to 0..1, so a
        // component of 0 reads the middle of the texture.
        switch (st.texGen) {
            case 1: coord = "vec4(eyeNormal, 1.0)"; break;
            case 2: coord = "vec4(eyePos, 1.0)"; break;
            case 3: coord = "vec4(reflect(normalize(eyePos), normalize(eyeNormal)), 1.0)"; break;
            case 4: coord = "vec4(normalize(reflect(normalize(eyePos), normalize(eyeNormal))).xy * 0.5 + 0.5, 0.0, 1.0)"; break;
            default: coord = TexCoordInput(st.texSet, key.texCoordDims[st.texSet]); break;
        }
        // The matrix belongs to the stage, not to the coordinate set: two stages can share one set
        // and still transform it differently.
        if (st.ttffCount) coord = "uTexMatrix[" + N(i) + "] * " + coord;
        s += "    vTex[" + N(i) + "] = " + coord + ";\n";
    }
    s += "}\n";
    return s;
}

namespace {

std::string StageTexture(int i) {
    std::string name = "t";
    name += std::to_string(i);
    return name;
}

// The low four bits choose the source, 0x10 inverts it and 0x20 spreads its alpha over the
// channels. Inversion comes first and is parenthesised so that the suffix applies to the whole:
// 0x12 at stage 0 gives (vec4(1.0) - t0), and .aaaa follows it for alpha.
std::string Arg(int arg, int stage, bool alpha) {
    std::string v;
    switch (arg & 0x0F) {
        case 0: v = "vDiffuse"; break;
        case 1: v = "cur"; break;
        case 2: v = StageTexture(stage); break;
        case 3: v = "uTFactor"; break;
        case 4: v = "vSpecular"; break;
        case 5: v = "temp"; break;
        case 6: v = "uStageConstant[" + N(stage) + "]"; break;
        default: v = "vec4(0.0)"; break;
    }
    if (arg & 0x10) v = "(vec4(1.0) - " + v + ")";
    if ((arg & 0x20) || alpha) v = v + ".aaaa";
    return v;
}

// Returns a bare vec4 expression, so the caller must put it in parentheses before taking a
// component. In the mix forms a factor of 1 selects a1 and 0 selects a2. An unlisted operation
// passes the current colour on.
std::string Operation(int op, const std::string& a0, const std::string& a1, const std::string& a2, int stage) {
    const std::string t = StageTexture(stage);
    switch (op) {
        case 2: return a1;
        case 3: return a2;
        case 4: return a1 + " * " + a2;
        case 5: return "2.0 * " + a1 + " * " + a2;
        case 6: return "4.0 * " + a1 + " * " + a2;
        case 7: return a1 + " + " + a2;
        case 8: return a1 + " + " + a2 + " - vec4(0.5)";
        case 9: return "2.0 * (" + a1 + " + " + a2 + " - vec4(0.5))";
        case 10: return a1 + " - " + a2;
        case 11: return a1 + " + " + a2 + " - " + a1 + " * " + a2;
        case 12: return "mix(" + a2 + ", " + a1 + ", vDiffuse.a)";
        case 13: return "mix(" + a2 + ", " + a1 + ", " + t + ".a)";
        case 14: return "mix(" + a2 + ", " + a1 + ", uTFactor.a)";
        case 15: return a1 + " + " + a2 + " * (1.0 - " + t + ".a)";
        case 16: return "mix(" + a2 + ", " + a1 + ", cur.a)";
        case 17: return a1;
        case 18: return a1 + " + " + a1 + ".aaaa * " + a2;
        case 19: return a1 + " * " + a2 + " + " + a1 + ".aaaa";
        case 20: return "(1.0 - " + a1 + ".a) * " + a2 + " + " + a1;
        case 21: return "(vec4(1.0) - " + a1 + ") * " + a2 + " + " + a1 + ".aaaa";
        // Channels are read as signed vectors with 0.5 as zero: (0.5, 0.5, 1.0) stands for (0, 0,
        // 1), and its product with itself is 1 in each channel.
        case 24: return "vec4(dot((" + a1 + ".rgb - 0.5) * 2.0, (" + a2 + ".rgb - 0.5) * 2.0))";
        case 25: return a0 + " + " + a1 + " * " + a2;
        case 26: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
        default: return "cur";
    }
}

bool UsesTexture(const FixedFunctionStage& st) {
    auto uses = [](int arg) { return (arg & 0x0F) == 2; };
    // These operations take the texture's alpha as their factor even when no argument names the
    // texture, so looking at the arguments alone would miss the read.
    const bool blendTex = st.colorOp == 13 || st.colorOp == 15 || st.alphaOp == 13 || st.alphaOp == 15;
    return blendTex || st.colorOp == 22 || st.colorOp == 23 || uses(st.colorArg1) || uses(st.colorArg2) ||
           uses(st.colorArg0) || uses(st.alphaArg1) || uses(st.alphaArg2) || uses(st.alphaArg0);
}

// A stage selecting texels that lie within 0..1 for both colour and alpha
// needs no clamp. Without one, a stage drawing its texture as it is becomes
// a plain texture read, which rasterisers fill fastest.
bool SelectsUnitTexels(const FixedFunctionStage& st) {
    auto selectsTexture = [](int op, int arg1, int arg2) {
        // Other operations give -1 and keep the clamp. The modifier bits can be ignored, since
        // inverting or spreading a value within 0..1 leaves it there.
        const int arg = op == D3DTOP_SELECTARG1 ? arg1 : op == D3DTOP_SELECTARG2 ? arg2 : -1;
        return arg >= 0 && (arg & 0x0F) == static_cast<int>(D3DTA_TEXTURE);
    };
    return st.unitTexels && selectsTexture(st.colorOp, st.colorArg1, st.colorArg2) &&
           selectsTexture(st.alphaOp, st.alphaArg1, st.alphaArg2);
}

}  // namespace

std::string FixedFunctionFragmentSource(const FixedFunctionKey& key) {
    std::string s = "#version 330 core\nin vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[8];\nin float vFog;\n"
                    "in float vEyeDepth;\nout vec4 fragColor;\n";
    s += "uniform vec4 uTFactor;\nuniform vec4 uStageConstant[8];\nuniform vec4 uBumpMatrix[8];\n"
         "uniform vec2 uBumpLuminance[8];\nuniform vec4 uFog;\nuniform vec4 uFogColor;\nuniform float uAlphaRef;\n";
    for (int i = 0; i < static_cast<int>(kMaxTextureStages); ++i) {
        const FixedFunctionStage& st = key.stages[i];
        // Must stop at the same stage as the loop in main below, or that loop could use a sampler
        // that was never declared.
        if (st.colorOp == 0 || st.colorOp == 1) break;
        if (st.textureType == 3) s += "uniform samplerCube uSampler" + N(i) + ";\n";
        else s += "uniform sampler2D uSampler" + N(i) + ";\n";
    }
    // cur carries the result from stage to stage and starts as the vertex's diffuse colour. temp
    // is a second register that a stage can write instead, leaving cur as it was.
    s += "void main() {\n    vec4 cur = vDiffuse;\n    vec4 temp = vec4(0.0);\n    vec2 bumpOffset = vec2(0.0);\n"
         "    float bumpScale = 1.0;\n";
    for (int i = 0; i < static_cast<int>(kMaxTextureStages); ++i) {
        const FixedFunctionStage& st = key.stages[i];
        if (st.colorOp == 0 || st.colorOp == 1) break;
        const std::string t = StageTexture(i);
        const std::string tc = "vTex[" + N(i) + "]";
        // Stays opaque white when nothing is sampled, so multiplying by it leaves the other
        // argument unchanged.
        s += "    vec4 " + t + " = vec4(1.0);\n";
        if (UsesTexture(st) && st.textureType != 0) {
            std::string coord;
            if (st.textureType == 3) {
                coord = tc + ".xyz";
                if (st.projected && st.ttffCount == 4) coord = tc + ".xyz / " + tc + ".w";
            } else {
                coord = tc + ".xy + bumpOffset";
                if (st.projected && st.ttffCount >= 2) {
                    // Projection divides by the last transformed coordinate: a count of 3 divides
                    // by component 2, a count of 4 by component 3. The bump offset is added after
                    // the division so that it is not scaled by it.
                    coord = tc + ".xy / " + tc + "[" + N(st.ttffCount - 1) + "] + bumpOffset";
                }
            }
            s += "    " + t + " = texture(uSampler" + N(i) + ", " + coord + ");\n";
            s += "    " + t + ".rgb *= bumpScale;\n";
        }
        // Reset only after this stage has used them, and before a bump stage sets new ones, so a
        // perturbation reaches just the next stage.
        s += "    bumpOffset = vec2(0.0);\n    bumpScale = 1.0;\n";
        // The texel is multiplied by a 2x2 matrix stored by columns: with columns (0.1, 0) and (0,
        // 0.1), texel (0.5, -0.5) shifts the next lookup by (0.05, -0.05). Operation 23 also dims
        // the next texture; a z of 1 with scale 0.5 and offset 0.25 gives 0.75.
        if (st.colorOp == 22 || st.colorOp == 23) {
            // The perturbation applies to the next stage's coordinates; current passes unchanged.
            s += "    bumpOffset = mat2(uBumpMatrix[" + N(i) + "].xy, uBumpMatrix[" + N(i) + "].zw) * " + t + ".xy;\n";
            if (st.colorOp == 23) {
                s += "    bumpScale = clamp(" + t + ".z * uBumpLuminance[" + N(i) + "].x + uBumpLuminance[" + N(i) +
                     "].y, 0.0, 1.0);\n";
            }
            continue;
        }
        const std::string color = Operation(st.colorOp, Arg(st.colorArg0, i, false), Arg(st.colorArg1, i, false),
                                            Arg(st.colorArg2, i, false), i);
        std::string alpha;
        // The dot product fills alpha as well, so the stage's own alpha operation is ignored here.
        if (st.colorOp == 24) {
            alpha = "(" + color + ").a";
        } else if (st.alphaOp == 0 || st.alphaOp == 1) {
            // A disabled alpha operation keeps the current alpha, even when the stage writes its
            // result to temp.
            alpha = "cur.a";
        } else {
            alpha = "(";
            alpha += Operation(st.alphaOp, Arg(st.alphaArg0, i, true), Arg(st.alphaArg1, i, true),
                               Arg(st.alphaArg2, i, true), i);
            alpha += ").a";
        }
        const std::string target = st.resultTemp ? "temp" : "cur";
        // Colour and alpha go through locals so that both are computed from the old registers
        // before the target is overwritten.
        s += "    {\n        vec3 c = (" + color + ").rgb;\n        float a = " + alpha + ";\n";
        s += SelectsUnitTexels(st) ? "        " + target + " = vec4(c, a);\n    }\n"
                                   : "        " + target + " = clamp(vec4(c, a), 0.0, 1.0);\n    }\n";
    }
    // Specular is added once, after the last stage and before fog, so fog covers highlights too.
    if (key.specular) s += "    cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    if (key.fogEnable) {
        std::string factor = "vFog";
        // Table fog takes precedence over the factor from the vertex source and is worked out per
        // pixel. Fog changes only rgb, so the alpha test below sees the stages' alpha.
        if (key.fogTableMode != 0) factor = FogFactor(key.fogTableMode, "vEyeDepth");
        s += "    cur.rgb = mix(uFogColor.rgb, cur.rgb, " + factor + ");\n";
    }
    if (key.alphaFunc != 8) {
        static const char* const kCompare[] = {"false", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        const int f = key.alphaFunc <= 8 ? key.alphaFunc : 8;
        // The comparison is made in whole steps of 0..255, so uAlphaRef must be on that scale. An
        // alpha of 0.5 becomes floor(128.0) = 128, which makes equality tests meaningful.
        s += "    float alpha8 = floor(cur.a * 255.0 + 0.5);\n";
        // Functions 0 and 1 let no pixel pass, so no comparison is needed. For the others the
        // pixel is kept when the comparison holds; values above 8 were reduced to 8, whose test is
        // always true.
        if (f <= 1) s += "    discard;\n";
        else s += "    if (!(alpha8 " + std::string(kCompare[f]) + " uAlphaRef)) discard;\n";
    }
    s += "    fragColor = cur;\n}\n";
    return s;
}
