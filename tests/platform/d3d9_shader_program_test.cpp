/*
 * Runs shader programs through the GL implementation of the Direct3D 9 device and reads pixels
 * back to judge them. Shader text is assembled to tokens, the tokens become shader objects, and a
 * quad or screen rectangle is drawn with them; single pixels are then compared with colours worked
 * out by hand. Other tests look at code the create calls must refuse and at how many programs the
 * device keeps. Bound shaders, textures and states live on the fixture's device, so shaders and
 * textures are unbound before their release.
 */
#include "platform/d3d9/gl/gl_device.h"
#include "platform/d3dx9/d3dx9.h"
#include "tests/platform/d3d9_gl_fixture.h"

namespace {

// The dcl lines tie v0, v1 and v2 to the position, colour and texture coordinates of DrawQuad's
// vertices. m4x4 reads c0 to c3, so a test that draws with this program must load a matrix there
// first.
constexpr const char* kPassThroughVertex =
    "vs_1_1\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord v2\n"
    "m4x4 oPos, v0, c0\n"
    "mov oD0, v1\n"
    "mov oT0, v2\n";

class ShaderProgramTest : public GLDeviceTest {
protected:
    // Returns the tokens of the assembled program, or an empty vector when the assembler gives no
    // code. EXPECT only records the failure and lets the caller go on, which is why
    // UsePassThroughProgram checks for an empty result.
    std::vector<DWORD> Assemble(const char* text) {
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        const HRESULT hr = D3DXAssembleShader(text, static_cast<UINT>(std::strlen(text)), nullptr, nullptr, 0, &code, &errors);
        EXPECT_EQ(hr, D3D_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
        std::vector<DWORD> tokens;
        if (code) {
            const auto* p = static_cast<const DWORD*>(code->GetBufferPointer());
            tokens.assign(p, p + code->GetBufferSize() / 4);
            code->Release();
        }
        if (errors) errors->Release();
        return tokens;
    }

    // The pass-through vertex program in use, with identity transform and the
    // vertex colour as the first stage's output; null when it cannot be made.
    IDirect3DVertexShader9* UsePassThroughProgram() {
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        device->SetVertexShaderConstantF(0, identity, 4);
        // The second colour argument defaults to the current colour, which at stage 0 is the
        // vertex colour, so a bound texture has no say in the output.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        const std::vector<DWORD> code = Assemble(kPassThroughVertex);
        IDirect3DVertexShader9* vs = nullptr;
        if (code.empty() || device->CreateVertexShader(code.data(), &vs) != D3D_OK) return nullptr;
        device->SetVertexShader(vs);
        // The caller owns the reference from CreateVertexShader: it has to take the shader off the
        // device and release it.
        return vs;
    }

    // A quad in clip space with a colour and texture coordinates.
    void DrawQuad(D3DCOLOR color) {
        // Field order and size must match the FVF below: 12 bytes of position, 4 of colour and 8
        // of texture coordinates, 24 in all.
        struct Vertex {
            float x, y, z;
            D3DCOLOR c;
            float u, v;
        };
        const Vertex quad[4] = {{-1, 1, 0.5f, color, 0, 0}, {1, 1, 0.5f, color, 1, 0}, {-1, -1, 0.5f, color, 0, 1},
                                {1, -1, 0.5f, color, 1, 1}};
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    }
};

TEST_F(ShaderProgramTest, AssembledProgramsDrawTheExpectedColours) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device->SetVertexShaderConstantF(0, identity, 4);
    IDirect3DTexture9* texture = SolidTexture(D3DCOLOR_ARGB(255, 200, 100, 50));
    device->SetTexture(0, texture);
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float add[4] = {0.1f, 0.2f, 0.3f, 0.0f};
    device->SetPixelShaderConstantF(0, half, 1);
    device->SetPixelShaderConstantF(1, add, 1);
    // Three registers: c6 is blue, c7 red and c8 green, so an index that is off by one shows as
    // another colour. With 1.7 in a0.x, vs_1_1 truncates to 1 and reads c7, red; rounding to 2
    // would read c8, green. The vs_2_0 case uses 1.2, which mova rounds to 1.
    const float colors[12] = {0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1};
    device->SetVertexShaderConstantF(6, colors, 3);
    struct Case {
        const char* name;
        const char* vertex;
        const char* pixel;
        // Colours multiply as fractions of 255: red is 200 * 100 / 255 = 78. In the _bx2 case
        // green is 2 * 100 - 255 + 51 = -4, which saturates to 0. In the lerp case cmp sees -1 and
        // picks v0, so red is 0.25 * 127.5 + 0.75 * 100 = 107.
        D3DCOLOR expected;
    };
    // Without a pixel program stage 0 modulates the texture (200, 100, 50) with the colour.
    const D3DCOLOR diffuse = D3DCOLOR_XRGB(100, 150, 200);
    // The loop case runs three times from index 6 and adds c6, c7 and c8 up to white, which leaves
    // the texture colour. In the lighting case dp3 gives 0.25 + 0.0625 = 0.3125, and 200 times
    // that is 63; lit hands on 0.5 in y, and 100 times that is 50.
    const Case cases[] = {
        {"vertex program with fixed-function pixels", kPassThroughVertex, nullptr, D3DCOLOR_XRGB(78, 59, 39)},
        {"ps_1_1 texture times colour", kPassThroughVertex, "ps_1_1\ntex t0\nmul r0, t0, v0\n", D3DCOLOR_XRGB(78, 59, 39)},
        {"ps_1_1 signed scale and saturate", kPassThroughVertex, "ps_1_1\ntex t0\nadd_sat r0, t0_bx2, c1\n",
         D3DCOLOR_XRGB(172, 0, 0)},
        {"ps_1_4 texld and constant", kPassThroughVertex, "ps_1_4\ntexld r0, t0\nmul r0, r0, c0\n", D3DCOLOR_XRGB(100, 50, 25)},
        {"ps_2_0 sampler and output", kPassThroughVertex,
         "ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nadd r0, r0, c1\nmov oC0, r0\n", D3DCOLOR_XRGB(226, 151, 127)},
        {"ps_2_0 compare and lerp", kPassThroughVertex,
         "ps_2_0\ndef c2, -1, 1, 0, 0.25\ndcl v0\ncmp r0, c2.xxxx, c0, v0\nlrp r1, c2.w, c0, r0\nmov oC0, r1\n",
         D3DCOLOR_XRGB(107, 144, 182)},
        {"vs_2_0 relative addressing", "vs_2_0\ndcl_position v0\ndef c5, 1.2, 0, 0, 0\nmova a0.x, c5.x\n"
                                       "m4x4 oPos, v0, c0\nmov oD0, c[a0.x + 6]\n",
         nullptr, D3DCOLOR_XRGB(200, 0, 0)},
        {"vs_2_0 loop over constants", "vs_2_0\ndcl_position v0\ndefi i0, 3, 6, 1, 0\ndef c20, 0, 0, 0, 0\n"
                                        "m4x4 oPos, v0, c0\nmov r0, c20\nloop aL, i0\nadd r0, r0, c[aL + 0]\nendloop\n"
                                        "mov oD0, r0\n",
         nullptr, D3DCOLOR_XRGB(200, 100, 50)},
        {"vs_1_1 address truncates", "vs_1_1\ndcl_position v0\ndef c5, 1.7, 0, 0, 0\nmov a0.x, c5.x\n"
                                     "m4x4 oPos, v0, c0\nmov oD0, c[a0.x + 6]\n",
         nullptr, D3DCOLOR_XRGB(200, 0, 0)},
        {"vs lighting helpers", "vs_1_1\ndcl_position v0\ndef c10, 0.5, 0.25, 0, 1\nm4x4 oPos, v0, c0\n"
                                "dp3 r0, c10, c10\nlit r1, c10\nmov oD0.x, r0.x\nmov oD0.y, r1.y\nmov oD0.zw, c10.w\n",
         nullptr, D3DCOLOR_XRGB(63, 50, 50)},
        {"fixed-function vertices with a pixel program", nullptr, "ps_2_0\ndcl v0\nmov oC0, v0.zyxw\n",
         D3DCOLOR_XRGB(200, 150, 100)},
    };
    for (const Case& c : cases) {
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        if (c.vertex) {
            const std::vector<DWORD> code = Assemble(c.vertex);
            ASSERT_EQ(device->CreateVertexShader(code.data(), &vs), D3D_OK) << c.name;
        }
        if (c.pixel) {
            const std::vector<DWORD> code = Assemble(c.pixel);
            ASSERT_EQ(device->CreatePixelShader(code.data(), &ps), D3D_OK) << c.name;
        }
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        // Black first, so a case whose draw does nothing fails instead of matching pixels left by
        // the case before it.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        DrawQuad(diffuse);
        EXPECT_TRUE(ColorNear(Pixel(32, 32), c.expected)) << c.name;
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        if (vs) vs->Release();
        if (ps) ps->Release();
    }
    device->SetTexture(0, nullptr);
    texture->Release();
}

// With a vertex program the user clip planes are in clip space: y >= 0 keeps
// the top half of the target.
TEST_F(ShaderProgramTest, UserClipPlanesCutInClipSpace) {
    IDirect3DVertexShader9* vs = UsePassThroughProgram();
    ASSERT_NE(vs, nullptr);
    const float plane[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    device->SetClipPlane(0, plane);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    DrawQuad(0xFFFFFFFF);
    EXPECT_EQ(Pixel(32, 16), 0xFFFFFFFFu);
    // The cut half shows the clear colour. The clear value is 0, yet the pixel is expected back
    // with full alpha.
    EXPECT_EQ(Pixel(32, 48), 0xFF000000u);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    DrawQuad(0xFFFFFFFF);
    EXPECT_EQ(Pixel(32, 48), 0xFFFFFFFFu);
    device->SetVertexShader(nullptr);
    vs->Release();
}

// A vertex program's input that the declaration does not feed reads its
// default (white for the colour), also right after draws that fed it.
TEST_F(ShaderProgramTest, UnfedInputsReadTheirDefaultAfterFedDraws) {
    IDirect3DVertexShader9* vs = UsePassThroughProgram();
    ASSERT_NE(vs, nullptr);
    const float positions[4][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
    // Two rounds, so that the change is tried from fed to unfed and back to fed.
    for (int round = 0; round < 2; ++round) {
        DrawQuad(D3DCOLOR_XRGB(200, 0, 0));
        EXPECT_EQ(Pixel(32, 32), D3DCOLOR_XRGB(200, 0, 0)) << round;
        device->SetFVF(D3DFVF_XYZ);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, positions, sizeof positions[0]), D3D_OK);
        EXPECT_EQ(Pixel(32, 32), 0xFFFFFFFFu) << round;
    }
    device->SetVertexShader(nullptr);
    vs->Release();
}

TEST_F(ShaderProgramTest, ShaderModelOneTextureAddressing) {
    // Stage 0 holds a bump map (du = 0.5) or a solid colour; stages 1 and 2 a texture
    // with a red left half and a green right half. All stages read coordinate set 0.
    IDirect3DTexture9* bump = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_X8L8V8U8, D3DPOOL_MANAGED, &bump, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    bump->LockRect(0, &locked, nullptr, 0);
    // U is the lowest byte: 64 as a signed value over 127 is about 0.5. V is 0 and the luminance
    // byte is 255.
    const BYTE texel[4] = {64, 0, 255, 0};
    std::memcpy(locked.pBits, texel, 4);
    bump->UnlockRect(0);
    IDirect3DTexture9* split = nullptr;
    device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &split, nullptr);
    split->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < 2; ++y) {
        // A row starts Pitch bytes after the one before it, which may be more than the eight bytes
        // its two texels take.
        auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        row[0] = D3DCOLOR_XRGB(255, 0, 0);
        row[1] = D3DCOLOR_XRGB(0, 255, 0);
    }
    split->UnlockRect(0);
    IDirect3DTexture9* blue = SolidTexture(D3DCOLOR_XRGB(0, 0, 191));
    for (DWORD stage = 0; stage < 3; ++stage) device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
    const DWORD one = 0x3F800000;
    // texbem t1 uses the bump matrix of its own stage, 1. With 1.0 on the diagonal the offset
    // passes through unscaled: at pixel 16 of 64, u = 0.26 becomes 0.76 and reads green.
    device->SetTextureStageState(1, D3DTSS_BUMPENVMAT00, one);
    device->SetTextureStageState(1, D3DTSS_BUMPENVMAT11, one);
    device->SetTexture(1, split);
    device->SetTexture(2, split);
    // Stage 2 projects (u, v, 1, 0) x M with q = 1/3: u = 0.25 reads at 0.75.
    D3DMATRIX third{};
    third._11 = third._22 = third._44 = 1.0f;
    third._33 = 1.0f / 3.0f;
    device->SetTransform(D3DTS_TEXTURE2, &third);
    struct Case {
        const char* name;
        IDirect3DTexture9* stage0;
        const char* program;
        D3DCOLOR expected;
        // Cases that name no flags switch the transform off. The 3x2 matrix case also reads stage
        // 2, so it needs the flags of the projected case replaced.
        DWORD stage2Flags = D3DTTFF_DISABLE;
    };
    // The pixel checked lies at u = 0.26, in the red half, so green proves that the lookup was
    // moved. In the matrix case t0 is (0, 0, 0.75), which makes both dot products 0.75 times the
    // third coordinate; with 1 there the lookup falls at u = 0.75, in the green half.
    const Case cases[] = {
        {"plain read", bump, "ps_1_1\ntex t1\nmov r0, t1\n", D3DCOLOR_XRGB(255, 0, 0)},
        {"projected read", bump, "ps_1_1\ntex t2\nmov r0, t2\n", D3DCOLOR_XRGB(0, 255, 0),
         D3DTTFF_COUNT3 | D3DTTFF_PROJECTED},
        {"bump environment map", bump, "ps_1_1\ntex t0\ntexbem t1, t0\nmov r0, t1\n", D3DCOLOR_XRGB(0, 255, 0)},
        {"3x2 matrix read", blue, "ps_1_1\ntex t0\ntexm3x2pad t1, t0\ntexm3x2tex t2, t0\nmov r0, t2\n",
         D3DCOLOR_XRGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        device->SetTexture(0, c.stage0);
        device->SetTextureStageState(2, D3DTSS_TEXTURETRANSFORMFLAGS, c.stage2Flags);
        const std::vector<DWORD> code = Assemble(c.program);
        IDirect3DPixelShader9* ps = nullptr;
        ASSERT_EQ(device->CreatePixelShader(code.data(), &ps), D3D_OK) << c.name;
        device->SetPixelShader(ps);
        DrawScreenRect(0, 0, 64, 64, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(16, 32), c.expected)) << c.name;
        device->SetPixelShader(nullptr);
        ps->Release();
    }
    for (DWORD stage = 0; stage < 3; ++stage) device->SetTexture(stage, nullptr);
    bump->Release();
    split->Release();
    blue->Release();
}

TEST_F(ShaderProgramTest, RejectsCodeItCannotRun) {
    IDirect3DPixelShader9* ps = nullptr;
    const DWORD noEnd[] = {D3DPS_VERSION(2, 0), 0x02000001, 0x800F0800, 0x80E40000};
    std::vector<DWORD> truncated(noEnd, noEnd + 4);
    truncated.push_back(0x0000FFFF);
    truncated[1] = 0x05000001;  // claims more operands than follow
    EXPECT_EQ(device->CreatePixelShader(truncated.data(), &ps), D3DERR_INVALIDCALL);
    EXPECT_EQ(ps, nullptr);
    const std::vector<DWORD> vertexCode = Assemble("vs_2_0\ndcl_position v0\nmov oPos, v0\n");
    EXPECT_EQ(device->CreatePixelShader(vertexCode.data(), &ps), D3DERR_INVALIDCALL) << "a vertex program";
    // The assembler is expected to accept this text, so the refusal has to come from
    // CreateVertexShader.
    const std::vector<DWORD> call = Assemble("vs_2_0\ndcl_position v0\ncall l0\nmov oPos, v0\n");
    IDirect3DVertexShader9* vs = nullptr;
    EXPECT_EQ(device->CreateVertexShader(call.data(), &vs), D3DERR_INVALIDCALL) << "subroutines are not translated";
}

TEST_F(ShaderProgramTest, ProgramsAreCachedByState) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    ASSERT_NE(gl, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    DrawScreenRect(0, 0, 8, 8, 0xFFFFFFFF);
    // Programs may exist from earlier draws, so the test compares with the count after its own
    // first draw and not with a fixed number.
    const size_t programs = gl->ProgramCount();
    DrawScreenRect(8, 0, 16, 8, 0xFF00FF00);
    device->SetRenderState(D3DRS_FOGCOLOR, 0x00FF0000);  // a uniform only
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
    DrawScreenRect(16, 0, 24, 8, 0xFF0000FF);
    EXPECT_EQ(gl->ProgramCount(), programs) << "colours and factors do not make programs";
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // The combiner now yields the texture factor set above: 0x12345678 is alpha 0x12 and red,
    // green and blue 0x34, 0x56 and 0x78, so the blue of the vertices must not show.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    DrawScreenRect(24, 0, 32, 8, 0xFF0000FF);
    EXPECT_EQ(gl->ProgramCount(), programs + 1) << "a new combiner makes one";
    EXPECT_TRUE(ColorNear(Pixel(20, 4), D3DCOLOR_XRGB(0, 0, 255), 0));
    EXPECT_TRUE(ColorNear(Pixel(28, 4), D3DCOLOR_XRGB(0x34, 0x56, 0x78), 0));
}

// A world that makes its shaders anew at every entry and releases them when
// it is left must not keep a program for each shader that ever lived.
TEST_F(ShaderProgramTest, ProgramsDieWithTheirShaders) {
    auto* gl = dynamic_cast<GLDevice*>(device);
    ASSERT_NE(gl, nullptr);
    // Swaps red and blue, so that a pixel tells whether this program ran.
    const std::vector<DWORD> swapCode = Assemble("ps_2_0\ndcl v0\nmov oC0, v0.zyxw\n");
    size_t programsOfFirstRound = 0;
    for (int round = 0; round < 4; ++round) {
        IDirect3DVertexShader9* vs = UsePassThroughProgram();
        ASSERT_NE(vs, nullptr);
        IDirect3DPixelShader9* ps = nullptr;
        ASSERT_EQ(device->CreatePixelShader(swapCode.data(), &ps), D3D_OK);
        device->SetPixelShader(ps);
        // The colour changes every round, so that a draw with a program of
        // the last round's shaders would show.
        const D3DCOLOR color = round % 2 ? D3DCOLOR_XRGB(10, 150, 200) : D3DCOLOR_XRGB(200, 150, 10);
        // Both pairings are drawn in each round, with and without the pixel shader, so programs of
        // both kinds must go when the shaders do.
        DrawQuad(color);
        EXPECT_TRUE(ColorNear(Pixel(32, 32), D3DCOLOR_XRGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF)))
            << "round " << round;
        device->SetPixelShader(nullptr);
        DrawQuad(color);
        EXPECT_TRUE(ColorNear(Pixel(32, 32), color)) << "round " << round << " without the pixel program";
        if (round == 0) programsOfFirstRound = gl->ProgramCount();
        // Each round makes new shader objects, so a device that kept the programs of released ones
        // would show a higher count from round 1 on.
        EXPECT_EQ(gl->ProgramCount(), programsOfFirstRound) << "round " << round;
        device->SetVertexShader(nullptr);
        vs->Release();
        ps->Release();
    }
}

}  // namespace
