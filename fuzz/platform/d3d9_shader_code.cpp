/*
 * Copies the input into DWORDs, lets ShaderCodeLength measure the program, and hands just that
 * length to ParseShaderCode, whose result the matching translator turns into GLSL.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3d9/shader/shader_translator.h"

// Compiled program files ("vso", "pso"): decoding and translating any byte
// code must never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The division drops a trailing partial word: 10 bytes give 2 words, 3 bytes none.
    std::vector<DWORD> code(size / sizeof(DWORD));
    if (!code.empty()) std::memcpy(code.data(), data, code.size() * sizeof(DWORD));
    const size_t length = ShaderCodeLength(code.data(), code.size());
    ParsedShader shader;
    std::string error;
    if (length == 0 || !ParseShaderCode(code.data(), length, &shader, &error)) return 0;
    std::string glsl;
    if (shader.pixel) TranslatePixelProgram(shader, PixelProgramContext{}, &glsl, &error);
    else TranslateVertexProgram(shader, 0x3Fu, &glsl, &error);
    return 0;
}
