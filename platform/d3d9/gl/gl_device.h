#pragma once

#include <memory>
#include <unordered_map>

#include "platform/d3d9/gl/fixed_function_key.h"
#include "platform/d3d9/gl/gl_objects.h"
#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/gl/program_key.h"
#include "platform/d3d9/state_device.h"

// The device drawing with OpenGL 3.3. Every target is an offscreen framebuffer
// holding rows top first as Direct3D does; Present copies the back buffer to
// the window (if any).
class GLDevice final : public StateDevice {
public:
    GLDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
             const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps, std::unique_ptr<GLContext> context);
    ~GLDevice() override;

    void ReadTargetPixels(Surface* surface) override;
    void WriteTargetPixels(Surface* surface) override;

    // Number of generated programs held; for tests and benchmarks of the program cache.
    size_t ProgramCount() const { return programs_.size(); }
    GLContext* Context() const { return context_.get(); }
    // The reason of the last program that failed to build, empty if none did.
    const std::string& LastProgramError() const { return lastProgramError_; }

protected:
    HRESULT BackendDraw(const DrawCall& call) override;
    HRESULT BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                         DWORD stencil) override;
    HRESULT BackendPresent() override;
    HRESULT BackendReset(const D3DPRESENT_PARAMETERS& parameters) override;
    HRESULT BackendAcceptShader(const std::vector<DWORD>& code) override;

private:
    bool BindTargets();
    GLuint ColorAttachment(Surface* surface, GLenum* target, GLint* level);
    GLuint DepthAttachment(Surface* surface);
    void ApplyRasterState();
    const GLProgram* SelectProgram();
    void ApplyUniforms(const GLProgram& program);
    bool BindVertexInputs(const DrawCall& call);
    void BindTextures();
    GLuint UploadBuffer(DeviceChild* owner, BufferStore& store, GLenum target);
    GLTextureObject* UploadTexture(BaseTexture* texture);
    void ApplySampler(GLTextureObject* object, const std::array<DWORD, kSamplerStateCount>& sampler, UINT levels);

    std::unique_ptr<GLContext> context_;
    GLuint vao_ = 0;
    GLuint fbo_ = 0;
    GLuint readFbo_ = 0;
    GLuint scratchVertices_ = 0;
    GLuint scratchIndices_ = 0;
    // Units 1-15 known to have nothing bound; only BindTextures binds there (other code uses unit 0).
    std::array<bool, kMaxSamplers> unitEmpty_{};
    // Vertex attributes of the device's vertex array fed from a buffer; the others hold their default value.
    std::array<bool, 16> attribEnabled_{};
    std::uint64_t attachedColor_ = 0, attachedDepth_ = 0;
    GLenum attachedColorTarget_ = 0;
    GLint attachedColorLevel_ = -1;
    bool ProgramSources(const ProgramKey& key, std::string* vertex, std::string* fragment, std::string* error) const;

    std::unordered_map<ProgramKey, GLProgram, ProgramKeyHash> programs_;
    std::string lastProgramError_;
};
