#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/shader/shader_tokens.h"

struct ShaderDest {
    DWORD type = 0;
    DWORD number = 0;
    DWORD mask = 0xF;       // bit per component x, y, z, w
    bool saturate = false;
    int shift = 0;          // result scaled by 2^shift (-3 to 3)
};

struct ShaderSource {
    DWORD type = 0;
    DWORD number = 0;
    DWORD swizzle = 0xE4;   // two bits per result component
    DWORD modifier = D3DSPSM_NONE;
    bool relative = false;  // indexed by an address register
    DWORD relativeType = D3DSPR_ADDR;  // a0 or, in shader model 2 loops, aL
    DWORD relativeComponent = 0;
};

struct ShaderInstruction {
    DWORD opcode = 0;
    DWORD controls = 0;     // bits 16-23 of the instruction token
    bool coissue = false;
    bool hasDest = false;
    ShaderDest dest;
    std::vector<ShaderSource> sources;
    DWORD values[4] = {};   // def, defi, defb
    DWORD usage = 0, usageIndex = 0, textureType = 0;  // dcl
};

struct ParsedShader {
    DWORD version = 0;
    bool pixel = false;
    DWORD major = 0, minor = 0;
    std::vector<ShaderInstruction> instructions;
};

// The longest program accepted, in tokens.
inline constexpr size_t kMaxShaderTokens = 65536;

// Number of tokens of byte code up to and including its end token, skipping
// comments and the values of constant definitions; 0 when no end token comes
// within `limit` tokens.
size_t ShaderCodeLength(const DWORD* code, size_t limit);

// Decodes byte code (up to and including the end token, at most `count` tokens);
// false with a reason for code that is cut short or malformed.
bool ParseShaderCode(const DWORD* code, size_t count, ParsedShader* out, std::string* error);
