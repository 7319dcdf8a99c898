// The OpenGL device facet of programs: their sources, selection by key and
// the programs dropped with the shaders they were linked with.

#include "platform/d3d9/gl/gl_device.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d9/gl/fixed_function_glsl.h"
#include "platform/d3d9/shader/shader_translator.h"

// Each stage is either translated from its bound shader or generated from the fixed-function part
// of the key, so the two kinds mix freely. The shader code is read from state_, not from the key,
// so the key must have been made from the current state. On false, one of the sources may already
// be filled and must not be used.
bool GLDevice::ProgramSources(const ProgramKey& key, std::string* vertex, std::string* fragment,
                              std::string* error) const {
    ParsedShader parsed;
    if (state_.vertexShader) {
        const auto& code = state_.vertexShader->Code();
        if (!ParseShaderCode(code.data(), code.size(), &parsed, error) || !TranslateVertexProgram(parsed, key.fixed.clipPlanes, vertex, error)) {
            return false;
        }
    } else {
        *vertex = FixedFunctionVertexSource(key.fixed);
    }
    if (state_.pixelShader) {
        const auto& code = state_.pixelShader->Code();
        if (!ParseShaderCode(code.data(), code.size(), &parsed, error) ||
            !TranslatePixelProgram(parsed, key.pixel, fragment, error)) {
            return false;
        }
    } else {
        *fragment = FixedFunctionFragmentSource(key.fixed);
    }
    return true;
}

// Returns the program for the current state, or null if it could not be built. Failures are cached
// too, as entries whose name is 0: later draws with that key fail at once instead of translating
// and linking again.
GLDevice::ProgramEntry* GLDevice::SelectProgram() {
    // Draws in a row mostly keep their program: without a change of what
    // selects it the key is not made again, and an equal key spares the look-up.
    if (lastProgram_ && state_.pipelineRevision == lastRevision_) {
        return lastProgram_->program.name ? lastProgram_ : nullptr;
    }
    lastRevision_ = state_.pipelineRevision;
    const ProgramKey key = MakeProgramKey(state_);
    // lastKey_ may outlive its program, since ForgetProgramsOf clears only lastProgram_; an equal
    // key alone therefore proves nothing.
    if (!lastProgram_ || !(key == lastKey_)) {
        auto found = programs_.find(key);
        if (found == programs_.end()) {
            std::string vertex, fragment, error;
            ProgramEntry entry;
            if (ProgramSources(key, &vertex, &fragment, &error)) entry.program = LinkProgram(vertex, fragment, &error, &binaryCache_);
            if (!entry.program.name) lastProgramError_ = error;
            // Linking leaves the new program in use.
            currentProgram_ = entry.program.name;
            found = programs_.emplace(key, std::move(entry)).first;
            WatchBoundShaders();
        }
        lastKey_ = key;
        // Pointers to the elements of an unordered_map survive rehashing, so this one holds until
        // its own entry is erased.
        lastProgram_ = &found->second;
    }
    return lastProgram_->program.name ? lastProgram_ : nullptr;
}

// Hangs on a shader as its GPU object, so that its destruction drops the programs linked with that
// shader. The device pointer is not owning: a watch must be destroyed while the device still
// exists.
class GLDevice::ShaderWatch final : public GpuObject {
public:
    ShaderWatch(GLDevice* device, bool pixelShader, std::uint64_t serial)
        : device_(device), pixelShader_(pixelShader), serial_(serial) {}
    ~ShaderWatch() override { device_->ForgetProgramsOf(pixelShader_, serial_); }

private:
    GLDevice* device_;
    bool pixelShader_;
    std::uint64_t serial_;
};

// One watch per shader is enough however many programs use it, because the clean-up matches by
// serial. A shader that already has one is skipped.
void GLDevice::WatchBoundShaders() {
    if (VertexShader* shader = state_.vertexShader; shader && !shader->gpu) {
        shader->gpu = std::make_unique<ShaderWatch>(this, false, shader->Serial());
    }
    if (PixelShader* shader = state_.pixelShader; shader && !shader->gpu) {
        shader->gpu = std::make_unique<ShaderWatch>(this, true, shader->Serial());
    }
}

// Walks the whole map because a key holds both serials and cannot be looked up by one.
void GLDevice::ForgetProgramsOf(bool pixelShader, std::uint64_t serial) {
    // Without the context its programs went with it.
    const bool contextUsable = UseGLContext(context_.get());
    for (auto entry = programs_.begin(); entry != programs_.end();) {
        if ((pixelShader ? entry->first.pixelShader : entry->first.vertexShader) != serial) {
            ++entry;
            continue;
        }
        // Both shortcuts are cleared before the entry goes. lastProgram_ would dangle, and GL may
        // give a deleted name to a new program, which a stale currentProgram_ would take for the
        // one in use.
        if (&entry->second == lastProgram_) lastProgram_ = nullptr;
        if (entry->second.program.name == currentProgram_) currentProgram_ = 0;
        if (contextUsable) DeleteProgram(&entry->second.program);
        entry = programs_.erase(entry);
    }
}

// Tries the translation with a default pixel context or no clip planes and discards the GLSL; only
// success matters here. Nothing is linked, so a link failure shows up later, in SelectProgram.
HRESULT GLDevice::BackendAcceptShader(const std::vector<DWORD>& code) {
    ParsedShader parsed;
    std::string glsl, error;
    const bool ok = ParseShaderCode(code.data(), code.size(), &parsed, &error) &&
                    (parsed.pixel ? TranslatePixelProgram(parsed, PixelProgramContext{}, &glsl, &error)
                                  : TranslateVertexProgram(parsed, 0, &glsl, &error));
    if (!ok) lastProgramError_ = error;
    return ok ? D3D_OK : D3DERR_INVALIDCALL;
}
