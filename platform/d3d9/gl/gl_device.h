#pragma once

#include <memory>
#include <unordered_map>

#include "platform/d3d9/gl/fixed_function_key.h"
#include "platform/d3d9/gl/gl_objects.h"
#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/gl/gl_state_cache.h"
#include "platform/d3d9/gl/program_binary_cache.h"
#include "platform/d3d9/gl/program_key.h"
#include "platform/d3d9/state_device.h"

// The device drawing with OpenGL 3.3. Every target is an offscreen framebuffer
// holding rows top first as Direct3D does; Present copies the back buffer to
// the window (if any). The device remembers what it last gave GL (raster
// state, bindings, vertex inputs, each program's uniforms, the program of the
// last key) and a draw sends only what changed; anything else that touches GL
// state in the device's context forgets the part it touched.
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
    bool BackendLost() const override;

private:
    static constexpr std::uint64_t kUnknownRevision = ~std::uint64_t{0};

    // A program with the values its uniforms last received.
    struct ProgramEntry {
        GLProgram program;
        UniformCache uniforms;
        // The state's uniform revision those values were taken from.
        std::uint64_t uniformRevision = kUnknownRevision;
    };

    // Whether a draw or a clear needs the depth-stencil surface attached:
    // draws that neither test nor write depth or stencil leave it off, which
    // spares the rasteriser its depth work; Either keeps what is attached.
    enum class DepthUse { Needed, Unused, Either };
    bool BindTargets(DepthUse use);
    bool DrawNeedsDepth() const;
    GLuint ColorAttachment(Surface* surface, GLenum* target, GLint* level);
    GLSurfaceObject* DepthAttachment(Surface* surface);
    // Keeps a clear of the whole depth surface for later when the surface is
    // not attached; false when the clear must be given to GL now.
    bool DeferDepthClear(DWORD count, const D3DRECT* rects, DWORD flags, float z, DWORD stencil);
    bool ClearsWholeDepthSurface(DWORD count, const D3DRECT* rects) const;
    void ApplyDeferredClear(GLSurfaceObject& object, bool stencilFormat);
    void ApplyRasterState();
    // After a clear: the write masks it opened set back to those of the last draw.
    void RestoreWriteMasks(DWORD clearFlags);
    ProgramEntry* SelectProgram();
    // A shader's programs can never be selected again once it died (serials
    // are not reused): each shader a program was linked with carries a watch
    // that drops them then.
    class ShaderWatch;
    void WatchBoundShaders();
    void ForgetProgramsOf(bool pixelShader, std::uint64_t serial);
    void ApplyUniforms(ProgramEntry& entry);
    bool BindVertexInputs(const DrawCall& call);
    // Whether the inputs BindVertexInputs last gave GL still serve the call.
    bool VertexInputsCurrent(const DrawCall& call) const;
    void BindTextures();
    // Whether the textures BindTextures last gave GL are still what the state holds.
    bool TexturesCurrent() const;
    void ActivateUnit(UINT unit);
    // Binds at the active unit outside BindTextures: it no longer knows that unit.
    void BindTextureOutside(GLenum target, GLuint name);
    void BindIndexBuffer(std::uint64_t serial, GLuint name);
    // Everything remembered of GL's state is forgotten (after a reset).
    void ForgetAppliedState();
    GLBufferObject* UploadBuffer(DeviceChild* owner, BufferStore& store, GLenum target);
    GLTextureObject* UploadTexture(BaseTexture* texture);
    void ApplySampler(GLTextureObject* object, const std::array<DWORD, kSamplerStateCount>& sampler, UINT levels);

    std::unique_ptr<GLContext> context_;
    GLuint vao_ = 0;
    GLuint fbo_ = 0;
    GLuint readFbo_ = 0;
    // A framebuffer of a depth surface alone, for the clears kept for later.
    GLuint depthClearFbo_ = 0;
    GLuint scratchVertices_ = 0;
    GLuint scratchIndices_ = 0;
    // The serials of the textures bound at each unit (2D, cube); kUnknownBinding when not known.
    std::array<std::uint64_t, kMaxSamplers> bound2D_{}, boundCube_{};
    UINT activeUnit_ = 0;
    // Vertex attributes of the device's vertex array fed from a buffer; the others hold their default value.
    std::array<bool, 16> attribEnabled_{};
    std::array<AttribSource, 16> attribSources_{};
    std::array<bool, 16> attribSourceKnown_{};
    // What the vertex inputs were last bound for: the state's input revision,
    // the first vertex of a plain draw (0 for indexed draws) and the buffers
    // read; none known after a user-pointer draw.
    std::uint64_t inputRevision_ = kUnknownRevision;
    UINT inputFirstVertex_ = 0;
    std::array<VertexBuffer*, 16> inputBuffers_{};
    UINT inputBufferCount_ = 0;
    // The state's texture revision when BindTextures last ran to the end, and
    // the stages up to the last one holding a texture then.
    std::uint64_t textureRevision_ = kUnknownRevision;
    UINT textureStages_ = 0;
    // The state's target revision when the attachments were last checked.
    std::uint64_t targetRevision_ = kUnknownRevision;
    std::uint64_t boundIndices_ = 0;
    GLRasterState appliedRaster_{};
    bool rasterKnown_ = false;
    // The state's pipeline revision when the raster state was last given to GL.
    std::uint64_t rasterRevision_ = 0;
    GLuint currentProgram_ = 0;
    bool framebufferBound_ = false;
    bool framebufferChecked_ = false;
    bool framebufferComplete_ = false;
    std::uint64_t attachedColor_ = 0, attachedDepth_ = 0;
    GLenum attachedColorTarget_ = 0;
    GLint attachedColorLevel_ = -1;
    bool ProgramSources(const ProgramKey& key, std::string* vertex, std::string* fragment, std::string* error) const;

    // Programs linked in earlier runs, kept on disk by the driver's binaries.
    ProgramBinaryCache binaryCache_;
    std::unordered_map<ProgramKey, ProgramEntry, ProgramKeyHash> programs_;
    ProgramKey lastKey_{};
    // The state's pipeline revision when the last key was made.
    std::uint64_t lastRevision_ = 0;
    ProgramEntry* lastProgram_ = nullptr;
    std::string lastProgramError_;
};
