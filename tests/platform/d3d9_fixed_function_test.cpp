/*
 * Draws simple shapes through the fixed-function pipeline of the OpenGL device and compares single
 * pixels with results worked out by hand. The tests share one pattern: set the states that stay
 * the same, then walk a table of cases, setting what differs, drawing and reading a pixel back.
 * The fixture adds a quad with normals and a two-coloured texture to GLDeviceTest, while the free
 * functions prepare matrices and float states. Device states persist between draws, so a case has
 * to set each state that an earlier case changed.
 */
#include <cmath>

#include "tests/platform/d3d9_gl_fixture.h"

namespace {

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Direct3D multiplies row vectors from the left, so the translation belongs in the fourth row.
D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m = Identity();
    m._41 = x;
    m._42 = y;
    m._43 = z;
    return m;
}

// Render and stage states are passed as DWORDs. Float states need the bit pattern, not a converted
// number: 1.0f is passed as 0x3F800000, not as 1.
DWORD Bits(float value) {
    DWORD bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

class FixedFunctionTest : public GLDeviceTest {
protected:
    // The member order must match the FVF used in DrawWorldQuad: position, normal, diffuse, one
    // texture coordinate pair. The size is also the vertex stride.
    struct LitVertex {
        float x, y, z;
        float nx, ny, nz;
        D3DCOLOR diffuse;
        float u, v;
    };

    // A quad in clip space (identity transforms) facing the camera at eye depth 0.5.
    void DrawWorldQuad(float x1, float y1, float x2, float y2, D3DCOLOR color) {
        // Strip order is top left, top right, bottom left, bottom right, which is clockwise on the
        // screen and so survives the default culling. Clip-space y points up, so y2 is the top
        // edge, where v is 0.
        const LitVertex quad[4] = {{x1, y2, 0.5f, 0, 0, -1, color, 0, 0},
                                   {x2, y2, 0.5f, 0, 0, -1, color, 1, 0},
                                   {x1, y1, 0.5f, 0, 0, -1, color, 0, 1},
                                   {x2, y1, 0.5f, 0, 0, -1, color, 1, 1}};
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex)), D3D_OK);
    }

    // Two columns of texels: red on the left, green on the right.
    IDirect3DTexture9* SplitTexture() {
        // The caller owns the returned reference and has to release it.
        IDirect3DTexture9* texture = nullptr;
        device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < 2; ++y) {
            // Rows are found through the pitch, which may be larger than two texels.
            auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
            row[0] = D3DCOLOR_XRGB(255, 0, 0);
            row[1] = D3DCOLOR_XRGB(0, 255, 0);
        }
        texture->UnlockRect(0);
        return texture;
    }
};

TEST_F(FixedFunctionTest, EveryCombinerOperation) {
    const D3DCOLOR textureColor = D3DCOLOR_ARGB(128, 200, 100, 50);
    const D3DCOLOR diffuse = D3DCOLOR_ARGB(255, 100, 150, 200);
    // The channels, the alphas and the sources differ from one another, so a swapped argument or
    // channel shows up in the result.
    IDirect3DTexture9* texture = SolidTexture(textureColor);
    device->SetTexture(0, texture);
    device->SetTexture(1, texture);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_ARGB(64, 40, 80, 120));
    struct Case {
        const char* name;
        DWORD op, arg1, arg2, arg0;
        D3DCOLOR expected;
    };
    const DWORD T = D3DTA_TEXTURE, D = D3DTA_DIFFUSE, F = D3DTA_TFACTOR;
    // Examples for red, with texture 200, diffuse 100 and factor 40: modulate is 200 * 100 / 255 =
    // 78, add smooth is 200 + 100 - 78 = 222, and add signed is 200 + 100 - 128 = 172. Multiply
    // add takes arg0 as the addend, 40 + 78 = 118. Lerp takes arg0 as the weight of arg1: 200 *
    // 40/255 + 100 * 215/255 = 116. At stage 0 the current colour is the diffuse one, so blending
    // by current alpha gives the texture.
    const Case cases[] = {
        {"select arg1", D3DTOP_SELECTARG1, T, D, 0, D3DCOLOR_XRGB(200, 100, 50)},
        {"select arg2", D3DTOP_SELECTARG2, T, D, 0, D3DCOLOR_XRGB(100, 150, 200)},
        {"modulate", D3DTOP_MODULATE, T, D, 0, D3DCOLOR_XRGB(78, 59, 39)},
        {"modulate 2x", D3DTOP_MODULATE2X, T, D, 0, D3DCOLOR_XRGB(157, 118, 78)},
        {"modulate 4x", D3DTOP_MODULATE4X, T, D, 0, D3DCOLOR_XRGB(255, 235, 157)},
        {"add", D3DTOP_ADD, T, D, 0, D3DCOLOR_XRGB(255, 250, 250)},
        {"add signed", D3DTOP_ADDSIGNED, T, D, 0, D3DCOLOR_XRGB(172, 122, 122)},
        {"subtract", D3DTOP_SUBTRACT, T, D, 0, D3DCOLOR_XRGB(100, 0, 0)},
        {"add smooth", D3DTOP_ADDSMOOTH, T, D, 0, D3DCOLOR_XRGB(222, 191, 211)},
        {"blend texture alpha", D3DTOP_BLENDTEXTUREALPHA, T, D, 0, D3DCOLOR_XRGB(150, 125, 125)},
        {"blend diffuse alpha", D3DTOP_BLENDDIFFUSEALPHA, T, D, 0, D3DCOLOR_XRGB(200, 100, 50)},
        {"blend factor alpha", D3DTOP_BLENDFACTORALPHA, T, D, 0, D3DCOLOR_XRGB(125, 137, 162)},
        {"blend current alpha", D3DTOP_BLENDCURRENTALPHA, T, D, 0, D3DCOLOR_XRGB(200, 100, 50)},
        {"texture factor", D3DTOP_SELECTARG1, F, D, 0, D3DCOLOR_XRGB(40, 80, 120)},
        {"complement", D3DTOP_SELECTARG1, T | D3DTA_COMPLEMENT, D, 0, D3DCOLOR_XRGB(55, 155, 205)},
        {"alpha replicate", D3DTOP_SELECTARG1, T | D3DTA_ALPHAREPLICATE, D, 0, D3DCOLOR_XRGB(128, 128, 128)},
        {"dot product", D3DTOP_DOTPRODUCT3, T, T, 0, D3DCOLOR_XRGB(189, 189, 189)},
        {"multiply add", D3DTOP_MULTIPLYADD, T, D, F, D3DCOLOR_XRGB(118, 139, 159)},
        {"lerp", D3DTOP_LERP, T, D, F, D3DCOLOR_XRGB(116, 134, 129)},
        {"modulate alpha add color", D3DTOP_MODULATEALPHA_ADDCOLOR, T, D, 0, D3DCOLOR_XRGB(250, 175, 150)},
    };
    int index = 0;
    for (const Case& c : cases) {
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
        device->SetTextureStageState(0, D3DTSS_COLORARG0, c.arg0);
        // Cases are laid out as 8 by 8 tiles, eight to a row. The 20 cases use the rows at y = 0,
        // 8 and 16, which leaves the row at 56 free for the draws after the loop.
        const float x = static_cast<float>((index % 8) * 8), y = static_cast<float>((index / 8) * 8);
        DrawScreenRect(x, y, x + 8, y + 8, diffuse);
        EXPECT_TRUE(ColorNear(Pixel(static_cast<UINT>(x) + 4, static_cast<UINT>(y) + 4), c.expected)) << c.name;
        ++index;
    }
    // A result kept in the temporary register and used by the next stage.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, F);
    // Stage 1 reads the factor from the temporary register and multiplies it by the texture: 40 *
    // 200 / 255 = 31, 80 * 100 / 255 = 31 and 120 * 50 / 255 = 24.
    device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_TEMP);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, T);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TEMP);
    DrawScreenRect(0, 56, 8, 64, diffuse);
    EXPECT_TRUE(ColorNear(Pixel(4, 60), D3DCOLOR_XRGB(31, 31, 24))) << "temp";
    // Alpha has its own operation: the blended result shows it.
    device->SetTextureStageState(0, D3DTSS_RESULTARG, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, T);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, F);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, T);
    // Colour alone would not reveal the alpha. Blending with source alpha against a zero
    // destination scales the colour by it.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    DrawScreenRect(8, 56, 16, 64, diffuse);
    // alpha = 64/255 * 128/255 = 0.126: colour (200,100,50) scaled.
    EXPECT_TRUE(ColorNear(Pixel(12, 60), D3DCOLOR_XRGB(25, 13, 6))) << "alpha operation";
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    texture->Release();
}

// A stage reading a float texture clamps its result to 0..1 before the next
// stage uses it, as after an 8-bit one.
TEST_F(FixedFunctionTest, FloatTextureResultsAreClamped) {
    // The 8-bit texture holds the largest red it can, 1.0, and serves as the reference for the
    // float texture below.
    IDirect3DTexture9* narrow = SolidTexture(D3DCOLOR_XRGB(255, 0, 0));
    IDirect3DTexture9* wide = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A32B32G32R32F, D3DPOOL_MANAGED, &wide, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    wide->LockRect(0, &locked, nullptr, 0);
    for (UINT y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<float*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < 4; ++x) {
            // Red 2.0 lies outside the range of an 8-bit texture. Unclamped, 2.0 * 128/255 would
            // come out near 255; clamped to 1.0 first, it gives 128 like the narrow texture.
            const float texel[4] = {2.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(row + x * 4, texel, sizeof texel);
        }
    }
    wide->UnlockRect(0);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    // Stage 1 multiplies by the half-grey vertex colour, which makes a missing clamp after stage 0
    // visible.
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    const D3DCOLOR half = D3DCOLOR_XRGB(128, 128, 128);
    device->SetTexture(0, narrow);
    DrawScreenRect(0, 0, 8, 8, half);
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(128, 0, 0))) << "narrow";
    device->SetTexture(0, wide);
    DrawScreenRect(8, 0, 16, 8, half);
    EXPECT_TRUE(ColorNear(Pixel(12, 4), D3DCOLOR_XRGB(128, 0, 0))) << "wide";
    device->SetTexture(0, nullptr);
    wide->Release();
    narrow->Release();
}

TEST_F(FixedFunctionTest, BumpEnvironmentMapsPerturbTheNextStage) {
    IDirect3DTexture9* bump = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_X8L8V8U8, D3DPOOL_MANAGED, &bump, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    bump->LockRect(0, &locked, nullptr, 0);
    // The bytes of a texel lie in the order U, V, luminance, unused. U and V are signed, so 64 is
    // 64/127.
    const BYTE texel[4] = {64, 0, 128, 0};  // du = 0.5, dv = 0, luminance 0.5
    std::memcpy(locked.pBits, texel, 4);
    bump->UnlockRect(0);
    IDirect3DTexture9* split = SplitTexture();
    device->SetTexture(0, bump);
    device->SetTexture(1, split);
    // Just the diagonal of the bump matrix is set, the other two entries being 0 by default, so du
    // moves u and dv moves v without scaling.
    device->SetTextureStageState(0, D3DTSS_BUMPENVMAT00, Bits(1.0f));
    device->SetTextureStageState(0, D3DTSS_BUMPENVMAT11, Bits(1.0f));
    device->SetTextureStageState(0, D3DTSS_BUMPENVLSCALE, Bits(1.0f));
    device->SetTextureStageState(0, D3DTSS_BUMPENVLOFFSET, Bits(0.0f));
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // Stage 1 would use coordinate set 1 by default; it has to share set 0 with the bump map.
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    struct Case {
        DWORD op;
        D3DCOLOR expected;
    };
    // Pixel (16, 32) lies at u = 0.25, in the red column. The first case does not perturb and
    // stays red; the bump of 0.5 moves u to 0.75, which is green. With luminance the green is also
    // scaled by 0.5 * 1 + 0, giving 128.
    for (const Case c : {Case{D3DTOP_SELECTARG2, D3DCOLOR_XRGB(255, 0, 0)}, Case{D3DTOP_BUMPENVMAP, D3DCOLOR_XRGB(0, 255, 0)},
                         Case{D3DTOP_BUMPENVMAPLUMINANCE, D3DCOLOR_XRGB(0, 128, 0)}}) {
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        DrawFullScreen(0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(16, 32), c.expected)) << "operation " << c.op;
    }
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    bump->Release();
    split->Release();
}

TEST_F(FixedFunctionTest, VertexLightingKinds) {
    device->SetRenderState(D3DRS_LIGHTING, 1);
    // The second argument is the current colour by default, which at stage 0 is the lit vertex
    // colour, so no texture is needed.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    D3DMATERIAL9 material;
    // Three different channel values show that the material colour, and not just the light's
    // strength, reaches the result.
    material.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    struct Case {
        const char* name;
        DWORD type;
        float atten0, atten1, theta, phi;
        D3DCOLOR ambient;
        DWORD diffuseSource;
        D3DCOLOR expected;
    };
    const float degrees = 3.14159265f / 180.0f;
    // Corners of the quad lie at distance sqrt(4.25) from a light at (0, 0, -1), at
    // 43 degrees off its axis; lighting is per vertex and all corners agree.
    const float cornerCos = 1.5f / std::sqrt(4.25f);
    // Clamps to 1 before rounding, as the lit colour is clamped: the ambient case would otherwise
    // need care with any channel above 255.
    auto scale = [](float r, float g, float b) {
        return D3DCOLOR_XRGB(static_cast<unsigned>(std::lround(std::min(r, 1.0f) * 255)),
                             static_cast<unsigned>(std::lround(std::min(g, 1.0f) * 255)),
                             static_cast<unsigned>(std::lround(std::min(b, 1.0f) * 255)));
    };
    // With atten0 = 0 and atten1 = 1 the light falls off as 1 / distance: 0.73 / 2.06 = 0.35.
    const float pointLight = cornerCos / std::sqrt(4.25f);
    // Theta and phi are full cone angles. A cone of 120 degrees reaches 60 degrees from the axis
    // and holds the corners at 43; one of 60 degrees reaches 30 and misses them. Ambient light is
    // added to the diffuse part: 32/255 on top of 0.5 for green.
    const Case cases[] = {
        {"directional", D3DLIGHT_DIRECTIONAL, 1, 0, 0, 0, 0, D3DMCS_MATERIAL, scale(1, 0.5f, 0.25f)},
        {"directional with ambient", D3DLIGHT_DIRECTIONAL, 1, 0, 0, 0, D3DCOLOR_XRGB(32, 32, 32), D3DMCS_MATERIAL,
         scale(1, 0.5f + 32 / 255.0f, 0.25f + 32 / 255.0f)},
        {"vertex colour as diffuse", D3DLIGHT_DIRECTIONAL, 1, 0, 0, 0, 0, D3DMCS_COLOR1, scale(0, 1, 0)},
        {"point with distance attenuation", D3DLIGHT_POINT, 0, 1, 0, 0, 0, D3DMCS_MATERIAL,
         scale(pointLight, pointLight * 0.5f, pointLight * 0.25f)},
        {"spot inside the cone", D3DLIGHT_SPOT, 1, 0, 120 * degrees, 120 * degrees, 0, D3DMCS_MATERIAL,
         scale(cornerCos, cornerCos * 0.5f, cornerCos * 0.25f)},
        {"spot outside the cone", D3DLIGHT_SPOT, 1, 0, 30 * degrees, 60 * degrees, 0, D3DMCS_MATERIAL, scale(0, 0, 0)},
    };
    for (const Case& c : cases) {
        D3DLIGHT9 light;
        light.Type = c.type;
        light.Diffuse = {1, 1, 1, 1};
        light.Position = {0, 0, -1};
        light.Direction = {0, 0, 1};
        // The largest range Direct3D 9 accepts, so that the range does not cut off the light.
        light.Range = std::sqrt(3.4e38f);
        light.Attenuation0 = c.atten0;
        light.Attenuation1 = c.atten1;
        light.Theta = c.theta;
        light.Phi = c.phi;
        light.Falloff = 1.0f;
        device->SetLight(0, &light);
        device->LightEnable(0, 1);
        device->SetRenderState(D3DRS_AMBIENT, c.ambient);
        // With D3DMCS_COLOR1 the vertex colour replaces the material's diffuse colour. The quad is
        // drawn in green, so a wrong source is easy to see.
        device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, c.diffuseSource);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        DrawWorldQuad(-1, -1, 1, 1, D3DCOLOR_XRGB(0, 255, 0));
        EXPECT_TRUE(ColorNear(Pixel(32, 32), c.expected, 4)) << c.name;
    }
}

TEST_F(FixedFunctionTest, FogModes) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_FOGENABLE, 1);
    // Red fog over a white quad leaves red at 255 in each case, while green and blue carry the fog
    // factor.
    device->SetRenderState(D3DRS_FOGCOLOR, D3DCOLOR_XRGB(255, 0, 0));
    struct Case {
        const char* name;
        DWORD vertexMode, tableMode;
        float start, end, density;
        D3DCOLOR expected;
    };
    // Eye depth 0.5 for vertex fog (camera-space z); w = 1 for table fog under an identity projection.
    const float e1 = std::exp(-1.0f);
    // f is the share of the quad's own colour: 1 means no fog and 0 gives pure fog colour.
    const auto mixed = [](float f) {
        const auto g = static_cast<unsigned>(std::lround(255 * f));
        return D3DCOLOR_XRGB(255, g, g);
    };
    // Linear fog is (end - depth) / (end - start): (1 - 0.5) / 1 = 0.5 for the vertex case and (2
    // - 1) / 2 = 0.5 for the table case. An end of 0.25 lies before the quad, so the factor clamps
    // to 0. Squared exponential fog is exp(-(0.5 * 1)^2) = exp(-0.25), about 0.78.
    const Case cases[] = {
        {"vertex linear", D3DFOG_LINEAR, D3DFOG_NONE, 0.0f, 1.0f, 1.0f, mixed(0.5f)},
        {"vertex linear beyond the end", D3DFOG_LINEAR, D3DFOG_NONE, 0.0f, 0.25f, 1.0f, mixed(0.0f)},
        {"table linear", D3DFOG_NONE, D3DFOG_LINEAR, 0.0f, 2.0f, 1.0f, mixed(0.5f)},
        {"table exponential", D3DFOG_NONE, D3DFOG_EXP, 0.0f, 1.0f, 1.0f, mixed(e1)},
        {"table squared exponential", D3DFOG_NONE, D3DFOG_EXP2, 0.0f, 1.0f, 0.5f, mixed(std::exp(-0.25f))},
    };
    for (const Case& c : cases) {
        // Both modes are set for each case; a table mode left over from an earlier case would
        // otherwise take part in the next one.
        device->SetRenderState(D3DRS_FOGVERTEXMODE, c.vertexMode);
        device->SetRenderState(D3DRS_FOGTABLEMODE, c.tableMode);
        device->SetRenderState(D3DRS_FOGSTART, Bits(c.start));
        device->SetRenderState(D3DRS_FOGEND, Bits(c.end));
        device->SetRenderState(D3DRS_FOGDENSITY, Bits(c.density));
        DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(32, 32), c.expected)) << c.name;
    }
}

TEST_F(FixedFunctionTest, FourMatrixVertexBlending) {
    // Holds three weights for four matrices. The pipeline computes the last weight as 1 - w0 - w1
    // - w2.
    struct BlendVertex {
        float x, y, z;
        float w0, w1, w2;
        D3DCOLOR c;
    };
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
    // Matrices 0 and 1 move the quad far off the screen, so any weight wrongly given to them makes
    // the expected pixels disappear.
    const D3DMATRIX away = Translation(10, 0, 0);
    device->SetTransform(D3DTS_WORLDMATRIX(0), &away);
    device->SetTransform(D3DTS_WORLDMATRIX(1), &away);
    const D3DMATRIX identity = Identity();
    device->SetTransform(D3DTS_WORLDMATRIX(2), &identity);
    const D3DMATRIX right = Translation(1, 0, 0);
    device->SetTransform(D3DTS_WORLDMATRIX(3), &right);
    device->SetFVF(D3DFVF_XYZB3 | D3DFVF_DIFFUSE);
    struct Case {
        float w0, w1, w2;
        bool left;
    };
    // Weights (0, 0, 1) select the identity and leave the quad in the left half. Weights (0, 0, 0)
    // leave 1 for the fourth matrix, which moves it to the right half.
    for (const Case c : {Case{0, 0, 1, true}, Case{0, 0, 0, false}, Case{0, 0, 0.5f, false}}) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        const BlendVertex quad[4] = {{-1, 1, 0.5f, c.w0, c.w1, c.w2, 0xFFFFFFFF},
                                     {0, 1, 0.5f, c.w0, c.w1, c.w2, 0xFFFFFFFF},
                                     {-1, -1, 0.5f, c.w0, c.w1, c.w2, 0xFFFFFFFF},
                                     {0, -1, 0.5f, c.w0, c.w1, c.w2, 0xFFFFFFFF}};
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(BlendVertex)), D3D_OK);
        // The implied fourth weight is 1 - 0.5 = 0.5, a shift of 0.5 in clip space. The quad then
        // spans x from -0.5 to 0.5, columns 16 to 48, so column 8 is empty while 24 and 40 are
        // covered.
        if (c.w2 == 0.5f) {
            // Half the identity and half the shift right: the quad moves by half its width.
            EXPECT_EQ(Pixel(8, 32), 0xFF000000u);
            EXPECT_EQ(Pixel(24, 32), 0xFFFFFFFFu);
            EXPECT_EQ(Pixel(40, 32), 0xFFFFFFFFu);
        } else {
            // Each of these two cases covers exactly one half, so the probes in the middle of the
            // halves must disagree.
            EXPECT_EQ(Pixel(16, 32) == 0xFFFFFFFF, c.left);
            EXPECT_EQ(Pixel(48, 32) == 0xFFFFFFFF, !c.left);
        }
    }
}

TEST_F(FixedFunctionTest, TextureTransformsAndGeneratedCoordinates) {
    IDirect3DTexture9* split = SplitTexture();
    device->SetTexture(0, split);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    struct Case {
        const char* name;
        DWORD index, flags;
        D3DMATRIX matrix;
        UINT x;
        D3DCOLOR expected;
    };
    D3DMATRIX shift = Identity();
    shift._31 = 0.5f;  // two-component coordinates take their translation from the third row
    D3DMATRIX halve = Identity();
    halve._33 = 2.0f;  // q = 2: the projected coordinate is u / 2
    D3DMATRIX fromNormal = Identity();
    // A generated coordinate has three components, so here the translation comes from the fourth
    // row. The normal's x is 0, which makes u = 0.75 across the quad.
    fromNormal._41 = 0.75f;
    // Pixel 16 is at u = 0.25 and pixel 48 at 0.75. The shift turns 0.25 into 0.75, green, and
    // 0.75 into 1.25, which wraps to 0.25, red. Projection turns 0.75 into 0.375, red, where the
    // unprojected coordinate would show green.
    const Case cases[] = {
        {"no transform", 0, D3DTTFF_DISABLE, Identity(), 16, D3DCOLOR_XRGB(255, 0, 0)},
        {"shifted", 0, D3DTTFF_COUNT2, shift, 16, D3DCOLOR_XRGB(0, 255, 0)},
        {"shift wraps", 0, D3DTTFF_COUNT2, shift, 48, D3DCOLOR_XRGB(255, 0, 0)},
        {"projected", 0, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED, halve, 48, D3DCOLOR_XRGB(255, 0, 0)},
        {"camera-space normal", D3DTSS_TCI_CAMERASPACENORMAL, D3DTTFF_COUNT2, fromNormal, 16, D3DCOLOR_XRGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, c.index);
        device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, c.flags);
        device->SetTransform(D3DTS_TEXTURE0, &c.matrix);
        DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(c.x, 32), c.expected)) << c.name;
    }
    device->SetTexture(0, nullptr);
    split->Release();
}

TEST_F(FixedFunctionTest, CubeMapsSampleTheFaceOfTheGeneratedVector) {
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(device->CreateCubeTexture(2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    // The order follows D3DCUBEMAP_FACES: +x, -x, +y, -y, +z, -z. Each face has its own colour, so
    // the pixel tells which face was sampled.
    const D3DCOLOR faceColors[6] = {D3DCOLOR_XRGB(255, 0, 0), D3DCOLOR_XRGB(0, 255, 0), D3DCOLOR_XRGB(0, 0, 255),
                                    D3DCOLOR_XRGB(255, 255, 0), D3DCOLOR_XRGB(0, 255, 255), D3DCOLOR_XRGB(255, 0, 255)};
    for (int face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0), D3D_OK);
        for (int y = 0; y < 2; ++y) {
            auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
            // A solid face makes the result independent of where on the face the vector lands.
            row[0] = row[1] = faceColors[face];
        }
        cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
    }
    device->SetTexture(0, cube);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    struct Case {
        const char* name;
        DWORD index;
        D3DCOLOR expected;
    };
    // The quad faces the camera at depth 0.5: positions point along +z, normals along -z.
    const Case cases[] = {{"camera-space position", D3DTSS_TCI_CAMERASPACEPOSITION, faceColors[D3DCUBEMAP_FACE_POSITIVE_Z]},
                          {"camera-space normal", D3DTSS_TCI_CAMERASPACENORMAL, faceColors[D3DCUBEMAP_FACE_NEGATIVE_Z]},
                          {"reflection", D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, faceColors[D3DCUBEMAP_FACE_NEGATIVE_Z]}};
    // At the centre of the screen the position vector is close to +z. Reflected off a normal along
    // -z it turns back, so the reflection case expects the same face as the normal case.
    for (const Case& c : cases) {
        device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, c.index);
        DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(32, 32), c.expected)) << c.name;
    }
    // Only the texture changes between these draws: its type picks the program.
    IDirect3DTexture9* flat = SolidTexture(D3DCOLOR_XRGB(40, 80, 120));
    // The flat texture has one colour, so the reflection coordinates still set at stage 0 do not
    // affect the expected pixel.
    device->SetTexture(0, flat);
    DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(32, 32), D3DCOLOR_XRGB(40, 80, 120))) << "a 2D texture after the cube";
    // The last case left reflection coordinates in place, so the cube must show its -z face again.
    device->SetTexture(0, cube);
    DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(32, 32), faceColors[D3DCUBEMAP_FACE_NEGATIVE_Z])) << "the cube again";
    device->SetTexture(0, nullptr);
    flat->Release();
    cube->Release();
}

}  // namespace

namespace {

// A user clip plane cuts fixed-function geometry in world space: the quad
// moved left by the world matrix keeps only the part right of the plane, and
// turning the plane off draws it whole again.
TEST_F(FixedFunctionTest, UserClipPlanesCutInWorldSpace) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // Moves the quad from -1..1 to -1.5..0.5. A plane applied before the world matrix would keep
    // model x >= -0.25, which is world x >= -0.75, and column 16 would still be drawn.
    const D3DMATRIX left = Translation(-0.5f, 0, 0);
    device->SetTransform(D3DTS_WORLD, &left);
    // Keeps world x >= -0.25: screen columns from 24 on; the quad ends at 0.5, column 48.
    const float plane[4] = {1.0f, 0.0f, 0.0f, 0.25f};
    ASSERT_EQ(device->SetClipPlane(0, plane), D3D_OK);
    struct Case {
        DWORD enabled;
        bool leftDrawn;
    };
    // The value is a bit mask: 1 enables plane 0, the one set above, and 2 enables plane 1, which
    // this test leaves unset and which must cut nothing. The zeros in between check that no
    // clipping lingers after a plane is turned off.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{0, true}, Case{2, true}, Case{0, true}}) {
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, c.enabled);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        DrawWorldQuad(-1, -1, 1, 1, 0xFFFFFFFF);
        // Column 16 is near x = -0.5, inside the quad but left of the plane. Column 36 is inside
        // both, and column 56, near x = 0.75, lies beyond the moved quad and stays black.
        EXPECT_EQ(Pixel(16, 32) == 0xFFFFFFFFu, c.leftDrawn) << "planes enabled " << c.enabled;
        EXPECT_EQ(Pixel(36, 32), 0xFFFFFFFFu) << "planes enabled " << c.enabled;
        EXPECT_EQ(Pixel(56, 32), 0xFF000000u) << "planes enabled " << c.enabled;
    }
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
}

}  // namespace
