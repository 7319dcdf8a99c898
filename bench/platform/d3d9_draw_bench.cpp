/*
 * Measures what a Direct3D 9 layer built on OpenGL costs per draw by rendering one scene twice.
 * LayerScene and PlainScene fill their buffers from the same GridVertices data and offer the same
 * Open, Frame and Close. LayerBesidePlainOpenGL opens both, runs a frame of each untimed, counts
 * the OpenGL calls of another, then hands the two Frame calls to RunPairedRounds under the clock
 * its caller picks. Both scenes work on one thread, so which OpenGL context is current is state
 * they share. The last benchmark draws nothing and times only building a program key and looking
 * it up.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/gl_call_counter.h"
#include "bench/support/paired_rounds.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/gl/gl_device.h"
#include "platform/d3d9/gl/gl_factory.h"
#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/gl/program_key.h"
#include "platform/gl/gl_context.h"

// A scene of 1,000 small batches (one quad each, 2 triangles), drawn through
// the Direct3D layer and through plain OpenGL calls in paired rounds of one
// frame each: once without state changes between the batches, once with a
// texture, blending and texture factor change before each. Each is timed by
// the wall clock, by the main thread's CPU time (the rasterising threads of a
// software driver left out) and by the whole process's CPU time (theirs
// counted). Also reported: the OpenGL calls of one frame of each side.

namespace {

constexpr int kBatches = 1000;
// 1000 batches at 40 a row make 25 rows; at 6 pixels a step they cover 240 x 150, inside the
// target.
constexpr int kGrid = 40;  // quads per row of the 256x256 target

// The member order is a contract with both sides: it must match the FVF the layer sets and the
// byte offsets the plain side passes. The colour sits at byte 16, u at 20, and one vertex takes 28
// bytes.
struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

// Appends four corners per batch, so batch i owns vertices 4i to 4i + 3. Batch 41 starts at (6, 6)
// and reaches 11, which leaves a one-pixel gap to its neighbour, so no quads overlap.
std::vector<Vertex> GridVertices() {
    std::vector<Vertex> vertices;
    for (int i = 0; i < kBatches; ++i) {
        const float x = static_cast<float>((i % kGrid) * 6), y = static_cast<float>((i / kGrid) * 6);
        // The unsigned product wraps at 32 bits and its low 24 bits become the colour under an
        // opaque alpha: i = 1 gives 0xFF3779B1.
        const D3DCOLOR c = 0xFF000000u | static_cast<D3DCOLOR>(i * 2654435761u & 0xFFFFFF);
        vertices.push_back({x, y, 0.5f, 1, c, 0, 0});
        vertices.push_back({x + 5, y, 0.5f, 1, c, 1, 0});
        vertices.push_back({x, y + 5, 0.5f, 1, c, 0, 1});
        vertices.push_back({x + 5, y + 5, 0.5f, 1, c, 1, 1});
    }
    return vertices;
}

// The scene as a Direct3D 9 program would draw it. Open must succeed before Frame, since it sets
// the buffers, vertex format and blend factors that Frame relies on and never sets again.
struct LayerScene {
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    IDirect3DTexture9* textures[2] = {};

    bool Open() {
        d3d = CreateOpenGLDirect3D();
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = pp.BackBufferHeight = 256;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device))) {
            return false;
        }
        const std::vector<Vertex> vertices = GridVertices();
        device->CreateVertexBuffer(static_cast<UINT>(vertices.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY, 0,
                                   D3DPOOL_MANAGED, &vb, nullptr);
        void* data = nullptr;
        vb->Lock(0, 0, &data, 0);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        vb->Unlock();
        // Six 16-bit indices serve every batch; the base vertex of each draw moves them to that
        // batch's corners.
        device->CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr);
        ib->Lock(0, 0, &data, 0);
        const WORD quad[6] = {0, 1, 2, 2, 1, 3};
        std::memcpy(data, quad, sizeof quad);
        ib->Unlock();
        for (int t = 0; t < 2; ++t) {
            device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &textures[t], nullptr);
            D3DLOCKED_RECT locked;
            textures[t]->LockRect(0, &locked, nullptr, 0);
            for (int i = 0; i < 16; ++i) static_cast<D3DCOLOR*>(locked.pBits)[i] = t ? 0xFF808080 : 0xFFFFFFFF;
            textures[t]->UnlockRect(0);
        }
        // XYZRHW positions are already in screen space, so no matrices have to be set.
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->SetStreamSource(0, vb, 0, sizeof(Vertex));
        device->SetIndices(ib);
        // The plain side never enables culling, so it is off here as well.
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        return true;
    }

    // Draws all batches and waits for them. The state set before the loop undoes what the previous
    // frame left behind, so each frame starts alike.
    void Frame(bool stateChanges) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, textures[0]);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF000000u);
        for (int i = 0; i < kBatches; ++i) {
            if (stateChanges) {
                // The texture alternates with bit 0 and blending follows bit 1, a pattern of four:
                // batches 0 and 1 draw unblended, 2 and 3 blended. The texture factor is new for
                // each batch, and as i stays below 1000 its alpha remains 0xFF.
                device->SetTexture(0, textures[i & 1]);
                device->SetRenderState(D3DRS_ALPHABLENDENABLE, (i & 2) ? 1 : 0);
                device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF000000u | static_cast<DWORD>(i));
            }
            // Batch 3 adds 12 to the indices 0 to 3 and so draws vertices 12 to 15.
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, i * 4, 0, 4, 0, 2);
        }
        device->EndScene();
        // OpenGL may queue work and return early; waiting here keeps this frame's rendering from
        // running on into the other side's time.
        glFinish();
    }

    void Close() {
        if (!device) return;
        // The device holds references to what is bound, so the bindings are cleared before the
        // scene gives up its own references.
        device->SetTexture(0, nullptr);
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
        for (IDirect3DTexture9* t : textures) t->Release();
        vb->Release();
        ib->Release();
        device->Release();
        d3d->Release();
    }
};

// Maps pixels 0 to 256 onto clip space -1 to 1, so x = 240 becomes 0.875. The locations 0, 4 and 6
// must agree with the attribute pointers set in PlainScene::Open.
constexpr const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 4) in vec4 aColor;
layout(location = 6) in vec2 aTex;
out vec4 vColor;
out vec2 vTex;
void main() {
    gl_Position = vec4(aPosition.x / 128.0 - 1.0, aPosition.y / 128.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vTex = aTex;
}
)";
// The factor's alpha is 1 in every call, so it leaves the colour as it is, but reading it keeps
// the uniform active in the linked program.
constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vTex;
out vec4 fragColor;
uniform sampler2D uSampler0;
uniform vec4 uTFactor;
void main() { fragColor = texture(uSampler0, vTex) * vColor * uTFactor.a; }
)";

// The same batches through plain OpenGL in a context of its own.
struct PlainScene {
    std::unique_ptr<GLContext> context;
    GLuint fbo = 0, color = 0, vao = 0, buffers[2] = {}, textures[2] = {};
    GLProgram program;

    bool Open() {
        std::string error;
        context = CreateHeadlessGLContext(&error);
        if (!context || !UseGLContext(context.get())) return false;
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glViewport(0, 0, 256, 256);
        glGenVertexArrays(1, &vao);
        // The vertex array records the attribute pointers and the index buffer binding, so it must
        // be bound before they are set. Frame then needs no buffer calls.
        glBindVertexArray(vao);
        glGenBuffers(2, buffers);
        const std::vector<Vertex> vertices = GridVertices();
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        const GLushort quad[6] = {0, 1, 2, 2, 1, 3};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        // A D3DCOLOR lies in memory as blue, green, red, alpha on a little-endian machine; GL_BGRA
        // puts the channels back in order, and normalising turns 255 into 1.0.
        glVertexAttribPointer(4, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(4);
        glEnableVertexAttribArray(6);
        glGenTextures(2, textures);
        for (int t = 0; t < 2; ++t) {
            const std::vector<GLuint> texels(16, t ? 0xFF808080u : 0xFFFFFFFFu);
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            // The default minifying filter expects mipmaps; with level 0 alone the texture would
            // be incomplete and would not sample its texels.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        program = LinkProgram(kPlainVertex, kPlainFragment, &error);
        glUseProgram(program.name);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return program.name != 0;
    }

    // Mirrors LayerScene::Frame batch for batch; a change to the state pattern in one must be made
    // in the other, or the ratio compares different work.
    void Frame(bool stateChanges) {
        // The layer's frames run on the same thread with a context of their own, so this one is
        // made current each time. Framebuffer, vertex array, program and blend factors are context
        // state and come back with it.
        UseGLContext(context.get());
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glDisable(GL_BLEND);
        glUniform4f(program.tfactor, 0.0f, 0.0f, 0.0f, 1.0f);
        for (int i = 0; i < kBatches; ++i) {
            if (stateChanges) {
                glBindTexture(GL_TEXTURE_2D, textures[i & 1]);
                if (i & 2) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
                glUniform4f(program.tfactor, 0.0f, 0.0f, static_cast<float>(i) / 255.0f, 1.0f);
            }
            glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, i * 4);
        }
        glFinish();
    }

    void Close() {
        if (!context) return;
        // The delete calls act on the current context, which may be the layer's by now. They
        // ignore the name 0, so objects Open never reached do no harm.
        UseGLContext(context.get());
        DeleteProgram(&program);
        glDeleteTextures(2, textures);
        glDeleteTextures(1, &color);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
        glDeleteFramebuffers(1, &fbo);
    }
};

// Runs one comparison; Clock decides what time is counted. If the layer fails to open, the plain
// scene is not opened at all, and its Close returns at once for want of a context.
template <class Clock>
void LayerBesidePlainOpenGL(benchmark::State& state, bool stateChanges) {
    LayerScene layer;
    PlainScene plain;
    if (!layer.Open() || !plain.Open()) {
        state.SkipWithError("no headless OpenGL device");
        layer.Close();
        plain.Close();
        return;
    }
    // One frame of each goes first, so that work done only on a first draw enters neither the call
    // counts nor the timed rounds.
    layer.Frame(stateChanges);
    plain.Frame(stateChanges);
    {
        // The counter lives only in this block and is gone before timing starts. Reset between the
        // frames keeps the layer's calls out of the plain total.
        GLCallCounter counter;
        layer.Frame(stateChanges);
        state.counters["layer_gl_calls/frame"] = static_cast<double>(counter.Total());
        counter.Reset();
        plain.Frame(stateChanges);
        state.counters["plain_gl_calls/frame"] = static_cast<double>(counter.Total());
    }
    RunPairedRounds<Clock>(
        state, [&] { layer.Frame(stateChanges); }, [&] { plain.Frame(stateChanges); });
    state.counters["draws/frame"] = kBatches;
    plain.Close();
    layer.Close();
}

void BM_DrawsWithoutStateChanges(benchmark::State& state) {
    LayerBesidePlainOpenGL<std::chrono::steady_clock>(state, false);
}
BENCHMARK(BM_DrawsWithoutStateChanges)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawsWithStateChanges(benchmark::State& state) {
    LayerBesidePlainOpenGL<std::chrono::steady_clock>(state, true);
}
BENCHMARK(BM_DrawsWithStateChanges)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawsWithoutStateChangesMainThreadCpu(benchmark::State& state) {
    LayerBesidePlainOpenGL<ThreadCpuClock>(state, false);
}
BENCHMARK(BM_DrawsWithoutStateChangesMainThreadCpu)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawsWithStateChangesMainThreadCpu(benchmark::State& state) {
    LayerBesidePlainOpenGL<ThreadCpuClock>(state, true);
}
BENCHMARK(BM_DrawsWithStateChangesMainThreadCpu)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawsWithoutStateChangesProcessCpu(benchmark::State& state) {
    LayerBesidePlainOpenGL<ProcessCpuClock>(state, false);
}
BENCHMARK(BM_DrawsWithoutStateChangesProcessCpu)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawsWithStateChangesProcessCpu(benchmark::State& state) {
    LayerBesidePlainOpenGL<ProcessCpuClock>(state, true);
}
BENCHMARK(BM_DrawsWithStateChangesProcessCpu)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The cost of finding the program of the current state among those already made.
void BM_ProgramCacheHit(benchmark::State& state) {
    LayerScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless OpenGL device");
        return;
    }
    // The state the key is made from is reached through the concrete device, not the Direct3D
    // interface.
    auto* device = dynamic_cast<GLDevice*>(scene.device);
    std::unordered_map<ProgramKey, int, ProgramKeyHash> cache;
    // Fills the map with a key for each colour operation from SELECTARG1 to LERP, 25 at most, so
    // the lookup searches among several entries.
    for (DWORD op = D3DTOP_SELECTARG1; op <= D3DTOP_LERP; ++op) {
        scene.device->SetTextureStageState(0, D3DTSS_COLOROP, op);
        cache.emplace(MakeProgramKey(device->State()), static_cast<int>(op));
    }
    // MODULATE lies within the range just stored, so the lookup finds its entry. The timed loop
    // includes making the key, as well as hashing and comparing it.
    scene.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    for (auto _ : state) {
        const auto found = cache.find(MakeProgramKey(device->State()));
        benchmark::DoNotOptimize(found);
    }
    scene.Close();
}
BENCHMARK(BM_ProgramCacheHit);

}  // namespace
