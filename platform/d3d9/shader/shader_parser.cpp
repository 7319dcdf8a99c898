/*
 * Turns shader byte code into a list of decoded instructions, and measures code that comes without
 * a length. Parsing reads the version token first, because the major version decides how
 * instruction lengths are found. Each instruction token is then followed by its parameter tokens,
 * split into a destination, sources, constant values or declaration fields. Any bounds or operand
 * error stops the parse with a message, leaving the instructions decoded so far in the output.
 */
#include "platform/d3d9/shader/shader_parser.h"

namespace {

// Operands of shader model 1 instructions, which carry no length.
int OperandCount(DWORD opcode, const ParsedShader& s) {
    // The destination counts as an operand, so mov is 2 and mad is 4. ParseShaderCode also checks
    // model 2 code against these numbers.
    switch (opcode) {
        case D3DSIO_NOP: case D3DSIO_RET: case D3DSIO_ENDLOOP: case D3DSIO_ENDREP: case D3DSIO_ELSE:
        case D3DSIO_ENDIF: case D3DSIO_BREAK: case D3DSIO_PHASE: return 0;
        case D3DSIO_TEXKILL: case D3DSIO_TEXDEPTH: case D3DSIO_CALL: case D3DSIO_LABEL: case D3DSIO_REP:
        case D3DSIO_IF: return 1;
        case D3DSIO_TEXCOORD: return s.pixel && s.minor == 4 ? 2 : 1;
        // Before 1.4 tex names just its destination; 1.4 adds a coordinate source, and model 2 a
        // coordinate and a sampler.
        case D3DSIO_TEX: return s.major >= 2 ? 3 : s.minor == 4 ? 2 : 1;
        case D3DSIO_MOV: case D3DSIO_RCP: case D3DSIO_RSQ: case D3DSIO_EXP: case D3DSIO_LOG: case D3DSIO_LIT:
        case D3DSIO_FRC: case D3DSIO_ABS: case D3DSIO_NRM: case D3DSIO_MOVA: case D3DSIO_EXPP: case D3DSIO_LOGP:
        case D3DSIO_TEXBEM: case D3DSIO_TEXBEML: case D3DSIO_TEXREG2AR: case D3DSIO_TEXREG2GB:
        case D3DSIO_TEXM3x2PAD: case D3DSIO_TEXM3x2TEX: case D3DSIO_TEXM3x3PAD: case D3DSIO_TEXM3x3TEX:
        case D3DSIO_TEXM3x3VSPEC: case D3DSIO_TEXREG2RGB: case D3DSIO_TEXDP3TEX: case D3DSIO_TEXM3x2DEPTH:
        case D3DSIO_TEXDP3: case D3DSIO_TEXM3x3: case D3DSIO_DSX: case D3DSIO_DSY: case D3DSIO_CALLNZ:
        case D3DSIO_LOOP: return 2;
        case D3DSIO_MAD: case D3DSIO_LRP: case D3DSIO_CND: case D3DSIO_CMP: case D3DSIO_DP2ADD: case D3DSIO_SGN:
            return 4;
        case D3DSIO_SINCOS: return 4;
        default: return 3;
    }
}

bool IsFlowWithoutDest(DWORD opcode) {
    switch (opcode) {
        case D3DSIO_CALL: case D3DSIO_CALLNZ: case D3DSIO_LOOP: case D3DSIO_LABEL: case D3DSIO_REP: case D3DSIO_IF:
        case D3DSIO_IFC: case D3DSIO_BREAKC: case D3DSIO_BREAKP: return true;
        default: return false;
    }
}

}  // namespace

// Counts the version token too: version, a three-token mov and the end token give 5.
size_t ShaderCodeLength(const DWORD* code, size_t limit) {
    if (!code || limit == 0) return 0;
    size_t at = 1;
    while (at < limit) {
        // Parameter tokens have the top bit set, so their low bits can't be mistaken for an
        // opcode.
        const DWORD token = code[at];
        const DWORD opcode = token & D3DSI_OPCODE_MASK;
        if (opcode == D3DSIO_END && !(token & 0x80000000u)) return at + 1;
        // Comment text and constant values are raw data that could look like an end token, so they
        // are jumped over whole. A def is 6 tokens: instruction, destination and four values.
        if (opcode == D3DSIO_COMMENT && !(token & 0x80000000u)) {
            at += 1 + ((token >> 16) & 0x7FFF);
        } else if (!(token & 0x80000000u) && (opcode == D3DSIO_DEF || opcode == D3DSIO_DEFI)) {
            at += 6;
        } else if (!(token & 0x80000000u) && opcode == D3DSIO_DEFB) {
            at += 3;
        } else {
            ++at;
        }
    }
    return 0;
}

bool ParseShaderCode(const DWORD* code, size_t count, ParsedShader* out, std::string* error) {
    *out = ParsedShader{};
    if (!code || count == 0) {
        *error = "no code";
        return false;
    }
    const DWORD version = code[0];
    const DWORD kind = version & 0xFFFF0000u;
    if (kind != 0xFFFE0000u && kind != 0xFFFF0000u) {
        *error = "no version token";
        return false;
    }
    out->version = version;
    out->pixel = kind == 0xFFFF0000u;
    out->major = (version >> 8) & 0xFF;
    out->minor = version & 0xFF;
    size_t at = 1;
    while (true) {
        if (at >= count) {
            *error = "no end token";
            return false;
        }
        const DWORD token = code[at++];
        const DWORD opcode = token & D3DSI_OPCODE_MASK;
        if (opcode == D3DSIO_END) return true;
        if (opcode == D3DSIO_COMMENT) {
            const size_t skip = (token >> 16) & 0x7FFF;
            // Comparing with what remains avoids overflow; at never exceeds count here, so the
            // subtraction can't wrap.
            if (skip > count - at) {
                *error = "comment past the end";
                return false;
            }
            at += skip;
            continue;
        }
        if (token & 0x80000000u) {
            *error = "parameter token where an instruction was expected";
            return false;
        }
        // The length leaves out the instruction token. Definitions and dcl have fixed lengths,
        // model 2 stores the length in the token, and model 1 must be counted.
        size_t length;
        if (opcode == D3DSIO_DEF || opcode == D3DSIO_DEFI) length = 5;
        else if (opcode == D3DSIO_DEFB) length = 2;
        else if (opcode == D3DSIO_DCL) length = 2;
        else if (out->major >= 2) length = (token >> D3DSI_INSTLENGTH_SHIFT) & 0xF;
        else {
            // Count the parameter tokens (top bit set) up to the next instruction.
            length = 0;
            while (at + length < count && (code[at + length] & 0x80000000u)) ++length;
            if (static_cast<int>(length) < OperandCount(opcode, *out)) {
                *error = "instruction cut short";
                return false;
            }
        }
        if (length > count - at) {
            *error = "instruction past the end";
            return false;
        }
        ShaderInstruction ins;
        ins.opcode = opcode;
        ins.controls = (token >> 16) & 0xFF;
        ins.coissue = (token & D3DSI_COISSUE) != 0;
        const DWORD* p = code + at;
        at += length;
        size_t used = 0;
        auto readDest = [&](const DWORD t) {
            ins.hasDest = true;
            ins.dest.type = RegisterType(t);
            ins.dest.number = RegisterNumber(t);
            ins.dest.mask = (t >> 16) & 0xF;
            ins.dest.saturate = (t & D3DSP_DSTMOD_SATURATE) != 0;
            // The shift is a four-bit signed number: 1 stays 1 (times two), 15 becomes -1 (half)
            // and 13 becomes -3.
            int shift = static_cast<int>((t >> D3DSP_DSTSHIFT_SHIFT) & 0xF);
            ins.dest.shift = shift >= 8 ? shift - 16 : shift;
        };
        if (opcode == D3DSIO_DCL) {
            ins.usage = p[0] & 0x1F;
            ins.usageIndex = (p[0] >> D3DSP_DCL_USAGEINDEX_SHIFT) & 0xF;
            ins.textureType = (p[0] >> D3DSP_TEXTURETYPE_SHIFT) & 0xF;
            readDest(p[1]);
        } else if (opcode == D3DSIO_DEF || opcode == D3DSIO_DEFI || opcode == D3DSIO_DEFB) {
            readDest(p[0]);
            // Length 5 gives four values and length 2 gives one, so values[4] is never overrun.
            for (size_t i = 1; i < length; ++i) ins.values[i - 1] = p[i];
        } else {
            // Texkill is not in the flow list, so its one register is read as a destination, which
            // is where the translator looks for it.
            if (length > 0 && !IsFlowWithoutDest(opcode) && opcode != D3DSIO_NOP) {
                readDest(p[0]);
                used = 1;
            }
            while (used < length) {
                const DWORD t = p[used++];
                ShaderSource s;
                s.type = RegisterType(t);
                s.number = RegisterNumber(t);
                s.swizzle = (t >> D3DSP_SWIZZLE_SHIFT) & 0xFF;
                s.modifier = (t >> D3DSP_SRCMOD_SHIFT) & 0xF;
                s.relative = (t & D3DSHADER_ADDRMODE_RELATIVE) != 0;
                // Model 2 puts the address register in a token of its own. It is consumed here so
                // that it doesn't count as another source; model 1 keeps the default a0.x.
                if (s.relative && out->major >= 2) {
                    if (used >= length) {
                        *error = "relative address token missing";
                        return false;
                    }
                    s.relativeType = RegisterType(p[used]);
                    s.relativeComponent = (p[used++] >> D3DSP_SWIZZLE_SHIFT) & 3;
                }
                ins.sources.push_back(s);
            }
        }
        const bool declaration = opcode == D3DSIO_DCL || opcode == D3DSIO_DEF || opcode == D3DSIO_DEFI ||
                                 opcode == D3DSIO_DEFB;
        // Model 1 code with too many parameter tokens is caught here, since the earlier check
        // finds too few. Declarations are exempt because their values are not in sources.
        if (!declaration && static_cast<int>(ins.sources.size()) + (ins.hasDest ? 1 : 0) != OperandCount(opcode, *out)) {
            *error = "wrong number of operands for instruction " + std::to_string(opcode);
            return false;
        }
        out->instructions.push_back(ins);
    }
}
