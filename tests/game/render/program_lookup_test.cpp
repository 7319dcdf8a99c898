/*
 * Checks that programs are held by name: once a name has a program, later requests under it return
 * the same object, whatever data they bring, as long as they bring some. Vertex programs are
 * requested both as assembly text and as assembled code, and Assemble turns text into the bytes
 * that the second form takes. Requests without a name or without data give nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/dx9/shader/program/ni_d3d_program_factory.h"
#include "game/render/shaders/programs/program_lookup.h"
#include "platform/d3dx9/d3dx9.h"
#include "tests/engine/dx9/dx9_renderer_fixture.h"

namespace {

class ProgramLookupTest : public DX9RendererTest {
protected:
    static std::vector<uint8_t> Assemble(const char* pcText)
    {
        ID3DXBuffer* pkCode = nullptr;
        ID3DXBuffer* pkErrors = nullptr;
        std::vector<uint8_t> kBytes;
        // A failed assembly leaves kBytes empty, and the callers assert on that before they use
        // the bytes.
        if (SUCCEEDED(D3DXAssembleShader(pcText, UINT(strlen(pcText)), nullptr, nullptr, 0, &pkCode, &pkErrors)) &&
            pkCode) {
            const auto* pucCode = static_cast<const uint8_t*>(pkCode->GetBufferPointer());
            kBytes.assign(pucCode, pucCode + pkCode->GetBufferSize());
        }
        // The bytes were copied out above, so both buffers can be released here, on success and on
        // failure alike.
        if (pkCode)
            pkCode->Release();
        if (pkErrors)
            pkErrors->Release();
        return kBytes;
    }
};

constexpr const char* VERTEX_TEXT = "vs_1_1\ndcl_position v0\nmov oPos, v0\n";
constexpr const char* PIXEL_TEXT = "ps_1_1\nmov r0, v0\n";

TEST_F(ProgramLookupTest, OneProgramPerNameWhateverTheLaterData)
{
    ObjectRef<NiD3DVertexShader> spFirst = GetVertexProgramFromText("lookup_vs", VERTEX_TEXT, nullptr);
    ASSERT_TRUE(spFirst);
    // The second request is not read: broken text still gives the program.
    EXPECT_EQ(GetVertexProgramFromText("lookup_vs", "not a program", nullptr), spFirst);
    const std::vector<uint8_t> kVertexCode = Assemble(VERTEX_TEXT);
    ASSERT_FALSE(kVertexCode.empty());
    // The program was first made from text, so this shows that text and assembled code share one
    // set of vertex program names.
    EXPECT_EQ(GetVertexProgram("lookup_vs", uint32_t(kVertexCode.size()), kVertexCode.data(), nullptr), spFirst);

    const std::vector<uint8_t> kPixelCode = Assemble(PIXEL_TEXT);
    ASSERT_FALSE(kPixelCode.empty());
    ObjectRef<NiD3DPixelShader> spPixel = GetPixelProgram("lookup_ps", uint32_t(kPixelCode.size()), kPixelCode.data());
    ASSERT_TRUE(spPixel);
    const uint8_t aucJunk[4] = {1, 2, 3, 4};
    EXPECT_EQ(GetPixelProgram("lookup_ps", sizeof(aucJunk), aucJunk), spPixel);
}

TEST_F(ProgramLookupTest, MissingNameOrDataGivesNothing)
{
    ObjectRef<NiD3DVertexShader> spProgram = GetVertexProgramFromText("lookup_null", VERTEX_TEXT, nullptr);
    ASSERT_TRUE(spProgram);
    // Even a held name is refused without text.
    EXPECT_FALSE(GetVertexProgramFromText("lookup_null", nullptr, nullptr));
    EXPECT_FALSE(GetVertexProgramFromText(nullptr, VERTEX_TEXT, nullptr));
    // The name is held and the size is 4, so the null data alone causes the refusal.
    EXPECT_FALSE(GetVertexProgram("lookup_null", 4, nullptr, nullptr));
    EXPECT_FALSE(GetPixelProgram(nullptr, 4, "abcd"));
    // Text that does not assemble makes no program.
    EXPECT_FALSE(GetVertexProgramFromText("lookup_broken", "vs_1_1\nfrobnicate r0\n", nullptr));
}

}  // namespace
