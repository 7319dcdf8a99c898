#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3dx9/shader_assembler.h"

// Shader assembly text from program files: assembling must never crash, and
// whatever it accepts must decode again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<DWORD> code;
    std::string errors;
    if (AssembleShaderText(text, &code, &errors)) {
        ParsedShader shader;
        std::string error;
        if (!ParseShaderCode(code.data(), code.size(), &shader, &error)) __builtin_trap();
    }
    return 0;
}
