/*
 * Writes GLSL 3.30 source text from parsed Direct3D vertex and pixel programs. The instructions
 * are walked once in order, each adding a line or block to the body text, while constant
 * definitions collect in a separate text. The finished shader is then put together as header,
 * constants, zeroed registers, body and closing code that maps the results to GL outputs. An
 * unsupported instruction or unbalanced flow control ends the translation with a message, and the
 * output string is written just on success.
 */
#include "platform/d3d9/shader/shader_translator.h"

#include <cstring>
#include <map>
#include <set>

namespace {

std::string N(long value) { return std::to_string(value); }

// Nine significant digits are enough to bring back the same 32-bit float when the text is read.
std::string FloatText(DWORD bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    char text[48];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    std::string s = text;
    // GLSL reads a bare 1 as an integer, so it becomes 1.0. The n in the search set keeps inf and
    // nan unchanged for the tests below, which replace them because GLSL has no literals for them.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    if (s == "inf") return "1e38";
    if (s == "-inf") return "-1e38";
    if (s == "nan" || s == "-nan") return "0.0";
    return s;
}

// Serves one translation: the texts, definitions and counters only grow and are not reset, so each
// program needs a new object. The shader and error string are borrowed and must outlive it.
class Translator {
public:
    Translator(const ParsedShader& shader, std::string* error) : s_(shader), error_(error) {}

    // clipPlanes: the user clip planes the program writes distances for.
    bool Vertex(unsigned clipPlanes, std::string* out);
    bool Pixel(const PixelProgramContext& context, std::string* out);

private:
    // Gives back false so that a caller can report and leave in one return statement.
    bool Fail(const std::string& message) {
        *error_ = message;
        return false;
    }

    std::string RegisterName(const ShaderSource& src, DWORD offset) const;
    std::string Source(const ShaderInstruction& ins, size_t index, DWORD offset = 0) const;
    std::string DestName(const ShaderDest& d) const;
    bool Assign(const ShaderInstruction& ins, const std::string& value);
    bool Instruction(const ShaderInstruction& ins);
    bool TextureInstruction(const ShaderInstruction& ins);
    std::string Sample(DWORD sampler, const std::string& coord, const char* extra = nullptr) const;

    const ParsedShader& s_;
    std::string* error_;
    std::string body_;
    std::map<DWORD, DWORD> defined_;  // float registers given by def, by number: index into defs_
    std::set<DWORD> definedInts_, definedBools_;
    std::string defs_;
    const PixelProgramContext* pixel_ = nullptr;
    // Open blocks, with 1 standing for the body of main. It sets the indentation and must be back
    // at 1 when the program ends.
    int depth_ = 1;
    // Shared by rep and loop, so nested counters get different names.
    int loops_ = 0;
};

// Names a register as a vec4 expression, so that swizzles and arithmetic work the same on each
// kind. The offset is added to the register number and serves the matrix instructions, which read
// consecutive registers.
std::string Translator::RegisterName(const ShaderSource& src, DWORD offset) const {
    const DWORD n = src.number + offset;
    const bool ps = s_.pixel;
    switch (src.type) {
        case D3DSPR_TEMP: return "r" + N(n);
        case D3DSPR_INPUT:
            if (!ps) return "aV" + N(n);
            return n == 0 ? "vDiffuse" : "vSpecular";
        case D3DSPR_CONST: {
            const std::string bank = ps ? "uPSFloat" : "uVSFloat";
            // Indexing a uniform array out of range is undefined in GLSL, so the index is clamped
            // to the bank. A vertex read of c[a0.x + 5] becomes uVSFloat[clamp(a0[0] + 5, 0,
            // 255)].
            if (src.relative) {
                const std::string address = src.relativeType == D3DSPR_LOOP ? "aL" : "a0[" + N(src.relativeComponent) + "]";
                return bank + "[clamp(" + address + " + " + N(n) + ", 0, " + (ps ? "31" : "255") + ")]";
            }
            // The set is filled during the walk, so a def must come before the instruction that
            // reads its constant.
            if (defined_.count(n)) return "k" + N(n);
            return bank + "[" + N(n) + "]";
        }
        case D3DSPR_TEXTURE:  // address register in vertex programs
            if (!ps) return "vec4(a0)";
            // Before 1.4 a t register is a local that texture instructions write and later ones
            // read; from 1.4 on, reading it gives the interpolated coordinate.
            if (s_.major == 1 && s_.minor < 4) return "t" + N(n);
            return "vTex[" + N(n) + "]";
        case D3DSPR_CONSTINT:
            if (definedInts_.count(n)) return "vec4(ki" + N(n) + ")";
            return std::string("vec4(") + (ps ? "uPSInt[" : "uVSInt[") + N(n) + "])";
        case D3DSPR_CONSTBOOL:
            return std::string("vec4(") + (ps ? "uPSBool[" : "uVSBool[") + N(n) + "])";
        case D3DSPR_LOOP: return "vec4(float(aL))";
        default: return "vec4(0.0)";
    }
}

std::string Translator::Source(const ShaderInstruction& ins, size_t index, DWORD offset) const {
    const ShaderSource& src = ins.sources[index];
    std::string v = RegisterName(src, offset);
    // The swizzle goes on before the modifier. 0xE4 is the identity order xyzw and adds no text,
    // while 0xFF selects w four times, so a negated r1.w becomes (-(r1).wwww).
    if (src.swizzle != 0xE4) {
        std::string sw = ".";
        for (int i = 0; i < 4; ++i) sw += "xyzw"[(src.swizzle >> (2 * i)) & 3];
        v = "(" + v + ")" + sw;
    }
    switch (src.modifier) {
        case D3DSPSM_NEG: return "(-" + v + ")";
        case D3DSPSM_BIAS: return "(" + v + " - 0.5)";
        case D3DSPSM_BIASNEG: return "(-(" + v + " - 0.5))";
        case D3DSPSM_SIGN: return "(2.0 * " + v + " - 1.0)";
        case D3DSPSM_SIGNNEG: return "(-(2.0 * " + v + " - 1.0))";
        case D3DSPSM_COMP: return "(1.0 - " + v + ")";
        case D3DSPSM_X2: return "(2.0 * " + v + ")";
        case D3DSPSM_X2NEG: return "(-2.0 * " + v + ")";
        case D3DSPSM_DZ: return "(" + v + " / " + v + ".z)";
        case D3DSPSM_DW: return "(" + v + " / " + v + ".w)";
        case D3DSPSM_ABS: return "abs(" + v + ")";
        case D3DSPSM_ABSNEG: return "(-abs(" + v + "))";
        case D3DSPSM_NOT: return "(vec4(1.0) - " + v + ")";
        default: return v;
    }
}

// An empty result marks a register type that can't be written, which Assign turns into an error.
// The name a0f is not a GLSL variable but a sign to Assign that the integer address register is
// meant.
std::string Translator::DestName(const ShaderDest& d) const {
    switch (d.type) {
        case D3DSPR_TEMP: return "r" + N(d.number);
        case D3DSPR_TEXTURE: return s_.pixel ? "t" + N(d.number) : "a0f";
        case D3DSPR_RASTOUT: return d.number == 0 ? "oPos" : d.number == 1 ? "oFog" : "oPts";
        case D3DSPR_ATTROUT: return "oD" + N(d.number);
        case D3DSPR_TEXCRDOUT: return "oT" + N(d.number);
        case D3DSPR_COLOROUT: return "oC" + N(d.number);
        case D3DSPR_DEPTHOUT: return "oDepth";
        default: return "";
    }
}

// Wraps a value in scale, clamp and write mask, in that order. An add of r1 and r2 into r0.xy with
// shift 1 and saturation gives r0.xy = (clamp((vec4(r1 + r2) * 2.0), 0.0, 1.0)).xy. The vec4
// constructor also spreads a scalar, such as a dot product, over all components.
bool Translator::Assign(const ShaderInstruction& ins, const std::string& value) {
    const ShaderDest& d = ins.dest;
    std::string name = DestName(d);
    if (name.empty()) return Fail("unsupported destination register type " + N(d.type));
    if (d.number > 31) return Fail("register number out of range");
    std::string v = "vec4(" + value + ")";
    if (d.shift != 0) {
        // A shift of 2 scales by 4.0 and a shift of -1 by 0.5.
        const float scale = d.shift > 0 ? static_cast<float>(1 << d.shift) : 1.0f / static_cast<float>(1 << -d.shift);
        DWORD bits;
        std::memcpy(&bits, &scale, 4);
        v = "(vec4(" + value + ") * " + FloatText(bits) + ")";
    }
    if (d.saturate) v = "clamp(" + v + ", 0.0, 1.0)";
    std::string mask;
    for (int i = 0; i < 4; ++i) {
        if (d.mask & (1u << i)) mask += "xyzw"[i];
    }
    // With no component to write there is nothing to emit, and an empty mask would give invalid
    // GLSL.
    if (mask.empty()) return true;
    const std::string indent(static_cast<size_t>(depth_) * 4, ' ');
    if (name == "a0f") {
        // The address register: shader model 1 truncates, model 2 rounds.
        const std::string rounding = s_.major >= 2 ? "round" : "floor";
        body_ += indent + "a0." + mask + " = ivec4(" + rounding + "(" + v + "))." + mask + ";\n";
        return true;
    }
    body_ += indent + name + "." + mask + " = (" + v + ")." + mask + ";\n";
    return true;
}

std::string Translator::Sample(DWORD sampler, const std::string& coord, const char* extra) const {
    // Type 3 is the one Pixel declares as samplerCube, which needs a three-part coordinate; the
    // others are sampler2D and need two.
    const bool cube = pixel_ && sampler < 16 && pixel_->samplerTypes[sampler] == 3;
    const std::string c = cube ? "(" + coord + ").xyz" : "(" + coord + ").xy";
    if (extra) return std::string(extra) + "(uSampler" + N(sampler) + ", " + c + ")";
    return "texture(uSampler" + N(sampler) + ", " + c + ")";
}

bool Translator::TextureInstruction(const ShaderInstruction& ins) {
    // In model 1 the destination number also picks the texture stage: t2 samples uSampler2 with
    // coordinate set vTex[2].
    const DWORD n = ins.dest.number;
    const std::string tc = "vTex[" + N(n) + "]";
    switch (ins.opcode) {
        case D3DSIO_TEX:
            if (s_.major >= 2) {
                // Model 2 names the sampler in its second source, apart from the destination
                // register.
                const DWORD sampler = ins.sources[1].number;
                const std::string coord = Source(ins, 0);
                // Control bit 0 asks for a projected read, so the coordinate is divided by its w.
                // Bit 1 passes w as the level-of-detail bias, the third argument of texture().
                if (ins.controls & 1) return Assign(ins, Sample(sampler, coord + " / (" + coord + ").w"));
                if (ins.controls & 2) {
                    const bool cube = sampler < 16 && pixel_->samplerTypes[sampler] == 3;
                    return Assign(ins, "texture(uSampler" + N(sampler) + ", (" + coord + ")." + (cube ? "xyz" : "xy") +
                                           ", (" + coord + ").w)");
                }
                return Assign(ins, Sample(sampler, coord));
            }
            if (s_.minor == 4) return Assign(ins, Sample(n, Source(ins, 0)));
            // The divisor is the last component in use: a count of 3 divides by vTex[n][2]. Counts
            // below 2 sample without a division.
            if (n < 8 && pixel_->projectedCount[n] >= 2) {
                return Assign(ins, Sample(n, tc + " / " + tc + "[" + N(pixel_->projectedCount[n] - 1) + "]"));
            }
            return Assign(ins, Sample(n, tc));
        case D3DSIO_TEXCOORD:
            if (s_.minor == 4) return Assign(ins, Source(ins, 0));
            // Before 1.4 the coordinate itself becomes a colour, so it is clamped to 0 to 1 and
            // given alpha 1.
            return Assign(ins, "vec4(clamp(" + tc + ".xyz, 0.0, 1.0), 1.0)");
        // Discard is a statement, not a value, so it goes straight into the body instead of
        // through Assign. One negative component is enough to drop the fragment; model 1 tests
        // three components and model 2 four.
        case D3DSIO_TEXKILL: {
            const std::string reg = s_.major == 1 && s_.minor < 4 ? tc : DestName(ins.dest);
            const std::string components = s_.major >= 2 ? "" : ".xyz";
            body_ += std::string(static_cast<size_t>(depth_) * 4, ' ') + "if (any(lessThan((" + reg + ")" + components +
                     ", vec" + (s_.major >= 2 ? "4" : "3") + "(0.0)))) discard;\n";
            return true;
        }
        case D3DSIO_TEXBEM:
        case D3DSIO_TEXBEML: {
            // The source's xy, turned by a 2x2 matrix, shifts the coordinate before sampling. The
            // matrix columns are m.xy and m.zw, so a source of (1, 0) shifts by exactly m.xy.
            const std::string src = Source(ins, 0);
            const std::string m = "uBumpMatrix[" + N(n) + "]";
            std::string value = Sample(n, tc + ".xy + mat2(" + m + ".xy, " + m + ".zw) * (" + src + ").xy");
            // The luminance form also scales the colour by source z times x plus y of the stage's
            // luminance pair, clamped to 0 to 1. Alpha keeps its sampled value.
            if (ins.opcode == D3DSIO_TEXBEML) {
                value = "(" + value + " * vec4(vec3(clamp((" + src + ").z * uBumpLuminance[" + N(n) + "].x + uBumpLuminance[" +
                        N(n) + "].y, 0.0, 1.0)), 1.0))";
            }
            return Assign(ins, value);
        }
        // Sample takes the leading components, so the wanted ones are moved to the front: .wxyz
        // gives alpha and red, .yzxw gives green and blue.
        case D3DSIO_TEXREG2AR: return Assign(ins, Sample(n, "(" + Source(ins, 0) + ").wxyz"));
        case D3DSIO_TEXREG2GB: return Assign(ins, Sample(n, "(" + Source(ins, 0) + ").yzxw"));
        case D3DSIO_TEXREG2RGB: return Assign(ins, Sample(n, Source(ins, 0)));
        // A pad computes one row of a matrix product and keeps it in a local float instead of a
        // register. The instruction that ends the sequence finds the rows by stage number: after
        // pads on t1 and t2, texm3x3tex on t3 reads m3pad1 and m3pad2 and adds its own dot product
        // as the third.
        case D3DSIO_TEXM3x2PAD:
        case D3DSIO_TEXM3x3PAD:
            body_ += "    float m3pad" + N(n) + " = dot(" + tc + ".xyz, (" + Source(ins, 0) + ").xyz);\n";
            return true;
        case D3DSIO_TEXM3x2TEX:
            return Assign(ins, Sample(n, "vec2(m3pad" + N(n - 1) + ", dot(" + tc + ".xyz, (" + Source(ins, 0) + ").xyz))"));
        case D3DSIO_TEXM3x3TEX:
        case D3DSIO_TEXM3x3: {
            const std::string v = "vec3(m3pad" + N(n - 2) + ", m3pad" + N(n - 1) + ", dot(" + tc + ".xyz, (" +
                                  Source(ins, 0) + ").xyz))";
            if (ins.opcode == D3DSIO_TEXM3x3) return Assign(ins, "vec4(" + v + ", 1.0)");
            return Assign(ins, "texture(uSampler" + N(n) + ", " + v + ")");
        }
        case D3DSIO_TEXDP3TEX:
            return Assign(ins, Sample(n, "vec2(dot(" + tc + ".xyz, (" + Source(ins, 0) + ").xyz), 0.0)"));
        case D3DSIO_TEXDP3: return Assign(ins, "vec4(dot(" + tc + ".xyz, (" + Source(ins, 0) + ").xyz))");
        default: return Fail("unsupported texture instruction " + N(ins.opcode));
    }
}

bool Translator::Instruction(const ShaderInstruction& ins) {
    // The sources are built on demand, because an instruction with one source has no second or
    // third entry to index.
    auto a = [&]() { return Source(ins, 0); };
    auto b = [&]() { return Source(ins, 1); };
    auto c = [&]() { return Source(ins, 2); };
    const std::string indent(static_cast<size_t>(depth_) * 4, ' ');
    switch (ins.opcode) {
        case D3DSIO_NOP:
        case D3DSIO_PHASE:
        case D3DSIO_DCL: return true;
        case D3DSIO_DEF: {
            const DWORD n = ins.dest.number;
            // Later reads of this register use the constant's own name instead of the uniform
            // bank. The text goes to defs_, which is placed ahead of the body, so def c5, 1, 0,
            // 0.5, 2 becomes const vec4 k5 = vec4(1.0, 0.0, 0.5, 2.0).
            defined_[n] = n;
            defs_ += "    const vec4 k" + N(n) + " = vec4(" + FloatText(ins.values[0]) + ", " + FloatText(ins.values[1]) + ", " +
                     FloatText(ins.values[2]) + ", " + FloatText(ins.values[3]) + ");\n";
            return true;
        }
        case D3DSIO_DEFI: {
            definedInts_.insert(ins.dest.number);
            // The raw tokens are read as signed integers, so 0xFFFFFFFF prints as -1.
            defs_ += "    const ivec4 ki" + N(ins.dest.number) + " = ivec4(" + N(static_cast<int>(ins.values[0])) + ", " +
                     N(static_cast<int>(ins.values[1])) + ", " + N(static_cast<int>(ins.values[2])) + ", " +
                     N(static_cast<int>(ins.values[3])) + ");\n";
            return true;
        }
        case D3DSIO_DEFB: return Fail("defb is not supported");
        case D3DSIO_MOV: return Assign(ins, a());
        case D3DSIO_MOVA: return Assign(ins, a());
        case D3DSIO_ADD: return Assign(ins, a() + " + " + b());
        case D3DSIO_SUB: return Assign(ins, a() + " - " + b());
        case D3DSIO_MUL: return Assign(ins, a() + " * " + b());
        case D3DSIO_MAD: return Assign(ins, a() + " * " + b() + " + " + c());
        // Scalar instructions read w after the swizzle. A source written as r1.x carries the
        // swizzle xxxx, which places x in w.
        case D3DSIO_RCP: return Assign(ins, "1.0 / (" + a() + ").w");
        case D3DSIO_RSQ: return Assign(ins, "inversesqrt(abs((" + a() + ").w))");
        case D3DSIO_DP3: return Assign(ins, "dot((" + a() + ").xyz, (" + b() + ").xyz)");
        case D3DSIO_DP4: return Assign(ins, "dot(" + a() + ", " + b() + ")");
        case D3DSIO_MIN: return Assign(ins, "min(" + a() + ", " + b() + ")");
        case D3DSIO_MAX: return Assign(ins, "max(" + a() + ", " + b() + ")");
        // The comparison gives four booleans, and vec4 turns them into 1.0 or 0.0 per component.
        case D3DSIO_SLT: return Assign(ins, "vec4(lessThan(" + a() + ", " + b() + "))");
        case D3DSIO_SGE: return Assign(ins, "vec4(greaterThanEqual(" + a() + ", " + b() + "))");
        case D3DSIO_EXP: return Assign(ins, "exp2((" + a() + ").w)");
        case D3DSIO_EXPP:
            if (s_.major >= 2) return Assign(ins, "exp2((" + a() + ").w)");
            // The model 1 form returns partial results: for w = 2.5 it gives 4 from the whole
            // part, 0.5 as the fraction, about 5.657 as the full power, and 1.
            return Assign(ins, "vec4(exp2(floor((" + a() + ").w)), fract((" + a() + ").w), exp2((" + a() + ").w), 1.0)");
        case D3DSIO_LOG:
        // The absolute value admits negative input, and the lower bound replaces a minus infinity
        // from log2 of zero with a finite number.
        case D3DSIO_LOGP: return Assign(ins, "max(log2(abs((" + a() + ").w)), -1e38)");
        case D3DSIO_LIT: {
            const std::string v = a();
            // The power is computed when both x and y are positive, since pow is undefined for a
            // negative base and for zero with a non-positive exponent. Otherwise the third
            // component is 0.
            return Assign(ins, "vec4(1.0, max((" + v + ").x, 0.0), ((" + v + ").x > 0.0 && (" + v + ").y > 0.0) ? pow((" + v +
                                   ").y, clamp((" + v + ").w, -127.9961, 127.9961)) : 0.0, 1.0)");
        }
        case D3DSIO_DST: return Assign(ins, "vec4(1.0, (" + a() + ").y * (" + b() + ").y, (" + a() + ").z, (" + b() + ").w)");
        // GLSL mix takes the weight last, so the operands are reversed: a = 0.25, b = 8 and c = 4
        // give 4 * 0.75 + 8 * 0.25 = 5.
        case D3DSIO_LRP: return Assign(ins, "mix(" + c() + ", " + b() + ", " + a() + ")");
        case D3DSIO_FRC: return Assign(ins, "fract(" + a() + ")");
        case D3DSIO_POW: return Assign(ins, "pow(abs((" + a() + ").w), (" + b() + ").w)");
        case D3DSIO_CRS: return Assign(ins, "vec4(cross((" + a() + ").xyz, (" + b() + ").xyz), 0.0)");
        case D3DSIO_SGN: return Assign(ins, "sign(" + a() + ")");
        case D3DSIO_ABS: return Assign(ins, "abs(" + a() + ")");
        case D3DSIO_NRM: return Assign(ins, a() + " * inversesqrt(dot((" + a() + ").xyz, (" + a() + ").xyz))");
        case D3DSIO_SINCOS: return Assign(ins, "vec4(cos((" + a() + ").w), sin((" + a() + ").w), 0.0, 0.0)");
        // A weight of 0 or 1 makes mix a per-component choice: b where a is above 0.5, otherwise
        // c. The cmp below does the same with a at or above 0.
        case D3DSIO_CND: return Assign(ins, "mix(" + c() + ", " + b() + ", vec4(greaterThan(" + a() + ", vec4(0.5))))");
        case D3DSIO_CMP: return Assign(ins, "mix(" + c() + ", " + b() + ", vec4(greaterThanEqual(" + a() + ", vec4(0.0))))");
        case D3DSIO_DP2ADD: return Assign(ins, "dot((" + a() + ").xy, (" + b() + ").xy) + (" + c() + ").x");
        case D3DSIO_BEM: {
            const std::string m = "uBumpMatrix[" + N(ins.dest.number) + "]";
            return Assign(ins, "vec4((" + a() + ").xy + mat2(" + m + ".xy, " + m + ".zw) * (" + b() + ").xy, 0.0, 0.0)");
        }
        case D3DSIO_M4x4:
        case D3DSIO_M4x3:
        case D3DSIO_M3x4:
        case D3DSIO_M3x3:
        case D3DSIO_M3x2: {
            const bool three = ins.opcode != D3DSIO_M4x4 && ins.opcode != D3DSIO_M4x3;
            const int rows = ins.opcode == D3DSIO_M4x4 || ins.opcode == D3DSIO_M3x4 ? 4
                             : ins.opcode == D3DSIO_M3x2                           ? 2
                                                                                   : 3;
            // Each result component is the dot product of the vector with one matrix row, and the
            // rows are consecutive registers: m4x3 with c4 reads c4, c5 and c6. Components past
            // the last row are filled with 0.0 to complete the vec4.
            std::string v = "vec4(";
            for (int r = 0; r < 4; ++r) {
                if (r) v += ", ";
                if (r >= rows) {
                    v += "0.0";
                    continue;
                }
                const std::string row = Source(ins, 1, static_cast<DWORD>(r));
                v += three ? "dot((" + a() + ").xyz, (" + row + ").xyz)" : "dot(" + a() + ", " + row + ")";
            }
            return Assign(ins, v + ")");
        }
        case D3DSIO_IF:
            body_ += indent + "if (" + Source(ins, 0) + ".x != 0.0) {\n";
            ++depth_;
            return true;
        case D3DSIO_ELSE:
            // The closing brace lines up with the if, one level out, and depth_ stays the same
            // because else closes one block and opens another.
            body_ += std::string(static_cast<size_t>(depth_ - 1) * 4, ' ') + "} else {\n";
            return true;
        case D3DSIO_ENDIF:
        case D3DSIO_ENDREP:
            // An end without an open block would close main itself, so it is refused before the
            // depth drops.
            if (depth_ <= 1) return Fail("unbalanced flow control");
            --depth_;
            body_ += std::string(static_cast<size_t>(depth_) * 4, ' ') + "}\n";
            return true;
        case D3DSIO_REP: {
            const std::string counter = "rep" + N(loops_++);
            body_ += indent + "for (int " + counter + " = 0; " + counter + " < int(" + Source(ins, 0) + ".x); ++" + counter +
                     ") {\n";
            ++depth_;
            return true;
        }
        case D3DSIO_LOOP: {
            // loop aL, iN: aL starts at iN.y and steps by iN.z, iN.x times.
            const std::string counter = "loop" + N(loops_++);
            const std::string i = "ivec4(" + Source(ins, 1) + ")";
            // The outer braces give each loop its own aL, so an inner loop hides the outer value
            // and leaves it intact. With iN = (3, 5, 2, 0) the body sees aL as 5, 7 and 9.
            body_ += indent + "{\n" + indent + "    int aL = " + i + ".y;\n";
            body_ += indent + "    for (int " + counter + " = 0; " + counter + " < " + i + ".x; ++" + counter + ", aL += " + i +
                     ".z) {\n";
            // Two braces were opened, the scope of aL and the for, and endloop closes both.
            depth_ += 2;
            return true;
        }
        case D3DSIO_ENDLOOP:
            if (depth_ <= 2) return Fail("unbalanced flow control");
            depth_ -= 2;
            body_ += std::string(static_cast<size_t>(depth_) * 4 + 4, ' ') + "}\n" +
                     std::string(static_cast<size_t>(depth_) * 4, ' ') + "}\n";
            return true;
        case D3DSIO_BREAK: body_ += indent + "break;\n"; return true;
        default:
            // Reached after the arithmetic opcodes in the same numeric range have been taken by
            // their own cases. Vertex programs fall through to the error.
            if (ins.opcode >= D3DSIO_TEXCOORD && ins.opcode <= D3DSIO_TEXDEPTH && s_.pixel) return TextureInstruction(ins);
            return Fail("unsupported instruction " + N(ins.opcode));
    }
}

// GL matches these to the inputs Pixel declares by name and type, so a change here must be made
// there as well.
constexpr const char* kSharedOutputs =
    "out vec4 vDiffuse;\nout vec4 vSpecular;\nout vec4 vTex[8];\nout float vFog;\nout float vEyeDepth;\n";

bool Translator::Vertex(unsigned clipPlanes, std::string* out) {
    std::string head = "#version 330 core\nuniform vec4 uViewport;\nuniform vec4 uVSFloat[256];\nuniform ivec4 uVSInt[16];\n"
                       "uniform int uVSBool[16];\n";
    head += ClipPlaneDeclarations(clipPlanes);
    head += kSharedOutputs;
    // Inputs are declared at file scope, so the dcl instructions get a pass of their own before
    // the body is built.
    for (const ShaderInstruction& ins : s_.instructions) {
        if (ins.opcode != D3DSIO_DCL) continue;
        // Fixed table from usage to attribute location: usage 10 takes 4 and 5 by index, and usage
        // 5 takes 6 to 13. Whatever supplies the vertex data must use the same numbers. A value of
        // -1 means no slot and fails below.
        int location = -1;
        switch (ins.usage) {
            case 0: case 9: location = ins.usageIndex == 0 ? 0 : -1; break;
            case 1: location = 1; break;
            case 2: location = 2; break;
            case 3: location = 3; break;
            case 10: location = ins.usageIndex < 2 ? 4 + static_cast<int>(ins.usageIndex) : -1; break;
            case 5: location = ins.usageIndex < 8 ? 6 + static_cast<int>(ins.usageIndex) : -1; break;
            case 6: location = 14; break;
            case 7: location = 15; break;
            default: break;
        }
        if (location < 0) return Fail("unsupported vertex input usage " + N(ins.usage));
        head += "layout(location = " + N(location) + ") in vec4 aV" + N(ins.dest.number) + ";\n";
    }
    // Converts clip space from Direct3D to GL. The x and y offsets are multiplied by w so that
    // they survive the perspective divide: over 800 pixels, 1/800 of the -1 to 1 range is half a
    // pixel. Then y is flipped, and z from 0 to w is stretched to -w to w, so z = 0 becomes -w.
    head += "vec4 FinishPosition(vec4 c) {\n    c.x += c.w / uViewport.z;\n    c.y -= c.w / uViewport.w;\n"
            "    c.y = -c.y;\n    c.z = 2.0 * c.z - c.w;\n    return c;\n}\n";
    // The walk comes before main is assembled, because it fills both defs_ and body_.
    for (const ShaderInstruction& ins : s_.instructions) {
        if (!Instruction(ins)) return false;
    }
    // Endings without a start fail during the walk; this catches the opposite, a block that was
    // never closed.
    if (depth_ != 1) return Fail("unbalanced flow control");
    std::string main = "void main() {\n";
    main += defs_;
    // GLSL locals start undefined, and masked writes set just some components, so each register
    // gets a known value first.
    for (int i = 0; i < 32; ++i) main += "    vec4 r" + N(i) + " = vec4(0.0);\n";
    main += "    ivec4 a0 = ivec4(0);\n    vec4 oPos = vec4(0.0, 0.0, 0.0, 1.0);\n    vec4 oFog = vec4(1.0);\n"
            "    vec4 oPts = vec4(1.0);\n    vec4 oD0 = vec4(0.0);\n    vec4 oD1 = vec4(0.0);\n";
    for (int i = 0; i < 8; ++i) main += "    vec4 oT" + N(i) + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
    main += body_;
    // With a vertex program the user clip planes are in clip space.
    main += ClipDistanceWrites(clipPlanes, "oPos");
    // The eye depth is the clip-space w, which FinishPosition leaves unchanged. Colours and fog
    // are clamped here, before interpolation.
    main += "    gl_Position = FinishPosition(oPos);\n    vEyeDepth = oPos.w;\n"
            "    vDiffuse = clamp(oD0, 0.0, 1.0);\n    vSpecular = clamp(oD1, 0.0, 1.0);\n    vFog = clamp(oFog.x, 0.0, 1.0);\n";
    for (int i = 0; i < 8; ++i) main += "    vTex[" + N(i) + "] = oT" + N(i) + ";\n";
    main += "}\n";
    *out = head + main;
    return true;
}

bool Translator::Pixel(const PixelProgramContext& context, std::string* out) {
    // Must be set before the walk, because texture instructions read sampler types and projection
    // counts through it. The context is borrowed for this call.
    pixel_ = &context;
    std::string head = "#version 330 core\nin vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[8];\nin float vFog;\n"
                       "in float vEyeDepth;\nout vec4 fragColor;\nuniform vec4 uPSFloat[32];\nuniform ivec4 uPSInt[16];\n"
                       "uniform int uPSBool[16];\nuniform vec4 uBumpMatrix[8];\nuniform vec2 uBumpLuminance[8];\n"
                       "uniform vec4 uFog;\nuniform vec4 uFogColor;\nuniform float uAlphaRef;\n";
    for (int i = 0; i < 16; ++i) {
        // The declared type has to agree with the coordinate width chosen in Sample, or the GLSL
        // won't compile.
        head += std::string("uniform ") + (context.samplerTypes[i] == 3 ? "samplerCube" : "sampler2D") + " uSampler" + N(i) + ";\n";
    }
    for (const ShaderInstruction& ins : s_.instructions) {
        if (!Instruction(ins)) return false;
    }
    if (depth_ != 1) return Fail("unbalanced flow control");
    std::string main = "void main() {\n" + defs_;
    for (int i = 0; i < 32; ++i) main += "    vec4 r" + N(i) + " = vec4(0.0);\n";
    for (int i = 0; i < 8; ++i) main += "    vec4 t" + N(i) + " = vec4(0.0);\n";
    // Depth starts as the rasterised value, so a path that skips the depth write keeps the normal
    // depth.
    main += "    ivec4 a0 = ivec4(0);\n    vec4 oC0 = vec4(0.0);\n    vec4 oDepth = vec4(gl_FragCoord.z);\n";
    main += body_;
    // Shader model 1 leaves its colour in r0, clamped to the displayable range.
    main += s_.major >= 2 ? "    vec4 result = oC0;\n" : "    vec4 result = clamp(r0, 0.0, 1.0);\n";
    if (context.fogEnable) {
        // A factor of 1 keeps the program's colour and 0 gives pure fog. Mode 0 uses the
        // interpolated vertex factor and the rest work from eye depth: in mode 3, with uFog.x = 10
        // and uFog.y = 50, depth 30 gives (50 - 30) / 40 = 0.5.
        static const char* const kFactor[] = {"vFog", "clamp(exp(-uFog.z * vEyeDepth), 0.0, 1.0)",
                                              "clamp(exp(-pow(uFog.z * vEyeDepth, 2.0)), 0.0, 1.0)",
                                              "clamp((uFog.y - vEyeDepth) / (uFog.y - uFog.x), 0.0, 1.0)"};
        main += std::string("    result.rgb = mix(uFogColor.rgb, result.rgb, ") + kFactor[context.fogTableMode & 3] + ");\n";
    }
    // Function 8 lets everything pass and emits no test, while 1 or below discards each fragment.
    // The others round alpha to a whole number from 0 to 255 first, so 0.5 becomes 128 and
    // uAlphaRef must be on that scale.
    if (context.alphaFunc != 8) {
        static const char* const kCompare[] = {"false", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        const int f = context.alphaFunc <= 8 ? context.alphaFunc : 8;
        if (f <= 1) main += "    discard;\n";
        else main += "    if (!(floor(result.a * 255.0 + 0.5) " + std::string(kCompare[f]) + " uAlphaRef)) discard;\n";
    }
    // Writing gl_FragDepth turns off the implicit depth for the whole shader, so the line appears
    // just when the program has a depth output.
    if (s_.major >= 2) {
        for (const ShaderInstruction& ins : s_.instructions) {
            if (ins.hasDest && ins.dest.type == D3DSPR_DEPTHOUT) main += "    gl_FragDepth = oDepth.x;\n";
        }
    }
    main += "    fragColor = result;\n}\n";
    *out = head + main;
    return true;
}

}  // namespace

std::string ClipPlaneDeclarations(unsigned clipPlanes) {
    // One enabled plane is enough to declare all six entries, so plane numbers can be used
    // directly as indices.
    return clipPlanes == 0 ? std::string() : "uniform vec4 uClipPlanes[6];\nout float gl_ClipDistance[6];\n";
}

std::string ClipDistanceWrites(unsigned clipPlanes, const std::string& position) {
    std::string writes;
    for (unsigned i = 0; i < 6; ++i) {
        // A mask of 5 writes distances 0 and 2. The rest stay undefined, so the planes enabled in
        // GL should match the mask.
        if (clipPlanes & (1u << i)) {
            writes += "    gl_ClipDistance[" + N(static_cast<int>(i)) + "] = dot(uClipPlanes[" +
                      N(static_cast<int>(i)) + "], " + position + ");\n";
        }
    }
    return writes;
}

// Checks the program kind first, because register names and outputs differ between the two. On
// failure glsl keeps its old content and error holds the reason; on success error is left alone.
bool TranslateVertexProgram(const ParsedShader& shader, unsigned clipPlanes, std::string* glsl, std::string* error) {
    if (shader.pixel) {
        *error = "not a vertex program";
        return false;
    }
    Translator t(shader, error);
    return t.Vertex(clipPlanes, glsl);
}

bool TranslatePixelProgram(const ParsedShader& shader, const PixelProgramContext& context, std::string* glsl,
                           std::string* error) {
    if (!shader.pixel) {
        *error = "not a pixel program";
        return false;
    }
    // The context shapes the text itself, through sampler types, projection, fog and alpha test,
    // so a different context can need another translation of the same program.
    Translator t(shader, error);
    return t.Pixel(context, glsl);
}
