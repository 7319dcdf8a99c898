#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/d3dx9/d3dx9.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

// The tree vertex programs on the OpenGL device, fed by hand: an identity
// world-view-projection, so clip space is the program's placed position.
class TreeProgramPixelTest : public ShaderPixelTest {
protected:
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        D3DCOLOR colour;
        float u, v;
    };

    void SetUp() override
    {
        ShaderPixelTest::SetUp();
        if (!m_spRenderer)
            return;
        m_pkDevice = m_spRenderer->GetD3DDevice();
        const D3DVERTEXELEMENT9 akElements[] = {
            {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
            {0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
            {0, 28, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
            D3DDECL_END(),
        };
        ASSERT_EQ(m_pkDevice->CreateVertexDeclaration(akElements, &m_pkDeclaration), D3D_OK);
    }
    void TearDown() override
    {
        if (m_pkDeclaration)
            m_pkDeclaration->Release();
        if (m_pkProgram)
            m_pkProgram->Release();
        ShaderPixelTest::TearDown();
    }

    void LoadProgram(const char* pcFile)
    {
        LPD3DXBUFFER pkCode = nullptr;
        const std::string kPath = std::string(GAME_SOURCE_DIR "/tools/content/shaders/") + pcFile;
        ASSERT_EQ(D3DXAssembleShaderFromFileA(kPath.c_str(), nullptr, nullptr, 0, &pkCode, nullptr), D3D_OK);
        ASSERT_EQ(m_pkDevice->CreateVertexShader(static_cast<const DWORD*>(pkCode->GetBufferPointer()), &m_pkProgram),
                  D3D_OK);
        pkCode->Release();
    }
    void Constant(uint32_t uiRegister, float fX, float fY, float fZ, float fW)
    {
        const float afValue[4] = {fX, fY, fZ, fW};
        m_pkDevice->SetVertexShaderConstantF(uiRegister, afValue, 1);
    }
    void IdentityAt(uint32_t uiRegister)
    {
        for (uint32_t i = 0; i < 4; ++i)
            Constant(uiRegister + i, i == 0, i == 1, i == 2, i == 3);
    }
    // Draws the triangle with the program; the fixed-function pixel stage
    // shows the program's colour.
    void DrawTriangle(const Vertex (&akVertices)[3])
    {
        m_pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        m_pkDevice->BeginScene();
        m_pkDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_pkDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pkDevice->SetRenderState(D3DRS_ZENABLE, 0);
        m_pkDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_pkDevice->SetTexture(0, nullptr);
        m_pkDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_pkDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_pkDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        m_pkDevice->SetPixelShader(nullptr);
        m_pkDevice->SetVertexDeclaration(m_pkDeclaration);
        m_pkDevice->SetVertexShader(m_pkProgram);
        m_pkDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, akVertices, sizeof(Vertex));
        m_pkDevice->EndScene();
        m_pkDevice->SetVertexShader(nullptr);
    }
    // Index n stored in a colour channel as n / 64, as the tree geometry writes it.
    static uint32_t Index(uint32_t uiIndex) { return uint32_t(uiIndex * 255.0f / 64.0f + 0.5f); }
    static D3DCOLOR Colour(uint32_t uiTree, uint32_t uiCorner, uint32_t uiAlpha = 0)
    {
        return D3DCOLOR((uiAlpha << 24) | (Index(uiTree) << 16) | Index(uiCorner));
    }
    bool Lit(int iX, int iY) { return Pixel(iX, iY)[0] > 128; }

    IDirect3DDevice9* m_pkDevice = nullptr;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
    IDirect3DVertexShader9* m_pkProgram = nullptr;
};

TEST_F(TreeProgramPixelTest, LeafCornersAreMirroredThenScaledAndMovedByTheirTree)
{
    LoadProgram("ST_leafshader.vsh");
    IdentityAt(0);
    // Corners 5, 6 and 7 of the table; tree 3 doubles and moves right by 0.25.
    Constant(4 + 5, -0.25f, -0.25f, 0.0f, 0.0f);
    Constant(4 + 6, 0.25f, -0.25f, 0.0f, 0.0f);
    Constant(4 + 7, 0.0f, 0.25f, 0.0f, 0.0f);
    Constant(76 + 3, 0.25f, 0.0f, 0.0f, 2.0f);
    Constant(71, 0.0f, 0.0f, -1.0f, 0.0f);  // sun along the normal
    Constant(72, 0.0f, 0.0f, 0.0f, 1.0f);
    Constant(73, 1.0f, 0.0f, 0.0f, 1.0f);
    Constant(74, 0.0f, 100.0f, 100.0f, 0.0f);
    // All three vertices at the leaf centre (0, 0.1, 0).
    const Vertex akLeaf[3] = {{0, 0.1f, 0, 0, 0, -1, Colour(3, 5), 0, 0},
                              {0, 0.1f, 0, 0, 0, -1, Colour(3, 6), 0, 0},
                              {0, 0.1f, 0, 0, 0, -1, Colour(3, 7), 0, 0}};
    DrawTriangle(akLeaf);
    // Mirrored centre (0, -0.1) plus mirrored corners (-0.25, 0.25),
    // (0.25, 0.25), (0, -0.25); doubled and moved: (-0.25, 0.3), (0.75, 0.3), (0.25, -0.7). Row 0 is clip y = 1.
    auto Column = [](float fX) { return int((fX + 1.0f) * 32.0f); };
    auto Row = [](float fY) { return int((1.0f - fY) * 32.0f); };
    EXPECT_TRUE(Lit(Column(0.25f), Row(0.2f))) << "inside the placed leaf";
    EXPECT_TRUE(Lit(Column(0.25f), Row(-0.5f))) << "near its lower tip";
    EXPECT_FALSE(Lit(Column(0.25f), Row(0.5f))) << "above it: the corners were mirrored";
    EXPECT_FALSE(Lit(Column(-0.5f), Row(0.0f))) << "left of it: the tree moved it right";
    EXPECT_TRUE(Near(Pixel(Column(0.25f), Row(0.1f)), {255, 0, 0}));
}

TEST_F(TreeProgramPixelTest, ClusterVerticesTakeTheirTreesEntryAndThePointLights)
{
    LoadProgram("ST_ClusterShader.vsh");
    IdentityAt(0);
    Constant(4, 1, 0, 0, 0);
    Constant(5, 0, 1, 0, 0);
    Constant(6, 0, 0, 1, 0);
    Constant(8, 0.0f, 100.0f, 100.0f, 0.0f);
    // No sun; an ambient of 0.25 red; one point light of green at distance 1
    // in front of the vertices, the other two records empty.
    Constant(9, 0.0f, 0.0f, 1.0f, 1.0f);
    Constant(10, 0.25f, 0.0f, 0.0f, 1.0f);
    Constant(11, 0.0f, 0.0f, 0.0f, 1.0f);
    for (uint32_t uiRecord = 0; uiRecord < 3; ++uiRecord) {
        Constant(12 + 3 * uiRecord, 1, 1, 1, 1);
        Constant(13 + 3 * uiRecord, 0, 0, 0, 0);
        Constant(14 + 3 * uiRecord, 1, 0, 0, 1);
    }
    Constant(21 + 2, 0.0f, 0.0f, 0.0f, 1.0f);  // tree 2: in place
    Constant(21 + 4, 5.0f, 0.0f, 0.0f, 1.0f);  // tree 4: far off to the right
    // The mirrored normal (0, 0, 1) faces a light at (0, 0, 1) from the origin.
    Constant(12, 0.0f, 0.0f, 1.0f, 1.0f);
    Constant(13, 0.0f, 1.0f, 0.0f, 1.0f);
    const Vertex akInPlace[3] = {{-0.5f, 0.5f, 0, 0, 0, -1, Colour(2, 0), 0, 0},
                                 {0.5f, 0.5f, 0, 0, 0, -1, Colour(2, 0), 0, 0},
                                 {0.0f, -0.5f, 0, 0, 0, -1, Colour(2, 0), 0, 0}};
    DrawTriangle(akInPlace);
    // Lit 0.25 red plus the light's green by the cosine to it, 1 / d: 0.816
    // at the base corners, 0.894 at the apex, interpolated at (0.016, 0.234)
    // with the apex weighing 0.734: 0.873.
    EXPECT_TRUE(Near(Pixel(32, 24), {64, 223, 0}, 3));
    // Mirrored in y the triangle points up: beside its apex is empty.
    EXPECT_EQ(Pixel(38, 17), (std::array<int, 3>{0, 0, 0})) << "beside the apex of the mirrored triangle";

    const Vertex akMoved[3] = {{-0.5f, 0.5f, 0, 0, 0, -1, Colour(4, 0), 0, 0},
                               {0.5f, 0.5f, 0, 0, 0, -1, Colour(4, 0), 0, 0},
                               {0.0f, -0.5f, 0, 0, 0, -1, Colour(4, 0), 0, 0}};
    DrawTriangle(akMoved);
    EXPECT_EQ(Pixel(32, 24), (std::array<int, 3>{0, 0, 0})) << "tree 4 moved it off the target";
}

}  // namespace
